// A user's program: one plot with each of the four extensions, through the
// headers and targets a project outside this repository sees.
#include <cmath>
#include <iostream>
#include <vector>

#include "ext/IntervalExt.hpp"
#include "ext/PanelExt.hpp"
#include "ext/PictureExt.hpp"
#include "ext/QuantityExt.hpp"
#include "platform/colors/Colors.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"
#include "platform/units/Units.hpp"

int main() {
  using namespace quillgraph;
  using namespace units::literals;

  auto wave = lineplot(intervals::ClosedInterval(0.0, 6.3), [](double x) { return std::sin(x); },
                       {{"title", "interval"}, {"width", 20}, {"height", 4}});

  std::vector<units::Quantity<>> t{0.0_s, 1.0_s, 2.0_s}, d{0.0_m, 3.0_m, 4.0_m};
  auto distance = lineplot(t, d, {{"title", "units"}, {"xlabel", "time"}, {"width", 20}, {"height", 4}});

  colors::Array<colors::RGB8, 2> img({8, 8});
  auto picture = imageplot(img, {{"title", "image"}, {"width", 8}});

  std::cout << gridplot(wave, distance) << '\n' << picture << '\n';
}
