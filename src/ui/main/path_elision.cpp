// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/path_elision.h"

#include <QFontMetrics>

namespace purgix {

QString ElideKeepingFileName(const QString &text, const QFontMetrics &metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype slash = text.lastIndexOf(u'/');
    const QString name = slash < 0 ? text : text.mid(slash);
    const int room = width - metrics.horizontalAdvance(name);
    if (slash > 0 && room > metrics.horizontalAdvance(QStringLiteral("…")) * 3)
        return metrics.elidedText(text.left(slash), Qt::ElideMiddle, room) + name;
    return metrics.elidedText(text, Qt::ElideLeft, width);
}

} // namespace purgix
