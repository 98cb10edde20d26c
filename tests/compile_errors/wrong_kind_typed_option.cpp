// An option of the wrong kind in the typed options does not compile.
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"

int main() {
  std::vector<double> ys{1, 2, 3};
  quillgraph::lineplot(ys, quillgraph::TypedOptions{.width = "wide"});
}
