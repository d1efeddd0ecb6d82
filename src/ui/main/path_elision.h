// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QFontMetrics;

namespace purgix {

// `text` (a path, or words followed by a path) as it fits `width` pixels:
// whole when it fits; else the words before the path stay whole and the
// folders of the path give way in the middle ("…"), so that the file's
// name at the end stays whole; a name too long even for that keeps its end.
QString ElideKeepingFileName(const QString &text, const QFontMetrics &metrics, int width);

} // namespace purgix
