// plot_file DATA: draws the "x y" pairs of a text file as a line plot of
// about 80 x 24 characters and writes it, as plain text, to stdout.
// Numbers are separated by any white space; '#' starts a comment to the end
// of its line.
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/quillgraph/Quillgraph.hpp"

namespace {

constexpr std::int64_t total_width = 80, graphics_height = 20;

// A plain decimal of at most 19 digits (no exponent) whose digits make an
// integer up to 2^53 is that exact integer over an exact power of ten: one
// rounding, so the same double that std::from_chars gives, which takes
// everything else. `p` points into NUL-terminated text.
const char* parse_number(const char* p, const char* end, double& out) {
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,
                                      1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
  auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'}; };
  const char* q = p;
  const bool negative = *q == '-';
  q += negative;
  std::uint64_t m = 0;
  const char* const whole = q;
  for (unsigned d; (d = digit(*q)) <= 9; ++q) m = m * 10 + d;
  auto digits = static_cast<std::size_t>(q - whole), decimals = std::size_t{0};
  if (*q == '.') {
    const char* const fraction = ++q;
    for (unsigned d; (d = digit(*q)) <= 9; ++q) m = m * 10 + d;
    decimals = static_cast<std::size_t>(q - fraction);
    digits += decimals;
  }
  if (digits >= 1 && digits <= 19 && m <= (std::uint64_t{1} << 53) && *q != 'e' && *q != 'E') {
    const double v = static_cast<double>(m) / powers[decimals];
    out = negative ? -v : v;
    return q;
  }
  const auto [next, ec] = std::from_chars(p, end, out);
  return ec == std::errc() ? next : nullptr;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

struct Data {
  std::vector<double> xs, ys;
  double x_min = std::numeric_limits<double>::infinity(), x_max = -std::numeric_limits<double>::infinity();
  double y_min = std::numeric_limits<double>::infinity(), y_max = -std::numeric_limits<double>::infinity();
};

// Numbers from whole lines of text, pairing them up as they come.
class Parser {
 public:
  explicit Parser(std::size_t expected_pairs) {
    d_.xs.reserve(expected_pairs);
    d_.ys.reserve(expected_pairs);
  }

  // [p, end) holds whole lines (or the file's last one) and *end is NUL.
  // `offset` is the file position of p, for messages.
  void feed(const char* p, const char* const end, std::size_t offset) {
    const char* const start = p;
    while (true) {
      while (is_space(*p) || *p == '#') {
        if (*p == '#')
          while (p != end && *p != '\n') ++p;
        else
          ++p;
      }
      if (p == end) return;
      double v;
      const char* next = parse_number(p + (*p == '+' && p[1] != '-'), end, v);
      if (!next || (next != end && !is_space(*next) && *next != '#'))
        throw std::runtime_error("not a number at byte " +
                                 std::to_string(offset + static_cast<std::size_t>(p - start)));
      p = next;
      if (want_x_) {
        x_ = v;
      } else {
        add(x_, v);
      }
      want_x_ = !want_x_;
    }
  }

  Data finish() {
    if (!want_x_) throw std::runtime_error("an x value without its y value at the end");
    return std::move(d_);
  }

 private:
  void add(double x, double y) {
    d_.xs.push_back(x);
    d_.ys.push_back(y);
    if (std::isfinite(x)) {
      d_.x_min = std::min(d_.x_min, x);
      d_.x_max = std::max(d_.x_max, x);
    }
    if (std::isfinite(y)) {
      d_.y_min = std::min(d_.y_min, y);
      d_.y_max = std::max(d_.y_max, y);
    }
  }

  Data d_;
  bool want_x_ = true;
  double x_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads the file in blocks that stay in cache, each cut after its last line
// end; the text never sits in memory whole.
Data read_data(const char* path) {
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path, "rb"));
  if (!f) throw std::runtime_error("cannot open it");
  struct stat st;
  const bool sized = fstat(fileno(f.get()), &st) == 0 && st.st_size > 0;
  const std::size_t size = sized ? static_cast<std::size_t>(st.st_size) : 0;
  Parser parser(size / 16);  // a line of two numbers takes at least that
  std::vector<char> buffer(1 << 18);
  std::size_t kept = 0, offset = 0;  // bytes carried over from the last block, and the file position of buffer[0]
  while (true) {
    if (kept + 1 >= buffer.size()) buffer.resize(buffer.size() * 2);  // one line longer than a block
    const std::size_t n = std::fread(buffer.data() + kept, 1, buffer.size() - 1 - kept, f.get());
    if (n == 0) {
      if (std::ferror(f.get())) throw std::runtime_error("cannot read it");
      buffer[kept] = '\0';
      parser.feed(buffer.data(), buffer.data() + kept, offset);
      return parser.finish();
    }
    const std::size_t filled = kept + n;
    std::size_t cut = filled;
    while (cut > 0 && buffer[cut - 1] != '\n') --cut;
    if (cut == 0) {
      kept = filled;
      continue;
    }
    const char saved = buffer[cut];
    buffer[cut] = '\0';
    parser.feed(buffer.data(), buffer.data() + cut, offset);
    buffer[cut] = saved;
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(cut), buffer.begin() + static_cast<std::ptrdiff_t>(filled),
              buffer.begin());
    kept = filled - cut;
    offset += cut;
  }
}

// Columns of a rendered line beside the graphics area: tick labels, padding
// and the two border columns. A plot of the data's extremes alone has the
// same limits, hence the same labels.
std::int64_t gutter_of(const Data& d) {
  using namespace quillgraph;
  const std::vector<double> xs = d.xs.empty() ? std::vector<double>{} : std::vector<double>{d.x_min, d.x_max};
  const std::vector<double> ys = d.ys.empty() ? std::vector<double>{} : std::vector<double>{d.y_min, d.y_max};
  const Plot sizing(xs, ys, nothing, type_of<BrailleCanvas>(), {{"width", 1}, {"height", graphics_height}});
  const std::string text = to_string(sizing);
  const std::string_view top(text.data(), text.find('\n'));
  return static_cast<std::int64_t>(top.find_first_not_of(' ')) + 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plot_file DATA\n");
    return 2;
  }
  try {
    const Data d = read_data(argv[1]);
    const std::int64_t width = std::max<std::int64_t>(1, total_width - gutter_of(d));
    const auto plot = quillgraph::lineplot(d.xs, d.ys, {{"width", width}, {"height", graphics_height}});
    const std::string out = to_string(plot);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fputc('\n', stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plot_file: %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
