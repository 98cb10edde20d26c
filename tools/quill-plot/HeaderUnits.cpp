/*
 * Finds units in column names and brings the columns of one axis to a common unit. split_unit
 * takes one name apart; axis_units takes the results for a whole axis, picks its unit and gives a
 * conversion for each column; unit_label_keywords writes the axis units into the labels. Unit text
 * that cannot be read is tolerated until a unit is asked for by flag, when it becomes an error.
 */
#include "tools/quill-plot/HeaderUnits.hpp"

#include <stdexcept>

#include "contract/Printable.hpp"
#include "ext/QuantityExt.hpp"
#include "platform/units/Parse.hpp"
#include "platform/units/UnitError.hpp"

namespace quillplot {

namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Unreadable text gives an empty result rather than an exception, so each caller decides whether
// that is an error.
std::optional<units::Unit> read_unit(std::string_view text) {
  try {
    return units::parse(text);
  } catch (const units::UnitError&) {
    return std::nullopt;
  }
}

std::string quoted_unit(const NamedUnit& n) { return quillgraph::quoted(quillgraph::clipped(n.written, 60)); }

}  // namespace

NamedUnit split_unit(std::string_view header_name) {
  NamedUnit out{std::string(header_name), std::nullopt, "", false};
  const std::string_view whole = trimmed(header_name);
  std::string_view name, unit;
  if (!whole.empty() && (whole.back() == ']' || whole.back() == ')')) {
    const char open = whole.back() == ']' ? '[' : '(';
    // The last opening bracket counts, so "flow (in) [m]" keeps "flow (in)" as its name. In
    // "height [m]" the bracket is at index 7 of 10 characters, so the unit is 10 - 7 - 2 = 1
    // character long. A header that is all bracket, such as "[m]", leaves no name and is returned
    // whole.
    const std::size_t at = whole.rfind(open);
    if (at == std::string_view::npos || at == 0) return out;
    name = trimmed(whole.substr(0, at));
    unit = trimmed(whole.substr(at + 1, whole.size() - at - 2));
  } else if (const std::size_t slash = whole.find('/'); slash != std::string_view::npos && slash > 0) {
    // The first slash divides, so "speed/m/s" gives the name "speed" and the unit text "m/s".
    name = trimmed(whole.substr(0, slash));
    unit = trimmed(whole.substr(slash + 1));
  } else {
    return out;
  }
  if (name.empty() || unit.empty()) return out;
  out.written = std::string(unit);
  if (auto u = read_unit(unit)) {
    out.name = std::string(name);
    out.unit = *u;
  } else {
    // out.name still holds the full header, so none of the column's name is lost.
    out.unreadable = true;
  }
  return out;
}

bool is_identity(const units::Conversion& c) noexcept { return c.mul == 1 && c.div == 1; }

AxisUnits axis_units(const std::vector<AxisColumn>& columns, const std::string& wanted, const char* flag) {
  AxisUnits axis;
  axis.conversions.assign(columns.size(), units::Conversion{});
  const AxisColumn* first = nullptr;  // the column whose unit the axis takes
  if (!wanted.empty()) {
    axis.unit = read_unit(wanted);
    if (!axis.unit)
      throw std::invalid_argument(std::string(flag) + ": " + quillgraph::quoted(quillgraph::clipped(wanted, 60)) +
                                  " is not a unit");
    bool any = false;
    for (const AxisColumn& c : columns) {
      if (c.named.unreadable)
        throw std::invalid_argument(std::string(flag) + " cannot convert column " + c.column + ": its unit " +
                                    quoted_unit(c.named) + " is not one the units library reads");
      any = any || c.named.unit.has_value();
    }
    if (!any)
      throw std::invalid_argument(std::string(flag) + ": no column on this axis names a unit (write it as " +
                                  "'height [m]', 'height (m)' or 'height/m')");
  }
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const AxisColumn& c = columns[i];
    // Such a column keeps the conversion assigned at the top. One with an unreadable unit gets
    // here only when no unit was wanted.
    if (!c.named.unit) continue;
    if (!axis.unit) {
      axis.unit = *c.named.unit;
      // Set only when the axis takes its unit from a column, so a null `first` below means that
      // the unit came from the flag.
      first = &c;
      continue;
    }
    if (!units::convertible(*c.named.unit, *axis.unit)) {
      const std::string other = first ? "column " + first->column + " in " + units::unit_text(*axis.unit, false)
                                      : std::string(flag) + " " + units::unit_text(*axis.unit, false);
      throw std::invalid_argument("column " + c.column + " in " + units::unit_text(*c.named.unit, false) +
                                  " cannot share an axis with " + other + ": they measure different things");
    }
    // With columns in cm, without a unit and in m, and no flag, the axis is in cm and only the
    // third column gets here.
    axis.conversions[i] = units::conversion(*c.named.unit, *axis.unit);
  }
  return axis;
}

quillgraph::KeywordSet unit_label_keywords(const Request& r, const std::string& x_name,
                                           const std::optional<units::Unit>& x_unit,
                                           const std::optional<units::Unit>& y_unit, const std::string& y_name) {
  using quillgraph::KeywordSet;
  using quillgraph::QuantityExt::unit_label;
  const bool fancy = !r.ascii_exponent;
  KeywordSet kw;
  if (x_unit)
    kw = merge(kw, KeywordSet{{"xlabel", unit_label(r.xlabel.value_or(x_name), units::unit_text(*x_unit, fancy))}});
  else if (!r.xlabel && !x_name.empty())
    kw = merge(kw, KeywordSet{{"xlabel", x_name}});
  // Without a unit y sets nothing here, unlike x, whose column name still becomes the label.
  if (y_unit) kw = merge(kw, KeywordSet{{"ylabel", unit_label(r.ylabel.value_or(y_name), units::unit_text(*y_unit, fancy))}});
  return kw;
}

void note_unreadable_units(const std::vector<AxisColumn>& columns, std::ostream& notes) {
  for (const AxisColumn& c : columns)
    if (c.named.unreadable)
      notes << "quill-plot: column " << c.column << ": " << quoted_unit(c.named)
            << " is not a unit; the name is kept as it is\n";
}

}  // namespace quillplot
