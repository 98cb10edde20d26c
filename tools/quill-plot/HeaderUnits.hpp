// Units written into column names: "height [m]", "height (m)" or
// "height/m", and the axis units and conversions of the columns on one axis.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "contract/KeywordSet.hpp"
#include "platform/units/Unit.hpp"
#include "tools/quill-plot/Request.hpp"

namespace quillplot {

struct NamedUnit {
  std::string name;                 // the name without its unit; the whole name when it has none
  std::optional<units::Unit> unit;  // the unit the name gives, if it gives one the units library reads
  std::string written;              // the unit's text as written; for an unreadable one, what was tried
  bool unreadable = false;          // a bracket, parenthesis or slash whose text is no unit
};

NamedUnit split_unit(std::string_view header_name);

// One column on an axis: its name for messages, and what its name gives.
struct AxisColumn {
  std::string column;  // 'height [m]', as messages describe it
  NamedUnit named;
};

// The unit of one axis and how each of its columns' numbers become numbers
// in it. The axis takes `wanted` when given (an error when a column cannot be
// converted to it), else the first column's unit; columns of another
// dimension are refused, naming both. Columns without a unit stay as they are.
struct AxisUnits {
  std::optional<units::Unit> unit;
  std::vector<units::Conversion> conversions;  // one per column
};
AxisUnits axis_units(const std::vector<AxisColumn>& columns, const std::string& wanted, const char* flag);

// Notes on standard error for names whose unit text is no unit.
void note_unreadable_units(const std::vector<AxisColumn>& columns, std::ostream& notes);

bool is_identity(const units::Conversion& c) noexcept;

// xlabel and ylabel as the axes' units write them (superscript exponents
// unless --ascii-exponent): the label given, or the column's name, with the
// unit after it. Only the labels to set; x_name alone when x has no unit.
quillgraph::KeywordSet unit_label_keywords(const Request& r, const std::string& x_name,
                                           const std::optional<units::Unit>& x_unit,
                                           const std::optional<units::Unit>& y_unit, const std::string& y_name);

}  // namespace quillplot
