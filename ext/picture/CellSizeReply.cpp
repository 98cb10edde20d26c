/*
 * Finds a cell-size report inside raw terminal output and turns its two numbers into a
 * TerminalSpecs. cell_size_from_answer takes the shared compiled pattern, runs it with match data
 * of its own, cuts out the two captures with group and converts them with parse_int64. The pattern
 * decides where a report is; the conversion decides whether its numbers can be used. No match
 * gives empty specs, while a PCRE2 failure is thrown.
 */
#include "ext/picture/CellSizeReply.hpp"

// Must stand before pcre2.h, which uses it to map the unsuffixed names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <atomic>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <string>

namespace quillgraph::PictureExt {

namespace {

constexpr std::string_view reply_source = R"(\e\[6;(\d+);(\d+)t)";
// With PCRE2_UCP, \d also takes decimal digits of other scripts, so a report can match and its
// number still be refused by parse_int64.
constexpr std::uint32_t compile_options = PCRE2_UTF | PCRE2_UCP | PCRE2_ALT_BSUX | PCRE2_MATCH_INVALID_UTF;
constexpr std::uint32_t match_options = PCRE2_NO_UTF_CHECK;

std::atomic<int> compilations{0};

std::string pcre2_message(int code) {
  PCRE2_UCHAR text[256];
  const int n = pcre2_get_error_message(code, text, sizeof text);
  if (n < 0) return "PCRE2 error " + std::to_string(code);
  return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(n));
}

struct CodeFree {
  void operator()(pcre2_code* c) const noexcept { pcre2_code_free(c); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* m) const noexcept { pcre2_match_data_free(m); }
};

std::unique_ptr<pcre2_code, CodeFree> compile_reply_pattern() {
  int error = 0;
  PCRE2_SIZE offset = 0;
  std::unique_ptr<pcre2_code, CodeFree> code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(reply_source.data()),
                                                           reply_source.size(), compile_options, &error, &offset,
                                                           nullptr));
  if (!code) throw std::runtime_error("cell size report pattern: " + pcre2_message(error));
  // Without JIT the interpreter runs the same pattern; that is no failure.
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  // Counted only after a successful compile. If compiling throws, the static in reply_pattern
  // stays unset and the next call tries again.
  compilations.fetch_add(1, std::memory_order_relaxed);
  return code;
}

// Built on first use, once, also when threads make their first calls
// together; read-only afterwards, so shared without a lock.
const pcre2_code* reply_pattern() {
  static const std::unique_ptr<pcre2_code, CodeFree> code = compile_reply_pattern();
  return code.get();
}

// Offsets come in pairs, pair 0 being the whole match. In ESC "[6;20;10t" group 1 runs from 4 to
// 6, "20", and group 2 from 7 to 9, "10".
std::string_view group(std::string_view subject, const PCRE2_SIZE* ovector, int i) {
  const PCRE2_SIZE begin = ovector[2 * i], end = ovector[2 * i + 1];
  if (begin == PCRE2_UNSET || end < begin) return {};
  return subject.substr(begin, end - begin);
}

}  // namespace

std::optional<std::int64_t> parse_int64(std::string_view digits) noexcept {
  if (digits.empty()) return std::nullopt;
  // Checked first because from_chars would accept a leading minus.
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

TerminalSpecs cell_size_from_answer(std::string_view answer) {
  const pcre2_code* pattern = reply_pattern();
  // Match data belongs to this call, never shared between threads.
  std::unique_ptr<pcre2_match_data, MatchDataFree> match(pcre2_match_data_create_from_pattern(pattern, nullptr));
  if (!match) throw std::bad_alloc();
  const int rc = pcre2_match(pattern, reinterpret_cast<PCRE2_SPTR>(answer.data()), answer.size(), 0, match_options,
                             match.get(), nullptr);
  if (rc == PCRE2_ERROR_NOMATCH) return {};
  if (rc < 0) throw std::runtime_error("cell size report search: " + pcre2_message(rc));
  if (rc == 0) throw std::runtime_error("cell size report search: too few capture slots");
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.get());
  TerminalSpecs specs;
  specs.char_h = parse_int64(group(answer, ovector, 1));
  specs.char_w = parse_int64(group(answer, ovector, 2));
  // One number too large for 64 bits leaves its own field empty and the other filled, yet the size
  // counts as unknown.
  specs.size_known = specs.char_h.has_value() && specs.char_w.has_value();
  return specs;
}

namespace detail {
int reply_pattern_compilations() noexcept { return compilations.load(std::memory_order_relaxed); }
}  // namespace detail

}  // namespace quillgraph::PictureExt
