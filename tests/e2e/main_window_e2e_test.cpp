// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility_probe.h"
#include "main_window_places.h"
#include "test_dir.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window_layout.h"
#include "ui/toolkit/design_units.h"
#include "x_session.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <optional>

using namespace purgix;

using namespace MainWindowPlaces;

class MainWindowE2ETest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickAFileAndWipeIt();
    void browseSixLevelsDown();
    void closeDuringAFailureBoxIsHeld();
    void longWipeAnswersAndHoldsTheClose();
    void addPutsFilesOnTheList();
    void aFolderOfMoreThanOneSliceReachesTheMainWindow_data();
    void aFolderOfMoreThanOneSliceReachesTheMainWindow();
    void aFolderIsWipedWholeUnlessAFileCameMeanwhile_data();
    void aFolderIsWipedWholeUnlessAFileCameMeanwhile();
    void wholeTaskWithKeysAlone_data();
    void wholeTaskWithKeysAlone();
    void windowManagerOffersTheDesignsControls();
    void theKeyboardReturnsWhereItWas_data();
    void theKeyboardReturnsWhereItWas();
    void cleanup();

private:
    // Starts the program in `directory`; returns its main window's id.
    QString startIn(const QString &directory);
    // Wipes what is on the delete list: the toolbar button, then Yes.
    // False when the question never came.
    bool wipeTheList(const QString &main);

    QProcess m_purgix;
};

QString MainWindowE2ETest::startIn(const QString &directory)
{
    m_purgix.setWorkingDirectory(directory);
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {});
    if (!m_purgix.waitForStarted())
        return {};
    const QString main = XSession::waitForWindow(QStringLiteral("Purgix 3.6 for Windows 95"));
    if (!main.isEmpty())
        XSession::waitUntilAnswering(main);
    return main;
}

bool MainWindowE2ETest::wipeTheList(const QString &main)
{
    clickAt(main, toolbarButton(MainToolbar::WipePosition));
    const QString question = XSession::waitForWindow(QStringLiteral("Purgix"));
    if (question.isEmpty())
        return false;
    XSession::typeInto(question, QStringLiteral("Return"));
    // Answered: what comes next is another window, even if of the same title.
    return XSession::waitForWindowGone(question);
}

void MainWindowE2ETest::browseSixLevelsDown()
{
    TestDir dir;
    const QString deep = QStringLiteral("one/two/three/four/five/six");
    // Enough subdirectories below that the current directory comes to the
    // top of the box, its first subdirectory right under it.
    for (int i = 1; i <= 8; ++i) {
        const QString sub = deep + QStringLiteral("/sub-%1").arg(i);
        dir.createDir(sub);
        dir.createFile(sub + QStringLiteral("/in-sub-%1.txt").arg(i), "listed below");
    }
    dir.createFile(deep + QStringLiteral("/here.txt"), "stays");

    const QString main = startIn(dir.filePath(deep));
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    const MainWindowLayout layout = LayoutMainWindow(461, 371, 371 - 19);
    // The third row, where the first subdirectory shows without scrolling,
    // under the directory above and the current one.
    clickAt(main, layout.dir1.topLeft() + QPoint(60, 46));
    // Its file is listed: put it on the list and wipe it.
    clickAt(main, listedFile());
    QVERIFY2(wipeTheList(main), "the question never appeared");
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(dir.filePath(deep + QStringLiteral("/sub-1/in-sub-1.txt"))), 10000);
    QCOMPARE(readAll(dir.filePath(deep + QStringLiteral("/here.txt"))), QByteArray("stays"));
}

