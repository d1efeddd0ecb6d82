// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exit_status.h"
#include "app/files_to_add.h"
#include "app/folder_adding.h"
#include "app/folder_search.h"
#include "app/free_space_wipe.h"
#include "app/list_filling.h"
#include "ui/start/splash_window.h"
#include "app/startup.h"
#include "platform/display_name.h"
#include "label_checks.h"
#include "scripted_message_boxes.h"
#include "test_dir.h"
#include "ui/main/delete_list.h"
#include "ui/main/directory_box.h"
#include "ui/main/drive_box.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window.h"

#include "accessible_tree.h"
#include "ui/toolkit/accessibility.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

using namespace purgix;

namespace {

// Once a menu pops up, takes its first entry by keys, as a person does, and
// keeps the entry's words in `offered`.
void chooseFirstMenuEntry(QString &offered)
{
    QTimer::singleShot(0, qApp, [&offered] {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        offered = menu->actions().first()->text();
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void foundTextCountsInWords_data();
    void foundTextCountsInWords();
    void initTestCase() { purgix::InstallAccessibility(); } // as the program does, before any window
    void argumentSkipsTheSplash();
    void splashShowsBannerAndVersion();
    void splashHandsOverOnceAfterThreeSeconds();
    void closingTheSplashBringsTheMainWindow();
    void filesToAddAreSortedOut();
    void addingAFolderPutsItsFilesOnTheList();
    void aFolderSearchCanBeCancelled();
    void aLongListGoesOnASliceAtATime();
    void aFolderChosenInTheMainWindowGoesOnTheListWhole();
    void theDriveBoxOffersToWipeItsFreeSpace();
    void addOpensTheMainWindowWithTheFiles();
    void addTakesRelativePathsFromTheWorkingDirectory();
    void addWindowStatusTellsOfALeftFile_data();
    void addWindowStatusTellsOfALeftFile();
    void oneFileByTwoPathsIsOneEntry();
    void leftOutBoxFitsAScreen();
    void locationsAreSortedOutByTheirBytes();
    void aLocationIsAskedAboutByItsBytes_data();
    void aLocationIsAskedAboutByItsBytes();
};

void StartupTest::argumentSkipsTheSplash()
{
    TestDir dir;
    ScriptedMessageBoxes boxes; // answers No
    QStringList visibleAtQuestion{QStringLiteral("not asked")};
    boxes.onAsk = [&](const AskedBox &) {
        visibleAtQuestion.clear();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visibleAtQuestion << w->objectName();
    };
    Startup startup(boxes, QFile::encodeName(dir.createFile(QStringLiteral("kept"), "kept")));
    QCOMPARE(startup.start(), std::optional<int>(ExitStatus::Declined));
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Confirm Deletion"));
    QCOMPARE(visibleAtQuestion, QStringList());
    QVERIFY(!startup.splash());
    QVERIFY(!startup.mainWindow());
}

void StartupTest::splashShowsBannerAndVersion()
{
    ScriptedMessageBoxes boxes;
    Startup startup(boxes, QByteArray());
    QCOMPARE(startup.start(), std::nullopt);
    SplashWindow *splash = startup.splash();
    QVERIFY(splash);
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QCOMPARE(splash->windowTitle(), QStringLiteral("Fernbeck Purgix"));
    QCOMPARE(splash->windowType(), Qt::SplashScreen);
    QVERIFY(!(splash->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(splash->geometry().size(), QSize(371, 133));

    const auto label = [splash](const char *name) { return splash->findChild<QLabel *>(QLatin1String(name)); };
    QCOMPARE(label("Label1")->text(), QStringLiteral("purgix"));
    QCOMPARE(label("Label1")->font().pointSizeF(), 36.0);
    QVERIFY(label("Label1")->font().bold() && label("Label1")->font().italic());
    QCOMPARE(label("Label1")->palette().color(QPalette::WindowText), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY2(GlyphsShowWhole(*label("Label1")), "the name's descenders are cut");
    // On the design's grey, whatever the theme's window colour.
    QCOMPARE(splash->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QVERIFY(splash->autoFillBackground());
    QCOMPARE(label("Label2")->text(), QStringLiteral("32"));
    QCOMPARE(label("Label2")->geometry(), QRect(168, -8, 81, 65));
    QCOMPARE(label("Label2")->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
    QCOMPARE(label("Label3")->text(), QStringLiteral("Version 3.6 for Windows 95"));
    // A screen reader reads the name and the version, not the mark.
    const QList<QAccessibleInterface *> tree = AccessibleTree(QAccessible::queryAccessibleInterface(splash));
    QVERIFY(!TreeHolds(tree, label("Label2")));
    QVERIFY(TreeHolds(tree, label("Label1")) && TreeHolds(tree, label("Label3")));
    QCOMPARE(splash->handOverTimer()->interval(), 3000);
    QVERIFY(splash->handOverTimer()->isActive());
    QVERIFY(boxes.asked.isEmpty());
}

void StartupTest::splashHandsOverOnceAfterThreeSeconds()
{
    ScriptedMessageBoxes boxes;
    Startup startup(boxes, QByteArray());
    QSignalSpy shown(&startup, &Startup::mainWindowShown);
    startup.start();
    // The design's 3000 ms, as the timer holds them, on one precise shot's worth.
    QTimer *timer = startup.splash()->handOverTimer();
    QCOMPARE(timer->interval(), 3000);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);

    // Its tick, without waiting for the clock: the same timer, due now.
    timer->start(0);
    QTRY_COMPARE(shown.count(), 1);
    QTRY_VERIFY(!startup.splash());
    QVERIFY(startup.mainWindow()->isVisible());
    QCOMPARE(startup.mainWindow()->windowTitle(), QStringLiteral("Purgix 3.6 for Windows 95"));

    // No second tick: the timer went with the splash window.
    const auto windowsOf = [](auto *kind) {
        int count = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            count += qobject_cast<std::remove_pointer_t<decltype(kind)> *>(w) != nullptr;
        return count;
    };
    QTRY_COMPARE(windowsOf(static_cast<SplashWindow *>(nullptr)), 0);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(windowsOf(static_cast<MainWindow *>(nullptr)), 1);
}

// A window manager that closes the splash anyway (the design offers no
// close box) brings the main window at once; the program goes on.
void StartupTest::closingTheSplashBringsTheMainWindow()
{
    ScriptedMessageBoxes boxes;
    Startup startup(boxes, QByteArray());
    QSignalSpy shown(&startup, &Startup::mainWindowShown);
    startup.start();
    QVERIFY(QTest::qWaitForWindowExposed(startup.splash()));
    QElapsedTimer clock;
    clock.start();
    startup.splash()->close();
    QVERIFY(shown.wait(1000));
    QVERIFY2(clock.elapsed() < 1000, "the main window waited for the splash's timer");
    QVERIFY(startup.mainWindow() && startup.mainWindow()->isVisible());
    QCOMPARE(shown.count(), 1);
    startup.mainWindow()->hide();
}

void StartupTest::filesToAddAreSortedOut()
{
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("a.txt"), "a");
    const QString b = dir.createFile(QStringLiteral("b c.txt"), "b");
    dir.createDir(QStringLiteral("folder"));
    QVERIFY(QFile::link(a, dir.filePath(QStringLiteral("link"))));
    const QByteArray here = QFile::encodeName(dir.path());

    const FilesToAdd sorted = SortFilesToAdd(
        {"b c.txt", QFile::encodeName(a), "folder", "missing", "link", here + "/b c.txt", "a.txt"}, here);
    QCOMPARE(sorted.acceptedPaths(), (QByteArrayList{QFile::encodeName(b), QFile::encodeName(a)}));
    // An empty folder adds nothing and is no fault.
    QCOMPARE(sorted.folders.size(), std::size_t(1));
    QCOMPARE(QByteArray::fromStdString(sorted.folders.front().path), QFile::encodeName(dir.filePath(QStringLiteral("folder"))));
    QCOMPARE(sorted.leftOut, (QStringList{dir.filePath(QStringLiteral("missing")) + QStringLiteral(": ")
                                              + QString::fromLocal8Bit(std::strerror(ENOENT)),
                                          dir.filePath(QStringLiteral("link")) + QStringLiteral(": Not a regular file"),
                                          b + QStringLiteral(": given more than once"),
                                          a + QStringLiteral(": given more than once")}));
}

// A folder given to --add: every file under it on the list, one box that
// says how many and how much, and what was left out and why.
void StartupTest::addingAFolderPutsItsFilesOnTheList()
{
    TestDir dir;
    dir.createDir(QStringLiteral("project/src/deep"));
    const QByteArrayList files{QFile::encodeName(dir.createFile(QStringLiteral("project/README"), "12345")),
                               QFile::encodeName(dir.createFile(QStringLiteral("project/src/main.c"), "123")),
                               QFile::encodeName(dir.createFile(QStringLiteral("project/src/deep/.git"), "12"))};
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("project/README")), dir.filePath(QStringLiteral("project/link"))));
    ScriptedMessageBoxes boxes;
    // The box of what was found is the only window while it is up: closing
    // it must not end the program before the main window comes.
    std::optional<bool> endsWithTheBox;
    boxes.onAsk = [&](const AskedBox &) { endsWithTheBox = QGuiApplication::quitOnLastWindowClosed(); };
    Startup startup(boxes, {});
    QSignalSpy shown(&startup, &Startup::mainWindowShown);
    startup.startWithFiles({QFile::encodeName(dir.filePath(QStringLiteral("project")))});
    // Walked beside the window thread.
    QVERIFY(startup.folderSearch());
    QVERIFY(shown.wait(10000));

    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(endsWithTheBox, std::optional<bool>(false));
    QVERIFY(QGuiApplication::quitOnLastWindowClosed()); // the main window's, from now on
    const QStringList lines = boxes.asked[0].text.split(u'\r');
    QCOMPARE(lines[0], QStringLiteral("Found 3 files (%1) in 3 folders.").arg(QLocale().formattedDataSize(10)));
    QVERIFY(lines.contains(DisplayName(QFile::encodeName(dir.filePath(QStringLiteral("project/link"))))
                           + QStringLiteral(": A symbolic link, not followed")));
    MainWindow *main = startup.mainWindow();
    QVERIFY(main);
    QByteArrayList listed;
    for (int position = 1; position <= main->deleteList()->count(); ++position)
        listed << main->deleteList()->entryKey(position);
    std::sort(listed.begin(), listed.end());
    QByteArrayList expected = files;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(listed, expected);
}

// Cancelled, a search of folders puts nothing on any list.
void StartupTest::aFolderSearchCanBeCancelled()
{
    TestDir dir;
    dir.createDir(QStringLiteral("many"));
    for (int i = 0; i < 2000; ++i)
        dir.createFile(QStringLiteral("many/%1").arg(i), "x");
    FolderSearch search({QFile::encodeName(dir.filePath(QStringLiteral("many")))}, QFile::encodeName(dir.path()));
    QSignalSpy finished(&search, &FolderSearch::finished);
    // Cancelled as it starts, so that the walk cannot end first.
    search.cancel();
    search.start();
    QVERIFY(finished.wait(10000));
    const FilesToAdd sorted = finished.first().first().value<FilesToAdd>();
    QVERIFY(sorted.cancelled);
    QVERIFY(sorted.chosen.empty());
    QCOMPARE(QDir(dir.filePath(QStringLiteral("many"))).entryList(QDir::Files).size(), 2000); // nothing touched
}

// A folder of more files than one slice holds: they go on the list a slice
// at a time, the event loop turning in between, and the main window shows
// once it holds them all.
void StartupTest::aLongListGoesOnASliceAtATime()
{
    TestDir dir;
    dir.createDir(QStringLiteral("many"));
    const int count = int(ListFilling::SliceSize) * 2 + 100;
    for (int i = 0; i < count; ++i)
        dir.createFile(QStringLiteral("many/%1").arg(i), "x");
    ScriptedMessageBoxes boxes;
    Startup startup(boxes, {});
    QSignalSpy shown(&startup, &Startup::mainWindowShown);
    // What the event loop, turning meanwhile, finds on the list.
    QSet<int> seenPartly;
    int listedWhenShown = -1;
    QTimer turning;
    connect(&turning, &QTimer::timeout, this, [&] {
        const int listed = startup.mainWindow() ? startup.mainWindow()->deleteList()->count() : 0;
        if (listed > 0 && listed < count)
            seenPartly << listed;
    });
    turning.start(0);
    connect(&startup, &Startup::mainWindowShown, this,
            [&] { listedWhenShown = startup.mainWindow()->deleteList()->count(); });
    startup.startWithFiles({QFile::encodeName(dir.filePath(QStringLiteral("many")))});
    QVERIFY(shown.wait(30000));
    QCOMPARE(listedWhenShown, count);
    QCOMPARE(seenPartly.size(), 2); // after each slice but the last
}

// From the directory box, by keyboard or by its menu, a folder goes on the
// list with everything under it, as with --add; wiped, the folders go too.
void StartupTest::aFolderChosenInTheMainWindowGoesOnTheListWhole()
{
    TestDir dir;
    dir.createDir(QStringLiteral("photos/2024/summer"));
    dir.createDir(QStringLiteral("other"));
    const QString first = dir.createFile(QStringLiteral("first.txt"), "1");
    dir.createFile(QStringLiteral("photos/a.jpg"), "aa");
    dir.createFile(QStringLiteral("photos/2024/b.jpg"), "bb");
    dir.createFile(QStringLiteral("photos/2024/summer/c.jpg"), "cc");
    const QString kept = dir.createFile(QStringLiteral("other/kept.txt"), "k");
    ScriptedMessageBoxes boxes;
    Startup startup(boxes, {});
    startup.startWithFiles({QFile::encodeName(first)});
    MainWindow *main = startup.mainWindow();
    QVERIFY(main);
    DirectoryBox *box = main->directoryBox();
    const auto rowOf = [box](const QString &path) -> QTreeWidgetItem * {
        for (QTreeWidgetItemIterator it(box); *it; ++it)
            if (DirectoryBox::pathOf(*it) == QFile::encodeName(path))
                return *it;
        return nullptr;
    };

    // By keyboard: the highlighted folder, Ctrl+A.
    box->setFocus();
    box->setCurrentItem(rowOf(dir.filePath(QStringLiteral("photos"))));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(startup.folderAdding());
    QVERIFY(!main->toolbar()->command(MainToolbar::WipePosition)->isEnabled()); // nothing else meanwhile
    QTRY_VERIFY_WITH_TIMEOUT(!startup.folderAdding(), 10000);
    QVERIFY(main->toolbar()->command(MainToolbar::WipePosition)->isEnabled());
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY2(boxes.asked[0].text.startsWith(QStringLiteral("Found 3 files")), qPrintable(boxes.asked[0].text));
    QCOMPARE(main->deleteList()->count(), 4);
    QCOMPARE(main->deleteList()->entryKey(1), QFile::encodeName(first)); // those before stay first

    // By the menu, on the row under the pointer: a file already listed is
    // not listed twice.
    QTreeWidgetItem *other = rowOf(dir.filePath(QStringLiteral("other")));
    QString offered;
    chooseFirstMenuEntry(offered);
    const QPoint at = box->visualItemRect(other).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
    QApplication::sendEvent(box->viewport(), &menuEvent);
    QCOMPARE(offered, QStringLiteral("Put \"other\" and everything in it on the delete list"));
    QTRY_VERIFY_WITH_TIMEOUT(!startup.folderAdding(), 10000);
    QCOMPARE(main->deleteList()->count(), 5);
    QCOMPARE(main->deleteList()->entryKey(5), QFile::encodeName(kept));

    // Wiped: the files and the folders they were in are gone, the box is
    // back in the folder above.
    boxes.answers = {MessageAnswer::Yes};
    QSignalSpy wiped(main, &MainWindow::listWipeFinished);
    main->toolbarButtonClick(MainToolbar::WipePosition);
    QVERIFY(wiped.wait(30000));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(main->directoryBox()->path(), QFile::encodeName(dir.path()));
    main->hide();
}

// The drive box's menu, by its key: the free-space wipe's question for the
// drive shown; answered No, nothing is done and the window takes commands
// again.
void StartupTest::theDriveBoxOffersToWipeItsFreeSpace()
{
    TestDir dir;
    const QString first = dir.createFile(QStringLiteral("first.txt"), "1");
    ScriptedMessageBoxes boxes; // No
    Startup startup(boxes, {});
    startup.startWithFiles({QFile::encodeName(first)});
    MainWindow *main = startup.mainWindow();
    QVERIFY(main);
    QString offered;
    chooseFirstMenuEntry(offered);
    QWidget *drive = main->driveBox();
    QContextMenuEvent byKey(QContextMenuEvent::Keyboard, drive->rect().center(), drive->mapToGlobal(drive->rect().center()));
    QApplication::sendEvent(drive, &byKey);
    QCOMPARE(offered, QStringLiteral("Wipe free space of this drive..."));
    QTRY_COMPARE(boxes.asked.size(), 1);
    QVERIFY2(boxes.asked[0].text.startsWith(QStringLiteral("Do you really want to overwrite all free space of the drive holding ")
                                            + main->driveBox()->currentText()),
             qPrintable(boxes.asked[0].text));
    QTRY_VERIFY(!startup.freeSpaceWipe());
    QVERIFY(main->toolbar()->command(MainToolbar::WipePosition)->isEnabled());
    QVERIFY(main->driveBox()->isEnabled());
    QVERIFY(!QFileInfo::exists(QFile::encodeName(main->driveBox()->drive()) + '/' + FreeSpaceFolderName));
    main->hide();
}

void StartupTest::addOpensTheMainWindowWithTheFiles()
{
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("a.txt"), "a");
    ScriptedMessageBoxes boxes;
    Startup startup(boxes, {});
    QSignalSpy shown(&startup, &Startup::mainWindowShown);
    startup.startWithFiles({QFile::encodeName(a), QFile::encodeName(dir.filePath(QStringLiteral("gone")))});

    QCOMPARE(shown.count(), 1); // at once: no splash
    QVERIFY(!startup.splash());
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].title, QStringLiteral("Purgix"));
    QCOMPARE(boxes.asked[0].style, MessageStyle::Ok);
    QVERIFY(boxes.asked[0].text.contains(dir.filePath(QStringLiteral("gone"))));
    MainWindow *main = startup.mainWindow();
    QVERIFY(main && main->isVisible());
    QCOMPARE(main->deleteList()->count(), 1);
    QCOMPARE(main->deleteList()->entryKey(1), QFile::encodeName(a));
    // Where the files are, not where the program was started.
    QCOMPARE(main->directoryBox()->path(), QFile::encodeName(dir.path()));
}

