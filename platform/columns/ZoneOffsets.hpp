// The offsets from UTC that the times of a column were written with: none
// (no zone, Z or +00:00 only), one offset throughout, or several.
#pragma once

namespace columns {

class ZoneOffsets {
 public:
  enum class Seen { nothing, one, several };

  void add(int minutes) noexcept {
    if (seen_ == Seen::nothing) {
      seen_ = Seen::one;
      minutes_ = minutes;
    } else if (seen_ == Seen::one && minutes != minutes_) {
      seen_ = Seen::several;
    }
  }
  void merge(const ZoneOffsets& o) noexcept {
    if (o.seen_ == Seen::several) seen_ = Seen::several;
    else if (o.seen_ == Seen::one) add(o.minutes_);
  }

  Seen seen() const noexcept { return seen_; }
  // UTC throughout: no time seen, or all of them at offset 0.
  bool utc() const noexcept { return seen_ == Seen::nothing || (seen_ == Seen::one && minutes_ == 0); }
  bool mixed() const noexcept { return seen_ == Seen::several; }
  // The one offset, in minutes east of UTC; 0 unless seen() is one.
  int minutes() const noexcept { return seen_ == Seen::one ? minutes_ : 0; }

 private:
  Seen seen_ = Seen::nothing;
  int minutes_ = 0;
};

}  // namespace columns
