// One option in single braces where a keyword set is meant.
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"

int main() {
  std::vector<double> ys{1, 2, 3};
  quillgraph::lineplot(ys, {"title", "x"});
}
