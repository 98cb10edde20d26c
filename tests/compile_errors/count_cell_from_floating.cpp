// A plot's count set from a floating value: which whole number is meant?
#include "platform/quillgraph/Quillgraph.hpp"

int main() {
  auto plot = quillgraph::lineplot({1.0, 2.0}, {1.0, 2.0});
  plot.padding = 1.5;
}