// A shell hands over names relative to where it stands, not to where the
// program lies.
void StartupTest::addTakesRelativePathsFromTheWorkingDirectory()
{
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("relative.txt"), "a");
    const QByteArray before = QDir::currentPath().toUtf8();
    QVERIFY(QDir::setCurrent(dir.path()));
    ScriptedMessageBoxes boxes;
    Startup startup(boxes, {});
    startup.startWithFiles({"relative.txt"});
    QDir::setCurrent(QString::fromUtf8(before));
    QVERIFY(boxes.asked.isEmpty());
    QCOMPARE(startup.mainWindow()->deleteList()->count(), 1);
    QCOMPARE(startup.mainWindow()->deleteList()->entryKey(1), QFile::encodeName(a));
}

void StartupTest::addWindowStatusTellsOfALeftFile_data()
{
    QTest::addColumn<bool>("replaced"); // the file made anew after it was put on the list
    QTest::addColumn<int>("status");
    QTest::newRow("wiped") << false << 0;
    QTest::newRow("left, its box shown") << true << 2;
}

// A script that ran `purgix --add` can tell from the status whether a file
// the user confirmed was left.
void StartupTest::addWindowStatusTellsOfALeftFile()
{
    QFETCH(bool, replaced);
    QFETCH(int, status);
    TestDir dir;
    const QString a = dir.createFile(QStringLiteral("a.txt"), "a");
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    Startup startup(boxes, {});
    startup.startWithFiles({QFile::encodeName(a)});
    MainWindow *main = startup.mainWindow();
    if (replaced) {
        QVERIFY(QFile::remove(a));
        dir.createFile(QStringLiteral("spare"), "keeps the inode number busy");
        dir.createFile(QStringLiteral("a.txt"), "made anew");
    }
    QSignalSpy wiped(main, &MainWindow::listWipeFinished);
    main->toolbarButtonClick(MainToolbar::WipePosition);
    QVERIFY(wiped.wait(30000));
    QCOMPARE(boxes.asked.size(), replaced ? 2 : 1);
    QTimer::singleShot(0, main, [main] { main->close(); });
    QCOMPARE(QApplication::exec(), status);
}

