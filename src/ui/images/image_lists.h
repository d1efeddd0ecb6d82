// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace purgix {

// The main window's pictures, drawn in code.
//
// ImageList1, 16 x 16, numbered from 1: 1 an arrow up and left (unused),
// 2 an arrow down and right, 3 a toilet, 4 a red disc with a white X, 5 a
// green disc with a white question mark, 6 a grey two-drawer filing cabinet.
QPixmap ImageList1(int number);

// ImageList2, 32 x 32: 1 a blank page with a blue title strip, the large
// icon of listed files.
QPixmap ImageList2(int number);

// The program's icon, a grey waste bin, at 16, 32, 48 and 64 px.
QIcon ProgramIcon();

// Draws the program's icon into a square of `size` units from the painter's
// origin: the one drawing behind the window icon and the installed icons.
void DrawProgramIcon(QPainter &painter, qreal size);

} // namespace purgix