void MainWindowE2ETest::closeDuringAFailureBoxIsHeld()
{
    TestDir dir;
    const QString vanishing = dir.createFile(QStringLiteral("a-vanishing.txt"), "x");
    const QString main = startIn(dir.path());
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    clickAt(main, listedFile());
    QFile::remove(vanishing); // its wipe fails: a box comes up
    QVERIFY2(wipeTheList(main), "the question never appeared");
    const QString failure = XSession::waitForWindow(QStringLiteral("Purgix"));
    QVERIFY(!failure.isEmpty());

    XSession::requestClose(main);
    QVERIFY(XSession::waitUntilAnswering(main)); // the request has been handled
    QCOMPARE(m_purgix.state(), QProcess::Running); // held while the box is up
    XSession::typeInto(failure, QStringLiteral("Return"));
    QVERIFY2(m_purgix.waitForFinished(10000), "the close request was lost");
    QCOMPARE(m_purgix.exitCode(), 0);
}

void MainWindowE2ETest::longWipeAnswersAndHoldsTheClose()
{
    TestDir dir;
    const QString big = dir.createDataFile(QStringLiteral("a-big.bin"), qint64(2) << 30); // slow to wipe
    const QString main = startIn(dir.path());
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    clickAt(main, listedFile());
    QVERIFY2(wipeTheList(main), "the question never appeared");

    const int answeredAfter = XSession::ping(main);
    QVERIFY2(answeredAfter >= 0 && answeredAfter <= 1000, qPrintable(QString::number(answeredAfter)));
    QVERIFY(QFileInfo::exists(big)); // still at work
    XSession::requestClose(main);
    QVERIFY(XSession::waitUntilAnswering(main)); // the request has been handled
    QVERIFY(QFileInfo::exists(big));
    QCOMPARE(m_purgix.state(), QProcess::Running);
    QVERIFY(m_purgix.waitForFinished(150000));
    QCOMPARE(m_purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(big)); // closed only once the file was gone
}

// Several files from the file manager: those that cannot be wiped named in
// one box, the rest on the delete list, wiped after the list's one question.
void MainWindowE2ETest::addPutsFilesOnTheList()
{
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("a.txt"), "former contents");
    const QString b = dir.createDir(QStringLiteral("b"));
    const QString c = dir.filePath(QStringLiteral("c.txt"));
    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {QStringLiteral("--add"), a, b, c});
    const QString box = XSession::waitForWindow(QStringLiteral("Purgix"));
    QVERIFY2(!box.isEmpty(), "no box named the files left out");
    QVERIFY(XSession::waitForWindow(QStringLiteral("Purgix 3.6 for Windows 95"), 300).isEmpty()); // not yet
    XSession::typeInto(box, QStringLiteral("Return"));
    const QString main = XSession::waitForWindow(QStringLiteral("Purgix 3.6 for Windows 95"));
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    QVERIFY(XSession::waitUntilAnswering(main));

    QVERIFY2(wipeTheList(main), "the question never appeared");
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(a), 10000);
    // The folder given was put on the list as a whole, empty as it was:
    // it goes with the list.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(b), 10000);
    XSession::requestClose(main);
    QVERIFY(m_purgix.waitForFinished(10000));
    QCOMPARE(m_purgix.exitCode(), 0);
}

void MainWindowE2ETest::aFolderOfMoreThanOneSliceReachesTheMainWindow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("wipe");
    QTest::newRow("5,001, wiped") << 5001 << true;
    QTest::newRow("100,000") << 100000 << false;
}