void StartupTest::oneFileByTwoPathsIsOneEntry()
{
    TestDir dir;
    dir.createDir(QStringLiteral("d"));
    const QString plain = dir.createFile(QStringLiteral("d/plain"), "p");
    QVERIFY(QFile::link(QStringLiteral("d"), dir.filePath(QStringLiteral("also-d"))));
    QVERIFY(::link(QFile::encodeName(plain).constData(), dir.nativePath(QStringLiteral("hard")).constData()) == 0);
    const QByteArray here = QFile::encodeName(dir.path());
    const FilesToAdd sorted = SortFilesToAdd({"d/plain", "./d/plain", "d/../d/plain", "also-d/plain", "hard"}, here);
    QCOMPARE(sorted.acceptedPaths(), QByteArrayList{here + "/d/plain"});
    QCOMPARE(sorted.leftOut.size(), 4);
    for (const QString &line : sorted.leftOut)
        QVERIFY2(line.endsWith(QStringLiteral(": given more than once")), qPrintable(line));
}

// Ten thousand names left out: the box shows a screenful and how many more.
void StartupTest::leftOutBoxFitsAScreen()
{
    QStringList leftOut;
    for (int i = 0; i < 10000; ++i)
        leftOut << QStringLiteral("/tmp/missing-%1: No such file or directory").arg(i);
    FilesToAdd sorted;
    sorted.leftOut = leftOut;
    const QString text = FoundText(sorted);
    const QStringList lines = text.split(u'\r');
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QCOMPARE(lines[1], leftOut[0]);
    QCOMPARE(lines[20], leftOut[19]);
    QCOMPARE(lines.last(), QStringLiteral("… and %1 more").arg(QLocale().toString(9980)));
    sorted.leftOut = leftOut.mid(0, 3);
    QCOMPARE(FoundText(sorted).split(u'\r').size(), 4); // a few: all of them
}

