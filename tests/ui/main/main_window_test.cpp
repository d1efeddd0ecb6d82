// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drives.h"
#include "main_window_fixture.h"
#include "accessible_tree.h"
#include "drawn_texts.h"
#include "scripted_message_boxes.h"
#include "test_dir.h"
#include "ui/main/delete_list.h"
#include "ui/main/directory_box.h"
#include "ui/main/drive_box.h"
#include "ui/main/listing.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/announcer.h"
#include "ui/toolkit/quiet_tool_tip.h"
#include "ui/main/main_window_layout.h"
#include "ui/main/status_line.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

namespace {

// Drives a real main window over a temporary directory with clicks, keys, drags and accessibility
// actions, then checks what reaches the listing, the delete list, the status text and the message
// boxes. init() builds a new directory and window before each test and cleanup() takes them down,
// so a test may add, link or remove files as it likes. A directory chosen in the tree or the drive
// box fills the listing, and files chosen there go on the delete list. Boxes are not shown to
// anyone: m_boxes->asked records them, and an empty record means that nothing was asked.
const QString AlreadyListed = QStringLiteral("That file is already in the delete list.");

// Reads the list through entryText(), whose positions start at 1, while the rows of its model
// start at 0. Tests that use both must keep the two apart.
QStringList deleteListTexts(const MainWindow &form)
{
    QStringList texts;
    for (int position = 1; position <= form.deleteList()->count(); ++position)
        texts << form.deleteList()->entryText(position);
    return texts;
}

// An entry for a file that was never looked up: told apart by its path.
ChosenFile Chosen(const QString &path)
{
    // The device, inode and stamp are left as ChosenFile sets them, so a test that needs a
    // recorded identity fills them in afterwards.
    ChosenFile chosen;
    // The path goes in as the bytes the file system uses, which is also the form entryKey() is
    // compared with.
    chosen.path = QFile::encodeName(path).toStdString();
    return chosen;
}

// The point is in viewport coordinates, so the mouse events that use it go to view->viewport() and
// not to the view itself.
QPoint centreOfRow(ListingView *view, int row)
{
    return view->visualRect(view->model()->index(row, 0)).center();
}

// Delivers one mouse event at once, without the event queue. `button` is the one that changed
// (NoButton for a move) and `held` the ones down after the event: a press has the left button in
// both, a release has it in `button` only.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class MainWindowTest : public MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startsInTheWorkingDirectory();
    void layoutFollowsTheWindow();
    void tabOrder();
    void movingIntoASubdirectoryListsIt();
    void userChoosingADirectoryListsItOnce();
    void emptyDirectory();
    void clickAddsOnceAndReportsTheRepeat();
    void enterAddsAndClickOrDeleteRemoves();
    void dragAddsEachFilePassed();
    void selectAllAddsEveryListedFile();
    void nameThatIsNotUtf8KeepsItsBytes();
    void startsInADirectoryThatIsNotUtf8();
    void deleteListShowsEachFileName();
    void lookAlikeEntriesAreToldApart();
    void deleteListTellsFilesApartByWhatTheyAre_data();
    void deleteListTellsFilesApartByWhatTheyAre();
    void listingDrawsTwoLineNamesWhole_data();
    void listingDrawsTwoLineNamesWhole();
    void screenReadersMeetNamedObjects();
    void itemActionsDoWhatEnterDoes();
    void onlyTheObjectWithTheKeyboardIsFocused();
    void deleteListEntriesAreDrawnApart_data();
    void deleteListEntriesAreDrawnApart();
    void statusTextKeepsTheFileName();
    void unavailableDriveChangesNothing();
    void driveChangeReturnsToLastDirectory();
    void aRefreshAfterTheFolderWentShowsTheNearestAbove();
    void earlierVersionsGoOnTheListWhenAsked();

private:
    // The tree's setPath() takes the drive's root as bytes beside the path, while the drive box
    // gives it as a QString.
    QByteArray driveRoot() const { return QFile::encodeName(m_form->driveBox()->drive()); }

};

// Lays out the directory the tests share: four regular files, two subdirectories, and a symbolic
// link and a FIFO that the listing must leave out.
void MainWindowTest::init()
{
    makeDirectory();
    for (const char *name : {"b.txt", "A.txt", ".hidden", "c.txt"})
        m_dir->createFile(QLatin1String(name), "data");
    // One subdirectory holds a single file and the other none, so that a move into either gives a
    // listing unlike the starting one.
    m_dir->createDir(QStringLiteral("sub"));
    m_dir->createFile(QStringLiteral("sub/inner.txt"), "inner");
    m_dir->createDir(QStringLiteral("empty"));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("b.txt")), m_dir->filePath(QStringLiteral("link"))));
    QVERIFY(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);
    // Comes last, because tests read the window's first listing without a refresh: what is created
    // after this shows only once the directory is listed again.
    openMainWindow();
}

// The window is destroyed first, then the old working directory is restored, then the TestDir is
// released. The scripted boxes and file services, which the window was given by reference, stay
// until the next openMainWindow() replaces them.
void MainWindowTest::cleanup()
{
    closeMainWindow();
}

void MainWindowTest::startsInTheWorkingDirectory()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Purgix 3.6 for Windows 95"));
    QCOMPARE(m_form->size(), QSize(461, 371));
    QCOMPARE(m_form->statusText(), QStringLiteral("Welcome to Purgix!"));
    QCOMPARE(m_form->directoryBox()->path(), QFile::encodeName(m_dir->path()));
    QCOMPARE(m_form->directoryBox()->currentItem()->text(0), QFileInfo(m_dir->path()).fileName());
    QCOMPARE(m_form->driveBox()->drive(), DriveOf(QFile::encodeName(m_dir->path()), m_form->driveBox()->drives()));
    // Regular files only, hidden ones included, by name ignoring case.
    QCOMPARE(ListedNames(*m_form), (QStringList{".hidden", "A.txt", "b.txt", "c.txt"}));
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(m_form->deleteListLabel()->text(), QStringLiteral("Files being deleted: (click a file to remove it from the list)"));
    QCOMPARE(m_form->listingLabel()->text(),
             QStringLiteral("Click a file in the bottom file list to add it to the deletion list."));
    QVERIFY(!m_form->windowIcon().isNull());
}

