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

// `picture` as drawn on `ground`: unchanged where its outline stands out
// from the ground (a contrast of 3:1, as the accessibility guidelines ask
// of pictures); else with a one-pixel rim of white or black, whichever
// stands out more, so that the design's dark blue arrow stays visible on a
// dark theme's toolbar.
QPixmap StandingOut(const QPixmap &picture, const QColor &ground);

// The contrast ratio of two colours, 1 (none) to 21 (black on white).
double ContrastRatio(const QColor &a, const QColor &b);

// The large icon of listed files, 32 x 32: a blank page with a blue title
// strip.
QPixmap PagePicture();

// The program's icon, a grey waste bin, at 16, 32, 48 and 64 px.
QIcon ProgramIcon();

// Draws the program's icon into a square of `size` units from the painter's
// origin: the one drawing behind the window icon and the installed icons.
void DrawProgramIcon(QPainter &painter, qreal size);

} // namespace purgix
