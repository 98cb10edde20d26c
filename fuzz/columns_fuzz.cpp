// The column reader on any bytes, read as a file and as a pipe: both give the
// same layout, the same rows and the same errors (kind, line and message,
// which names the file and is safe to print). The layout of the first line
// is read alone too, and every column it names describes itself printably.
// A first byte from 1 to 7 chooses the options (bits: skip bad lines, then
// the separator forced: 1 comma, 2 tab, 3 white space); any other first byte
// is text, read with the default options.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/Checks.hpp"
#include "platform/columns/Columns.hpp"

namespace {

// Pipes hold this much without a reader, so the whole input is written first.
constexpr std::size_t largest_input = 60000;
// Columns past this count are compared through the layout only, not by their values.
constexpr std::size_t most_fields = 6;

// The file each input is written to, in a folder of the process's own that
// goes when the process ends.
class InputFile {
 public:
  // dir_ must stay declared before path_, which is built from it. The process id in the name keeps
  // fuzzers running side by side out of each other's files.
  InputFile()
      : dir_(std::filesystem::temp_directory_path() / ("quill-columns-fuzz-" + std::to_string(getpid()))),
        path_((dir_ / "input.csv").string()) {
    std::filesystem::create_directories(dir_);
  }
  ~InputFile() {
    // The error_code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // A copy would remove the folder in its destructor while the original still uses it.
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  const std::string& path() const noexcept { return path_; }

 private:
  std::filesystem::path dir_;
  std::string path_;
};

const std::string& file_path() {
  static const InputFile file;
  return file.path();
}

// What one reader made of an input, in a form that can be compared with the other's. The layout is
// stored before the rows are read, so a failed outcome may still carry one; kind, line and message
// mean something only when failed is set.
struct Outcome {
  std::optional<columns::Layout> layout;
  std::size_t rows = 0, skipped = 0;
  std::vector<std::vector<double>> values;
  bool failed = false;
  columns::ReadError::Kind kind{};
  std::size_t line = 0;
  std::string message;

