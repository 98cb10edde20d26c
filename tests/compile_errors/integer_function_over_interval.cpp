// The same over an interval.
#include "ext/IntervalExt.hpp"

int main() { quillgraph::lineplot(intervals::ClosedInterval(0, 6.3), [](long x) { return x * 2.0; }); }