void MainWindowTest::layoutFollowsTheWindow()
{
    // A size near square, a tall one and a wide one, so that width and height are seen to be
    // followed separately.
    for (const QSize size : {QSize(461, 371), QSize(700, 900), QSize(1000, 400)}) {
        m_form->resize(size);
        // The window system may apply a resize later, so this waits for the size before the
        // geometry is read.
        QTRY_COMPARE(m_form->size(), size);
        QCOMPARE(m_form->toolbar()->geometry(), QRect(0, 0, size.width(), 29));
        QCOMPARE(m_form->statusBar()->geometry(), QRect(0, size.height() - 19, size.width(), 19));
        // The expected rectangles come from the same function the window is meant to use: this
        // checks that they are applied to the right widgets, and MainWindowLayoutTest checks the
        // numbers themselves.
        const MainWindowLayout layout = LayoutMainWindow(size.width(), size.height(), size.height() - 19);
        QCOMPARE(m_form->deleteListLabel()->geometry(), layout.label1);
        QCOMPARE(m_form->deleteList()->geometry(), layout.listView1);
        QCOMPARE(m_form->listingLabel()->geometry(), layout.label2);
        QCOMPARE(m_form->listingView()->geometry(), layout.listView2);
        QCOMPARE(m_form->directoryBox()->geometry(), layout.dir1);
        QCOMPARE(m_form->driveBox()->pos(), layout.drive1);
        QCOMPARE(m_form->driveBox()->width(), layout.drive1Width);
    }
    // No formula goes negative at the smallest size.
    m_form->resize(10, 10);
    // Read back rather than taken as 10 x 10, since the window may refuse to become that small;
    // the formulas are checked at the size it really has.
    const QSize smallest = m_form->size();
    const MainWindowLayout layout = LayoutMainWindow(smallest.width(), smallest.height(), smallest.height() - 19);
    QVERIFY(layout.dir1.height() >= 0 && layout.drive1Width >= 0 && layout.listView2.height() > 0);
}

void MainWindowTest::tabOrder()
{
    // Keyboard focus needs an active window, so the test waits for that before it sets or reads
    // the focus.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    MainToolbar *toolbar = m_form->toolbar();
    toolbar->button(MainToolbar::ClearPosition)->setFocus();
    // The seven stops after the first button, from the rest of the toolbar to the listing, with
    // the drive box before the directory box.
    const QList<QWidget *> order{toolbar->button(MainToolbar::WipePosition), toolbar->button(MainToolbar::QuitPosition),
                                 toolbar->button(MainToolbar::HelpPosition), m_form->deleteList(), m_form->driveBox(),
                                 m_form->directoryBox(), m_form->listingView()};
    for (QWidget *next : order) {
        // The key goes to whichever widget has the focus now, so each Tab starts where the last
        // one ended. A wrong stop ends the test there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void MainWindowTest::movingIntoASubdirectoryListsIt()
{
    // Set up before the move, so that it catches the waiting message as well as the final one.
    QSignalSpy status(m_form.get(), &MainWindow::statusTextChanged);
    QVERIFY(m_form->directoryBox()->setPath(m_dir->nativePath(QStringLiteral("sub")), driveRoot()));
    QCOMPARE(ListedNames(*m_form), QStringList{"inner.txt"});
    // Exactly two messages: a directory listed twice for one move would give more.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status[0][0].toString(), QStringLiteral("Please wait, checking integrity of files..."));
    QCOMPARE(status[1][0].toString(), QStringLiteral("Purgix Ready"));
    QVERIFY(!QGuiApplication::overrideCursor());
}

// A choice by mouse or keyboard must give one change signal, not one for the highlight and another
// for the choice.
void MainWindowTest::userChoosingADirectoryListsItOnce()
{
    DirectoryBox *tree = m_form->directoryBox();
    QTreeWidgetItem *current = tree->currentItem();
    // At least "sub" and "empty", both made in init(), must already be loaded under the current
    // directory.
    QVERIFY(current->childCount() >= 2);
    QTreeWidgetItem *sub = nullptr;
    // Found by its text, so the test does not depend on the order of the subdirectories.
    for (int i = 0; i < current->childCount(); ++i)
        if (current->child(i)->text(0) == QLatin1String("sub"))
            sub = current->child(i);
    QVERIFY(sub);

    QSignalSpy changes(tree, &DirectoryBox::change);
    tree->setFocus();
    // The click below is aimed at the row's rectangle, which must lie inside the viewport to be
    // hit.
    tree->scrollToItem(sub);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(sub).center());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(tree->path(), m_dir->nativePath(QStringLiteral("sub")));
    QCOMPARE(ListedNames(*m_form), QStringList{"inner.txt"});
    QCOMPARE(m_form->statusText(), QStringLiteral("Purgix Ready"));

    // The keyboard: Up only moves the highlight, to the parent's row; Enter goes there.
    QTest::keyClick(tree, Qt::Key_Up);
    // The count is still 1 after the arrow key: pathOf() reads the highlighted row, which has
    // moved, while no change of directory has been signalled. Only Return brings the count to 2.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(DirectoryBox::pathOf(tree->currentItem()), QFile::encodeName(m_dir->path()));
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(tree->path(), QFile::encodeName(m_dir->path()));
    QCOMPARE(ListedNames(*m_form), (QStringList{".hidden", "A.txt", "b.txt", "c.txt"}));
}

// With nothing to list, the listing must be cleared of the previous directory's files and the
// status must still end at the ready message.
void MainWindowTest::emptyDirectory()
{
    QVERIFY(m_form->directoryBox()->setPath(m_dir->nativePath(QStringLiteral("empty")), driveRoot()));
    QCOMPARE(m_form->listing()->rowCount(), 0);
    QCOMPARE(m_form->statusText(), QStringLiteral("Purgix Ready"));
}

void MainWindowTest::clickAddsOnceAndReportsTheRepeat()
{
    ListingView *view = m_form->listingView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOfRow(view, 1));
    QCOMPARE(deleteListTexts(*m_form), QStringList{m_dir->filePath(QStringLiteral("A.txt"))});
    QVERIFY(m_boxes->asked.isEmpty());

    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOfRow(view, 1));
    QCOMPARE(m_form->deleteList()->count(), 1);
    QCOMPARE(m_boxes->asked, (QList<AskedBox>{{AlreadyListed, 0, QStringLiteral("Purgix")}}));

    // Files of several directories can be on the list at once.
    m_form->directoryBox()->setPath(m_dir->nativePath(QStringLiteral("sub")), driveRoot());
    // A screen reader entering the box hears the folder it stands in.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_form->directoryBox())->text(QAccessible::Description),
             QStringLiteral("In ") + m_dir->filePath(QStringLiteral("sub")));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOfRow(view, 0));
    QCOMPARE(deleteListTexts(*m_form), (QStringList{m_dir->filePath(QStringLiteral("A.txt")),
                                                    m_dir->filePath(QStringLiteral("sub/inner.txt"))}));

    // The same file under another name (a hard link) is the same entry.
    QVERIFY(::link(QFile::encodeName(m_dir->filePath(QStringLiteral("sub/inner.txt"))).constData(),
                   QFile::encodeName(m_dir->filePath(QStringLiteral("sub/linked.txt"))).constData()) == 0);
    m_form->refreshListing();
    QCOMPARE(ListedNames(*m_form), (QStringList{"inner.txt", "linked.txt"}));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOfRow(view, 1));
    QCOMPARE(m_form->deleteList()->count(), 2);
    QCOMPARE(m_boxes->asked.size(), 2);
    QCOMPARE(m_boxes->asked.last().text, AlreadyListed);
}

