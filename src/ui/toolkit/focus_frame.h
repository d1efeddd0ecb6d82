// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QPaintEvent>

namespace purgix {

// Draws a dotted frame just inside the viewport of `view` while it has the
// keyboard focus, empty or not, as the design's era marked the focused
// list; whatever the style draws is kept. Call at the end of its paint.
void PaintFocusFrame(QAbstractScrollArea &view);

// For a list view that has just got the keyboard: tells screen readers,
// once the view's own focus has been told, that it is on the current item,
// so that entering a list reads that item and not the list alone.
void TellCurrentItemFocused(QAbstractScrollArea &view);

// A list or tree view that shows the focus frame: `View` with its paint and
// focus changes extended.
template <typename View>
class FocusFramed : public View {
public:
    using View::View;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        View::paintEvent(event);
        PaintFocusFrame(*this);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        View::focusInEvent(event);
        this->viewport()->update();
        TellCurrentItemFocused(*this);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        View::focusOutEvent(event);
        this->viewport()->update();
    }
};

} // namespace purgix
