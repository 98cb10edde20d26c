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
  bool decimal_comma = false;  // false: a decimal point, or a comma found in semicolon-separated text
  bool skip_bad = false;
  bool scatter = false;
  bool heatmap = false;  // the input is a matrix, one row a line

  // Units: the axes converted to these (empty: the first column's unit, from its header).
  std::string xunit, yunit;

  // One panel a y column, laid out as a grid (columns: as many as fit).
  bool grid = false;
  std::optional<std::int64_t> grid_columns;

  // Live data: keep reading, redrawing at most `rate` times a second with the last `window` points.
  bool follow = false;
  double rate = 4;
  std::int64_t window = 1'000'000;

  // An image file (PNG or JPEG) to show instead of data; sixel: auto, always or never.
  std::string image;
  std::string sixel = "auto";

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
  // Limits; an open end (--ylim 0:) is NaN, filled in from the data.
  std::optional<Limits> xlim, ylim;
  std::string xscale, yscale, canvas, border, xformat;
  std::string xticks = "auto", yticks = "auto";  // auto, limits or a count
  bool compact = false, compact_labels = false, no_labels = false, ascii_exponent = false;
  std::string color = "auto";
};

}  // namespace quillplot
