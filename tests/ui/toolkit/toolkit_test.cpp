// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/announcer.h"
#include "ui/toolkit/busy_pointer.h"
#include "ui/toolkit/design_units.h"
#include "ui/toolkit/message_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QAccessible>
#include <QTest>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>

#include <string>

using namespace purgix;

// Checks the toolkit's message boxes, announcements, wait cursor and unit conversions through what
// a user or a screen reader would get from them. Box tests build a QMessageBox with
// PrepareMessageBox and read its properties, or show it and measure its label; the details test
// instead drives a modal box from a timer. The announcement test records the announced signal and
// compares it with the notices left in the window. Tests that query accessible interfaces call
// InstallAccessibility first.
class ToolkitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void messageBoxStyles_data();
    void messageBoxStyles();
    void loneCarriageReturnBreaksTheLine();
    void longPathsShowWholeInBoxes_data();
    void longPathsShowWholeInBoxes();
    void busyPointerIsBalanced();
    void aBoxTextIsReadOnce();
    void aBoxsDetailsAreReachedAndRead();
    void announcementsArePacedAndTheLastIsTold();
    void twips();
};

void ToolkitTest::messageBoxStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("yesNo");
    // Holds 0 in the rows without Yes/No, where the test doesn't read it.
    QTest::addColumn<int>("defaultAnswer"); // of a Yes/No question

    QTest::newRow("0: OK, no icon") << 0 << int(QMessageBox::NoIcon) << false << 0;
    QTest::newRow("16: stop") << 16 << int(QMessageBox::Critical) << false << 0;
    QTest::newRow("36: Yes/No, question") << 36 << int(QMessageBox::Question) << true << int(QMessageBox::Yes);
    // Adding 256 moves only the default: the icon and the two buttons stay those of 36, and the
    // default answer goes from Yes to No.
    QTest::newRow("36 + 256: Yes/No, No the default") << 36 + 256 << int(QMessageBox::Question) << true
                                                     << int(QMessageBox::No);
    QTest::newRow("48: exclamation") << 48 << int(QMessageBox::Warning) << false << 0;
}

