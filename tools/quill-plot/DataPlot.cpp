#include "tools/quill-plot/DataPlot.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <ranges>
#include <variant>
#include <vector>

#include "platform/columns/Columns.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"

namespace quillplot {

namespace {

using columns::FileTable;
using columns::Layout;
using columns::Span;
using columns::StreamTable;
using quillgraph::KeywordSet;

using Table = std::variant<std::unique_ptr<FileTable>, std::unique_ptr<StreamTable>>;

// A file opened for reading as a stream, closed at the end.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

// The chosen fields of one input: slot 0 is x when there is an x column.
struct Source {
  std::unique_ptr<Descriptor> opened;  // a pipe or device named on the command line
  Table table;
  bool has_x = false;
  std::size_t x_field = 0;
  std::vector<std::size_t> y_fields;
};

std::optional<columns::Separator> separator_of(const std::string& name) {
  if (name == "comma") return columns::Separator::comma;
  if (name == "tab") return columns::Separator::tab;
  if (name == "space") return columns::Separator::whitespace;
  return std::nullopt;
}

// Calls f with the file or stream table.
template <class F>
void with_table(const Table& t, F&& f) {
  std::visit([&](const auto& p) { f(*p); }, t);
}

Source open_source(const Request& r, const std::string& file, std::ostream& notes) {
  const columns::ReadOptions options{separator_of(r.separator), r.skip_bad};
  Source s;
  struct stat st;
  if (file == "-") {
    if (isatty(STDIN_FILENO))
      notes << "quill-plot: reading columns from the terminal; end them with Ctrl-D (--help for more)\n" << std::flush;
    s.table = std::make_unique<StreamTable>(STDIN_FILENO, "standard input", options);
  } else if (stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    // A named pipe, <(command), /dev/stdin: read once, as a stream.
    s.opened = std::make_unique<Descriptor>();
    s.opened->fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (s.opened->fd < 0)
      throw columns::ReadError(file, 0, columns::ReadError::Kind::unreadable,
                               std::string("cannot open it: ") + std::strerror(errno));
    s.table = std::make_unique<StreamTable>(s.opened->fd, file, options);
  } else {
    s.table = std::make_unique<FileTable>(file, options);
  }
  with_table(s.table, [&](auto& t) {
    const Layout& layout = t.layout();
    if (layout.fields == 0) throw columns::ReadError(t.source(), 0, columns::ReadError::Kind::empty, "no data to plot");
    std::vector<std::size_t> fields;
    std::optional<std::size_t> x;
    if (!r.x.empty()) x = columns::find_column(layout, r.x, t.source());
    else if (r.y.empty() && layout.fields > 1) x = 0;
    for (const std::string& name : r.y) s.y_fields.push_back(columns::find_column(layout, name, t.source()));
    if (r.y.empty())
      for (std::size_t f = 0; f < layout.fields; ++f)
        if (f != x) s.y_fields.push_back(f);
    if (s.y_fields.empty())
      throw columns::ReadError(t.source(), 0, columns::ReadError::Kind::unknown_column,
                               "no y column: the input has only the x column");
    if (x) fields.push_back(*x);
    fields.insert(fields.end(), s.y_fields.begin(), s.y_fields.end());
    s.has_x = x.has_value();
    s.x_field = x.value_or(0);
    if constexpr (std::is_same_v<std::decay_t<decltype(t)>, FileTable>)
      t.scan(std::move(fields));
    else
      t.read(std::move(fields));
    if (t.skipped())
      notes << "quill-plot: " << columns::escaped(t.source()) << ": skipped " << t.skipped()
            << (t.skipped() == 1 ? " line" : " lines") << " with the wrong number of fields\n";
  });
  return s;
}

// The legend text of a series: its header name, or its column number when
// several series have no names; after the file's name when there are several files.
std::string series_name(const Layout& layout, std::size_t field, std::size_t series, const std::string& file) {
  std::string name;
  if (layout.has_header() && !layout.names[field].empty())
    name = layout.names[field];
  else if (series > 1)
    name = "column " + std::to_string(field + 1);
  if (file.empty()) return name;
  return name.empty() ? file : file + ": " + name;
}

// Two values whose extent is the span's, as the axis scale counts it.
std::vector<double> ends(const Span& s, bool log) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (log) return s.min_positive <= s.max_positive ? std::vector{s.min_positive, s.max_positive} : std::vector{nan, nan};
  return s.empty() ? std::vector{nan, nan} : std::vector{s.min, s.max};
}

// A histogram of the one y column, or a box of each column.
quillgraph::Plot<quillgraph::Canvas> plot_samples(const Request& r, const std::vector<Source>& sources,
                                                  const KeywordSet& plot_kw) {
  std::vector<std::string> labels;
  std::vector<std::vector<double>> samples;
  for (const Source& s : sources)
    with_table(s.table, [&](const auto& t) {
      // A box plot of columns chosen by default has a box for the first column too.
      const bool x_too = r.box && s.has_x && r.x.empty();
      if (r.hist) {
        if (s.y_fields.size() != 1 || sources.size() != 1)
          throw std::invalid_argument("--hist draws one column; choose it with -y");
        // The bins are counted from the column itself, below; its name labels them.
        labels.push_back(t.layout().has_header() ? t.layout().names[s.y_fields[0]] : std::string());
        return;
      }
      auto add = [&](std::size_t slot, std::size_t field) {
        const auto& column = t.column(slot);
        samples.emplace_back(column.begin(), column.end());
        labels.push_back(sources.size() > 1 ? columns::escaped(t.source()) + ": " + t.layout().label(field)
                                            : t.layout().label(field));
      };
      if (x_too) add(0, s.x_field);
      for (std::size_t k = 0; k < s.y_fields.size(); ++k) add(k + (s.has_x ? 1 : 0), s.y_fields[k]);
    });
  if (!r.hist) return quillgraph::boxplot(labels, samples, merge(plot_kw, KeywordSet{{"canvas", canvas_kind(r)}}));
  KeywordSet kw = merge(plot_kw, KeywordSet{{"canvas", canvas_kind(r)}});
  if (r.bins) kw = merge(kw, KeywordSet{{"nbins", *r.bins}});
  if (!r.ylabel && !labels.front().empty()) kw = merge(kw, KeywordSet{{"ylabel", labels.front()}});
  const Source& s = sources.front();
  std::optional<quillgraph::Plot<quillgraph::Canvas>> plot;
  with_table(s.table, [&](const auto& t) { plot.emplace(quillgraph::histogram(t.column(s.has_x ? 1 : 0), kw)); });
  return std::move(*plot);
}

}  // namespace

