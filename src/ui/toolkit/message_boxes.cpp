// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/message_boxes.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QApplication>
#include <QMessageBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QPointer>

#include <algorithm>

namespace purgix {
namespace {

constexpr int ButtonMask = 0x0F;
constexpr int IconMask = 0xF0;
constexpr int YesNoButtons = 4;

QMessageBox::Icon iconFor(int style)
{
    switch (style & IconMask) {
    case 16: return QMessageBox::Critical;
    case 32: return QMessageBox::Question;
    case 48: return QMessageBox::Warning;
    case 64: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

QString DisplayedText(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool loneReturn = text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n');
        shown += loneReturn ? QChar(u'\n') : text[i];
    }
    return shown;
}

QString WithBreakHints(const QString &text)
{
    constexpr qsizetype LongestRun = 20;
    constexpr QChar ZeroWidthSpace(0x200B);
    QString hinted;
    hinted.reserve(text.size() + text.size() / 8);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        hinted += c;
        if (c.isSpace()) {
            run = 0;
        } else if (!c.isHighSurrogate() && (c == u'/' || ++run >= LongestRun) && i + 1 < text.size()) {
            // Never between the halves of a surrogate pair.
            hinted += ZeroWidthSpace;
            run = 0;
        }
    }
    return hinted;
}

void PrepareMessageBox(QMessageBox &box, const QString &text, int style, const QString &title)
{
    box.setIcon(iconFor(style));
    box.setWindowTitle(title);
    // File names are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QString displayed = DisplayedText(text);
    box.setText(WithBreakHints(displayed));
    // What a screen reader reads is the text itself, without the hints, once:
    // as the label's name, not again as the box's description.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setAccessibleName(displayed);
    if ((style & ButtonMask) == YesNoButtons) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(style & MessageStyle::NoIsDefault ? QMessageBox::No : QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
    }
}

namespace {

// `text` with each line longer than `longest` characters cut in its middle.
QString ShortenLongLines(const QString &text, qsizetype longest)
{
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.size() > longest)
            line = line.left(longest / 2) + QStringLiteral(" … ") + line.right(longest / 2);
    }
    return lines.join(u'\n');
}

// Whether the box, laid out as it will be when shown, fits the screen with
// room for a window manager's frame. Its width is found as the toolkit
// finds it when the box is shown: the text unwrapped where that is at most
// half the screen (500 pixels at most), else wrapped at that width; its
// height is what its layout then needs, text, icon and buttons together.
bool Fits(QMessageBox &box, const QRect &screen)
{
    constexpr int Frame = 48;
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QLayout *layout = box.layout();
    if (!label || !layout)
        return box.sizeHint().height() <= screen.height() - Frame;
    label->setWordWrap(false);
    layout->activate();
    int width = layout->totalMinimumSize().width();
    const int softLimit = std::min(screen.width() / 2, 500);
    if (width > softLimit) {
        label->setWordWrap(true);
        layout->invalidate();
        layout->activate();
        width = std::min(std::max(softLimit, layout->totalMinimumSize().width()), screen.width());
    }
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : layout->totalMinimumSize().height();
    return height <= screen.height() - Frame;
}

} // namespace

void FitBoxToScreen(QMessageBox &box)
{
    const QScreen *screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    if (Fits(box, available))
        return;
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    const QString whole = label ? label->accessibleName() : box.text();
    QString shown = whole;
    for (qsizetype longest = 400; longest >= 20 && !Fits(box, available); longest = longest * 2 / 3) {
        shown = ShortenLongLines(whole, longest);
        box.setText(WithBreakHints(shown));
    }
    // Still too tall with many short lines (a list, in a large font or at a
    // large scale): the last lines give way, the details keep them all.
    for (QStringList lines = shown.split(u'\n'); lines.size() > 2 && !Fits(box, available);) {
        lines.removeLast();
        shown = lines.join(u'\n') + QStringLiteral("\n…");
        box.setText(WithBreakHints(shown));
    }
    if (label)
        label->setAccessibleName(shown);
    const QString details = box.detailedText();
    box.setDetailedText(details.isEmpty() ? whole : whole + QStringLiteral("\n\n") + details);
}

namespace {

// Once shown, the keyboard goes to it, so that a screen reader reads it.
class FocusWhenShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            QTimer::singleShot(0, watched, [watched] { static_cast<QWidget *>(watched)->setFocus(Qt::OtherFocusReason); });
        return false;
    }
};

// The box's details, behind its button: reached by Tab, named, and given
// the keyboard when the button shows them.
void makeDetailsReachable(QMessageBox &box)
{
    for (QTextEdit *details : box.findChildren<QTextEdit *>()) {
        details->setFocusPolicy(Qt::StrongFocus);
        details->setAccessibleName(QCoreApplication::translate("purgix::MessageBoxes", "Details"));
        details->installEventFilter(new FocusWhenShown(details));
    }
}

// How long a box that follows another waits while a screen reader is on.
constexpr qint64 ScreenReaderCatchUpMs = 600;

} // namespace

int QtMessageBoxes::present(const QString &text, int style, const QString &title, const QString &details)
{
    // The keyboard goes back where it was once the box is answered, with or
    // without a window manager to give it back.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // A screen reader runs behind: a box that came while it was still
    // handling the key that answered the one before is taken for that
    // window and not read. The next box waits until it has caught up.
    static QElapsedTimer sinceAnswered;
    if (QAccessible::isActive() && sinceAnswered.isValid() && sinceAnswered.elapsed() < ScreenReaderCatchUpMs) {
        QEventLoop pause;
        QTimer::singleShot(int(ScreenReaderCatchUpMs - sinceAnswered.elapsed()), &pause, &QEventLoop::quit);
        pause.exec();
    }
    QMessageBox box(ownerWindow());
    PrepareMessageBox(box, text, style, title);
    if (!details.isEmpty())
        box.setDetailedText(details);
    FitBoxToScreen(box);
    makeDetailsReachable(box);
    // Not modal at all when the caller holds input itself, so that it
    // blocks no window and a close request still arrives.
    box.setWindowModality(blockingOtherWindows() ? Qt::ApplicationModal : Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
    box.show();
    // Without a window manager nothing else gives a new window the focus.
    box.raise();
    box.activateWindow();
    loop.exec();
    const int answer = box.standardButton(box.clickedButton());
    box.hide();
    sinceAnswered.start();
    if (focused) {
        focused->window()->activateWindow();
        focused->setFocus(Qt::OtherFocusReason);
    }
    switch (answer) {
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: return MessageAnswer::Ok;
    }
}

} // namespace purgix
