/*
 * Holds the constant tables of unit symbols and decimal prefixes, with lookups by text, index and
 * exponent. Text is turned into an index by a linear search, and the index leads back to the
 * entry. An index is just a position in the table, so reordering the entries changes what a stored
 * index means. Where several entries could match, the first one wins.
 */
#include "platform/units/Symbols.hpp"

#include <array>
#include <string>

#include "platform/units/UnitError.hpp"

namespace units {

namespace {

// Exponents of length, mass, time, current, temperature, amount, luminous intensity.
constexpr Dimension dim(int l, int m, int t, int i = 0, int th = 0, int n = 0, int j = 0) {
  // dim(1, 1, -2), used for "N", gives length 1, mass 1, time -2 and 0 for the rest.
  return Dimension{{l, m, t, i, th, n, j}};
}

// Derived units first, so that "N m" and "W m⁻² K⁻¹" read as usual.
constexpr std::array<SymbolInfo, 28> symbols{{
    {"N", "", dim(1, 1, -2), 1, 1, true},
    {"J", "", dim(2, 1, -2), 1, 1, true},
    {"W", "", dim(2, 1, -3), 1, 1, true},
    {"Pa", "", dim(-1, 1, -2), 1, 1, true},
    {"Hz", "", dim(0, 0, -1), 1, 1, true},
    {"V", "", dim(2, 1, -3, -1), 1, 1, true},
    {"C", "", dim(0, 0, 1, 1), 1, 1, true},
    {"Ω", "ohm", dim(2, 1, -3, -2), 1, 1, true},
    {"F", "", dim(-2, -1, 4, 2), 1, 1, true},
    {"T", "", dim(0, 1, -2, -1), 1, 1, true},
    {"Wb", "", dim(2, 1, -2, -1), 1, 1, true},
    {"H", "", dim(2, 1, -2, -2), 1, 1, true},
    {"S", "", dim(-2, -1, 3, 2), 1, 1, true},
    {"L", "l", dim(3, 0, 0), 1, 1000, true},
    {"eV", "", dim(2, 1, -2), 1.602176634e-19, 1, true},
    {"bar", "", dim(-1, 1, -2), 100000, 1, true},
    {"g", "", dim(0, 1, 0), 1, 1000, true},
    {"m", "", dim(1, 0, 0), 1, 1, true},
    {"s", "", dim(0, 0, 1), 1, 1, true},
    {"min", "", dim(0, 0, 1), 60, 1, false},
    {"h", "", dim(0, 0, 1), 3600, 1, false},
    {"d", "", dim(0, 0, 1), 86400, 1, false},
    {"A", "", dim(0, 0, 0, 1), 1, 1, true},
    {"K", "", dim(0, 0, 0, 0, 1), 1, 1, true},
    {"mol", "", dim(0, 0, 0, 0, 0, 1), 1, 1, true},
    {"cd", "", dim(0, 0, 0, 0, 0, 0, 1), 1, 1, true},
    {"rad", "", dim(0, 0, 0), 1, 1, true},
    {"sr", "", dim(0, 0, 0), 1, 1, false},
}};

// "da" before "d", so that the longer prefix is tried first.
constexpr std::array<PrefixInfo, 18> prefixes{{
    {"da", 1},
    {"a", -18},
    {"f", -15},
    {"p", -12},
    {"n", -9},
    {"µ", -6},  // U+00B5 MICRO SIGN, the one displayed
    {"μ", -6},  // U+03BC GREEK SMALL LETTER MU
    {"u", -6},
    {"m", -3},
    {"c", -2},
    {"d", -1},
    {"h", 2},
    {"k", 3},
    {"M", 6},
    {"G", 9},
    {"T", 12},
    {"P", 15},
    {"E", 18},
}};

}  // namespace

std::span<const SymbolInfo> symbol_table() noexcept { return symbols; }

// An index past the end yields the first entry, so this can stay noexcept and never reads outside
// the table.
const SymbolInfo& symbol_info(std::uint8_t index) noexcept { return symbols[index < symbols.size() ? index : 0]; }

// The alias is compared only where there is one; otherwise empty text would match an entry without
// an alias. The index fits a uint8_t as long as the table has at most 256 entries.
std::optional<std::uint8_t> find_symbol(std::string_view text) noexcept {
  for (std::size_t i = 0; i < symbols.size(); ++i)
    if (text == symbols[i].symbol || (!symbols[i].alias.empty() && text == symbols[i].alias))
      return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

// For callers that need the symbol to exist: an unknown one throws, where find_symbol() returns
// nullopt. Aliases work too, so "ohm" gives the index of "Ω".
std::uint8_t symbol_index(std::string_view symbol) {
  if (auto i = find_symbol(symbol)) return *i;
  throw UnitError("the units library has no unit \"" + std::string(symbol) + "\"");
}

std::span<const PrefixInfo> prefix_table() noexcept { return prefixes; }

// Three entries have exponent -6, and the search returns the first, the micro sign, so their order
// decides what is displayed. Exponent 0 has no entry and gives nullopt, so a caller must handle
// the bare symbol itself.
std::optional<std::string_view> prefix_symbol(int exponent) noexcept {
  for (const PrefixInfo& p : prefixes)
    if (p.exponent == exponent) return p.symbol;
  return std::nullopt;
}

}  // namespace units
