// A default count set from a floating value: which whole number is meant?
#include "platform/quillgraph/Quillgraph.hpp"

int main() { quillgraph::DEFAULT_WIDTH = 2.5; }
