/*
 * Converts the struct of typed options into the keyword set used by the plotting calls. Each field
 * is tested for presence and appended under its option name, so an option left out leaves no entry
 * at all.
 */
#include "platform/quillgraph/TypedOptions.hpp"

#include <string_view>
#include <utility>

#include "contract/Symbol.hpp"

namespace quillgraph {

namespace {

template <class T>
void add(std::vector<Keyword>& out, std::string_view name, const std::optional<T>& v) {
  // Tests the optional and not the value inside, so an explicit false or 0 still becomes an entry.
  if (v) out.push_back(Keyword{std::string(name), Value(*v)});
}

// Needs its own name: as an optional string, the field would match the template above and be
// stored as text, not as a Symbol.
void add_symbol(std::vector<Keyword>& out, std::string_view name, const std::optional<std::string>& v) {
  if (v) out.push_back(Keyword{std::string(name), Value(Symbol(*v))});
}

void add(std::vector<Keyword>& out, std::string_view name, const Limits& v) {
  if (v.range) out.push_back(Keyword{std::string(name), Value(*v.range)});
}

}  // namespace

KeywordSet TypedOptions::keywords() const {
  std::vector<Keyword> out;
  add(out, "title", title);
  add(out, "xlabel", xlabel);
  add(out, "ylabel", ylabel);
  add_symbol(out, "border", border);
  add(out, "width", width);
  add(out, "height", height);
  add(out, "xlim", xlim);
  add(out, "ylim", ylim);
  add_symbol(out, "xscale", xscale);
  add_symbol(out, "yscale", yscale);
  add(out, "margin", margin);
  add(out, "padding", padding);
  add(out, "compact", compact);
  add(out, "compact_labels", compact_labels);
  add(out, "labels", labels);
  add(out, "unicode_exponent", unicode_exponent);
  add(out, "canvas", canvas);
  add(out, "color", color);
  // An unset name holds std::monostate, matches neither test and adds nothing.
  if (const auto* one = std::get_if<std::string>(&name)) out.push_back(Keyword{"name", Value(*one)});
  if (const auto* many = std::get_if<std::vector<std::string>>(&name)) out.push_back(Keyword{"name", Value(*many)});
  add(out, "marker", marker);
  return KeywordSet(std::move(out));
}

}  // namespace quillgraph
