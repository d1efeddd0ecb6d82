// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/focus_frame.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QListView>
#include <QPainter>
#include <QTimer>

namespace purgix {

// Draws the focus mark and announces the focused item. FocusFramed calls the first after painting
// and the second on gaining focus.
void PaintFocusFrame(QAbstractScrollArea &view)
{
    if (!view.hasFocus())
        return;
    QPainter painter(view.viewport());
    QPen pen(view.palette().color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // A one-pixel outline extends one past the given size, so a 100 by 50 viewport needs 99 by 49.
    painter.drawRect(view.viewport()->rect().adjusted(0, 0, -1, -1));
}

void TellCurrentItemFocused(QAbstractScrollArea &view)
{
    auto *list = qobject_cast<QListView *>(&view);
    if (!list)
        return;
    // After the focus change itself, which tells the view as a whole.
    QTimer::singleShot(0, list, [list] {
        // This runs from the event loop later, when focus or the current item may have changed.
        if (!list->hasFocus() || !list->currentIndex().isValid())
            return;
        QAccessibleEvent focused(list, QAccessible::Focus);
        focused.setChild(list->currentIndex().row());
        QAccessible::updateAccessibility(&focused);
    });
}

} // namespace purgix
