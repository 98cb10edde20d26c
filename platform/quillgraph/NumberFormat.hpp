// Compact numbers for tick labels: at most 4 significant digits, no trailing
// zeros, in fixed notation unless scientific notation is more than two
// characters shorter (100, 0.001, 123500, but 1e6 and 1.234e-6).
#pragma once

#include <string>
#include <utility>

namespace quillgraph {

// `unicode_exponent` writes 1.5×10⁶ instead of 1.5e6.
// `digits` significant digits at most (1 to 17).
std::string format_number(double value, bool unicode_exponent, int digits = 4);

// The two limits of an axis, with as many digits as it takes to tell them
// apart (two different limits never read the same).
std::pair<std::string, std::string> format_limits(double low, double high, bool unicode_exponent);

// An integer exponent in superscript digits: -12 -> ⁻¹².
std::string superscript(long exponent);

}  // namespace quillgraph
