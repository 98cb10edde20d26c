/*
 * Draws a bar plot from columns of text. plot_bars takes its one input whole from read_all, lets
 * the first data line settle whether there is a header and which fields hold label and value, and
 * then collects one pair a data line. labels and values grow together, so equal indexes belong to
 * the same bar. A line that lacks a field or a number ends the run with a ReadError carrying its
 * line number, so no partial plot is drawn.
 */
#include "tools/quill-plot/BarData.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "fast_float/fast_float.h"
#include "platform/columns/Columns.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"

namespace quillplot {

namespace {

std::string read_all(const std::string& file) {
  const bool in = file == "-";
  const int fd = in ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw columns::ReadError(file, 0, columns::ReadError::Kind::unreadable,
                             std::string("cannot open it: ") + std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before it delivered anything; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // close may overwrite errno, so the cause of the failed read is saved before it.
      const int e = errno;
      if (!in) close(fd);
      throw columns::ReadError(file, 0, columns::ReadError::Kind::unreadable,
                               std::string("cannot read it: ") + std::strerror(e));
    }
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  if (!in) close(fd);
  return text;
}

// Strips spaces at both ends and carriage returns at the back, then accepts the field only if the
// parser consumed all of it: " 12 " gives 12, while "12kg" stops at the k and is refused. v may
// have been written even when the result is false.
bool number_of(std::string_view field, double& v) {
  while (!field.empty() && (field.front() == ' ' || field.back() == '\r' || field.back() == ' '))
    field = field.front() == ' ' ? field.substr(1) : field.substr(0, field.size() - 1);
  const auto r = fast_float::from_chars(field.data(), field.data() + field.size(), v);
  return !field.empty() && r.ec == std::errc() && r.ptr == field.data() + field.size();
}

}  // namespace

quillgraph::Plot<quillgraph::Canvas> plot_bars(const Request& r) {
  if (r.files.size() > 1) throw std::invalid_argument("--bar reads one input");
  const std::string file = r.files.empty() ? "-" : r.files.front();
  const std::string text = read_all(file);
  const std::string source = file == "-" ? "standard input" : file;
  const columns::Layout layout =
      columns::detect_layout(text, r.separator == "comma" ? std::optional(columns::Separator::comma)
                                   : r.separator == "tab" ? std::optional(columns::Separator::tab)
                                   : r.separator == "space" ? std::optional(columns::Separator::whitespace)
                                                            : std::nullopt,
                             source);
  // Columns by number (from 1) or by a name of the header; the header is the
  // first line when its value field is not a number.
  std::vector<std::string> header;
  std::vector<std::string> labels;
  std::vector<double> values;
  std::size_t label_field = 0, value_field = 1, line_no = 0;
  bool first = true;
  // Gives the index of a wanted column. A header name wins over a number, so with a header "b,1"
  // the text "1" means the second field; without such a name "3" gives index 2. Zero and text with
  // trailing characters are refused. It reads header by reference, so header has to be settled
  // before the first call.
  auto pick = [&](const std::string& wanted, std::size_t fallback) {
    if (wanted.empty()) return fallback;
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == wanted) return i;
    std::size_t n = 0;
    const auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), n);
    if (ec == std::errc() && end == wanted.data() + wanted.size() && n >= 1) return n - 1;
    throw columns::ReadError(source, 0, columns::ReadError::Kind::unknown_column,
                             "no column '" + columns::escaped(wanted) + "'");
  };
  if (r.y.size() > 1) throw std::invalid_argument("--bar takes one value column (-y)");
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline runs to the end of the text; at then becomes size + 1, which
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    // Counted before lines without data are skipped, so that errors give the line's place in the
    // input.
    ++line_no;
    if (!columns::is_data_line(line)) continue;
    std::vector<std::string> fields;
    columns::for_each_field(line, layout.separator, [&](std::size_t, std::string_view f) {
      fields.emplace_back(f);
      return true;
    });
    double v = 0;
    if (first) {
      // A header: the first line when a column is asked for by name, or its
      // value field is not a number.
      first = false;
      const auto by_number = [](const std::string& c) {
        return c.empty() || c.find_first_not_of("0123456789") == std::string::npos;
      };
      const bool named = !by_number(r.x) || (!r.y.empty() && !by_number(r.y.front()));
      // The second field, or the only one: one field gives min(0, 1) = 0, which keeps the index
      // inside fields.
      const std::size_t guess = std::min<std::size_t>(fields.size() - 1, 1);
      if (named || !number_of(fields[guess], v)) header = fields;
      label_field = pick(r.x, 0);
      value_field = pick(r.y.empty() ? std::string() : r.y.front(), 1);
      // Without a header the first line is itself a bar and goes on to the checks below.
      if (!header.empty()) continue;
    }
    // pick sets no upper bound on a number, so "-y 5" on a line of two fields is caught here,
    // before index 4 is used.
    if (std::max(label_field, value_field) >= fields.size())
      throw columns::ReadError(source, line_no, columns::ReadError::Kind::field_count,
                               "needs a label and a value, got " + std::to_string(fields.size()) + " field(s)");
    if (!number_of(fields[value_field], v))
      throw columns::ReadError(source, line_no, columns::ReadError::Kind::not_a_number,
                               "not a number: \"" + columns::escaped(fields[value_field]) + "\"");
    labels.push_back(fields[label_field]);
    values.push_back(v);
    // Tested after the push, so exactly max_bins bars pass and the next one stops the reading.
    if (values.size() > quillgraph::max_bins)
      throw std::length_error("--bar: more than " + std::to_string(quillgraph::max_bins) + " bars");
  }
  if (values.empty()) throw columns::ReadError(source, 0, columns::ReadError::Kind::empty, "no bars to plot");
  quillgraph::KeywordSet kw = merge(plot_keywords(r), quillgraph::KeywordSet{{"canvas", canvas_kind(r)}});
  if (!r.xlabel && !header.empty() && value_field < header.size()) kw = merge(kw, quillgraph::KeywordSet{{"xlabel", header[value_field]}});
  return quillgraph::barplot(labels, values, kw);
}

}  // namespace quillplot