quillgraph::Plot<quillgraph::Canvas> plot_data(const Request& r, std::ostream& notes) {
  std::vector<std::string> files = r.files.empty() ? std::vector<std::string>{"-"} : r.files;
  std::vector<Source> sources;
  bool stdin_taken = false;
  for (const std::string& file : files) {
    if (file == "-" && std::exchange(stdin_taken, true))
      throw std::invalid_argument("standard input (-) can be read only once");
    sources.push_back(open_source(r, file, notes));
  }

  // Limits of all series together, then one plot set up for them.
  Span x_span, y_span;
  std::size_t rows = 0;
  std::optional<columns::ColumnKind> x_kind;
  std::string x_name;
  for (const Source& s : sources)
    with_table(s.table, [&](const auto& t) {
      rows += t.rows();
      if (s.has_x)
        x_span.merge(t.span(0));
      else if (t.rows() > 0) {
        x_span.add(1);
        x_span.add(static_cast<double>(t.rows()));
      }
      for (std::size_t k = 0; k < s.y_fields.size(); ++k) y_span.merge(t.span(k + (s.has_x ? 1 : 0)));
    });
  if (rows == 0) {
    std::string where;
    for (const Source& s : sources) with_table(s.table, [&](const auto& t) { where += (where.empty() ? "" : ", ") + columns::escaped(t.source()); });
    throw columns::ReadError(where, 0, columns::ReadError::Kind::empty, "no data to plot");
  }

  KeywordSet plot_kw = plot_keywords(r);
  if (r.hist || r.box) return plot_samples(r, sources, plot_kw);
  const Source& first = sources.front();
  with_table(first.table, [&](const auto& t) {
    if (!first.has_x) return;
    x_kind = t.layout().kinds[first.x_field];
    if (t.layout().has_header()) x_name = t.layout().names[first.x_field];
  });
  if (r.xformat.empty() && x_kind && *x_kind != columns::ColumnKind::number)
    plot_kw = merge(plot_kw, KeywordSet{{"xformat", quillgraph::Symbol(*x_kind == columns::ColumnKind::date ? "date" : "datetime")}});
  if (!r.xlabel && !x_name.empty()) plot_kw = merge(plot_kw, KeywordSet{{"xlabel", x_name}});

  const bool xlog = r.xscale == "log10", ylog = r.yscale == "log10";
  quillgraph::Plot plot(ends(x_span, xlog), ends(y_span, ylog), quillgraph::nothing, canvas_kind(r), plot_kw);

  // Each series streams its points into the canvas.
  std::size_t series = 0;
  for (const Source& s : sources) series += s.y_fields.size();
  for (const Source& s : sources)
    with_table(s.table, [&](const auto& t) {
      for (std::size_t k = 0; k < s.y_fields.size(); ++k) {
        const std::string name = series_name(t.layout(), s.y_fields[k], series, sources.size() > 1 ? t.source() : "");
        const KeywordSet series_kw = name.empty() ? KeywordSet{} : KeywordSet{{"name", name}};
        const auto& ys = t.column(k + (s.has_x ? 1 : 0));
        auto draw = [&](const auto& xs) {
          if (r.scatter)
            quillgraph::scatterplot(plot, xs, ys, series_kw);
          else if (r.stairs)
            quillgraph::stairs(plot, xs, ys, series_kw);
          else
            quillgraph::lineplot(plot, xs, ys, series_kw);
        };
        if (s.has_x)
          draw(t.column(0));
        else
          draw(std::views::iota(std::int64_t{1}, static_cast<std::int64_t>(t.rows()) + 1));
      }
    });
  return plot;
}

}  // namespace quillplot
