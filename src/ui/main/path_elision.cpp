// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/path_elision.h"

#include <QFontMetrics>

namespace purgix {

QString ElideKeepingFileName(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // The words before the path ("PASS 1: Overwrite ") stay whole, then the
    // file's name with what follows it; the folders between give way.
    const qsizetype first = text.indexOf(u'/');
    const qsizetype last = text.lastIndexOf(u'/');
    if (first < 0)
        return metrics.elidedText(text, Qt::ElideLeft, width);
    const QString words = text.left(first);
    const QString name = text.mid(last);
    const int ellipsis = metrics.horizontalAdvance(QStringLiteral("…"));
    const int room = width - metrics.horizontalAdvance(words) - metrics.horizontalAdvance(name);
    if (last > first && room > ellipsis * 3)
        return words + metrics.elidedText(text.mid(first, last - first), Qt::ElideMiddle, room) + name;
    const int pathRoom = width - metrics.horizontalAdvance(words);
    if (pathRoom > ellipsis * 3)
        return words + metrics.elidedText(text.mid(first), Qt::ElideLeft, pathRoom);
    return metrics.elidedText(text, Qt::ElideLeft, width);
}

} // namespace purgix
