/*
 * Works out how a text is laid out from its first lines, and finds columns in the result by name
 * or number. detect_layout takes the first data line, then settles the separator, whether that
 * line is a header, the decimal mark and last the kind of each field; this order matters, as later
 * steps read fields with what earlier ones settled. Field indexes inside count from 0, while
 * numbers shown to or given by the user count from 1.
 */
#include "platform/columns/Layout.hpp"

#include <charconv>
#include <stdexcept>

#include "platform/columns/ReadError.hpp"

namespace columns {

namespace {

// The next line of `text` at `pos`, without its line end; pos moves past it.
std::string_view next_line(std::string_view text, std::size_t& pos) {
  const std::size_t end = text.find('\n', pos);
  const std::size_t stop = end == std::string_view::npos ? text.size() : end;
  std::string_view line = text.substr(pos, stop - pos);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Without a line end, pos goes to the end of the text, which stops the callers' loops. In
  // "a;b\r\nc" the first call gives "a;b" and leaves pos at 5, on the c.
  pos = end == std::string_view::npos ? text.size() : end + 1;
  return line;
}

std::vector<std::string> fields_of(std::string_view line, Separator sep, bool unquote) {
  std::vector<std::string> out;
  const std::size_t n = for_each_field(line, sep, [&](std::size_t, std::string_view f) {
    out.push_back(unquote ? unquoted(f) : std::string(f));
    return true;
  });
  // A quote left open gives no fields at all, rather than those found before it.
  if (n == std::string_view::npos) out.clear();
  return out;
}

// How many times c stands in `line` outside double quotes.
std::size_t unquoted_count(std::string_view line, char c) {
  std::size_t n = 0;
  bool quoted = false;
  for (char b : line) {
    // A doubled quote inside a quoted field flips the state twice and so leaves it as it was. In
    // "a,b",c only the second comma counts.
    if (b == '"') quoted = !quoted;
    else if (b == c && !quoted) ++n;
  }
  return n;
}

// A field that reads as a number with a decimal comma and holds one.
bool comma_number(std::string_view f) {
  double v;
  // The search for the comma comes first because 25 reads as a number with either decimal mark,
  // and so says nothing about which one is in use.
  return f.find(',') != std::string_view::npos && read_number(f, ',', v) == FieldValue::value;
}
bool point_number(std::string_view f) {
  double v;
  return f.find('.') != std::string_view::npos && read_number(f, '.', v) == FieldValue::value;
}

Separator separator_of(std::string_view first, bool comma_allowed) {
  // A tab decides even inside quotes; the counts below leave quoted characters out.
  if (first.find('\t') != std::string_view::npos) return Separator::tab;
  const std::size_t semicolons = unquoted_count(first, ';'), commas = unquoted_count(first, ',');
  if (semicolons > 0) {
    if (commas == 0 || !comma_allowed) return Separator::semicolon;
    // With both marks present, the line is tried as semicolon-separated with decimal commas: 1,5;2
    // passes and splits at the semicolon, while a;b,c fails on its first field and goes on to the
    // comma.
    bool all = true;
    for_each_field(first, Separator::semicolon, [&](std::size_t, std::string_view f) {
      double v;
      all = all && read_number(f, ',', v) == FieldValue::value;
      return all;
    });
    if (all) return Separator::semicolon;
  }
  // When commas are decimal marks, a line like 1,5 2,5 falls through to white space.
  if (commas > 0 && comma_allowed) return Separator::comma;
  return Separator::whitespace;
}

}  // namespace

std::string Layout::describe(std::size_t field) const {
  if (field < names.size()) return std::string(1, '\'').append(escaped(names[field])).append(1, '\'');
  return std::to_string(field + 1);
}

std::string Layout::label(std::size_t field) const {
  return field < names.size() ? names[field] : std::to_string(field + 1);
}

Layout detect_layout(std::string_view head, std::optional<Separator> forced, const std::string& source,
                     std::optional<bool> decimal_comma) {
  if (decimal_comma.value_or(false) && forced == Separator::comma)
    throw std::invalid_argument("a decimal comma needs a separator other than the comma");
  Layout layout;
  layout.decimal_comma = decimal_comma.value_or(false);
  std::size_t pos = 0, lines = 0;
  std::string_view first;
  std::size_t first_end = 0;
  while (pos < head.size()) {
    const std::string_view line = next_line(head, pos);
    ++lines;
    if (is_data_line(line)) {
      first = line;
      first_end = pos;
      break;
    }
  }
  if (first.empty()) {  // no data at all
    // The offset lies past all of head and fields stays 0, so a caller finds neither columns nor
    // data.
    layout.data_offset = head.size();
    layout.data_line = lines;
    return layout;
  }
  layout.separator = forced ? *forced : separator_of(first, !decimal_comma.value_or(false));
  // Whether a field with a comma may be a number: with a decimal comma asked
  // for, or to be found in semicolon-separated text.
  const bool comma_possible = decimal_comma ? *decimal_comma : layout.separator == Separator::semicolon;
  // Checked here for the error's sake: fields_of would turn an open quote into an empty list
  // without a word.
  const std::size_t quote_check = for_each_field(first, layout.separator, [](std::size_t, std::string_view) { return true; });
  if (quote_check == std::string_view::npos)
    throw ReadError(source, lines, ReadError::Kind::quote, "a quote is not closed");

  bool header = false;
  // One text field is enough to make a header; empty fields don't count. The decimal mark is not
  // yet settled when none was asked for, so a field of semicolon-separated text is tried with
  // both: 2,5 looks like text with a point but like a number with a comma, and makes no header.
  for (const std::string& f : fields_of(first, layout.separator, false))
    if (!f.empty() && looks_like(f, layout.decimal_point()) == Looks::text &&
        !(comma_possible && looks_like(f, ',') != Looks::text))
      header = true;

  std::vector<std::string> data_fields;
  if (header) {
    layout.names = fields_of(first, layout.separator, true);
    layout.fields = layout.names.size();
    // The data begins right after the header, although the loop below reads on to look at a data
    // line.
    layout.data_offset = first_end;
    layout.data_line = lines;
    while (pos < head.size()) {
      const std::string_view line = next_line(head, pos);
      if (is_data_line(line)) {
        // If a quote is left open here, the list is empty, and the steps below then keep the
        // decimal point and take each column for numbers.
        data_fields = fields_of(line, layout.separator, false);
        break;
      }
    }
  } else {
    data_fields = fields_of(first, layout.separator, false);
    layout.fields = data_fields.size();
    // Data starts at the first line itself: comment lines before it are skipped again.
    layout.data_offset = 0;
    layout.data_line = 0;
  }
  if (!decimal_comma && layout.separator == Separator::semicolon) {
    bool commas = false, points = false;
    for (const std::string& f : data_fields) {
      commas = commas || comma_number(f);
      points = points || point_number(f);
    }
    // A point in any number rules the decimal comma out: 1,5;2 turns it on, 1,5;2.5 does not.
    layout.decimal_comma = commas && !points;
  }
  layout.kinds.assign(layout.fields, ColumnKind::number);
  // A field that is empty or missing on the data line keeps the kind number, and fields beyond the
  // header's count are ignored.
  for (std::size_t i = 0; i < data_fields.size() && i < layout.fields; ++i) {
    const Looks looks = looks_like(data_fields[i], layout.decimal_point());
    if (looks == Looks::date) layout.kinds[i] = ColumnKind::date;
    if (looks == Looks::datetime) layout.kinds[i] = ColumnKind::datetime;
  }
  return layout;
}

std::size_t find_column(const Layout& layout, std::string_view wanted, const std::string& source) {
  std::size_t number = 0;
  const auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), number);
  // The whole text must be digits that fit: 2x, -1 or a number too large for size_t is then looked
  // up as a name only.
  const bool is_number = !wanted.empty() && ec == std::errc() && end == wanted.data() + wanted.size();
  // Names go before numbers, so a header named 2 is found even when it is not the second column.
  // Of equal names the first wins.
  for (std::size_t i = 0; i < layout.names.size(); ++i)
    if (layout.names[i] == wanted) return i;
  if (is_number) {
    if (number >= 1 && number <= layout.fields) return number - 1;
    throw ReadError(source, 0, ReadError::Kind::unknown_column,
                    "no column " + escaped(wanted) + ": the input has " + std::to_string(layout.fields) +
                        (layout.fields == 1 ? " column" : " columns"));
  }
  if (!layout.has_header())
    throw ReadError(source, 0, ReadError::Kind::unknown_column,
                    "unknown column '" + escaped(wanted) + "': the input has no header line; give columns by number, 1 to " +
                        std::to_string(layout.fields));
  std::string known;
  for (const std::string& n : layout.names) known += (known.empty() ? "" : ", ") + escaped(n);
  throw ReadError(source, 0, ReadError::Kind::unknown_column,
                  "unknown column '" + escaped(wanted) + "' (columns: " + known + ")");
}

}  // namespace columns
