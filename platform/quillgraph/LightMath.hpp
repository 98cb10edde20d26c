// The few <cmath> functions that the host's inline code needs, as the
// compiler's built-ins (what <cmath> calls too), so that a file including the
// host header is spared <cmath>.
#pragma once

namespace quillgraph::detail {

inline bool is_finite(double x) noexcept { return __builtin_isfinite(x); }
inline double log10_of(double x) noexcept { return __builtin_log10(x); }
inline double quiet_nan() noexcept { return __builtin_nan(""); }

}  // namespace quillgraph::detail