void StartupTest::locationsAreSortedOutByTheirBytes()
{
    TestDir dir;
    const QByteArray here = QFile::encodeName(dir.path());
    const QByteArray bad = here + "/bad\xff\xfe.txt";
    QVERIFY(::close(::open(bad.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)) == 0);
    const QString spaced = dir.createFile(QStringLiteral("b c.txt"), "b");

    const FilesToAdd sorted = SortFilesToAdd({"file://" + here + "/bad%FF%FE.txt", "http://example.org/x",
                                              "file://localhost" + here + "/b%20c.txt", "file://" + here + "/b c.txt",
                                              "file://" + here + "/%2"},
                                             "/");
    QCOMPARE(sorted.acceptedPaths(), (QByteArrayList{bad, QFile::encodeName(spaced)}));
    QCOMPARE(sorted.leftOut.size(), 3);
    QVERIFY(sorted.leftOut[0].startsWith(QStringLiteral("http://example.org/x: Only files on this computer")));
    QVERIFY(sorted.leftOut[1].endsWith(QStringLiteral(": given more than once")));
    QVERIFY(sorted.leftOut[2].contains(QStringLiteral("malformed %-escape")));
}

void StartupTest::aLocationIsAskedAboutByItsBytes_data()
{
    QTest::addColumn<QByteArray>("name");     // created in the test's folder
    QTest::addColumn<QByteArray>("location"); // after file:// and the folder
    QTest::addColumn<QString>("firstBox");
    QTest::newRow("percent codes") << QByteArray("100%f %F %u.txt") << QByteArray("/100%25f%20%25F%20%25u.txt")
                                   << QStringLiteral("Do you really want to delete the file:\r%1/100%f %F %u.txt");
    QTest::newRow("another computer") << QByteArray("a.txt") << QByteArray("/a.txt")
                                      << QStringLiteral("Can't find the file file://otherhost%1/a.txt\rExiting.\r"
                                                        "The location names another computer (otherhost)");
}