  void fail(const columns::ReadError& e) {
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
    failed = true;
    kind = e.kind();
    line = e.line();
    message = e.what();
  }
};

// Field indexes from 0, at most most_fields of them: 9 fields give 0 to 5, none gives an empty
// list. Both readers use this list, so slot s stands for the same field in each.
std::vector<std::size_t> chosen(const columns::Layout& layout) {
  std::vector<std::size_t> fields;
  for (std::size_t f = 0; f < layout.fields && f < most_fields; ++f) fields.push_back(f);
  return fields;
}

// Call only after scan. A slot is a position in the list given to scan, not a field number.
template <class Table>
void take_values(const Table& table, Outcome& out, std::size_t slots) {
  out.rows = table.rows();
  out.skipped = table.skipped();
  for (std::size_t s = 0; s < slots; ++s) {
    const auto column = table.column(s);
    QUILLFUZZ_CHECK(column.size() == out.rows);
    std::vector<double>& v = out.values.emplace_back();
    for (std::size_t r = 0; r < column.size(); ++r) v.push_back(column[r]);
  }
}

Outcome read_file(const columns::ReadOptions& options) {
  Outcome out;
  try {
    columns::FileTable table(file_path(), options);
    out.layout = table.layout();
    const auto fields = chosen(table.layout());
    // Without fields the outcome is the layout alone; read_pipe skips its read in the same case,
    // so the two still agree.
    if (fields.empty()) return out;
    table.scan(fields);
    take_values(table, out, fields.size());
  } catch (const columns::ReadError& e) {
    out.fail(e);
  }
  return out;
}

Outcome read_pipe(std::string_view bytes, const columns::ReadOptions& options) {
  int ends[2];
  QUILLFUZZ_CHECK(pipe(ends) == 0);
  // write may take fewer bytes than offered, so the loop goes on from where it stopped.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(ends[1], bytes.data() + done, bytes.size() - done);
    QUILLFUZZ_CHECK(n > 0);
    done += static_cast<std::size_t>(n);
  }
  // Without this the reader would never see the end of the input and would wait for more.
  close(ends[1]);
  Outcome out;
  try {
    // Given the file's path as its name, so that error messages from both readers can be compared
    // word for word.
    columns::StreamTable table(ends[0], file_path(), options);
    out.layout = table.layout();
    const auto fields = chosen(table.layout());
    if (!fields.empty()) {
      table.read(fields);
      out.rows = table.rows();
      out.skipped = table.skipped();
      for (std::size_t s = 0; s < fields.size(); ++s) {
        const columns::StoredColumn& column = table.column(s);
        QUILLFUZZ_CHECK(column.size() == out.rows);
        out.values.emplace_back(column.begin(), column.end());
      }
    }
  } catch (const columns::ReadError& e) {
    out.fail(e);
  }
  close(ends[0]);
  return out;
}

bool same_layout(const columns::Layout& a, const columns::Layout& b) {
  return a.separator == b.separator && a.names == b.names && a.kinds == b.kinds && a.fields == b.fields &&
         a.data_offset == b.data_offset && a.data_line == b.data_line;
}

bool same_number(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

// A ReadError is an acceptable result here as long as its message can be printed; a layout that is
// returned must agree with its own lookups.
void check_layout_alone(std::string_view head, const columns::ReadOptions& options) {
  try {
    const columns::Layout layout = columns::detect_layout(head, options.separator, "first line");
    QUILLFUZZ_CHECK(layout.names.empty() || layout.names.size() == layout.fields);
    for (std::size_t f = 0; f < layout.fields && f < 64; ++f) {
      QUILLFUZZ_CHECK(quillfuzz::terminal_safe(layout.describe(f)));
      QUILLFUZZ_CHECK(layout.label(f) == (layout.has_header() ? layout.names[f] : std::to_string(f + 1)));
      // A name wins over a number that reads the same.
      const std::string number = std::to_string(f + 1);
      // With the header "2,1", looking up "2" finds field 0 by name, not the second field, so
      // numbers that are also names are left out.
      if (std::find(layout.names.begin(), layout.names.end(), number) == layout.names.end())
        QUILLFUZZ_CHECK(columns::find_column(layout, number, "first line") == f);
    }
    for (const std::string& name : layout.names) {
      const std::size_t f = columns::find_column(layout, name, "first line");
      // Compares the name rather than the index, because with a header such as "a,a" the lookup
      // can return just one of the two fields.
      QUILLFUZZ_CHECK(f < layout.fields && layout.names[f] == name);
    }
    try {
      columns::find_column(layout, "\x1b[2J no such column", "first line");
      // Reached only when the lookup returned, which is right only if the input really has a
      // column of that name. Otherwise the error quoting this escape sequence must be printable.
      QUILLFUZZ_CHECK(std::find(layout.names.begin(), layout.names.end(), "\x1b[2J no such column") != layout.names.end());
    } catch (const columns::ReadError& e) {
      QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
    }
  } catch (const columns::ReadError& e) {
    QUILLFUZZ_CHECK(quillfuzz::terminal_safe(e.what()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > largest_input) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  columns::ReadOptions options;
  // For example, 5 is binary 101: the low bit skips bad lines, and 5 >> 1 is 2, which picks entry
  // 1, tab. With 1 the remaining bits are 0 and the separator keeps its default.
  if (!bytes.empty() && bytes[0] >= 1 && bytes[0] <= 7) {
    const int bits = bytes[0];
    options.skip_bad = bits & 1;
    if (bits >> 1) options.separator = static_cast<columns::Separator>(std::array{columns::Separator::comma,
        columns::Separator::tab, columns::Separator::whitespace}[(bits >> 1) - 1]);
    bytes.remove_prefix(1);
  }
  // Without a newline find gives npos, and substr then takes the whole input.
  check_layout_alone(bytes.substr(0, bytes.find('\n')), options);
  {
    // The block closes the file before the readers run. Binary mode and truncation leave exactly
    // this input's bytes in it, with nothing from a longer earlier one.
    std::ofstream file(file_path(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    QUILLFUZZ_CHECK(bool(file.flush()));
  }
  const Outcome f = read_file(options), p = read_pipe(bytes, options);
  // Compared before the failure check, so readers that fail must also agree on whether they got as
  // far as a layout.
  QUILLFUZZ_CHECK(f.layout.has_value() == p.layout.has_value());
  if (f.layout) QUILLFUZZ_CHECK(same_layout(*f.layout, *p.layout));
  QUILLFUZZ_CHECK(f.failed == p.failed);
  if (f.failed) {
    QUILLFUZZ_CHECK(f.kind == p.kind && f.line == p.line && f.message == p.message);
    return 0;
  }
  QUILLFUZZ_CHECK(f.rows == p.rows && f.skipped == p.skipped && f.values.size() == p.values.size());
  // Indexing both sides by f.rows is sound: each column was checked against its own row count when
  // stored, and the two counts were just found equal.
  for (std::size_t s = 0; s < f.values.size(); ++s)
    for (std::size_t r = 0; r < f.rows; ++r) QUILLFUZZ_CHECK(same_number(f.values[s][r], p.values[s][r]));
  return 0;
}
