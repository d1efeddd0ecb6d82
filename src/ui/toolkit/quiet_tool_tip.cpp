// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/quiet_tool_tip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace purgix {
namespace {

// Keeps a widget's tip text in a dynamic property and shows it through an event filter, so the
// widget's own toolTip stays unset.
constexpr const char *TipProperty = "purgixQuietToolTip";

// Shows the tip a widget asks for, from where SetQuietToolTip put it.
class QuietTipShower : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString tip = QuietToolTip(widget);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, widget);
        // Consumes the event, so the widget's own tool tip handling does not run.
        return true;
    }
};

} // namespace

void SetQuietToolTip(QWidget *widget, const QString &text)
{
    // An unset property means no filter yet; later calls only replace the text. The widget owns
    // the filter.
    if (!widget->property(TipProperty).isValid())
        widget->installEventFilter(new QuietTipShower(widget));
    widget->setProperty(TipProperty, text);
}

QString QuietToolTip(const QWidget *widget)
{
    return widget->property(TipProperty).toString();
}

} // namespace purgix
