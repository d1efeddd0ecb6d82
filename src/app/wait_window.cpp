#include "app/wait_window.h"

#include "platform/design_units.h"

#include <QLabel>

namespace purgix {

WaitWindow::WaitWindow(QWidget *parent)
    // A tool window stays out of the taskbar; it keeps its close box only.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_label1(new QLabel(QStringLiteral("Purgix is deleting files..."), this))
{
    setObjectName(QStringLiteral("wait"));
    setWindowTitle(QStringLiteral("Please Wait"));
    const QRect design = TwipsRect(1050, 1935, 4275, 765);
    move(design.topLeft());
    setFixedSize(design.size());
    setCursor(Qt::WaitCursor);

    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(TwipsRect(120, 240, 3975, 255));
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

} // namespace purgix
