/*
 * Ties the type named by an option to the canvas class it builds, through one fixed table. The
 * test for a known kind, the names in messages and the factory all walk that table, so they accept
 * and list the same kinds, in table order. A type that matches no entry makes the factory throw.
 */
#include "platform/quillgraph/CanvasKinds.hpp"

#include <array>
#include <memory>
#include <stdexcept>

namespace quillgraph {

namespace {

struct Kind {
  Type type;
  std::unique_ptr<Canvas> (*make)(std::size_t, std::size_t);
};

template <class C>
Kind kind_of() {
  // The lambda captures nothing, so it converts to the plain function pointer in Kind; C is fixed
  // when the template is instantiated.
  return {type_of<C>(), [](std::size_t c, std::size_t r) -> std::unique_ptr<Canvas> {
            return std::make_unique<C>(c, r);
          }};
}

const std::array<Kind, 3>& kinds() {
  static const std::array<Kind, 3> all = {kind_of<BrailleCanvas>(), kind_of<BlockCanvas>(), kind_of<AsciiCanvas>()};
  return all;
}

}  // namespace

bool is_canvas_kind(const Type& type) noexcept {
  for (const Kind& k : kinds())
    if (k.type == type) return true;
  return false;
}

std::vector<std::string> canvas_kind_names() {
  std::vector<std::string> names;
  for (const Kind& k : kinds()) names.push_back(k.type.name());
  return names;
}

std::string canvas_kind_list() {
  std::string known;
  for (const std::string& name : canvas_kind_names()) known += (known.empty() ? "" : ", ") + name;
  return known;
}

Owned<Canvas> make_canvas(const Type& type, std::size_t columns, std::size_t rows) {
  for (const Kind& k : kinds())
    if (k.type == type) return k.make(columns, rows);
  throw std::invalid_argument("the canvas type " + type.name() + " is not a canvas kind (known: " + canvas_kind_list() +
                              ")");
}

}  // namespace quillgraph