void MainWindowTest::enterAddsAndClickOrDeleteRemoves()
{
    ListingView *view = m_form->listingView();
    // Set up before the first file is added, since that announcement is expected at once.
    QSignalSpy told(m_form->announcer(), &Announcer::announced);
    // Adds .hidden, b.txt and c.txt in that order; each needs its own current row, because Return
    // acts on the current item.
    for (int row : {0, 2, 3}) {
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }
    QCOMPARE(m_form->deleteList()->count(), 3);
    // Each is heard; the first at once, the newest once the gap has passed.
    QVERIFY(told.count() >= 1);
    QCOMPARE(told.first().first().toString(), view->model()->index(0, 0).data().toString() + QStringLiteral(" added to the delete list"));

    DeleteList *list = m_form->deleteList();
    // Row 1 of the delete list's model is b.txt, the second one added, so .hidden and c.txt are
    // left.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(deleteListTexts(*m_form), (QStringList{m_dir->filePath(QStringLiteral(".hidden")),
                                                    m_dir->filePath(QStringLiteral("c.txt"))}));
    list->setCurrentIndex(list->model()->index(0, 0));
    // Delete acts on the current entry, here .hidden in row 0, and leaves c.txt alone on the list.
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(deleteListTexts(*m_form), QStringList{m_dir->filePath(QStringLiteral("c.txt"))});
    // The keyboard is on the entry that took its place; the removal is heard.
    QCOMPARE(list->currentIndex().row(), 0);
    // Waited for, because announcements are spaced out in time and the removal may not have been
    // spoken yet.
    QTRY_COMPARE(told.last().first().toString(), QStringLiteral(".hidden removed from the delete list"));
    // Once removed, the file can be added again without a message.
    view->setCurrentIndex(view->model()->index(0, 0));
    // Key_Enter is the keypad's key, while the additions above use Key_Return: both must add the
    // file.
    QTest::keyClick(view, Qt::Key_Enter);
    QCOMPARE(m_form->deleteList()->count(), 2);
    QVERIFY(m_boxes->asked.isEmpty());
}

// Ctrl+A in the listing: every file of it on the list, each once, those
// already there passed over without a box.
void MainWindowTest::selectAllAddsEveryListedFile()
{
    ListingView *view = m_form->listingView();
    view->setCurrentIndex(view->model()->index(0, 0));
    // Puts .hidden on the list first, so that Ctrl+A meets a file that is already there.
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QStringList expected;
    for (const QString &name : ListedNames(*m_form))
        expected << m_dir->filePath(name);
    QStringList listed = deleteListTexts(*m_form);
    // Both lists are sorted because the order of the additions does not matter here. A repeated
    // .hidden would still be caught: five entries against four.
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    QVERIFY(m_boxes->asked.isEmpty());
}

void MainWindowTest::dragAddsEachFilePassed()
{
    ListingView *view = m_form->listingView();
    QWidget *viewport = view->viewport();
    // b.txt is on the list already: the drag passes over it without a box.
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);

    // The drag starts on .hidden, and this file must be added too, not just the ones the pointer
    // moves on to.
    sendMouse(viewport, QEvent::MouseButtonPress, centreOfRow(view, 0), Qt::LeftButton, Qt::LeftButton);
    // The second 1 is a move within the same row, and the last 2 goes back over a row already
    // passed: neither may add anything or ask. The moves change no button but have the left one
    // held, which is what makes them a drag.
    for (int row : {1, 1, 2, 3, 2})
        sendMouse(viewport, QEvent::MouseMove, centreOfRow(view, row), Qt::NoButton, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, centreOfRow(view, 2), Qt::LeftButton, Qt::NoButton);

    // From the rows 0, 1, 1, 2, 3, 2 come .hidden, A.txt and c.txt, in the order met, after the
    // b.txt that was there before.
    QCOMPARE(deleteListTexts(*m_form),
             (QStringList{m_dir->filePath(QStringLiteral("b.txt")), m_dir->filePath(QStringLiteral(".hidden")),
                          m_dir->filePath(QStringLiteral("A.txt")), m_dir->filePath(QStringLiteral("c.txt"))}));
    QVERIFY(m_boxes->asked.isEmpty());
}