// A folder of more files than go on the list at once: they go on a slice
// at a time while only the boxes are up, and closing the box that says what
// was found must not end the program before the main window shows, with
// every file on its list as a screen reader counts them.
void MainWindowE2ETest::aFolderOfMoreThanOneSliceReachesTheMainWindow()
{
    QFETCH(int, count);
    QFETCH(bool, wipe);
    AccessibilityProbe screenReader;
    QVERIFY2(screenReader.isReady(), "no session bus or accessibility bus could be started");
    TestDir dir;
    const QString many = dir.createDir(QStringLiteral("many"));
    for (int i = 0; i < count; ++i)
        dir.createFile(QStringLiteral("many/%1").arg(i), "x");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_purgix.setProcessEnvironment(environment);
    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {QStringLiteral("--add"), many});
    const QString found = XSession::waitForReadyWindow(QStringLiteral("Purgix"), 120000);
    QVERIFY2(!found.isEmpty(), "no box said what was found");
    XSession::typeInto(found, QStringLiteral("Return"));
    const QString main = XSession::waitForReadyWindow(Title, 120000);
    QVERIFY2(!main.isEmpty(), qPrintable(QStringLiteral("the main window never appeared; the program %1")
                                             .arg(m_purgix.state() == QProcess::NotRunning ? QStringLiteral("ended")
                                                                                          : QStringLiteral("runs"))));
    const QDeadlineTimer deadline(30000);
    while (!screenReader.find(QStringLiteral("Purgix"), QStringLiteral("list"), DeleteListName)) {
        QVERIFY2(!deadline.hasExpired(), "no delete list in the accessibility tree");
        QTest::qWait(100);
    }
    QCOMPARE(screenReader.childCount(), count);
    if (wipe) {
        // The folder goes only once every one of its files was on the list.
        QVERIFY2(wipeTheList(main), "the question never appeared");
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(many), 120000);
    }
    XSession::requestClose(main);
    QVERIFY(m_purgix.waitForFinished(10000));
    QCOMPARE(m_purgix.exitCode(), 0);
}

void MainWindowE2ETest::aFolderIsWipedWholeUnlessAFileCameMeanwhile_data()
{
    QTest::addColumn<bool>("fileMeanwhile");
    QTest::newRow("as it was") << false;
    QTest::newRow("a file added meanwhile") << true;
}

// `purgix --add FOLDER` with 300 files in nested folders, the list wiped:
// every file and folder gone, nothing beside it touched; a file that came
// into one of the folders after they were listed keeps that folder (and
// those holding it), and a box says which were kept.
void MainWindowE2ETest::aFolderIsWipedWholeUnlessAFileCameMeanwhile()
{
    QFETCH(bool, fileMeanwhile);
    TestDir dir;
    QStringList files;
    for (int i = 0; i < 300; ++i) {
        dir.createDir(QStringLiteral("album/%1/%2").arg(i % 3).arg(i % 10));
        files << dir.createFile(QStringLiteral("album/%1/%2/photo-%3.jpg").arg(i % 3).arg(i % 10).arg(i),
                                QByteArray(2000 + i, 'p'));
    }
    const QString album = dir.filePath(QStringLiteral("album"));
    const QString beside = dir.createFile(QStringLiteral("album-notes.txt"), "stays");
    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {QStringLiteral("--add"), album});
    const QString found = XSession::waitForReadyWindow(QStringLiteral("Purgix"));
    QVERIFY2(!found.isEmpty(), "no box said what was found");
    XSession::typeInto(found, QStringLiteral("Return"));
    const QString main = XSession::waitForReadyWindow(Title);
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    const QString late = dir.filePath(QStringLiteral("album/1/late.txt"));
    if (fileMeanwhile)
        dir.createFile(QStringLiteral("album/1/late.txt"), "came later");

    QVERIFY2(wipeTheList(main), "the question never appeared");
    const auto anyLeft = [&files] {
        return std::any_of(files.begin(), files.end(), [](const QString &file) { return QFileInfo::exists(file); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(!anyLeft(), 20000);
    if (fileMeanwhile) {
        const QString kept = XSession::waitForReadyWindow(QStringLiteral("Purgix"));
        QVERIFY2(!kept.isEmpty(), "no box said which folders were kept");
        XSession::typeInto(kept, QStringLiteral("Return"));
    }
    QCOMPARE(readAll(beside), QByteArray("stays"));
    if (fileMeanwhile) {
        QCOMPARE(readAll(late), QByteArray("came later"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("album/0"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("album/1/1"))));
        QVERIFY(QFileInfo(album).isDir());
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(album), 5000);
    }
    XSession::requestClose(main);
    QVERIFY(m_purgix.waitForFinished(10000));
    QCOMPARE(m_purgix.exitCode(), 0);
}

void MainWindowE2ETest::pickAFileAndWipeIt()
{
    TestDir dir;
    dir.createFile(QStringLiteral("a-first.txt"), "the chosen one");
    dir.createFile(QStringLiteral("b.txt"), "stays b");
    dir.createFile(QStringLiteral("c.txt"), "stays c");

    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {});
    QVERIFY(m_purgix.waitForStarted());
    // The splash window gives way to the main window after three seconds.
    QVERIFY(!XSession::waitForWindow(QStringLiteral("Fernbeck Purgix")).isEmpty());
    const QString main = XSession::waitForWindow(QStringLiteral("Purgix 3.6 for Windows 95"));
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    QVERIFY(XSession::waitUntilAnswering(main));

    clickAt(main, listedFile());
    clickAt(main, toolbarButton(MainToolbar::WipePosition));
    const QString question = XSession::waitForWindow(QStringLiteral("Purgix"));
    QVERIFY2(!question.isEmpty(), "the question never appeared");
    XSession::typeInto(question, QStringLiteral("Return"));

    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(dir.filePath(QStringLiteral("a-first.txt"))), 10000);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("b.txt"))), QByteArray("stays b"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("c.txt"))), QByteArray("stays c"));

    // The file is gone before the wipe has quite ended (the list is emptied
    // and the directory read again), and clicks until then are dropped: a
    // person would click Quit again.
    for (int attempt = 0; attempt < 5 && m_purgix.state() != QProcess::NotRunning; ++attempt) {
        clickAt(main, toolbarButton(MainToolbar::QuitPosition));
        m_purgix.waitForFinished(2000);
    }
    QCOMPARE(m_purgix.state(), QProcess::NotRunning);
    QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_purgix.exitCode(), 0);
}

