// The panel library: text in boxes, and boxes in grids.
#pragma once

#include "platform/panels/Block.hpp"
#include "platform/panels/BoxStyle.hpp"
#include "platform/panels/Grid.hpp"
#include "platform/panels/Panel.hpp"
#include "platform/panels/PanelError.hpp"
#include "platform/panels/VisibleText.hpp"
