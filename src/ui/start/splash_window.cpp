// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/start/splash_window.h"

#include "ui/toolkit/design_units.h"
#include "platform/version.h"
#include "ui/toolkit/accessibility.h"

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
    // A splash window: window managers offer no way to close, shrink or
    // grow it (a tool window would still get a close button from most of
    // them), and keep it out of the taskbar. Its caption stays its title.
    : QWidget(parent, Qt::SplashScreen | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_banner(new QFrame(this))
    , m_name(bannerLabel(QStringLiteral("purgix"), QStringLiteral("Label1"), 36, FontStyle::BoldItalic, m_banner))
    , m_mark(bannerLabel(QStringLiteral("32"), QStringLiteral("Label2"), 48, FontStyle::BoldItalic, m_banner))
    , m_version(bannerLabel(tr("Version 3.00f for Windows 95"), QStringLiteral("Label3"), 8.25,
                           FontStyle::Regular, m_banner))
    , m_handOverTimer(new QTimer(this))
{
    PlaceWindow(this, "splash", tr("Fernbeck Purgix"), QRect(2460, 2910, 5565, 1995));
    UseDesignGrey(this);

    m_banner->setObjectName(QStringLiteral("Picture1"));
    m_banner->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_banner->setGeometry(TwipsRect(120, 120, 3975, 855));

    m_name->setGeometry(TwipsRect(240, 120, 2415, 735));
    m_name->setAutoFillBackground(true);
    // Its descenders (p, g) inside both the label and the picture box.
    KeepGlyphsWhole(m_name);
    SetTextColour(m_name, DesignColour::LightGrey);
    // The mark lies over the name's right end and is cut by the box's top.
    m_mark->setGeometry(TwipsRect(2520, -120, 1215, 975));
    MarkDecorative(m_mark);
    SetTextColour(m_mark, DesignColour::DarkGrey);
    m_version->setGeometry(TwipsRect(120, 120, 3495, 495));
    m_version->setText(VersionCaption());

    m_handOverTimer->setObjectName(QStringLiteral("Timer1"));
    m_handOverTimer->setInterval(DisplayMs);
    m_handOverTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    connect(m_handOverTimer, &QTimer::timeout, this, &SplashWindow::onHandOverTimer);
    m_handOverTimer->start();
}

SplashWindow::~SplashWindow()
{
    m_handOverTimer->stop();
}

void SplashWindow::closeEvent(QCloseEvent *event)
{
    // Unloading stops the timer first, so the hand-over happens at most once.
    const bool handedOver = !m_handOverTimer->isActive();
    m_handOverTimer->stop();
    QWidget::closeEvent(event);
    // Closed by the window manager before the hand-over: the main window
    // comes at once instead.
    if (!handedOver)
        Q_EMIT closedEarly();
}

void SplashWindow::onHandOverTimer()
{
    m_handOverTimer->stop();
    hide();
    Q_EMIT timerElapsed();
}

} // namespace purgix
