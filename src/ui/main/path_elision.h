// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFontMetrics;

namespace purgix {

// `text` (a path, or a text with a path in it) as it fits `width` pixels:
// whole when it fits; else the part before its last slash gives way in the
// middle ("…"), so that the file's name at the end stays whole; a name too
// long even for that keeps its end.
QString ElideKeepingFileName(const QString &text, const QFontMetrics &metrics, int width);

} // namespace purgix
