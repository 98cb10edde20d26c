// Unit texts on any bytes: two texts, split at the first newline. Each either
// reads as a unit or is a UnitParseError whose message is safe to print; a
// unit read is written plainly and with superscripts, and each writing reads
// back as the same unit; a conversion between two units of one dimension has
// finite, nonzero factors or is a UnitError; other dimensions are refused.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/Checks.hpp"
#include "platform/units/Units.hpp"

namespace {

std::optional<units::Unit> read(std::string_view text) {
  try {
    return units::parse(text);
  } catch (const units::UnitParseError& e) {
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
    QUILLFUZZ_CHECK(e.position() <= text.size());
    return std::nullopt;
  } catch (const units::UnitError& e) {
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
    return std::nullopt;
  }
}

void check_written(const units::Unit& u) {
  for (bool fancy : {false, true}) {
    const std::string text = units::unit_text(u, fancy);
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(text));
    QUILLFUZZ_CHECK(units::parse(text) == u);
  }
}

void check_conversion(const units::Unit& from, const units::Unit& to) {
  try {
    const units::Conversion c = units::conversion(from, to);
    QUILLFUZZ_CHECK(units::convertible(from, to));
    QUILLFUZZ_CHECK(std::isfinite(c.mul) && std::isfinite(c.div) && c.mul != 0 && c.div != 0);
  } catch (const units::DimensionError& e) {
    QUILLFUZZ_CHECK(!units::convertible(from, to));
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
  } catch (const units::UnitError& e) {
    QUILLFUZZ_CHECK(units::convertible(from, to));
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = bytes.find('\n');
  const std::string_view first = bytes.substr(0, newline);
  const std::string_view second = newline == std::string_view::npos ? std::string_view{} : bytes.substr(newline + 1);
  const auto a = read(first), b = read(second);
  if (a) {
    check_written(*a);
    check_conversion(*a, *a);
  }
  if (b) check_written(*b);
  if (a && b) {
    check_conversion(*a, *b);
    check_conversion(*b, *a);
  }
  return 0;
}
