#include "ui/main/form1.h"

#include "platform/design_units.h"
#include "platform/message_boxes.h"
#include "platform/version.h"

namespace purgix {

Form1::Form1(MessageBoxes &boxes, QWidget *parent)
    : QWidget(parent)
    , m_boxes(boxes)
{
    setWindowTitle(QStringLiteral("Purgix ") + VersionText() + QStringLiteral(" for Windows 95"));
    const QRect design = TwipsRect(810, 900, 6915, 5565);
    move(design.topLeft());
    resize(design.size());
}

} // namespace purgix