void MainWindowTest::nameThatIsNotUtf8KeepsItsBytes()
{
    // 0xE9 opens a three-byte sequence in UTF-8, so at the end of a name it is not valid. The path
    // is built as bytes because a QString could not be relied on to carry it.
    const QByteArray native = QFile::encodeName(m_dir->path()) + "/caf\xe9";
    for (const QByteArray &path : {native, QFile::encodeName(m_dir->path()) + "/caf\xe8"}) {
        // Opened through the C library, which takes the bytes as they are.
        std::FILE *f = std::fopen(path.constData(), "w");
        QVERIFY(f);
        std::fclose(f);
    }
    // The files were made after the window's first listing, so the directory is listed again; the
    // argument is the status text to end with.
    m_form->ListDirectory(QStringLiteral("Purgix Ready"));
    // Two names that differ in a byte that is not UTF-8 never show alike.
    const QStringList listed = ListedNames(*m_form);
    QVERIFY(listed.contains(QStringLiteral("caf\\xE8")));
    const int row = int(listed.indexOf(QStringLiteral("caf\\xE9")));
    QVERIFY(row >= 0);
    m_form->listingView()->setCurrentIndex(m_form->listing()->index(row, 0));
    QTest::keyClick(m_form->listingView(), Qt::Key_Return);
    // The key must be the very bytes on disk, while the text below shows the byte as an escape. If
    // the escaped text served as the path, it would name another file.
    QCOMPARE(m_form->deleteList()->entryKey(1), native);
    QCOMPARE(deleteListTexts(*m_form), QStringList{m_dir->path() + QStringLiteral("/caf\\xE9")});
}

// The same rule for the starting directory: its bytes must survive from the process's working
// directory to the directory box and the listing.
void MainWindowTest::startsInADirectoryThatIsNotUtf8()
{
    const QByteArray native = QFile::encodeName(m_dir->path()) + "/dossier-\xe9t\xe9";
    QVERIFY(::mkdir(native.constData(), 0700) == 0);
    std::FILE *f = std::fopen((native + "/inside.txt").constData(), "w");
    QVERIFY(f);
    std::fclose(f);
    // chdir() takes the raw bytes, which the fixture's WorkingDirectory, with its QString, does
    // not.
    QVERIFY(::chdir(native.constData()) == 0);
    // A second window is needed, since the fixture's has already started elsewhere. The boxes are
    // declared before it so that they outlive it.
    ScriptedMessageBoxes boxes;
    MainWindow form(boxes);
    QCOMPARE(form.directoryBox()->path(), native);
    // The tree's current row must carry the same bytes as path(), since a choice by the user
    // starts from a row.
    QCOMPARE(DirectoryBox::pathOf(form.directoryBox()->currentItem()), native);
    QCOMPARE(ListedNames(form), QStringList{"inside.txt"});
    // Goes back to the directory the fixture entered before the new one is cleaned up with the
    // rest.
    QVERIFY(::chdir(QFile::encodeName(m_dir->path()).constData()) == 0);
}

// Entries from deep directories share a long start: each shows its own
// file name all the same, and the whole path in its tooltip.
void MainWindowTest::deleteListShowsEachFileName()
{
    DeleteList *list = m_form->deleteList();
    // None of these paths need exist: Chosen() records no identity, so the entries are told apart
    // by path alone.
    const QString deep = QStringLiteral("/home/someone/projects/archive/2026/quarterly/reports/drafts/");
    const QStringList paths{deep + QStringLiteral("the first and rather long file name.txt"), deep + QStringLiteral("b.txt"),
                            QStringLiteral("/c.txt")};
    for (const QString &path : paths)
        QVERIFY(list->add(Chosen(path)));
    // Thirty more entries overfill the view, so that the newest one can be seen only if the list
    // scrolls to it.
    for (int i = 0; i < 30; ++i)
        list->add(Chosen(QStringLiteral("/more/%1.txt").arg(i)));
    // The last of them is number 29, counted from 0.
    const QModelIndex last = list->model()->index(list->count() - 1, 0);
    QCOMPARE(last.data().toString(), QStringLiteral("/more/29.txt"));
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(last))); // scrolled to

    // The model gives the whole path as text and as tooltip whatever the width; any shortening is
    // left to the drawing.
    for (int row = 0; row < paths.size(); ++row) {
        const QModelIndex entry = list->model()->index(row, 0);
        QCOMPARE(entry.data().toString(), paths[row]);
        QCOMPARE(entry.data(Qt::ToolTipRole).toString(), paths[row]);
        // What is drawn of it: deleteListEntriesAreDrawnApart.
        QVERIFY(list->visualRect(entry).width() <= list->viewport()->width());
    }
    QCOMPARE(list->entryKey(1), QFile::encodeName(paths[0])); // what the wipe gets is the path itself

    // Every entry follows the list's width when the window is resized.
    for (const int width : {300, 700}) {
        m_form->resize(width, m_form->height());
        // Waits for the first row to take the new width; after that the last row must have it at
        // once.
        QTRY_COMPARE(list->visualRect(list->model()->index(0, 0)).width(), list->viewport()->width());
        QCOMPARE(list->visualRect(last).width(), list->viewport()->width());
    }
}

