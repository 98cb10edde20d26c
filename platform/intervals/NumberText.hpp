// Numbers as text for intervals and their messages: the contract's one rule.
#pragma once

#include "contract/NumberText.hpp"

namespace intervals {

using quillgraph::number_text;

}  // namespace intervals
