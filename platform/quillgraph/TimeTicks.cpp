/*
 * Finds calendar ticks for a horizontal time axis by trying steps from one second up to a million
 * years and taking the first that works. For each step, times_within lists the matching times or
 * gives up when there are too many, time_labels writes them, and detail::place_ticks maps them to
 * cells. Under :auto crowded labels send the search on to the next step; with a count, only the
 * number of times decides and labels that clash are dropped. Months and years go through <chrono>
 * because their lengths vary, while shorter steps are plain arithmetic on seconds.
 */
#include "platform/quillgraph/TimeTicks.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

namespace quillgraph {

namespace {

constexpr double minute = 60, hour = 3600, day = 86400;
constexpr double calendar_limit = 9e11;  // about 28,500 years either way, within the years of <chrono>

enum class Unit { second, day, month, year };

// One calendar step: `count` units (seconds for everything up to a week).
struct Step {
  Unit unit;
  double count;
};

// Must stay ordered from short to long, since time_ticks stops at the first step that works.
// Longer runs of years are appended there.
constexpr std::array<Step, 25> steps = {{
    {Unit::second, 1},          {Unit::second, 2},          {Unit::second, 5},
    {Unit::second, 10},         {Unit::second, 15},         {Unit::second, 30},
    {Unit::second, minute},     {Unit::second, 2 * minute}, {Unit::second, 5 * minute},
    {Unit::second, 10 * minute}, {Unit::second, 15 * minute}, {Unit::second, 30 * minute},
    {Unit::second, hour},       {Unit::second, 2 * hour},   {Unit::second, 3 * hour},
    {Unit::second, 6 * hour},   {Unit::second, 12 * hour},  {Unit::day, 1},
    {Unit::day, 2},             {Unit::day, 7},             {Unit::month, 1},
    {Unit::month, 2},           {Unit::month, 3},           {Unit::month, 6},
    {Unit::year, 1},
}};

// Roughly how long a step is, to skip those that would give too many ticks.
double seconds_of(const Step& s) {
  switch (s.unit) {
    case Unit::second:
      return s.count;
    case Unit::day:
      return s.count * day;
    case Unit::month:
      // Months count as 28 days, their shortest length, so the estimate leans towards too many
      // ticks rather than too few.
      return s.count * 28 * day;
    case Unit::year:
      return s.count * 365 * day;
  }
  return s.count;
}

using std::chrono::sys_days;
using std::chrono::year_month_day;

year_month_day date_of(double seconds) {
  return year_month_day{sys_days{std::chrono::days{static_cast<long>(std::floor(seconds / day))}}};
}

double seconds_at(const year_month_day& d) {
  return static_cast<double>(sys_days(d).time_since_epoch().count()) * day;
}

// The tick times of a step within [low, high]; nothing when more than `most`.
std::optional<std::vector<double>> times_within(double low, double high, const Step& s, std::size_t most) {
  // A cheap refusal before any time is built. The margin of two allows for the rough step lengths;
  // keep() makes the exact check against `most`.
  if ((high - low) / seconds_of(s) > static_cast<double>(most) + 2) return std::nullopt;
  std::vector<double> out;
  // Times outside the limits are skipped without ending the loop, which the month and year loops
  // need because they may start before `low`. False means there are now more than `most`.
  auto keep = [&](double t) {
    if (t >= low && t <= high) out.push_back(t);
    return out.size() <= most;
  };
  if (s.unit == Unit::second || s.unit == Unit::day) {
    const double d = s.unit == Unit::second ? s.count : s.count * day;
    // Weeks start on Mondays; 1970-01-01 was a Thursday.
    const double origin = s.unit == Unit::day && s.count == 7 ? 4 * day : 0;
    for (double t = std::ceil((low - origin) / d) * d + origin; t <= high; t += d)
      if (!keep(t)) return std::nullopt;
    return out;
  }
  using namespace std::chrono;
  const year_month_day first = date_of(low);
  const int step = static_cast<int>(s.count);
  if (s.unit == Unit::month) {
    // The walk moves on to a month aligned with January: with a step of 3, May goes on to July,
    // giving quarters. It ends at the next January at the latest, where the remainder is 0 for
    // every step.
    year_month ym{first.year(), first.month()};
    while ((static_cast<unsigned>(ym.month()) - 1) % static_cast<unsigned>(step) != 0) ym += months{1};
    for (;; ym += months{step}) {
      const double t = seconds_at(ym / 1);
      if (t > high) break;
      if (!keep(t)) return std::nullopt;
    }
    return out;
  }
  // Years: 1, 2, 5, 10, 20, 50, ... of them.
  int y = static_cast<int>(first.year());
  const int n = step;
  // Rounds down to a multiple of the step, also for negative years: 2026 with a step of 20 starts
  // at 2020, and keep() drops that if it lies before `low`.
  y = static_cast<int>(std::floor(static_cast<double>(y) / n)) * n;
  for (;; y += n) {
    const double t = seconds_at(std::chrono::year{y} / January / 1);
    if (t > high) break;
    if (!keep(t)) return std::nullopt;
  }
  return out;
}


// The shortest labels that read unambiguously along the axis: the first
// tick carries the context (the year, or the date), later ones only what
// changed since the tick before, down to the step's own unit.
std::vector<std::string> time_labels(const std::vector<double>& times, const Step& s) {
  // Decided once for all times, so that one axis does not mix clocks with and without seconds.
  bool whole_minutes = true;
  for (double t : times) whole_minutes = whole_minutes && std::fmod(t, minute) == 0;
  static constexpr const char* month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::vector<std::string> labels;
  std::optional<year_month_day> before;
  for (double t : times) {
    const year_month_day d = date_of(t);
    const int year = static_cast<int>(d.year());
    const unsigned month = static_cast<unsigned>(d.month()), mday = static_cast<unsigned>(d.day());
    // The first tick counts as both a new year and a new day, which gives it the full context.
    // Hourly ticks might read 2026-03-01 22:00, 23:00, 03-02 00:00.
    const bool new_year = !before || before->year() != d.year(), new_day = !before || *before != d;
    const auto in_day = static_cast<long>(t - std::floor(t / day) * day);
    char date[32], clock[32], text[64];
    if (new_year)
      std::snprintf(date, sizeof date, "%d-%02u-%02u", year, month, mday);
    else
      std::snprintf(date, sizeof date, "%02u-%02u", month, mday);
    if (whole_minutes)
      std::snprintf(clock, sizeof clock, "%02ld:%02ld", in_day / 3600, in_day / 60 % 60);
    else
      std::snprintf(clock, sizeof clock, "%02ld:%02ld:%02ld", in_day / 3600, in_day / 60 % 60, in_day % 60);
    switch (s.unit) {
      case Unit::year:
        std::snprintf(text, sizeof text, "%d", year);
        break;
      case Unit::month:
        // January shows the year again, as in 2026-11, Dec, 2027-01, Feb.
        if (new_year)
          std::snprintf(text, sizeof text, "%d-%02u", year, month);
        else
          std::snprintf(text, sizeof text, "%s", month_names[month - 1]);
        break;
      case Unit::day:
        std::snprintf(text, sizeof text, "%s", date);
        break;
      case Unit::second:
        if (new_day)
          std::snprintf(text, sizeof text, "%s %s", date, clock);
        else
          std::snprintf(text, sizeof text, "%s", clock);
        break;
    }
    labels.emplace_back(text);
    before = d;
  }
  return labels;
}

}  // namespace

std::optional<std::vector<Tick>> time_ticks(const Axis& a, AxisFormat, const TickOption& asked, std::size_t cells) {
  if (asked.kind != TickOption::Kind::automatic && asked.kind != TickOption::Kind::count) return std::nullopt;
  // Returning nothing here, unlike an empty list, tells axis_ticks to place plain numbers instead.
  if (std::abs(a.min) > calendar_limit || std::abs(a.max) > calendar_limit) return std::nullopt;
  const bool counted = asked.kind == TickOption::Kind::count;
  // A count is capped at 10000 to bound the work, and :auto at ten ticks or the number of cells,
  // if smaller.
  const std::size_t most = counted ? static_cast<std::size_t>(std::min<std::int64_t>(asked.count, 10000))
                                   : std::min<std::size_t>(10, cells);
  std::vector<Step> all(steps.begin(), steps.end());
  for (double n : {2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 1e4, 1e5, 1e6})
    all.push_back({Unit::year, n});
  for (const Step& s : all) {
    // For a count of 5 over one day from midnight to midnight, three-hour steps give nine times
    // and are refused, while six-hour steps give exactly five.
    const auto times = times_within(a.min, a.max, s, std::max<std::size_t>(most, 1));
    // A step with no time inside the axis is passed over, as it would leave the axis without
    // marks.
    if (!times || times->empty()) continue;
    auto ticks = detail::place_ticks(a, *times, time_labels(*times, s), cells, false, counted ? 1 : 2, !counted);
    if (ticks) return ticks;
  }
  // An empty list keeps axis_ticks on its time path, where :auto then tries the two limits written
  // as times.
  return std::vector<Tick>{};
}

}  // namespace quillgraph
