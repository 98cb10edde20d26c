// The cell-size probe against the bare exchange it rests on: the same bytes
// (query and sentinel) written to and read from an already open descriptor
// of the same pseudo-terminal, answered at once by the same responder. The
// probe's extra work is opening the terminal, switching its mode there and
// back, and searching the answer.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/RatioReporter.hpp"
#include "ext/PictureExt.hpp"
#include "platform/imageterm/DeviceAttributes.hpp"
#include "tests/support/PtyTerminal.hpp"

namespace {

struct Photo {
  std::array<std::size_t, 2> shape() const { return {480, 640}; }
};

quilltest::PtyTerminal& terminal() {
  static quilltest::PtyTerminal t({.report = "\x1b[6;20;10t", .attributes = "\x1b[?62;4;22c", .record = false});
  return t;
}

long probes = 0;

void BM_Probe(benchmark::State& state) {
  imageterm::set_sixel_policy(imageterm::SixelPolicy::always);
  quilltest::StdoutTo redirect(terminal().program_fd());
  quillgraph::terminal_specs(Photo{});  // the first call is not measured
  for (auto _ : state) {
    const quillgraph::TerminalSpecs specs = quillgraph::terminal_specs(Photo{});
    if (!specs.size_known) state.SkipWithError("the probe found no cell size");
    benchmark::DoNotOptimize(specs);
    ++probes;
  }
}

// The exchange alone, in a mode set once beforehand.
void BM_BareRoundTrip(benchmark::State& state) {
  const int fd = terminal().program_fd();
  termios saved{}, raw{};
  tcgetattr(fd, &saved);
  raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &raw);
  constexpr std::string_view request = "\x1b[16t\x1b[c";
  std::string answer;
  for (auto _ : state) {
    answer.clear();
    if (write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
      state.SkipWithError("write failed");
      break;
    }
    while (imageterm::device_attributes_end(answer) == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      char chunk[512];
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n > 0) answer.append(chunk, static_cast<std::size_t>(n));
    }
    benchmark::DoNotOptimize(answer);
  }
  tcsetattr(fd, TCSANOW, &saved);
}

BENCHMARK(BM_Probe)->UseRealTime();
BENCHMARK(BM_BareRoundTrip)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  int status = quillgraph::bench::run_with_ratios(argc, argv,
                                                  {
                                                      {"probe", "BM_Probe/real_time", "bare round trip", "BM_BareRoundTrip/real_time", 1.5},
                                                  });
  // Every call after the first reuses the pattern the first one compiled.
  const int compiled = quillgraph::PictureExt::detail::reply_pattern_compilations();
  const bool met = probes == 0 || compiled == 1;
  std::printf("reply pattern compilations over %ld probes: %d (goal <= 1)%s\n", probes, compiled,
              met ? "" : "  MISSED");
  if (!met) status = 1;
  return status;
}
