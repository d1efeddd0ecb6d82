// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace purgix {

// Where the main window's resizable controls go. The drive box keeps its
// own height, so only its place and width are given.
struct MainWindowLayout {
    QRect label1;
    QRect listView1;
    QRect label2;
    QRect listView2;
    QRect dir1;
    QPoint drive1;
    int drive1Width = 0;
};

// The layout for a client area of `width` x `height` pixels whose status bar
// starts at `statusBarTop`: the delete list takes two fifths of the height,
// the listing the right two thirds of the lower part, ending 2 px above the
// status bar, the directory box the left third, ending 26 px above it, and
// the drive box below that. Computed in real numbers, each value rounded to
// the nearest pixel; a negative width or height becomes 0. At a `scale`
// above 1 (a larger desktop font) the lines of text above the lists and the
// drive box are that much higher, and the lists below them lower.
MainWindowLayout LayoutMainWindow(int width, int height, int statusBarTop, double scale = 1.0);

} // namespace purgix
