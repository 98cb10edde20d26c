// A vector of functions of an integer.
#include <functional>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"

int main() {
  std::vector<double> xs{0, 0.5, 1};
  std::vector<std::function<double(int)>> fs{[](int x) { return x * 2.0; }};
  quillgraph::lineplot(xs, fs);
}