// Keys only, and no window manager to hand the focus around: the program
// gives it where it belongs at every step. Down three folders, two files
// onto the list, one off again, Help opened and closed, the list wiped,
// its boxes answered, the program quit.
void MainWindowE2ETest::wholeTaskWithKeysAlone_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void MainWindowE2ETest::wholeTaskWithKeysAlone()
{
    QFETCH(bool, windowManager);
    std::optional<XSession::OwnDisplay> display;
    if (windowManager) {
        display.emplace(true);
        QVERIFY2(display->isReady(), "no X server with openbox of the test's own could be started");
    }
    TestDir dir;
    dir.createDir(QStringLiteral("a/b/c"));
    const QString first = dir.createFile(QStringLiteral("a/b/c/first.txt"), "first");
    const QString second = dir.createFile(QStringLiteral("a/b/c/second.txt"), "second");
    const QString main = startIn(dir.path());
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    const auto keys = [](const QString &sequence) { XSession::pressKeys(sequence, 120); };
    // From the toolbar's first button to the directory box: Wipe, Quit,
    // Help, the delete list, the drive box, the directory box.
    keys(QStringLiteral("Tab Tab Tab Tab Tab Tab"));
    keys(QStringLiteral("Down Return"));
    keys(QStringLiteral("Down Return"));
    keys(QStringLiteral("Down Return"));
    // The listing: both files onto the list.
    keys(QStringLiteral("Tab Home Return Right Return"));
    // Back to the delete list (the directory box, the drive box): the first
    // entry off again.
    keys(QStringLiteral("shift+Tab shift+Tab shift+Tab Home Return"));
    // Help, opened and closed with Escape.
    keys(QStringLiteral("shift+Tab space"));
    QVERIFY(!XSession::waitForWindow(QStringLiteral("Purgix Help"), 5000).isEmpty());
    keys(QStringLiteral("Escape"));
    // From Help back to the wipe button; the question answered Yes.
    keys(QStringLiteral("shift+Tab shift+Tab space"));
    QVERIFY2(!XSession::waitForWindow(QStringLiteral("Purgix"), 5000).isEmpty(), "the question never came");
    keys(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(second), 10000);
    QCOMPARE(readAll(first), QByteArray("first"));
    // The keyboard is back on the wipe button: Quit is the next one.
    keys(QStringLiteral("Tab space"));
    // It may have ended while the keys were typed.
    QTRY_COMPARE_WITH_TIMEOUT(m_purgix.state(), QProcess::NotRunning, 10000);
    QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_purgix.exitCode(), 0);
}

