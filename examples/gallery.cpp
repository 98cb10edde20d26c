// The gallery: every extension at work, in the order a reader meets them.
#include <iostream>

#include "contract/Contract.hpp"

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

}  // namespace

int main() {
  keyword_sets();
  return 0;
}
