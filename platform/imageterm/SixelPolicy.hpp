// Whether images go to the terminal as sixel graphics: decided by code, or
// left to the terminal's own answer.
#pragma once

namespace imageterm {

enum class SixelPolicy {
  automatic,  // sixel when the image suits it and the terminal says it can show sixel
  always,     // sixel for every image, without asking the terminal
  never,      // never sixel; the terminal is never asked
};

// The policy for the whole process; automatic until set. Safe from any thread.
void set_sixel_policy(SixelPolicy policy) noexcept;
SixelPolicy sixel_policy() noexcept;

// Whether the terminal on standard output shows sixel graphics: attribute 4
// in its primary device attributes. The terminal is asked once: every call
// after the one that asked gives that answer. False when standard output is
// no terminal, or the terminal did not answer (a terminal that let the wait
// run out is not asked again). A call that could not ask (keys typed ahead
// waiting to be read, a reply still owed, the process in the background, no
// terminal) gives false and leaves the question open for the next call.
bool terminal_supports_sixel();

}  // namespace imageterm
