// What one run of quill-plot is asked to draw, as read from its command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillplot {

using Limits = std::pair<double, double>;

struct Request {
  // Data: files ("-" is standard input; none: standard input), and columns.
  std::vector<std::string> files;
  std::string x;               // name or number; empty: the first, or 1..n when only y is given
  std::vector<std::string> y;  // empty: every column but x
  std::string separator = "auto";
  bool skip_bad = false;
  bool scatter = false;
  // Other kinds of plot: a histogram of one column (with --bins bins), bars
  // of a label column and a value column, one box a column, step lines.
  bool hist = false, bar = false, box = false, stairs = false;
  std::optional<std::int64_t> bins;

  // Formulas of x over a range, instead of data.
  std::vector<std::string> formulas;
  std::optional<Limits> range;
  std::optional<std::int64_t> length;
  std::optional<double> step;

  // Plot options, as the library names them; empty: the library's default.
  std::optional<std::string> title, xlabel, ylabel;
  std::string width;  // a number or "auto"
  std::optional<std::int64_t> height, margin, padding;
  std::optional<Limits> xlim, ylim;
  std::string xscale, yscale, canvas, border, xformat;
  bool compact = false, compact_labels = false, no_labels = false, ascii_exponent = false;
  std::string color = "auto";
};

}  // namespace quillplot