// Under openbox: the splash offers nothing to close, shrink or grow it;
// Help, About and "Please Wait" nothing to grow (openbox lets its window
// menu minimise any window but a splash, whatever the window asks); Help
// minimised that way comes back, active, from the toolbar's Help.
void MainWindowE2ETest::windowManagerOffersTheDesignsControls()
{
    XSession::OwnDisplay display(true);
    QVERIFY2(display.isReady(), "no X server with openbox of the test's own could be started");
    const QStringList grow{QStringLiteral("MAXIMIZE_HORZ"), QStringLiteral("MAXIMIZE_VERT")};
    const auto offersAny = [](const QString &window, const QStringList &actions) {
        const QStringList allowed = XSession::allowedActions(window);
        for (const QString &action : actions) {
            if (allowed.contains(action))
                return true;
        }
        return false;
    };
    TestDir dir;
    // Large enough for the wait window to stay up while it is looked at.
    const QString file = dir.createFile(QStringLiteral("to wipe.txt"), QByteArray(256 << 20, 'x'));
    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {});
    const QString splash = XSession::waitForWindow(QStringLiteral("Fernbeck Purgix"));
    QVERIFY(!splash.isEmpty());
    QVERIFY(!offersAny(splash, grow + QStringList{QStringLiteral("MINIMIZE"), QStringLiteral("CLOSE")}));

    const QString main = XSession::waitForReadyWindow(Title);
    QVERIFY(!main.isEmpty());
    clickAt(main, toolbarButton(MainToolbar::HelpPosition));
    const QString help = XSession::waitForReadyWindow(QStringLiteral("Purgix Help"));
    QVERIFY(!help.isEmpty());
    QVERIFY(!offersAny(help, grow));
    // Minimised all the same, as openbox's window menu lets any window be:
    // the toolbar's Help brings it back with the keyboard.
    XSession::xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), help});
    clickAt(main, toolbarButton(MainToolbar::HelpPosition));
    QTRY_VERIFY_WITH_TIMEOUT(XSession::isActive(help), 5000);

    clickAt(help, purgix::TwipsRect(3600, 3615, 1095, 375).center()); // About Box
    const QString about = XSession::waitForReadyWindow(QStringLiteral("About"));
    QVERIFY(!about.isEmpty());
    QVERIFY(!offersAny(about, grow));
    QVERIFY(XSession::allowedActions(about).contains(QStringLiteral("CLOSE")));
    XSession::typeInto(about, QStringLiteral("Escape"));
    QVERIFY(XSession::waitForWindowGone(about));
    XSession::requestClose(main);
    QVERIFY(m_purgix.waitForFinished(10000));

    // The command line's wait window.
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {file});
    const QString question = XSession::waitForReadyWindow(QStringLiteral("Confirm Deletion"));
    QVERIFY(!question.isEmpty());
    XSession::typeInto(question, QStringLiteral("Return"));
    const QString wait = XSession::waitForWindow(QStringLiteral("Please Wait"));
    QVERIFY(!wait.isEmpty());
    QVERIFY(!offersAny(wait, grow));
    QVERIFY(m_purgix.waitForFinished(20000));
    QCOMPARE(m_purgix.exitCode(), 0);
}

