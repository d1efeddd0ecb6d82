// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_checks.h"
#include "scripted_message_boxes.h"
#include "ui/info/about_window.h"
#include "ui/info/help_window.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/delete_list.h"
#include "ui/main/main_window.h"

#include "accessible_tree.h"
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/design_units.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace purgix;

namespace {

QString labelText(const QWidget *window, const char *name)
{
    const auto *label = window->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

void click(QWidget *window, const char *buttonName)
{
    auto *button = window->findChild<QPushButton *>(QLatin1String(buttonName));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class HelpAboutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void helpShowsHidesAndShowsTheSameWindow();
    void helpWindowDesign();
    void aboutLoadsAfreshEachTime();
    void screenReadersMeetNamedObjects_data();
    void screenReadersMeetNamedObjects();
    void closingTheMainWindowEndsTheProgram();

private:
    ScriptedMessageBoxes m_boxes;
    std::unique_ptr<MainWindow> m_form;
};

// The fonts the program sets as it starts, which the design's places were
// measured for.
void HelpAboutTest::initTestCase()
{
    UseDesignFonts();
}

void HelpAboutTest::init()
{
    InstallAccessibility(); // as the program does, before any window
    m_form = std::make_unique<MainWindow>(m_boxes);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void HelpAboutTest::cleanup()
{
    m_form.reset();
}

void HelpAboutTest::helpShowsHidesAndShowsTheSameWindow()
{
    QTest::mouseClick(m_form->toolbar()->button(MainToolbar::HelpPosition), Qt::LeftButton);
    Help *help = m_form->helpWindow();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));

    click(help, "Command1");
    QVERIFY(!help->isVisible());
    QCOMPARE(m_form->helpWindow(), help);

    // Minimised, a screen reader meets it as not showing, by its title; the
    // toolbar's Help brings it back.
    help->setWindowState(Qt::WindowMinimized);
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(help);
    QVERIFY(read->state().invisible);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Purgix Help"));

    QTest::mouseClick(m_form->toolbar()->button(MainToolbar::HelpPosition), Qt::LeftButton);
    QCOMPARE(m_form->helpWindow(), help);
    QVERIFY(help->isVisible());
    QVERIFY(!read->state().invisible);
    // It has the keyboard, and Escape closes it the same way, wherever the
    // focus is in it.
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    help->findChild<QPushButton *>(QStringLiteral("Command2"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    // F1 in the main window opens it too, wherever the keyboard is there.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->deleteList()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY(help->isVisible());
    QCOMPARE(m_form->helpWindow(), help);
    // Closed, it gives the keyboard back where F1 was pressed.
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(m_form->deleteList()));
    QTest::keyClick(m_form->deleteList(), Qt::Key_F1);
    QVERIFY(help->isVisible());
    // Its mark keeps its descender.
    QVERIFY(GlyphsShowWhole(*help->findChild<QLabel *>(QStringLiteral("Label1"))));
}

void HelpAboutTest::helpWindowDesign()
{
    Help help;
    QCOMPARE(help.windowTitle(), QStringLiteral("Purgix Help"));
    QCOMPARE(help.size(), QSize(394, 269));
    QVERIFY(!(help.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(help.windowType(), Qt::Tool); // nothing to minimise or grow
    QCOMPARE(help.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(labelText(&help, "Label5"), QStringLiteral("Exits the program."));
    QCOMPARE(labelText(&help, "Label6"), QStringLiteral("Deletes the files in the delete list."));
    QCOMPARE(labelText(&help, "Label7"), QStringLiteral("Remove all files from the delete list (cancel their deletion)."));
    QCOMPARE(labelText(&help, "Label8"), QStringLiteral("For further information, click on About Box below."));
    QVERIFY(labelText(&help, "Label9").contains(QLatin1String("right-click it in the Directory box")));
    QVERIFY(labelText(&help, "Label2").contains(
        QLatin1String("If you drag your mouse across several files, they will all be added.  Click on a file")));
    // At its design place, one line, wide enough for all of its text.
    const QLabel *exits = help.findChild<QLabel *>(QStringLiteral("Label5"));
    QCOMPARE(exits->pos(), QPoint(112, 120));
    QCOMPARE(exits->height(), 17);
    QVERIFY(!exits->wordWrap());
    QVERIFY(exits->width() >= 89 && exits->width() >= exits->sizeHint().width());

    const QList<QLine> lines = Help::ConnectingLines();
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines[0], QLine(144, 104, 392, 104));
    // Down from under each pictured button, then across to its label at x 104.
    QCOMPARE(lines[1], QLine(96, 104, 96, 128));
    QCOMPARE(lines[4], QLine(56, 144, 104, 144));
    QCOMPARE(lines[6], QLine(24, 160, 104, 160));

    const QPixmap picture = Help::ToolbarPicture();
    QCOMPARE(picture.size(), QSize(126, 27));
    // The gap after the second button shows the light grey background alone.
    const QImage image = picture.toImage();
    for (int y = 0; y < 27; ++y)
        QCOMPARE(image.pixelColor(62, y), QColor(0xC0, 0xC0, 0xC0));
}

void HelpAboutTest::aboutLoadsAfreshEachTime()
{
    Help help;
    help.show();
    for (int opening = 0; opening < 2; ++opening) {
        click(&help, "Command2");
        QPointer<UserAbout> about = help.aboutWindow();
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about.data()));
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(labelText(about, "Label3"), QStringLiteral("Version 3.6 for Windows 95"));
        QCOMPARE(labelText(about, "Label2"), QStringLiteral("Purgix"));
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label2"))->palette().color(QPalette::WindowText),
                 QColor(Qt::white));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0)); // white on grey, as designed
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label1"))->pos()
                     - about->findChild<QLabel *>(QStringLiteral("Label2"))->pos(),
                 QPoint(8, 8));
        QCOMPARE(labelText(about, "Label10"), QStringLiteral("Contact Fernbeck at:"));
        // Its texts are heard with the button that has the keyboard.
        QCOMPARE(about->findChild<QPushButton *>(QStringLiteral("Command1"))->accessibleDescription(),
                 QStringLiteral("Purgix. Version 3.6 for Windows 95. Contact Fernbeck at: Fernbeck Software, Purgix "
                                "support, support@fernbeck.example, www.fernbeck.example"));

        click(about, "Command1");
        QTRY_VERIFY(!about); // unloaded, not just hidden
        QVERIFY(!help.aboutWindow());
        // The keyboard is back on Help's About button.
        QTRY_COMPARE(QApplication::focusWidget(), help.findChild<QWidget *>(QStringLiteral("Command2")));
    }
}

