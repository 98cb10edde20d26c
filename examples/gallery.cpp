// The gallery: every extension at work, in the order a reader meets them.
#include <cmath>
#include <iostream>
#include <vector>

#include "contract/Contract.hpp"
#include "platform/quillgraph/Quillgraph.hpp"

using namespace quillgraph;
using namespace quillgraph::literals;

namespace {

void section(const char* title) { std::cout << "\n== " << title << " ==\n\n"; }

void keyword_sets() {
  section("Keyword sets");
  KeywordSet fixed{{"border", "corners"_sym}, {"fit", true}};
  KeywordSet caller{{"title", "sine"}, {"border", "solid"_sym}, {"width", 60}};
  std::cout << "fixed settings:      " << fixed << "\n"
            << "caller's options:    " << caller << "\n"
            << "merged (caller wins): " << merge(fixed, caller) << "\n";
  try {
    take_options(KeywordSet{{"unicode_exponent", 1}}, option("unicode_exponent", kind<bool>));
  } catch (const TypeError& e) {
    std::cout << "a wrong option kind: " << e.what() << "\n";
  }
}

void plain_data() {
  section("Line and scatter plots of plain data");
  std::vector<double> t, damped, noisy;
  for (int i = 0; i <= 120; ++i) {
    t.push_back(i * 0.1);
    damped.push_back(std::exp(-0.2 * t.back()) * std::cos(2 * t.back()));
    noisy.push_back(damped.back() + 0.15 * std::sin(37.0 * i));
  }
  auto plot = lineplot(t, damped, {{"title", "Damped oscillation"}, {"xlabel", "time"}, {"name", "model"}});
  scatterplot(plot, t, noisy, {{"name", "measured"}});
  std::cout << plot << "\n\n";

  for (Type canvas : {type_of<BlockCanvas>(), type_of<AsciiCanvas>()}) {
    auto other = lineplot(t, damped, {{"title", "The same data on " + canvas.name()}, {"canvas", canvas}, {"height", 10}});
    std::cout << other << "\n\n";
  }
}

}  // namespace

int main() {
  keyword_sets();
  plain_data();
  return 0;
}
