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
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "ext/QuantityExt.hpp"
#include "platform/columns/Columns.hpp"
#include "platform/quillgraph/NumberFormat.hpp"
#include "tools/quill-plot/AxisEnds.hpp"
#include "tools/quill-plot/ColumnChoice.hpp"
#include "tools/quill-plot/HeaderUnits.hpp"
#include "tools/quill-plot/PlotKeywords.hpp"
#include "tools/quill-plot/TimeAxisZone.hpp"

namespace quillplot {

namespace {

using columns::FileTable;
using columns::Layout;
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

// Calls f with the file or stream table.
template <class F>
void with_table(const Table& t, F&& f) {
  std::visit([&](const auto& p) { f(*p); }, t);
}

Source open_source(const Request& r, const std::string& file, std::ostream& notes) {
  const columns::ReadOptions options{forced_separator(r), r.skip_bad,
                                     r.decimal_comma ? std::optional(true) : std::nullopt};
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
    const ColumnChoice choice = choose_columns(r, t.layout(), t.source());
    s.has_x = choice.x.has_value();
    s.x_field = choice.x.value_or(0);
    s.y_fields = choice.y;
    std::vector<std::size_t> fields = choice.fields();
    if constexpr (std::is_same_v<std::decay_t<decltype(t)>, FileTable>)
      t.scan(std::move(fields));
    else
      t.read(std::move(fields));
    if (t.skipped())
      notes << "quill-plot: " << columns::escaped(t.source()) << ": skipped " << t.skipped()
            << (t.skipped() == 1 ? " line" : " lines") << " with the wrong number of fields\n";
    if (t.beyond_range())
      notes << "quill-plot: " << t.first_beyond_range() << "; " << t.beyond_range()
            << (t.beyond_range() == 1 ? " field" : " fields") << " beyond the range of a double left as gaps\n";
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

// The inputs, their series and the units of both axes: what plots are drawn from.
struct DataSet {
  std::vector<Source> sources;
  struct Series {
    const Source* source;
    std::size_t slot;    // the series' column in its table
    std::string name;    // for the legend or a panel's title
    units::Conversion y;  // its numbers into the y axis's unit
    Span span;           // its values, converted
    std::optional<units::Unit> unit;  // the y axis's unit
  };
  std::vector<Series> series;
  std::vector<units::Conversion> x;  // one per source
  Span x_span;
  std::optional<columns::ColumnKind> x_kind;
  double x_shift = 0;  // seconds added to times for display: their one offset from UTC
  std::string x_name;                      // the first x column's name, without its unit
  std::optional<units::Unit> x_unit, y_unit;
  std::string single_y_name;               // the y column's name when there is one y column
};

// With `shared_y`, all series share one y axis and its unit; otherwise each
// has a y axis of its own (one plot a series).
DataSet load(const Request& r, std::ostream& notes, bool shared_y) {
  DataSet d;
  std::vector<std::string> files = r.files.empty() ? std::vector<std::string>{"-"} : r.files;
  bool stdin_taken = false;
  d.sources.reserve(files.size());
  for (const std::string& file : files) {
    if (file == "-" && std::exchange(stdin_taken, true))
      throw std::invalid_argument("standard input (-) can be read only once");
    d.sources.push_back(open_source(r, file, notes));
  }

  // Units from the column names, for each axis.
  std::vector<AxisColumn> x_columns, y_columns;
  std::size_t count = 0;
  for (const Source& s : d.sources) count += s.y_fields.size();
  for (const Source& s : d.sources)
    with_table(s.table, [&](const auto& t) {
      const Layout& layout = t.layout();
      auto column = [&](std::size_t field) {
        return AxisColumn{layout.describe(field),
                          layout.has_header() ? split_unit(layout.names[field]) : NamedUnit{}};
      };
      if (s.has_x) x_columns.push_back(column(s.x_field));
      for (std::size_t field : s.y_fields) y_columns.push_back(column(field));
    });
  note_unreadable_units(x_columns, notes);
  note_unreadable_units(y_columns, notes);
  if (!r.xunit.empty() && x_columns.empty())
    throw std::invalid_argument("--xunit needs an x column whose name gives its unit");
  const AxisUnits x_axis = axis_units(x_columns, r.xunit, "--xunit");
  AxisUnits y_axis;
  std::vector<std::optional<units::Unit>> y_units;
  if (shared_y) {
    y_axis = axis_units(y_columns, r.yunit, "--yunit");
    y_units.assign(y_columns.size(), y_axis.unit);
  } else {
    for (const AxisColumn& c : y_columns) {
      const AxisUnits own = axis_units({c}, r.yunit, "--yunit");
      y_axis.conversions.push_back(own.conversions.front());
      y_units.push_back(own.unit);
    }
  }
  d.x_unit = x_axis.unit;
  d.y_unit = y_axis.unit;

  std::size_t x_index = 0, y_index = 0, rows = 0;
  for (const Source& s : d.sources)
    with_table(s.table, [&](const auto& t) {
      rows += t.rows();
      d.x.push_back(s.has_x ? x_axis.conversions[x_index] : units::Conversion{});
      if (s.has_x) {
        d.x_span.merge(converted(t.span(0), d.x.back()));
        if (x_index == 0) {
          d.x_kind = t.layout().kinds[s.x_field];
          if (t.layout().has_header()) d.x_name = x_columns[0].named.name;
        }
        ++x_index;
      } else if (t.rows() > 0) {
        d.x_span.add(1);
        d.x_span.add(static_cast<double>(t.rows()));
      }
      for (std::size_t k = 0; k < s.y_fields.size(); ++k, ++y_index) {
        const std::size_t slot = k + (s.has_x ? 1 : 0);
        std::string name = series_name(t.layout(), s.y_fields[k], count, d.sources.size() > 1 ? t.source() : "");
        const NamedUnit& named = y_columns[y_index].named;
        if (named.unit && t.layout().has_header() && name == t.layout().names[s.y_fields[k]]) name = named.name;
        d.series.push_back({&s, slot, name, y_axis.conversions[y_index],
                            converted(t.span(slot), y_axis.conversions[y_index]), y_units[y_index]});
      }
    });
  if (rows == 0) {
    std::string where;
    for (const Source& s : d.sources)
      with_table(s.table, [&](const auto& t) { where += (where.empty() ? "" : ", ") + columns::escaped(t.source()); });
    throw columns::ReadError(where, 0, columns::ReadError::Kind::empty, "no data to plot");
  }
  if (d.series.size() == 1) d.single_y_name = y_columns[0].named.unit ? y_columns[0].named.name : "";
  if (d.x_kind && *d.x_kind != columns::ColumnKind::number) {
    columns::ZoneOffsets zones;
    for (const Source& s : d.sources)
      if (s.has_x) with_table(s.table, [&](const auto& t) { zones.merge(t.span(0).zones); });
    d.x_shift = zone_shift(zones);
    d.x_name = zoned_name(d.x_name, zones);
    for (double* v : {&d.x_span.min, &d.x_span.max, &d.x_span.min_positive, &d.x_span.max_positive}) *v += d.x_shift;
  }
  return d;
}

// Calls f with the values a file's column keeps, which the plot may read on
// several threads, or else with the column.
template <class Column, class F>
void kept_column(const Column& column, F&& f) {
  if constexpr (requires { column.stored(); }) {
    if (const columns::StoredColumn* kept = column.stored()) return f(*kept);
  }
  f(column);
}

// Calls f with the column, or a view of it converted.
template <class Column, class F>
void converted_column(const Column& column, const units::Conversion& c, F&& f) {
  if (is_identity(c))
    kept_column(column, f);
  else
    f(column | std::views::transform([c](double v) { return c.apply(v); }));
}

// One plot of the chosen series of `d`.
quillgraph::Plot<quillgraph::Canvas> draw(const DataSet& d, const Request& r, const std::vector<std::size_t>& chosen,
                                          const KeywordSet& extra) {
  Span y_span;
  for (std::size_t i : chosen) y_span.merge(d.series[i].span);
  const bool xlog = r.xscale == "log10", ylog = r.yscale == "log10";
  Request limited = r;
  if (limited.xlim) {  // instants, shown as the data are
    limited.xlim->first += d.x_shift;
    limited.xlim->second += d.x_shift;
  }
  fill_open_ends(limited.xlim, d.x_span, xlog, "--xlim");
  fill_open_ends(limited.ylim, y_span, ylog, "--ylim");
  KeywordSet plot_kw = plot_keywords(limited);
  if (r.xformat.empty() && d.x_kind && *d.x_kind != columns::ColumnKind::number)
    plot_kw = merge(plot_kw, KeywordSet{{"xformat", quillgraph::Symbol(*d.x_kind == columns::ColumnKind::date ? "date" : "datetime")}});
  const std::optional<units::Unit> y_unit = chosen.size() == 1 ? d.series[chosen.front()].unit : d.y_unit;
  plot_kw = merge(plot_kw, unit_label_keywords(r, d.x_name, d.x_unit, y_unit, d.series.size() == 1 ? d.single_y_name : ""));
  plot_kw = merge(plot_kw, extra);

  quillgraph::Plot plot(ends(d.x_span, xlog), ends(y_span, ylog), quillgraph::nothing, canvas_kind(r), plot_kw);
  // Each series streams its points into the canvas.
  for (std::size_t i : chosen) {
    const DataSet::Series& series = d.series[i];
    const Source& s = *series.source;
    const std::size_t source_index = static_cast<std::size_t>(&s - d.sources.data());
    const KeywordSet series_kw =
        series.name.empty() || (chosen.size() == 1 && extra.contains("title")) ? KeywordSet{} : KeywordSet{{"name", series.name}};
    with_table(s.table, [&](const auto& t) {
      converted_column(t.column(series.slot), series.y, [&](const auto& ys) {
        auto line = [&](const auto& xs) {
          if (r.scatter)
            quillgraph::scatterplot(plot, xs, ys, series_kw);
          else if (r.stairs)
            quillgraph::stairs(plot, xs, ys, series_kw);
          else
            quillgraph::lineplot(plot, xs, ys, series_kw);
        };
        if (s.has_x && d.x_shift != 0)
          line(t.column(0) | std::views::transform([shift = d.x_shift](double v) { return v + shift; }));
        else if (s.has_x)
          converted_column(t.column(0), d.x[source_index], line);
        else
          line(quillgraph::detail::positions(t.rows()));
      });
    });
  }
  return plot;
}

}  // namespace

quillgraph::Plot<quillgraph::Canvas> plot_data(const Request& r, std::ostream& notes) {
  const DataSet d = load(r, notes, true);
  if (r.hist || r.box) return plot_samples(r, d.sources, plot_keywords(r));
  std::vector<std::size_t> all(d.series.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  return draw(d, r, all, {});
}

std::vector<quillgraph::Plot<quillgraph::Canvas>> plot_each_series(
    const Request& request, std::ostream& notes, const std::function<void(std::size_t plots, Request&)>& fit) {
  const DataSet d = load(request, notes, false);
  Request r = request;
  fit(d.series.size(), r);
  std::vector<quillgraph::Plot<quillgraph::Canvas>> plots;
  plots.reserve(d.series.size());
  for (std::size_t i = 0; i < d.series.size(); ++i) {
    const std::string& name = d.series[i].name;
    plots.push_back(draw(d, r, {i}, name.empty() || r.title ? KeywordSet{} : KeywordSet{{"title", name}}));
  }
  return plots;
}

}  // namespace quillplot