void ToolkitTest::messageBoxStyles()
{
    QFETCH(int, style);
    QFETCH(int, icon);
    QFETCH(bool, yesNo);
    QFETCH(int, defaultAnswer);

    QMessageBox box;
    // The text looks like HTML on purpose: with automatic format detection Qt could take it for
    // rich text and swallow the tags, so the plain-text check below matters for file names too.
    PrepareMessageBox(box, QStringLiteral("<b>not markup</b>"), style, ApplicationTitle);
    QCOMPARE(int(box.icon()), icon);
    QCOMPARE(box.windowTitle(), QStringLiteral("Purgix"));
    QCOMPARE(box.textFormat(), Qt::PlainText);
    if (yesNo) {
        QCOMPARE(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::StandardButton(defaultAnswer)));
        // Escape must answer No in both Yes/No rows, including the one where Yes is the default,
        // so that dismissing the question never counts as consent.
        QCOMPARE(box.escapeButton(), box.button(QMessageBox::No));
    } else {
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

// A screen reader reads a box's text as its label, and not a second time as
// the box's description.
void ToolkitTest::aBoxTextIsReadOnce()
{
    InstallAccessibility();
    QMessageBox box;
    PrepareMessageBox(box, QStringLiteral("Do you really want to delete the file:\r/a/b"), MessageStyle::YesNoQuestion,
                      ApplicationTitle);
    const QString text = QStringLiteral("Do you really want to delete the file:\n/a/b");
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(!read->text(QAccessible::Description).contains(QLatin1String("delete the file")));
    // Qt gives the box's text label the object name qt_msgbox_label; its accessible name must
    // carry the text with the lone carriage return turned into a line feed.
    QCOMPARE(QAccessible::queryAccessibleInterface(box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                 ->text(QAccessible::Name),
             text);
    QCOMPARE(QAccessible::queryAccessibleInterface(qApp)->text(QAccessible::Description), QString());
}

// Behind the button the box's details are reached by Tab, named, and
// given the keyboard as they show, so that a screen reader reads them.
void ToolkitTest::aBoxsDetailsAreReachedAndRead()
{
    QtMessageBoxes boxes;
    QWidget *focusedOnShow = nullptr;
    QString name;
    Qt::FocusPolicy policy = Qt::NoFocus;
    // Queued before the box opens, because showWithDetails doesn't return until the box is closed:
    // the lambda runs in the event loop that the box keeps going, and ends it by clicking OK.
    QTimer::singleShot(0, qApp, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        auto *details = box->findChild<QTextEdit *>();
        QVERIFY(details);
        // Name and focus policy are copied out while the box exists, and before its details are
        // opened; the checks after the call rely on these copies.
        name = details->accessibleName();
        policy = details->focusPolicy();
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
            // Finds the button that opens the details by its role or by its text, since it isn't
            // one of the box's standard buttons.
            if (box->buttonRole(button) == QMessageBox::ActionRole || button->text().contains(QLatin1String("Details")))
                button->click();
        }
        QTRY_VERIFY(details->isVisible());
        QTRY_VERIFY(QApplication::focusWidget() == details);
        // After the box has closed this pointer is only tested for null and must not be followed.
        focusedOnShow = QApplication::focusWidget();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.showWithDetails(QStringLiteral("These files were not wiped:\r/a: Permission denied"), MessageStyle::Exclamation,
                          QStringLiteral("/a: Permission denied\n/b: Permission denied"));
    QCOMPARE(name, QStringLiteral("Details"));
    QVERIFY(policy & Qt::TabFocus);
    QVERIFY(focusedOnShow);
}

// A hundred messages at once: the first is told, and once the gap has
// passed the newest, as a notification screen readers speak.
void ToolkitTest::announcementsArePacedAndTheLastIsTold()
{
    InstallAccessibility();
    QWidget window;
    Announcer announcer(&window);
    // The spy has to be connected before the first message, which is told during the announce call
    // itself and would otherwise be missed.
    QSignalSpy told(&announcer, &Announcer::announced);
    // No event loop runs between these calls, so no timer can fire: message 0 goes out at once,
    // and 1 to 99 each take the waiting place of the one before, leaving 99.
    for (int i = 0; i < 100; ++i)
        announcer.announce(QStringLiteral("Preparing to delete %1...").arg(i));
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.first().first().toString(), QStringLiteral("Preparing to delete 0..."));
    // Ten gaps is only an upper limit for a slow machine; wait returns as soon as the signal
    // comes.
    QVERIFY(told.wait(10 * Announcer::MinimumGapMs));
    QCOMPARE(told.count(), 2);
    QCOMPARE(told.last().first().toString(), QStringLiteral("Preparing to delete 99..."));
    // Each told through a notice of its own: a screen reader still reading
    // the one before finds it unchanged.
    bool firstKept = false;
    for (QWidget *each : window.findChildren<QWidget *>(QStringLiteral("Announcement")))
        firstKept = firstKept || each->accessibleName() == QStringLiteral("Preparing to delete 0...");
    QVERIFY2(firstKept, "the first announcement's notice was reused for the next");
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(announcer.notice());
    QCOMPARE(notice->role(), QAccessible::Notification);
    QCOMPARE(notice->text(QAccessible::Name), QStringLiteral("Preparing to delete 99..."));
    // Nothing more waits.
    QVERIFY(!told.wait(3 * Announcer::MinimumGapMs));

    // Within one gap: a start outweighs the stages after it; the end drops a
    // stage that waits, is told last and once, and nothing after it.
    told.clear();
    // More than a gap has passed in silence, so a is told at once and b waits. The PASS 1 stage
    // then arrives while b is waiting and must not replace it, which makes b the second signal.
    announcer.announce(QStringLiteral("Preparing to delete a..."));
    announcer.announce(QStringLiteral("Preparing to delete b..."));
    announcer.announce(QStringLiteral("PASS 1: Overwrite b..."), Announcer::Weight::Stage);
    // Returns soon after b is told, so the stage and the end sent next fall within the gap that b
    // opened.
    QTRY_COMPARE_WITH_TIMEOUT(told.count(), 2, 10 * Announcer::MinimumGapMs);
    QCOMPARE(told[1].first().toString(), QStringLiteral("Preparing to delete b..."));
    announcer.announce(QStringLiteral("PASS 2: Overwrite b..."), Announcer::Weight::Stage);
    announcer.announce(QStringLiteral("Purgix is done deleting."), Announcer::Weight::End);
    QTRY_COMPARE_WITH_TIMEOUT(told.count(), 3, 10 * Announcer::MinimumGapMs);
    // The third signal being the end shows that neither stage was told: PASS 1 gave way to b, and
    // PASS 2 was dropped for the end.
    QCOMPARE(told[2].first().toString(), QStringLiteral("Purgix is done deleting."));
    QVERIFY(!told.wait(3 * Announcer::MinimumGapMs));
    // Every message still reads as it was sent.
    QStringList heard;
    for (QWidget *each : window.findChildren<QWidget *>(QStringLiteral("Announcement")))
        heard << each->accessibleName();
    QVERIFY2(heard.endsWith(QStringLiteral("Purgix is done deleting.")) && heard.contains(QStringLiteral("Preparing to delete b...")),
             qPrintable(heard.join(u'|')));
}

void ToolkitTest::loneCarriageReturnBreaksTheLine()
{
    const QString text = QStringLiteral("Can't find the file /a b\rExiting.");
    QCOMPARE(DisplayedText(text), QStringLiteral("Can't find the file /a b\nExiting."));
    // A carriage return already followed by a line feed is left alone; converting it too would
    // turn one line break into two.
    QCOMPARE(DisplayedText(QStringLiteral("one\r\ntwo")), QStringLiteral("one\r\ntwo"));
    QMessageBox box;
    PrepareMessageBox(box, text, MessageStyle::Stop, QStringLiteral("T"));
    // The box's text may carry zero-width spaces (U+200B) as places to break a line, so they are
    // taken out before comparing.
    QCOMPARE(box.text().remove(QChar(0x200B)), QStringLiteral("Can't find the file /a b\nExiting."));
}

void ToolkitTest::longPathsShowWholeInBoxes_data()
{
    QTest::addColumn<QString>("path");
    // 36 characters repeated 4 times, so the folders alone take 144 before the file name starts.
    const QString deep = QStringLiteral("/home/someone/projects/archive/2026/").repeated(4);
    QTest::newRow("blanks") << deep + QStringLiteral("my secret notes from the meeting with the bank.txt");
    QTest::newRow("no blanks") << deep + QStringLiteral("nospace/") + QString(200, u'x') + QStringLiteral("_end.txt");
    // 196 letters and the 4 of .txt make a single 200-character name without a blank.
    QTest::newRow("200-character last name") << QStringLiteral("/tmp/") + QString(196, u'y') + QStringLiteral(".txt");
    // Each character two halves of a surrogate pair, an odd number before
    // them: a hint every 20 halves would fall inside a pair.
    QTest::newRow("characters outside the BMP") << QStringLiteral("/tmp/x")
                                                     + QString::fromUcs4(std::u32string(120, U'\U00020000').data(), 120)
                                                     + QStringLiteral(".txt");
}

// However long the path, every line of the box's text fits its width, the
// last name is on screen to its end, and the box fits a 1024 x 768 screen;
// what is read aloud is the text itself.
void ToolkitTest::longPathsShowWholeInBoxes()
{
    QFETCH(QString, path);
    const QString text = QStringLiteral("Do you really want to delete the file:\r") + path;
    QMessageBox box;
    PrepareMessageBox(box, text, MessageStyle::YesNoQuestion, QStringLiteral("Confirm Deletion"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    // The accessible name is compared without removing anything: the break hints belong in the
    // shown text only and must not reach a screen reader.
    QCOMPARE(label->accessibleName(), DisplayedText(text));
    QCOMPARE(box.text().remove(QChar(0x200B)), DisplayedText(text));
    // A hint never splits a character in two.
    const QString shown = box.text();
    // The two sides must agree at every index: a high half needs a low half right after it, and a
    // low half needs a high one before it. At the last index the right side is false, so a text
    // ending in a high half fails too.
    for (qsizetype i = 0; i < shown.size(); ++i)
        QVERIFY2(shown[i].isHighSurrogate() == (i + 1 < shown.size() && shown[i + 1].isLowSurrogate()),
                 qPrintable(QStringLiteral("half a character at %1").arg(i)));
    // Compared with fixed numbers, not with the current screen, so the limit holds on a larger
    // display as well.
    QVERIFY(box.width() <= 1024 && box.height() <= 768);

    // The label's own layout of its text, line by line.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    // WordWrap breaks only at allowed places and never inside a word, so a stretch without one
    // comes out wider than the label and is caught below.
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const qreal width = label->contentsRect().width();
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The natural width is that of the text laid on the line, which can exceed the width set
        // for it; the half pixel allows for rounding.
        QVERIFY2(line.naturalTextWidth() <= width + 0.5,
                 qPrintable(QStringLiteral("line %1 is %2 px wide, the label %3").arg(lines).arg(line.naturalTextWidth()).arg(width)));
        ++lines;
    }
    layout.endLayout();
    QVERIFY(lines >= 2);
    // Fitting the width isn't enough: a label too low for its wrapped lines would cut off the last
    // ones, where the file name ends.
    QVERIFY(label->height() >= lines * label->fontMetrics().lineSpacing());
    QVERIFY(label->geometry().right() <= box.rect().right());
}

void ToolkitTest::busyPointerIsBalanced()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        // The inner block ends the object's life, and with it the override cursor; the check after
        // the block would find one left on the stack.
        BusyPointer busy;
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void ToolkitTest::twips()
{
    // Fifteen twips make one pixel here: 810 / 15 = 54, 900 / 15 = 60, 6915 / 15 = 461 and 5565 /
    // 15 = 371.
    QCOMPARE(TwipsRect(810, 900, 6915, 5565), QRect(54, 60, 461, 371));
    QCOMPARE(Twips(-120), -8);
    QCOMPARE(BgrColor(0x00C0C0C0), QColor(192, 192, 192));
    // Three different bytes prove the order, which the grey above can't: the lowest byte, 0x33, is
    // red, 0x22 is green and 0x11 is blue.
    QCOMPARE(BgrColor(0x00112233), QColor(0x33, 0x22, 0x11));
}

QTEST_MAIN(ToolkitTest)
#include "toolkit_test.moc"
