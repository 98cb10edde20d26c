/*
 * Joins a failure's place and message into the one text the exception carries, escaping the source
 * name but not the message.
 */
#include "platform/columns/ReadError.hpp"

#include "platform/quillgraph/Text.hpp"

namespace columns {

namespace {
std::string where(const std::string& source, std::size_t line) {
  std::string out = escaped(source);
  if (line) out.append(1, ':').append(std::to_string(line));
  return out + ": ";
}
}  // namespace

ReadError::ReadError(const std::string& source, std::size_t line, Kind kind, const std::string& message)
    : std::runtime_error(where(source, line) + message), kind_(kind), line_(line) {}

std::string escaped(std::string_view text) { return quillgraph::printable(text); }

}  // namespace columns
