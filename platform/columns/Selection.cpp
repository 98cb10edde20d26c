/*
 * Gives each chosen field a slot in order; a field chosen again, as in {3, 5, 3}, adds (2, 0) to
 * copies while slot_of[3] stays 0.
 */
#include "platform/columns/Selection.hpp"

namespace columns {

Selection::Selection(const Layout& layout, std::vector<std::size_t> chosen) : fields(std::move(chosen)) {
  slot_of.assign(layout.fields, -1);
  for (std::size_t s = 0; s < fields.size(); ++s) {
    kinds.push_back(layout.kinds.at(fields[s]));
    if (const int first = slot_of.at(fields[s]); first >= 0)
      copies.emplace_back(s, static_cast<std::size_t>(first));
    else
      slot_of[fields[s]] = static_cast<int>(s);
  }
}

}  // namespace columns
