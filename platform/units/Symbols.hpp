// The table of unit symbols and prefixes the library knows. A unit is built
// from indices into these tables, so units stay small values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/units/Dimension.hpp"

namespace units {

struct SymbolInfo {
  std::string_view symbol;  // as displayed
  std::string_view alias;   // another spelling accepted in unit text, or empty
  Dimension dimension;
  double scale_num, scale_den;  // size in SI base units: scale_num / scale_den
  bool takes_prefix;
};

// Every symbol, in the order in which a unit lists its factors.
std::span<const SymbolInfo> symbol_table() noexcept;
const SymbolInfo& symbol_info(std::uint8_t index) noexcept;
std::optional<std::uint8_t> find_symbol(std::string_view text) noexcept;
// The index of a symbol the library is known to hold ("m", "s", "min").
std::uint8_t symbol_index(std::string_view symbol);

struct PrefixInfo {
  std::string_view symbol;
  int exponent;  // of ten
};

std::span<const PrefixInfo> prefix_table() noexcept;
// The displayed prefix for a power of ten, or empty when there is none.
std::optional<std::string_view> prefix_symbol(int exponent) noexcept;

}  // namespace units
