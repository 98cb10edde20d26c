// A terminal query with what became of it: the answer, and whether the
// terminal was asked at all. A caller that keeps an answer for the process
// keeps only one the terminal gave (or failed to give in time), not one
// that was never asked for: typeahead waiting, a reply still owed, the
// process in the background, no terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace imageterm::detail {

struct QueryOutcome {
  std::optional<std::string> answer;  // as sixel::TerminalTools::query_terminal gives it
  bool asked = false;                 // the query went out and its reply was waited for
};

// sixel::TerminalTools::query_terminal, which gives outcome_of_query(...).answer.
QueryOutcome outcome_of_query(std::string_view query, int stream_fd);

}  // namespace imageterm::detail
