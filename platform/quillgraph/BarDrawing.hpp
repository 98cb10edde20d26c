// Bars on a canvas plot, one a row, with a text at each bar's end: the
// drawing that histograms and bar plots share. The x axis is the value axis.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/quillgraph/Canvas.hpp"
#include "platform/quillgraph/Color.hpp"
#include "platform/quillgraph/PlotFrame.hpp"

namespace quillgraph::detail {

// Sets the x limits of `frame` (unless it was given its own) to hold the
// bars from zero to each value, with room for each text beside its bar's end
// on a canvas of `columns` columns.
void fit_bar_axis(PlotFrame& frame, std::size_t columns, const std::vector<double>& values,
                  const std::vector<std::string>& texts);

// Bar i on row i, from zero (the axis minimum on a log scale) to values[i],
// and texts[i] one column past its end. With negative values, a zero line.
// Bar i has colors[i].
void draw_bars(const PlotFrame& frame, Canvas& canvas, const std::vector<double>& values,
               const std::vector<std::string>& texts, const std::vector<Color>& colors);

// Writes text of one-column characters into the cells of a canvas from
// (column, row), one a cell, cut at its edges.
void write_text(Canvas& canvas, long column, std::size_t row, const std::string& text, Color color);

// The columns a text takes.
std::size_t text_columns(const std::string& text);

// Sets the dots from (x0, y0) to (x1, y1), both included, within the canvas.
void fill_dots(Canvas& canvas, std::size_t x0, std::size_t y0, std::size_t x1, std::size_t y1, Color color);

}  // namespace quillgraph::detail