// Two entries whose paths look alike (a Latin and a Cyrillic "a"): the
// one beyond ASCII is shown with its look-alike letter escaped, in the row
// and its tooltip; once the other has left the list it shows as it is.
void MainWindowTest::lookAlikeEntriesAreToldApart()
{
    DeleteList *list = m_form->deleteList();
    const QString latin = QStringLiteral("/home/me/pay.txt");
    const QString cyrillic = QString::fromUtf8("/home/me/p\xD0\xB0y.txt");
    QVERIFY(list->add(Chosen(latin)));
    QVERIFY(list->add(Chosen(QStringLiteral("/home/me/other.txt"))));
    QCOMPARE(list->model()->index(0, 0).data().toString(), latin);
    // The look-alike comes after the entry it looks like: that one is drawn
    // anew too.
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    QVERIFY(list->add(Chosen(cyrillic)));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(deleteListTexts(*m_form), (QStringList{latin, QStringLiteral("/home/me/other.txt"),
                                                    QStringLiteral("/home/me/p\\u0430y.txt")}));
    QCOMPARE(list->model()->index(2, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("/home/me/p\\u0430y.txt"));
    changed.clear();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(deleteListTexts(*m_form), (QStringList{QStringLiteral("/home/me/other.txt"), cyrillic}));
}

void MainWindowTest::deleteListTellsFilesApartByWhatTheyAre_data()
{
    // Two files, as recorded when chosen: path, inode, birth (0: never looked up).
    QTest::addColumn<QString>("firstPath");
    // The two numbers together stand for the file: equal inode and birth make one file whatever
    // the paths, and a difference in either makes two. With both at 0 the path decides, and it is
    // compared as written, so "/d/a" and "/d/./a" are two entries.
    QTest::addColumn<int>("firstInode");
    QTest::addColumn<int>("firstBirth");
    QTest::addColumn<QString>("secondPath");
    QTest::addColumn<int>("secondInode");
    QTest::addColumn<int>("secondBirth");
    QTest::addColumn<int>("entries");
    QTest::newRow("one file by two paths") << "/d/a" << 7 << 100 << "/d/../d/a" << 7 << 100 << 1;
    QTest::newRow("a freed inode number given to a new file") << "/d/a" << 7 << 100 << "/d/a" << 7 << 200 << 2;
    QTest::newRow("another file under the same name") << "/d/a" << 7 << 100 << "/d/a" << 8 << 100 << 2;
    QTest::newRow("never looked up, one path") << "/d/a" << 0 << 0 << "/d/a" << 0 << 0 << 1;
    QTest::newRow("never looked up, two paths") << "/d/a" << 0 << 0 << "/d/./a" << 0 << 0 << 2;
}

void MainWindowTest::deleteListTellsFilesApartByWhatTheyAre()
{
    QFETCH(QString, firstPath);
    QFETCH(int, firstInode);
    QFETCH(int, firstBirth);
    QFETCH(QString, secondPath);
    QFETCH(int, secondInode);
    QFETCH(int, secondBirth);
    QFETCH(int, entries);
    // Builds an entry as if the file had been looked up, without touching the disk.
    const auto recorded = [](const QString &path, int inode, int birth) {
        ChosenFile chosen = Chosen(path);
        // The same device in both entries, so that it never makes the difference.
        chosen.device = 42;
        chosen.inode = ino_t(inode);
        chosen.stamp = std::uint64_t(birth);
        return chosen;
    };
    DeleteList *list = m_form->deleteList();
    QVERIFY(list->add(recorded(firstPath, firstInode, firstBirth)));
    // add() returns whether the entry was taken: true where two entries are expected, false where
    // the second is the same file as the first.
    QCOMPARE(list->add(recorded(secondPath, secondInode, secondBirth)), entries == 2);
    QCOMPARE(list->count(), entries);
    // Once the first leaves, the second can come on (if it is not there yet).
    list->removeEntry(0);
    list->add(recorded(secondPath, secondInode, secondBirth));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->entryKey(1), QFile::encodeName(secondPath));
}

void MainWindowTest::listingDrawsTwoLineNamesWhole_data()
{
    // The factor between logical and device pixels. At 1.5 an item's edge can fall within a device
    // pixel, where rounding might let ink through.
    QTest::addColumn<qreal>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 1.5") << 1.5;
    QTest::newRow("scale 2") << 2.0;
}

// A name on two lines keeps its second line's descenders (y, g, p, q, j)
// inside its item: nothing of it is drawn past the item's edge, where the
// next row would cover it.
void MainWindowTest::listingDrawsTwoLineNamesWhole()
{
    QFETCH(qreal, scale);
    // Words full of descenders, long enough to need two lines; the check on linesFor() below makes
    // sure that they do, or the test would prove nothing.
    const QString name = QStringLiteral("gypsy jiggery pyjama quippy.txt");
    m_dir->createFile(name);
    m_form->ListDirectory(QStringLiteral("Purgix Ready"));
    const int row = int(ListedNames(*m_form).indexOf(name));
    QVERIFY(row >= 0);
    ListingView *view = m_form->listingView();
    const QModelIndex index = m_form->listing()->index(row, 0);
    QCOMPARE(ListingDelegate::linesFor(index, view->font()).size(), 2);

    // The delegate is called directly, so the option that a view would prepare is filled in by
    // hand from the view's own font, icon size and palette.
    QStyleOptionViewItem option;
    option.initFrom(view);
    // The item keeps its size but moves to the origin, so that its lower edge in the image is
    // simply its height.
    option.rect = QRect(QPoint(0, 0), view->visualRect(index).size());
    option.decorationSize = view->iconSize();
    option.font = view->font();
    option.fontMetrics = QFontMetrics(view->font());
    option.widget = view;
    // Room below the item, to see what would spill into it.
    QImage image((QSizeF(option.rect.width(), option.rect.height() + 30) * scale).toSize(), QImage::Format_RGB32);
    // The image is sized in device pixels; with the ratio set, the painter works in logical ones,
    // as it would on such a screen.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        // In a block of its own, so that painting has ended before the pixels are read.
        QPainter painter(&image);
        view->itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    // Rows are scanned from the top and a row counts at its first pixel that is not white, so the
    // last value kept is the lowest row with ink. It stays -1 if nothing was drawn.
    int lowestInk = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                lowestInk = y;
                break;
            }
        }
    }
    QVERIFY(lowestInk > 0);
    // Both sides are in device pixels. An item 60 high at scale 1.5 gives an image of (60 + 30) *
    // 1.5 = 135 rows, of which the item has 0 to 89: ink in row 90 or below fails.
    QVERIFY2(lowestInk < int(option.rect.height() * scale),
             qPrintable(QStringLiteral("ink at %1, the item ends at %2").arg(lowestInk).arg(option.rect.height() * scale)));
}

