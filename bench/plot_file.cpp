// plot_file DATA: draws the "x y" pairs of a text file as a line plot of
// about 80 x 24 characters and writes it, as plain text, to stdout. A large
// file is parsed on several threads.
// Numbers are separated by any white space; '#' starts a comment to the end
// of its line.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "contract/HugePageAllocator.hpp"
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

// Large buffers in huge pages: a page fault for every 4 KiB would cost this
// program more than parsing does. resize() leaves the numbers unwritten: the
// threads that fill them touch the pages first, in parallel.
using quillgraph::HugePageAllocator;
using Numbers = std::vector<double, HugePageAllocator<double>>;

struct Data {
  Numbers xs, ys;
  double x_min = std::numeric_limits<double>::infinity(), x_max = -std::numeric_limits<double>::infinity();
  double y_min = std::numeric_limits<double>::infinity(), y_max = -std::numeric_limits<double>::infinity();
};

// The numbers of [p, end), which holds whole lines (or the file's last one);
// *end is NUL or white space. `offset` is the file position of p, for messages.
Numbers numbers_in(const char* p, const char* const end, std::size_t offset) {
  const char* const start = p;
  Numbers values;
  values.reserve(static_cast<std::size_t>(end - p) / 8);
  while (true) {
    while (p != end && (is_space(*p) || *p == '#')) {
      if (*p == '#')
        while (p != end && *p != '\n') ++p;
      else
        ++p;
    }
    if (p == end) return values;
    double v;
    const char* next = parse_number(p + (*p == '+' && p[1] != '-'), end, v);
    if (!next || (next != end && !is_space(*next) && *next != '#'))
      throw std::runtime_error("not a number at byte " + std::to_string(offset + static_cast<std::size_t>(p - start)));
    values.push_back(v);
    p = next;
  }
}

// The file's bytes, mapped into memory.
class MappedFile {
 public:
  explicit MappedFile(const char* path) {
    fd_ = open(path, O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open it");
    struct stat st;
    if (fstat(fd_, &st) != 0) throw std::runtime_error("cannot read it");
    size_ = static_cast<std::size_t>(st.st_size);
    if (size_ == 0) return;
    void* p = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_, 0);
    if (p == MAP_FAILED) throw std::runtime_error("cannot read it");
    data_ = static_cast<const char*>(p);
  }
  ~MappedFile() {
    if (data_) munmap(const_cast<char*>(data_), size_);
    if (fd_ >= 0) close(fd_);
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const noexcept { return {data_ ? data_ : "", size_}; }

 private:
  int fd_ = -1;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Parses the text in pieces cut at line ends, one thread a piece, then pairs
// the numbers up in file order.
Data read_data(const char* path) {
  const MappedFile file(path);
  const std::string_view text = file.text();
  // Numbers are parsed up to a byte that is no part of them; past the last
  // line end that byte may lie beyond the mapping, so the last line, when it
  // has no line end, is parsed from a copy.
  const std::size_t body = text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1;
  const std::string tail(text.substr(body));
  const std::size_t threads = body < (std::size_t{1} << 20)
                                  ? 1
                                  : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
  std::vector<std::size_t> cuts{0};
  for (std::size_t k = 1; k < threads; ++k) {
    const std::size_t at = text.find('\n', std::max(cuts.back(), k * body / threads));
    cuts.push_back(std::min(at + 1, body));
  }
  cuts.push_back(body);

  const std::size_t pieces = cuts.size() - 1;
  std::vector<Numbers> values(pieces + 1);
  std::vector<std::exception_ptr> errors(pieces + 1);
  // Runs job(k) for every piece k, on one thread a piece.
  auto each_piece = [&](auto job) {
    std::vector<std::jthread> workers;
    for (std::size_t k = 1; k <= pieces; ++k) workers.emplace_back(job, k);
    job(0);
  };
  each_piece([&](std::size_t k) {
    try {
      values[k] = k < pieces ? numbers_in(text.data() + cuts[k], text.data() + cuts[k + 1], cuts[k])
                             : numbers_in(tail.c_str(), tail.c_str() + tail.size(), body);
    } catch (...) {
      errors[k] = std::current_exception();
    }
  });
  for (const auto& e : errors)
    if (e) std::rethrow_exception(e);

  // Number i of the file is x of pair i / 2 when i is even, else its y.
  std::vector<std::size_t> first(pieces + 2, 0);
  for (std::size_t k = 0; k <= pieces; ++k) first[k + 1] = first[k] + values[k].size();
  const std::size_t total = first[pieces + 1];
  if (total % 2) throw std::runtime_error("an x value without its y value at the end");
  Data d;
  d.xs.resize(total / 2);
  d.ys.resize(total / 2);
  std::vector<Data> extremes(pieces + 1);
  each_piece([&](std::size_t k) {
    Data& e = extremes[k];
    std::size_t i = first[k];
    for (double v : values[k]) {
      if (i % 2) {
        d.ys[i / 2] = v;
        if (std::isfinite(v)) e.y_min = std::min(e.y_min, v), e.y_max = std::max(e.y_max, v);
      } else {
        d.xs[i / 2] = v;
        if (std::isfinite(v)) e.x_min = std::min(e.x_min, v), e.x_max = std::max(e.x_max, v);
      }
      ++i;
    }
  });
  for (const Data& e : extremes) {
    d.x_min = std::min(d.x_min, e.x_min);
    d.x_max = std::max(d.x_max, e.x_max);
    d.y_min = std::min(d.y_min, e.y_min);
    d.y_max = std::max(d.y_max, e.y_max);
  }
  return d;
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
