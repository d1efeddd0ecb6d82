// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetrics>
#include <QLabel>

// Whether every glyph of a one-line label is drawn whole: inside the label
// and inside the widget it lies in (descenders and accents included).
inline bool GlyphsShowWhole(const QLabel &label)
{
    const QFontMetrics metrics(label.font());
    const QRect box = label.contentsRect();
    int baseline = box.top() + metrics.ascent();
    if (label.alignment() & Qt::AlignBottom)
        baseline = box.bottom() + 1 - metrics.descent();
    else if (label.alignment() & Qt::AlignVCenter)
        baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
    // Where the line starts: its glyphs may reach left of that (a leaning
    // or wide letter), which only a left-aligned line can lose.
    int start = box.left();
    const int advance = metrics.horizontalAdvance(label.text());
    if (label.alignment() & Qt::AlignHCenter)
        start = box.left() + (box.width() - advance) / 2;
    else if (label.alignment() & Qt::AlignRight)
        start = box.right() + 1 - advance;
    const QRect glyphs = metrics.tightBoundingRect(label.text()).translated(start, baseline);
    const QRect shown = label.rect().intersected(
        label.parentWidget() ? QRect(label.mapFromParent(QPoint(0, 0)), label.parentWidget()->size()) : label.rect());
    return shown.contains(glyphs);
}
