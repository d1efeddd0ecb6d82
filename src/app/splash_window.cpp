// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/splash_window.h"

#include "platform/design_units.h"
#include "platform/version.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>

namespace purgix {
namespace {

QLabel *bannerLabel(const QString &text, const QString &name, qreal pointSize, FontStyle style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(DesignFont(QStringLiteral("Arial"), pointSize, style));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

SplashWindow::SplashWindow(QWidget *parent)
    // A tool window: a title bar without a control box, kept out of the taskbar.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_picture1(new QFrame(this))
    , m_label1(bannerLabel(QStringLiteral("purgix"), QStringLiteral("Label1"), 36, FontStyle::BoldItalic, m_picture1))
    , m_label2(bannerLabel(QStringLiteral("32"), QStringLiteral("Label2"), 48, FontStyle::BoldItalic, m_picture1))
    , m_label3(bannerLabel(QStringLiteral("Version 3.00f for Windows 95"), QStringLiteral("Label3"), 8.25,
                           FontStyle::Regular, m_picture1))
    , m_timer1(new QTimer(this))
{
    setObjectName(QStringLiteral("splash"));
    setWindowTitle(QStringLiteral("Fernbeck Purgix"));
    const QRect design = TwipsRect(2460, 2910, 5565, 1995);
    move(design.topLeft());
    setFixedSize(design.size());
    UseDesignGrey(this);

    m_picture1->setObjectName(QStringLiteral("Picture1"));
    m_picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_picture1->setGeometry(TwipsRect(120, 120, 3975, 855));

    m_label1->setGeometry(TwipsRect(240, 120, 2415, 735));
    m_label1->setAutoFillBackground(true);
    // Its descenders (p, g) inside both the label and the picture box.
    KeepGlyphsWhole(m_label1);
    SetTextColour(m_label1, 0x00E0E0E0);
    // The mark lies over the name's right end and is cut by the box's top.
    m_label2->setGeometry(TwipsRect(2520, -120, 1215, 975));
    SetTextColour(m_label2, 0x00808080);
    m_label3->setGeometry(TwipsRect(120, 120, 3495, 495));
    m_label3->setText(VersionCaption());

    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(DisplayMs);
    m_timer1->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    connect(m_timer1, &QTimer::timeout, this, &SplashWindow::onTimer1);
    m_timer1->start();
}

SplashWindow::~SplashWindow()
{
    m_timer1->stop();
}

void SplashWindow::closeEvent(QCloseEvent *event)
{
    // Unloading stops the timer first, so the hand-over happens at most once.
    const bool handedOver = !m_timer1->isActive();
    m_timer1->stop();
    QWidget::closeEvent(event);
    // Closed by the window manager before the hand-over: no main window will
    // ever come, so the program ends rather than run on without a window.
    if (!handedOver)
        Q_EMIT closedEarly();
}

void SplashWindow::onTimer1()
{
    m_timer1->stop();
    hide();
    Q_EMIT timerElapsed();
}

} // namespace purgix
