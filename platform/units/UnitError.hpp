// The errors of the units library. Each message names the units involved.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace units {

// A unit that cannot be built or a conversion that cannot be carried out.
class UnitError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Quantities of different dimensions met where one dimension is needed:
// adding metres to seconds, converting metres to seconds.
class DimensionError : public UnitError {
 public:
  using UnitError::UnitError;
};

// Unit text that does not read as a unit. `text()` is the text as given,
// `position()` the byte offset where reading failed.
class UnitParseError : public UnitError {
 public:
  UnitParseError(std::string text, std::size_t position, const std::string& reason);

  const std::string& text() const noexcept { return text_; }
  std::size_t position() const noexcept { return position_; }

 private:
  std::string text_;
  std::size_t position_;
};

}  // namespace units