// What a screen reader meets in the main window: every object that takes
// the focus or shows text has the name a sighted person reads, inner parts
// are not there, and the window and the program are what they are.
void MainWindowTest::screenReadersMeetNamedObjects()
{
    // Keyed by object name, which findChild() looks up; the value is the name a screen reader must
    // be given.
    const QMap<QString, QString> expected{
        {QStringLiteral("ListView1"), QStringLiteral("Delete list")},
        {QStringLiteral("ListView2"), QStringLiteral("Files in this folder")},
        {QStringLiteral("Dir1"), QStringLiteral("Directories")},
        {QStringLiteral("Drive1"), QStringLiteral("Drive")},
        {QStringLiteral("StatusBar1"), QStringLiteral("Status")},
        {QStringLiteral("WipeProgress"), QStringLiteral("Progress of the whole list")},
        {QStringLiteral("Toolbar1"), QStringLiteral("Toolbar")},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        auto *widget = m_form->findChild<QWidget *>(it.key());
        QVERIFY2(widget, qPrintable(it.key()));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), it.value());
    }
    // The lists are named for what they are; the labels on screen, which say
    // how to use them, are their descriptions.
    QCOMPARE(QAccessible::queryAccessibleInterface(m_form->deleteList())->text(QAccessible::Description),
             QStringLiteral("Files being deleted: (click a file to remove it from the list)"));
    QCOMPARE(QAccessible::queryAccessibleInterface(m_form->listingView())->text(QAccessible::Description),
             QStringLiteral("Click a file in the bottom file list to add it to the deletion list."));
    // The drive box is named for what it is, its value is the drive.
    QAccessibleInterface *drive = QAccessible::queryAccessibleInterface(m_form->driveBox());
    QCOMPARE(drive->role(), QAccessible::ComboBox);
    QCOMPARE(drive->text(QAccessible::Value), m_form->driveBox()->currentText());
    // ... and its text, which screen readers read as a box's choice; in the
    // list it drops down, that drive's item is the selected one.
    QVERIFY(drive->textInterface());
    QCOMPARE(drive->textInterface()->text(0, drive->textInterface()->characterCount()),
             m_form->driveBox()->currentText());
    // The first child of the box is its drop-down list, which can be read without being opened.
    QAccessibleInterface *choices = drive->child(0);
    QVERIFY(choices);
    // Counted, not just found: with no item or several items marked as selected, a screen reader
    // could not tell which drive is current.
    int selected = 0;
    QString selectedName;
    for (int i = 0; i < choices->childCount(); ++i) {
        if (QAccessibleInterface *item = choices->child(i); item && item->state().selected) {
            ++selected;
            selectedName = item->text(QAccessible::Name);
        }
    }
    QCOMPARE(selected, 1);
    QCOMPARE(selectedName, m_form->driveBox()->currentText());

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(QAccessible::queryAccessibleInterface(qApp)->text(QAccessible::Name), QStringLiteral("Purgix"));
    // The window and what lies below it, gathered once; the checks that follow go over the same
    // objects.
    const QList<QAccessibleInterface *> tree = AccessibleTree(window);
    QCOMPARE(UnnamedObjects(tree), QStringList());
    for (QAccessibleInterface *object : tree) {
        const QString description = object->text(QAccessible::Description);
        QVERIFY(!QStringList({"dffl", "dfil", "q"}).contains(description));
        // Nothing is read twice, as its name and again as its description.
        QVERIFY2(description.isEmpty() || description != object->text(QAccessible::Name), qPrintable(description));
    }
    // The toolbar's overflow button and the status bar's size grip are no
    // controls a person uses here.
    QVERIFY(!TreeHolds(tree, m_form->toolbar()->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"))));
    QVERIFY(!m_form->statusBar()->isSizeGripEnabled());
}

// An item's default action, the one a screen reader offers first, does what
// Enter does on it.
void MainWindowTest::itemActionsDoWhatEnterDoes()
{
    // Asks for the first action by the name the item itself reports, so the test does not depend
    // on how the action is called. A failed check in here leaves the lambda, not the test, but is
    // still recorded as a failure.
    const auto defaultAction = [](QWidget *view, int child) {
        QAccessibleInterface *item = QAccessible::queryAccessibleInterface(view)->child(child);
        QVERIFY(item && item->actionInterface());
        item->actionInterface()->doAction(item->actionInterface()->actionNames().value(0));
    };
    ListingView *listing = m_form->listingView();
    const QString first = listing->model()->index(0, 0).data().toString();
    // Child 0 of the listing is its row 0, so the action must add the file whose name was just
    // read.
    defaultAction(listing, 0);
    QCOMPARE(m_form->deleteList()->count(), 1);
    // Compared by its end, since the entry shows the whole path and the listing the name.
    QVERIFY(m_form->deleteList()->entryText(1).endsWith(first));

    // On the delete list the same kind of action removes the entry, which leaves the list empty.
    defaultAction(m_form->deleteList(), 0);
    QCOMPARE(m_form->deleteList()->count(), 0);

    // The directory box's rows: the current directory's own, then "sub"
    // among its subdirectories; the tree's first child is its header.
    DirectoryBox *box = m_form->directoryBox();
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(box);
    int sub = -1;
    // Starts at 1 to pass over the header. `sub` stays -1 if no row has the name, and the check
    // after the loop then stops the test.
    for (int child = 1; child < tree->childCount(); ++child) {
        if (tree->child(child)->text(QAccessible::Name) == QLatin1String("sub"))
            sub = child;
    }
    QVERIFY(sub > 0);
    defaultAction(box, sub);
    QCOMPARE(box->path(), QFile::encodeName(m_dir->filePath(QStringLiteral("sub"))));
}

// Focused is said of the object that has the keyboard, and only of it.
void MainWindowTest::onlyTheObjectWithTheKeyboardIsFocused()
{
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    ListingView *listing = m_form->listingView();
    listing->setFocus();
    listing->setCurrentIndex(listing->model()->index(0, 0));
    // Moves the current item by keyboard, so that focus is checked on an item reached as a user
    // would reach it and not just on the one set above.
    QTest::keyClick(listing, Qt::Key_Right);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(listing);
    // The view's children are numbered as its rows, so the current row gives the item that should
    // be focused.
    QAccessibleInterface *item = view->child(listing->currentIndex().row());
    QCOMPARE(view->focusChild(), item);
    QCOMPARE(item->text(QAccessible::Name), listing->currentIndex().data().toString());
    QVERIFY(item->state().focused);

    // The listing keeps a current item when the keyboard goes elsewhere, but that item must no
    // longer be called focused.
    m_form->driveBox()->setFocus();
    QVERIFY(!item->state().focused);
    QVERIFY(!view->focusChild());
    QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(m_form->directoryBox());
    // The tree has a current row as well and has not been given the keyboard, so none of its
    // children may claim the focus.
    for (int child = 0; child < tree->childCount(); ++child)
        QVERIFY(!tree->child(child)->state().focused);
}

void MainWindowTest::deleteListEntriesAreDrawnApart_data()
{
    QTest::addColumn<int>("width");
    // A width of 0 leaves the window at its starting size; the others are window widths, and the
    // list follows them.
    QTest::newRow("design width") << 0;
    for (const int width : {300, 450, 600, 700})
        QTest::addRow("%d px", width) << width;
}

// Two long entries that differ only in the last letter of the extension:
// as drawn, each keeps its whole file name, so they never look alike.
void MainWindowTest::deleteListEntriesAreDrawnApart()
{
    QFETCH(int, width);
    if (width > 0)
        m_form->resize(width, m_form->height());
    DeleteList *list = m_form->deleteList();
    // This style records the texts drawn and the room each had. QWidget::setStyle() does not take
    // ownership, so the list is made its parent to have it deleted.
    auto *style = new DrawnTexts;
    style->setParent(list);
    list->setStyle(style);
    const QString deep = QStringLiteral("/home/someone/projects/archive/2026/quarterly/reports/drafts/abcdefghijklmnopqrstuvwxyz/");
    // The names differ only in "txt" and "txz": a text cut at its end would make the two entries
    // look the same.
    const QStringList names{QStringLiteral("abcdefghijklmnopqrstuvwxyzAE.txt"), QStringLiteral("abcdefghijklmnopqrstuvwxyzAE.txz")};
    for (const QString &name : names)
        QVERIFY(list->add(Chosen(deep + name)));
    // Forgets what was drawn while the entries were being added, so that the record holds one
    // painting of the list.
    style->drawn.clear();
    // repaint() draws before it returns, unlike update(), so the record can be read on the next
    // line.
    list->viewport()->repaint();
    QCOMPARE(style->drawn.size(), 2);
    for (int row = 0; row < 2; ++row) {
        QVERIFY2(style->drawn[row].text.endsWith(names[row]), qPrintable(style->drawn[row].text));
        // The text must fit the room as well as end in the full name; otherwise the drawing could
        // still cut it off.
        QVERIFY(list->fontMetrics().horizontalAdvance(style->drawn[row].text) <= style->drawn[row].room);
    }
    // Compares the texts as drawn, after any shortening, since that is what a person has to tell
    // apart.
    QVERIFY(style->drawn[0].text != style->drawn[1].text);
}

void MainWindowTest::statusTextKeepsTheFileName()
{
    // Much longer than the window is wide, so the line has to shorten what it shows while the full
    // text stays available from the window, the tooltip and the accessible name.
    const QString text = QStringLiteral("PASS 1: Overwrite /home/someone/projects/archive/2026/quarterly/reports/drafts/"
                                        "deeper/still/the file that matters.txt...");
    m_form->setStatusText(text);
    QCOMPARE(m_form->statusText(), text);
    auto *line = m_form->findChild<StatusLine *>();
    QVERIFY(line);
    QCOMPARE(QuietToolTip(line), text);
    // A screen reader reads the whole of the text now shown, never the last one.
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(line);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), text);
    m_form->setStatusText(QStringLiteral("Purgix is done deleting."));
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Purgix is done deleting."));
    // Back to the long text, because the checks that follow are about how it is shortened.
    m_form->setStatusText(text);
    QVERIFY(line->text() != text); // it does not fit the window
    // The end of the file name must survive, so what is left out comes from further forward in the
    // text.
    QVERIFY2(line->text().endsWith(QStringLiteral("matters.txt...")), qPrintable(line->text()));
    QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width());
    // Narrow, the stage words stay whole too: pass 1 never looks like pass 2.
    StatusLine narrow(QString{});
    // Made narrow before the text is set, so that it is fitted to 200 pixels. The words at the
    // start and the file name at the end must both stay, which leaves the directories between them
    // to give way.
    narrow.resize(200, 19);
    narrow.setFullText(QStringLiteral("PASS 1: Overwrite /home/someone/projects/archive/2026/quarterly/name.bin..."));
    QVERIFY2(narrow.text().startsWith(QStringLiteral("PASS 1: Overwrite ")), qPrintable(narrow.text()));
    QVERIFY2(narrow.text().endsWith(QStringLiteral("/name.bin...")), qPrintable(narrow.text()));
    QVERIFY(narrow.fontMetrics().horizontalAdvance(narrow.text()) <= narrow.contentsRect().width());
}

