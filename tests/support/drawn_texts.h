// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>
#include <QStyleOptionViewItem>

// A style for an item view that records, for each item it draws, the text
// as the user sees it (after the style's own elision) and the room the
// style gives it: what a test reads instead of redoing the arithmetic.
class DrawnTexts : public QProxyStyle {
public:
    struct Drawn {
        QString text;
        int room = 0;
        QRect rect; // where the style draws it, in the view's viewport
    };
    QList<Drawn> drawn;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem) {
            const auto *item = static_cast<const QStyleOptionViewItem *>(option);
            const QRect textRect = subElementRect(SE_ItemViewItemText, item, widget);
            const int room = textRect.width() - 2 * (pixelMetric(PM_FocusFrameHMargin, nullptr, widget) + 1);
            const QString shown = item->fontMetrics.elidedText(item->text, item->textElideMode, room);
            const_cast<DrawnTexts *>(this)->drawn.append({shown, room, textRect});
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
