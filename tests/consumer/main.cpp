// Plots through the convenience header alone: it brings <iostream> and C++20.
#include "platform/quillgraph/Quillgraph.hpp"

int main() {
  auto plot = quillgraph::lineplot({0.0, 1.0, 2.0}, {1.0, 3.0, 2.0}, {{"width", 10}, {"height", 3}});
  std::cout << plot << '\n';
}