// Once a box, Help or About closes, the keyboard is back where it was, as a
// screen reader is told, and its window is the active one: with a window
// manager and without one.
void MainWindowE2ETest::theKeyboardReturnsWhereItWas_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QString>("toStart");  // keys from the program's start to the control
    QTest::addColumn<QString>("toOpen");   // keys that open the window
    QTest::addColumn<QString>("opened");   // its title
    QTest::addColumn<bool>("about");       // About, from Help's button, after it
    QTest::addColumn<QString>("toClose");
    QTest::addColumn<QString>("returnsTo"); // role: name
    for (const bool windowManager : {false, true}) {
        const char *manager = windowManager ? "openbox" : "no window manager";
        QTest::addRow("Help, from the delete list; %s", manager)
            << windowManager << "Tab Tab Tab Tab" << "F1" << "Purgix Help" << false << "Escape" << "list: Delete list";
        QTest::addRow("About, from Help; %s", manager)
            << windowManager << "Tab Tab Tab Tab" << "F1" << "Purgix Help" << true << "Escape" << "push button: About Box";
        QTest::addRow("the empty list's box, from Wipe; %s", manager)
            << windowManager << "Tab" << "space" << "Purgix Error" << false << "Return"
            << "push button: Delete files in list";
        QTest::addRow("what was found, from the directory box; %s", manager)
            << windowManager << "Tab Tab Tab Tab Tab Tab Down" << "Menu Return" << "Purgix" << false << "Return"
            << "tree: Directories";
    }
}

void MainWindowE2ETest::theKeyboardReturnsWhereItWas()
{
    QFETCH(bool, windowManager);
    QFETCH(QString, toStart);
    QFETCH(QString, toOpen);
    QFETCH(QString, opened);
    QFETCH(bool, about);
    QFETCH(QString, toClose);
    QFETCH(QString, returnsTo);
    XSession::OwnDisplay display(windowManager);
    QVERIFY2(display.isReady(), "no X server of the test's own could be started");
    AccessibilityProbe screenReader;
    QVERIFY2(screenReader.isReady(), "no session bus or accessibility bus could be started");
    QVERIFY(screenReader.listen({QStringLiteral("object:")}));
    TestDir dir;
    dir.createDir(QStringLiteral("papers"));
    dir.createFile(QStringLiteral("papers/alpha.txt"), "private");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_purgix.setProcessEnvironment(environment);
    const QString main = startIn(dir.path());
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    const auto keys = [](const QString &sequence) { XSession::pressKeys(sequence); };
    keys(toStart);
    keys(toOpen);
    QString window = XSession::waitForReadyWindow(opened);
    QVERIFY2(!window.isEmpty(), qPrintable(opened + QStringLiteral(" never opened")));
    if (about) {
        clickAt(window, purgix::TwipsRect(3600, 3615, 1095, 375).center()); // About Box
        window = XSession::waitForReadyWindow(QStringLiteral("About"));
        QVERIFY2(!window.isEmpty(), "About never opened");
    }
    QTest::qWait(300);
    screenReader.clearEvents();
    keys(toClose);
    QVERIFY(XSession::waitForWindowGone(window));
    QTRY_COMPARE_WITH_TIMEOUT(screenReader.lastFocused(), returnsTo, 10000);
    const QString returnedTo = about ? XSession::waitForWindow(QStringLiteral("Purgix Help")) : main;
    QTRY_VERIFY_WITH_TIMEOUT(XSession::hasKeyboard(returnedTo), 5000);
    m_purgix.kill();
    m_purgix.waitForFinished();
}

void MainWindowE2ETest::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("screenshot: %s", qPrintable(XSession::saveScreenshot(QStringLiteral("main_window_e2e_failure"))));
    if (m_purgix.state() != QProcess::NotRunning) {
        m_purgix.kill();
        m_purgix.waitForFinished();
    }
    m_purgix.setProcessEnvironment(QProcessEnvironment(QProcessEnvironment::InheritFromParent));
}

QTEST_MAIN(MainWindowE2ETest)
#include "main_window_e2e_test.moc"
