// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

namespace purgix {

// The main toolbar's design, which the help window pictures too.
namespace ToolbarDesign {
constexpr QSize ButtonSize{29, 25};
constexpr int SeparatorWidth = 8;
} // namespace ToolbarDesign

} // namespace purgix
