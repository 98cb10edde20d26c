/*
 * Reads a matrix written as text, one row a line, from a single file or standard input and draws
 * it as a heatmap. Blank lines and lines starting with # are passed over, and parse_row splits the
 * others into numbers. The first accepted row fixes the width; a later row of another width, like
 * a line with a field that is no number, ends the reading with an exception or, under --skip-bad,
 * is counted and left out.
 */
#include "tools/quill-plot/HeatmapPlot.hpp"

#include <fstream>
#include <limits>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fast_float/fast_float.h"
#include "tools/quill-plot/PlotKeywords.hpp"

namespace quillplot {

namespace {

// The numbers of one line; false when a field is no number.
bool parse_row(std::string_view line, std::vector<double>& out) {
  std::size_t i = 0;
  // Runs of separators count as one, so "1,,2" is two numbers, not three with a gap.
  const auto blank = [&](char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; };
  while (true) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) return true;
    std::size_t end = i;
    while (end < line.size() && !blank(line[end])) ++end;
    double v = 0;
    const auto r = fast_float::from_chars(line.data() + i, line.data() + end, v);
    // The whole field must be used up: "1.5x" reads as 1.5 but stops at the x, so it is refused.
    if (r.ec != std::errc() || r.ptr != line.data() + end) {
      const std::string_view field = line.substr(i, end - i);
      if (field != "NaN" && field != "nan") return false;
      v = std::numeric_limits<double>::quiet_NaN();
    }
    out.push_back(v);
    i = end;
  }
}

}  // namespace

quillgraph::Plot<quillgraph::HeatmapGraphics> plot_heatmap(const Request& r, std::ostream& notes) {
  if (r.files.size() > 1) throw std::invalid_argument("--heatmap reads one file, got " + std::to_string(r.files.size()));
  const std::string name = r.files.empty() || r.files[0] == "-" ? "standard input" : r.files[0];
  std::ifstream file;
  if (name != "standard input") {
    file.open(r.files[0]);
    if (!file) throw std::invalid_argument("cannot open " + quillgraph::printable(r.files[0]));
  }
  std::istream& in = name == "standard input" ? std::cin : file;

  std::vector<double> values, row;
  std::size_t rows = 0, cols = 0, skipped = 0, line_number = 0;
  for (std::string line; std::getline(in, line);) {
    // Blank and comment lines count too, so that messages give the line's place in the input.
    ++line_number;
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    row.clear();
    const bool numbers = parse_row(line, row);
    if (numbers && (rows == 0 || row.size() == cols)) {
      cols = row.size();
      // Values lie row after row: row i, column j is at i * cols + j.
      values.insert(values.end(), row.begin(), row.end());
      ++rows;
      continue;
    }
    if (!r.skip_bad)
      throw std::invalid_argument(
          name + ", line " + std::to_string(line_number) + ": " +
          (numbers ? "a row of " + std::to_string(row.size()) + " numbers after rows of " + std::to_string(cols)
                   : std::string("a field that is not a number")) +
          " (--skip-bad leaves such lines out)");
    ++skipped;
  }
  // A plain end of input also ends the loop, but sets only eofbit and failbit; badbit means that
  // reading itself failed.
  if (in.bad()) throw std::invalid_argument("cannot read " + quillgraph::printable(name));
  if (skipped > 0) notes << "quill-plot: " << name << ": skipped " << skipped << " lines that are no row of the matrix\n";
  return quillgraph::heatmap(values, rows, cols, plot_keywords(r));
}

}  // namespace quillplot
