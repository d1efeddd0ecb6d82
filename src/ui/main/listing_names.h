// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QFont;

namespace purgix {

// How a file's name is shown under its icon, `width` pixels wide: whole on
// one line where it fits; else wrapped onto two lines, at word breaks or
// anywhere in a long word; else elided in the middle, its start on the first
// line and its end (the extension) on the second.
QStringList ListingNameLines(const QString &name, const QFont &font, int width);

} // namespace purgix
