// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window_layout.h"

#include <algorithm>
#include <cmath>

namespace purgix {
namespace {

// Works out the controls' places in real numbers and rounds each value only as it is stored, so
// that rounding errors do not add up.
int px(double value)
{
    return static_cast<int>(std::lround(value));
}

QRect rect(double left, double top, double width, double height)
{
    return QRect(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
}

} // namespace

MainWindowLayout LayoutMainWindow(int width, int height, int statusBarTop, double scale)
{
    const double sw = width;
    const double sbt = statusBarTop;
    const double deleteListHeight = height / 2.5;
    // The bands of text above each list are a line of the design's font
    // high; they grow with it, and the lists move down by as much.
    const double band = 13 * (scale - 1);
    const double driveGrowth = 21 * (scale - 1);
    const double lowerTop = 60 + deleteListHeight + 2 * band;
    const double dirHeight = sbt - 86 - deleteListHeight - 2 * band - driveGrowth;

    MainWindowLayout layout;
    layout.label1 = rect(0, 32, sw, 20 + band);
    layout.listView1 = rect(1, 45 + band, sw - 2, deleteListHeight);
    layout.label2 = rect(0, 46 + deleteListHeight + band, sw, 15 + band);
    layout.listView2 = rect(sw / 3, lowerTop, sw / 3 * 2 - 4, sbt - 62 - deleteListHeight - 2 * band);
    layout.dir1 = rect(0, lowerTop, sw / 3 - 4, dirHeight);
    layout.drive1 = QPoint(0, px(lowerTop + dirHeight));
    layout.drive1Width = std::max(0, px(sw / 3 - 5));
    return layout;
}

} // namespace purgix
