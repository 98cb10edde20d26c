/*
 * Formats the options of --help: Layout overrides three hooks of CLI11's Formatter, and
 * help_layout() hands it out. make_option() puts the names and the value's name on the left, then
 * passes the description to wrapped(), which breaks it so that its lines stay under one another
 * after column 28.
 */
#include "tools/quill-plot/HelpLayout.hpp"

#include <sstream>
#include <string>

namespace quillplot {

namespace {

constexpr std::size_t line_width = 80;
constexpr std::size_t names_width = 28;  // the descriptions start here

// Words of `text` in lines of at most `width` columns, each after `indent` spaces.
std::string wrapped(const std::string& text, std::size_t indent, std::size_t width, std::size_t first_column) {
  std::istringstream words(text);
  std::string word, out;
  std::size_t column = first_column;
  bool line_start = true;
  while (words >> word) {
    // A word is never broken: one wider than a whole line runs past `width`, since line_start
    // stops a second break before it.
    if (!line_start && column + 1 + word.size() > width) {
      out += '\n' + std::string(indent, ' ');
      column = indent;
      line_start = true;
    }
    if (!line_start) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    line_start = false;
  }
  return out;
}

class Layout : public CLI::Formatter {
 public:
  // Only the value's name: the description says what it may be, and what it excludes.
  std::string make_option_opts(const CLI::Option* opt) const override {
    if (opt->get_type_size() == 0) return "";
    std::string name = opt->get_type_name();
    // Cuts off a list of choices: "TEXT:{auto,never}" becomes "TEXT".
    if (const auto brace = name.find(":{"); brace != std::string::npos) name.resize(brace);
    return name.empty() ? "" : " " + name;
  }

  std::string make_option(const CLI::Option* opt, bool is_positional) const override {
    const std::string names = "  " + make_option_name(opt, is_positional) + make_option_opts(opt);
    const std::string desc = make_option_desc(opt);
    // At least two spaces part names and description: "  -w, --width TEXT" has 18 characters and
    // gets 10 spaces, while 27 characters push the description to the next line.
    if (names.size() + 2 <= names_width)
      return names + std::string(names_width - names.size(), ' ') +
             wrapped(desc, names_width, line_width, names_width) + '\n';
    return names + '\n' + std::string(names_width, ' ') + wrapped(desc, names_width, line_width, names_width) + '\n';
  }

  std::string make_option_name(const CLI::Option* opt, bool is_positional) const override {
    if (is_positional) return opt->get_name(true, false);
    std::string out;
    for (const std::string& s : opt->get_snames()) out += (out.empty() ? "-" : ", -") + s;
    for (const std::string& l : opt->get_lnames()) out += (out.empty() ? "--" : ", --") + l;
    return out;
  }
};

}  // namespace

std::shared_ptr<CLI::Formatter> help_layout() { return std::make_shared<Layout>(); }

}  // namespace quillplot
