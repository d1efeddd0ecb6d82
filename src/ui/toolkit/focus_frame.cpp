// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/focus_frame.h"

#include <QAbstractScrollArea>
#include <QPainter>

namespace purgix {

void PaintFocusFrame(QAbstractScrollArea &view)
{
    if (!view.hasFocus())
        return;
    QPainter painter(view.viewport());
    QPen pen(view.palette().color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(view.viewport()->rect().adjusted(0, 0, -1, -1));
}

} // namespace purgix
