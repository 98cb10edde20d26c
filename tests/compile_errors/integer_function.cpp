// A plot function of an integer would see truncated sample points.
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"

int main() {
  std::vector<double> xs{0, 0.5, 1};
  quillgraph::lineplot(xs, [](int x) { return x * 2.0; });
}