void MainWindowTest::unavailableDriveChangesNothing()
{
    const QByteArray gone = QFile::encodeName(m_dir->filePath(QStringLiteral("unmounted")));
    DriveBox *drives = m_form->driveBox();
    drives->setDriveSource([list = drives->drives() << gone] { return list; });
    const QByteArray before = m_form->directoryBox()->path();

    drives->setCurrentIndex(drives->count() - 1);
    Q_EMIT drives->activated(drives->count() - 1);
    QCOMPARE(m_boxes->asked, (QList<AskedBox>{{QStringLiteral("That drive is unavailible.  Choose another one."), MessageStyle::Ok,
                                                QStringLiteral("Purgix")}}));
    QCOMPARE(m_form->directoryBox()->path(), before);
    QCOMPARE(ListedNames(*m_form), (QStringList{".hidden", "A.txt", "b.txt", "c.txt"}));
    QCOMPARE(drives->drive(), gone);
}

void MainWindowTest::driveChangeReturnsToLastDirectory()
{
    // A second drive: the "empty" directory, as if a file system were mounted there.
    const QByteArray second = QFile::encodeName(m_dir->filePath(QStringLiteral("empty")));
    m_dir->createDir(QStringLiteral("empty/deeper"));
    m_dir->createFile(QStringLiteral("empty/top.txt"));
    DriveBox *drives = m_form->driveBox();
    drives->setDriveSource([list = drives->drives() << second] { return list; });
    const QByteArray firstDrive = DriveOf(QFile::encodeName(m_dir->path()), drives->drives());

    const auto choose = [drives](const QString &drive) {
        const int index = drives->findText(drive);
        drives->setCurrentIndex(index);
        Q_EMIT drives->activated(index);
    };
    choose(second);
    QCOMPARE(m_form->directoryBox()->path(), QFile::encodeName(second));
    QCOMPARE(m_form->directoryBox()->topLevelItem(0)->text(0), second);
    QCOMPARE(ListedNames(*m_form), QStringList{"top.txt"});
    QVERIFY(m_form->directoryBox()->setPath(QFile::encodeName(second + QStringLiteral("/deeper")), QFile::encodeName(second)));

    choose(firstDrive);
    QCOMPARE(m_form->directoryBox()->path(), QFile::encodeName(m_dir->path()));
    choose(second);
    QCOMPARE(m_form->directoryBox()->path(), QFile::encodeName(second + QStringLiteral("/deeper")));
    QVERIFY(m_boxes->asked.isEmpty());
}