void HelpAboutTest::screenReadersMeetNamedObjects_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("decoration");
    QTest::newRow("Help: its product mark") << false << QStringLiteral("Label1");
    QTest::newRow("About: the name's shadow") << true << QStringLiteral("Label1");
}

// Each window is a frame or a dialog whose every control a screen reader
// can name; the decorations made of text are not read out.
void HelpAboutTest::screenReadersMeetNamedObjects()
{
    QFETCH(bool, about);
    QFETCH(QString, decoration);
    Help help;
    help.show();
    QWidget *window = &help;
    if (about) {
        click(&help, "Command2");
        window = help.aboutWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    QAccessibleInterface *root = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(root->role(), QAccessible::Dialog); // both tool windows, read as dialogs
    const QList<QAccessibleInterface *> tree = AccessibleTree(root);
    QCOMPARE(UnnamedObjects(tree), QStringList());
    auto *shown = window->findChild<QLabel *>(decoration);
    QVERIFY(shown && shown->isVisible());
    QVERIFY(!TreeHolds(tree, shown));
    if (about) {
        // The product's name is read once, from the white label.
        int names = 0;
        for (QAccessibleInterface *object : tree)
            names += object->text(QAccessible::Name) == QLatin1String("Purgix");
        QCOMPARE(names, 1);
    }
}

void HelpAboutTest::closingTheMainWindowEndsTheProgram()
{
    QTest::mouseClick(m_form->toolbar()->button(MainToolbar::HelpPosition), Qt::LeftButton);
    Help *help = m_form->helpWindow();
    QVERIFY(help->isVisible());

    // The program's event loop ends once the main window closes, though the
    // help window is still open; 1 would mean it ran on until the time-out.
    QTimer::singleShot(0, m_form.get(), [this] { m_form->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!m_form->isVisible());
}

QTEST_MAIN(HelpAboutTest)
#include "help_about_test.moc"