// The question names the file the location leads to; a location that
// names no file here gets a box and touches nothing.
void StartupTest::aLocationIsAskedAboutByItsBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, location);
    QFETCH(QString, firstBox);
    TestDir dir;
    const QString file = dir.createFile(QString::fromUtf8(name), "keep");
    const bool remote = firstBox.startsWith(QStringLiteral("Can't"));
    const QByteArray argument = (remote ? "file://otherhost" : "file://") + QFile::encodeName(dir.path()) + location;
    ScriptedMessageBoxes boxes; // answers No
    Startup startup(boxes, argument);
    QCOMPARE(startup.start(), std::optional<int>(remote ? ExitStatus::WipeFailed : ExitStatus::Declined));
    QCOMPARE(boxes.asked.size(), 1);
    QVERIFY2(boxes.asked[0].text.startsWith(firstBox.arg(dir.path())), qPrintable(boxes.asked[0].text));
    QCOMPARE(boxes.asked[0].style, remote ? MessageStyle::Stop : MessageStyle::YesNoQuestion);
    QCOMPARE(readAll(file), QByteArray("keep"));
}

void StartupTest::foundTextCountsInWords_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("folders");
    QTest::addColumn<QString>("said");
    QTest::newRow("one of each") << 1 << 1 << QStringLiteral("Found 1 file (%1) in 1 folder.");
    QTest::newRow("many") << 2000 << 20 << QStringLiteral("Found 2,000 files (%1) in 20 folders.");
}

// What the box after a folder's search says, in words that count right.
void StartupTest::foundTextCountsInWords()
{
    QFETCH(int, files);
    QFETCH(int, folders);
    QFETCH(QString, said);
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    FilesToAdd sorted;
    sorted.filesInFolders = files;
    sorted.bytesInFolders = 10;
    sorted.folders.resize(std::size_t(folders));
    const QString text = FoundText(sorted);
    QLocale::setDefault(before);
    QCOMPARE(text, said.arg(QLocale(QLocale::English, QLocale::UnitedStates).formattedDataSize(10)));
}

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
