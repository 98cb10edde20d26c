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
// in its primary device attributes. The terminal is asked on the first call
// only; every later call gives that first answer. False when standard output
// is no terminal, or the terminal did not answer.
bool terminal_supports_sixel();

}  // namespace imageterm