// The folder shown went (wiped with the list as a folder put on it): the
// refresh shows the nearest folder above it that is still there.
void MainWindowTest::aRefreshAfterTheFolderWentShowsTheNearestAbove()
{
    // Two levels below "sub", so that going up a single level is not enough to reach a directory
    // that exists.
    m_dir->createDir(QStringLiteral("sub/deeper/deepest"));
    QVERIFY(m_form->directoryBox()->setPath(m_dir->nativePath(QStringLiteral("sub/deeper/deepest")), driveRoot()));
    // Takes "deeper" and "deepest" away together, behind the window's back; "sub" and its file
    // remain.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("sub/deeper"))).removeRecursively());
    m_form->refreshListing();
    // The way up passes "deepest" and "deeper", both gone, and stops at "sub": not at the drive's
    // root or the directory the window started in.
    QCOMPARE(m_form->directoryBox()->path(), m_dir->nativePath(QStringLiteral("sub")));
    QCOMPARE(ListedNames(*m_form), QStringList{"inner.txt"});
}

// The delete list's menu (the menu key) offers the files beside the listed
// ones that programs keep as their earlier versions, regular files only,
// and puts them on the list; nothing of them goes there unasked.
void MainWindowTest::earlierVersionsGoOnTheListWhenAsked()
{
    const QString report = m_dir->createFile(QStringLiteral("report.txt"), "the report");
    m_dir->createFile(QStringLiteral("report.txt~"), "the report as saved before");
    m_dir->createFile(QStringLiteral(".report.txt.swp"), "the report being edited");
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("b.txt")), m_dir->filePath(QStringLiteral("report.txt.bak"))));
    m_form->putOnDeleteList(QFile::encodeName(report));
    QCOMPARE(m_form->deleteList()->count(), 1);

    // The menu's only entry, as the person finds it, pressed where it can be.
    const auto useTheMenu = [&] {
        QString offered;
        bool enabled = false;
        QTimer::singleShot(0, qApp, [&] {
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QAction *entry = menu->actions().first();
            offered = entry->text();
            enabled = entry->isEnabled();
            if (enabled) {
                menu->setActiveAction(entry);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                menu->close();
            }
        });
        DeleteList *list = m_form->deleteList();
        const QPoint at = list->viewport()->rect().center();
        QContextMenuEvent asked(QContextMenuEvent::Keyboard, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &asked);
        return std::make_pair(offered, enabled);
    };
    QCOMPARE(useTheMenu(), std::make_pair(QStringLiteral("Put the earlier versions beside these files on the list (2 files)"), true));
    QCOMPARE(deleteListTexts(*m_form), (QStringList{report, m_dir->filePath(QStringLiteral("report.txt~")),
                                                    m_dir->filePath(QStringLiteral(".report.txt.swp"))}));
    QCOMPARE(useTheMenu(), std::make_pair(QStringLiteral("No earlier versions of these files lie beside them"), false));
    QCOMPARE(m_form->deleteList()->count(), 3);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
