// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace purgix {

// The main window's pictures, drawn in code.
//
// The small pictures, 16 x 16 (the design's first image list, in its order).
enum class SmallPicture {
    ArrowUpLeft = 1, // unused
    ArrowDownRight,  // clear the delete list
    Toilet,          // wipe it
    RedCross,        // quit
    GreenQuestion,   // help
    FilingCabinet,   // an entry of the delete list
};
QPixmap Picture(SmallPicture which);

// The large icon of listed files, 32 x 32: a blank page with a blue title
// strip.
QPixmap PagePicture();

// The program's icon, a grey waste bin, at 16, 32, 48 and 64 px.
QIcon ProgramIcon();

// Draws the program's icon into a square of `size` units from the painter's
// origin: the one drawing behind the window icon and the installed icons.
void DrawProgramIcon(QPainter &painter, qreal size);

} // namespace purgix
