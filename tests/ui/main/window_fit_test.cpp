// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and box within a small screen (1024 x 768) with its buttons
// in sight, run at scale 1 and at scale 2 (QT_SCALE_FACTOR, set by ctest).
#include "app/files_to_add.h"
#include "scripted_message_boxes.h"
#include "ui/info/help_window.h"
#include "ui/main/drive_box.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/design_units.h"
#include "ui/toolkit/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QScopeGuard>
#include <QTest>

using namespace purgix;

// Shows message boxes, the main window and the help window, and checks that each lies inside the
// screen's available area along with its buttons or main controls. The start-up check holds the
// screen to 1024 x 768 physical pixels, so the later checks measure against a known size. The box
// test runs once per row of text and font scale: it sets the application font, builds and fits a
// box, then measures it through onScreen once it is exposed.
class WindowFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void boxesFitWithTheirButtons_data();
    void boxesFitWithTheirButtons();
    void mainWindowFitsWithEveryControl();
    void helpFits();

private:
    QRect screenRect() const { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Whether all of `widget` lies on the screen.
    bool onScreen(const QWidget *widget) const
    {
        return screenRect().contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    }
};

void WindowFitTest::initTestCase()
{
    // The fonts the program sets as it starts.
    UseDesignFonts();
    // geometry() is in device-independent pixels: at scale 2 the screen reports 512 x 384, and the
    // ratio of 2 brings it back to 1024 x 768.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size() * QGuiApplication::primaryScreen()->devicePixelRatio(),
             QSize(1024, 768));
}

void WindowFitTest::boxesFitWithTheirButtons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("fontScale"); // the system font's size, as a larger-font theme sets it
    QStringList leftOut;
    for (int i = 0; i < 10000; ++i)
        leftOut << QStringLiteral("/tmp/missing-%1: No such file or directory").arg(i);
    FilesToAdd sorted;
    sorted.leftOut = leftOut;
    QTest::newRow("the left-out box") << FoundText(sorted) << 1.0;
    QTest::newRow("the left-out box, font 1.5 times") << FoundText(sorted) << 1.5;
    QString longPath = QStringLiteral("/tmp");
    // Adds 26 characters a turn to the first 4, so it stops after 193 turns at 5,022 characters.
    while (longPath.size() < 5000)
        longPath += QStringLiteral("/a-folder-with-a-long-name");
    QTest::newRow("a failure with a 5,000-byte path")
        << QStringLiteral("Can't find the file ") + longPath + QStringLiteral("!!! Continuing with next file (if there is one).")
        << 1.0;
    // Unlike the path above, the run of x has no slash or blank where a line could break.
    QTest::newRow("one long word") << QStringLiteral("Can't find the file /") + QString(5000, u'x') << 1.0;
    QTest::newRow("one long word, font 1.5 times") << QStringLiteral("Can't find the file /") + QString(5000, u'x') << 1.5;
}

void WindowFitTest::boxesFitWithTheirButtons()
{
    QFETCH(QString, text);
    QFETCH(qreal, fontScale);
    const QFont systemFont = QApplication::font();
    QFont larger = systemFont;
    larger.setPointSizeF(systemFont.pointSizeF() * fontScale);
    QApplication::setFont(larger);
    // A failed QVERIFY returns from the function early; the guard still puts the font back, so an
    // enlarged font can't leak into the next row.
    const auto restore = qScopeGuard([&] { QApplication::setFont(systemFont); });
    QMessageBox box;
    PrepareMessageBox(box, text, MessageStyle::Ok, ApplicationTitle);
    FitBoxToScreen(box);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY2(onScreen(&box), qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    // Hidden buttons are passed over, since only those the user can see have a place to check.
    for (QAbstractButton *button : box.buttons()) {
        if (button->isVisible())
            QVERIFY(onScreen(button));
    }
    // Whatever was cut from the box is behind its details, whole.
    if (box.text().remove(QChar(0x200B)) != DisplayedText(text))
        QVERIFY(box.detailedText().contains(DisplayedText(text)));
}

void WindowFitTest::mainWindowFitsWithEveryControl()
{
    // Declared before the window, which is handed it, so it is destroyed after the window.
    ScriptedMessageBoxes boxes;
    MainWindow window(boxes);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(onScreen(&window));
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (QWidget *control : {static_cast<QWidget *>(window.statusBar()), static_cast<QWidget *>(window.driveBox()),
                             static_cast<QWidget *>(window.toolbar())})
        QVERIFY2(onScreen(control), qPrintable(control->objectName()));
}

void WindowFitTest::helpFits()
{
    Help help;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QVERIFY(onScreen(&help));
    for (QAbstractButton *button : help.findChildren<QAbstractButton *>())
        QVERIFY(onScreen(button));
}

QTEST_MAIN(WindowFitTest)
#include "window_fit_test.moc"
