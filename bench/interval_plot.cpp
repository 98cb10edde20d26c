// interval_plot N: sin over [0, 10] sampled at N points, drawn as a plot of
// about 80 x 24 characters and written to stdout as plain text.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "ext/IntervalExt.hpp"
#include "platform/intervals/Intervals.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

int main(int argc, char** argv) {
  std::int64_t n = 0;
  const std::string_view arg = argc == 2 ? argv[1] : "";
  if (auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
      arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || n < 0) {
    std::fprintf(stderr, "usage: interval_plot N   (N sample points, a whole number >= 0)\n");
    return 2;
  }
  try {
    const auto plot = quillgraph::lineplot(intervals::ClosedInterval(0.0, 10.0), [](double x) { return std::sin(x); },
                                           {{"length", n}, {"width", 70}, {"height", 20}});
    const std::string text = quillgraph::to_string(plot);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "interval_plot: %s\n", e.what());
    return 1;
  }
  return 0;
}
