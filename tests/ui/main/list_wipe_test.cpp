// SPDX-License-Identifier: GPL-3.0-or-later
#include "faulty_file_services.h"
#include "main_window_fixture.h"
#include "scripted_message_boxes.h"
#include "test_dir.h"
#include "ui/main/delete_list.h"
#include "ui/main/listing.h"
#include "ui/main/list_wipe.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/announcer.h"
#include "ui/toolkit/quiet_tool_tip.h"
#include "window_thread.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QProgressBar>
#include <QThread>
#include <QToolButton>

#include <cstring>

#include <unistd.h>

using namespace purgix;

namespace {

// Runs the delete list from the toolbar against real files in a temporary directory, and checks
// the boxes asked, the status texts, the progress bar and what is left on disk. Typically a test
// puts files on the list, scripts its answers in m_boxes->answers and presses a button through
// clickToolbar(), which returns once the wipe it started is over. To look in while a wipe is
// running, some tests hang a callback on m_files->beforeWrite or m_boxes->onAsk. Box and status
// texts are mostly compared in full, so a change of wording in the program has to be made here
// too.
const QString Question = QStringLiteral("Do you really want to permanently delete all files in the list?");
// The question with the line under it for `files` of the fixture's files (5,000 bytes each).
QString QuestionFor(int files)
{
    // The number of files is the index, so entry 0 is an empty filler, and value() gives an empty
    // string for numbers above 3. The sizes are 5000 / 1024 = 4.88, 10000 / 1024 = 9.77 and 15000
    // / 1024 = 14.65.
    static const QStringList lines{QString(), QStringLiteral("1 file, 4.88 KiB."), QStringLiteral("2 files, 9.77 KiB."),
                                   QStringLiteral("3 files, 14.65 KiB.")};
    return Question + QLatin1Char('\r') + lines.value(files);
}
const QString Title = QStringLiteral("Purgix");

} // namespace

// The window, the directory, the message boxes and the file services come from the fixture as
// m_form, m_dir, m_boxes and m_files. The file services can be told to fail at a chosen write or
// to report a path as lying on a copy-keeping file system, which ordinary files in a temporary
// directory would not do on demand.
class ListWipeTest : public MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void toolbarButtons();
    void emptyListOnlyComplains();
    void answeringNoChangesNothing();
    void aLongListIsLookedOverBesideTheWindow_data();
    void aLongListIsLookedOverBesideTheWindow();
    void questionWarnsOfCopyKeepingFileSystems_data();
    void questionWarnsOfCopyKeepingFileSystems();
    void wipesEveryFileAndReportsTheMissingOne();
    void earlierVersionsAreNamedNotTaken();
    void fileReplacedAfterListing();
    void manyFailuresAreAskedAboutOnceAndNamedAtTheEnd();
    void stagesOfOneFileInOrder();
    void destroyFailureIsReportedAndTheWipeGoesOn();
    void closeDuringTheWipeWaitsForItsEnd();
    void inputDuringTheWipeIsNeverActedOn();
    void questionCountsFilesWithOtherNames();
    void toolbarRefusesEveryCommandDuringTheWipe_data();
    void toolbarRefusesEveryCommandDuringTheWipe();
    void progressCoversTheWholeList();
    void progressEndsOnlyAfterTheLastBox();
    void clearEmptiesTheListWithoutAsking();
    void quitClosesTheWindow();

private:
    void addToList(const QString &name);
    void clickToolbar(int position);

};

void ListWipeTest::init()
{
    InstallAccessibility(); // as the program does, before any window
    makeDirectory();
    // The files have to exist before the window opens, since addToList() looks for them in its
    // listing. Equal sizes keep the question's totals and the shares of the progress bar easy to
    // work out. No test puts keep.txt on the list: it shows what a wipe must leave alone.
    for (const char *name : {"a.txt", "b.txt", "c.txt", "keep.txt"})
        m_dir->createFile(QLatin1String(name), QByteArray(5000, 'x'));
    openMainWindow();
}

void ListWipeTest::cleanup()
{
    closeMainWindow();
}

void ListWipeTest::addToList(const QString &name)
{
    // indexOf() gives -1 for a name that is not listed. A file created after the window was opened
    // has to be brought in with ListDirectory() before it can be added here.
    const int row = int(ListedNames(*m_form).indexOf(name));
    QVERIFY(row >= 0);
    // Return acts on the current row, so the row is made current first.
    m_form->listingView()->setCurrentIndex(m_form->listing()->index(row, 0));
    QTest::keyClick(m_form->listingView(), Qt::Key_Return);
}

void ListWipeTest::clickToolbar(int position)
{
    // A wipe runs beside the window: the click returns at once, and the
    // test goes on once the wipe is over, as a person would.
    QSignalSpy wipeOver(m_form.get(), &MainWindow::listWipeFinished);
    QTest::mouseClick(m_form->toolbar()->button(position), Qt::LeftButton);
    if (m_form->wiping())
        QVERIFY(wipeOver.wait(30000));
}

void ListWipeTest::toolbarButtons()
{
    MainToolbar *toolbar = m_form->toolbar();
    const QStringList tips{"Remove all files from delete list", "Delete files in list", "", "Quit", "Help!"};

    // Positions count from 1 and include the separator, which has no button, while the tips are
    // indexed from 0. The empty text in third place is the separator's, so that position - 1 fits
    // the others.
    for (int position = 1; position <= MainToolbar::ButtonCount; ++position) {
        QToolButton *button = toolbar->button(position);
        if (position == MainToolbar::SeparatorPosition) {
            QVERIFY(!button);
            continue;
        }
        QCOMPARE(button->size(), QSize(29, 25));
        // Its tip shows where the pointer rests.
        QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        // The tooltip event is sent to the button directly, so there is no pointer to move and no
        // delay to wait out.
        QApplication::sendEvent(button, &hover);
        QCOMPARE(QToolTip::text(), tips[position - 1]);
        // Read out by its tooltip's words, once: the tip is not read again
        // as its description, and the design's customisation codes ("dffl")
        // are never read.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(read->text(QAccessible::Name), tips[position - 1]);
        QCOMPARE(read->text(QAccessible::Description), QString());
        QVERIFY(!button->icon().isNull());
    }
    // Clear and Wipe stand side by side, one button's width of 29 apart. The separator between
    // Wipe and Quit adds 8, which makes 37.
    QCOMPARE(toolbar->button(MainToolbar::WipePosition)->x() - toolbar->button(MainToolbar::ClearPosition)->x(), 29);
    QCOMPARE(toolbar->button(MainToolbar::QuitPosition)->x() - toolbar->button(MainToolbar::WipePosition)->x(), 29 + 8);
}

void ListWipeTest::emptyListOnlyComplains()
{
    clickToolbar(MainToolbar::WipePosition);
    // The whole list of boxes is compared, so an empty list brings up this one complaint and no
    // question, and the status line stays as it was.
    QCOMPARE(m_boxes->asked, (QList<AskedBox>{{QStringLiteral("There are no files in the list!"), MessageStyle::Exclamation,
                                                QStringLiteral("Purgix Error")}}));
    QCOMPARE(m_form->statusText(), QStringLiteral("Welcome to Purgix!"));
}

void ListWipeTest::answeringNoChangesNothing()
{
    addToList(QStringLiteral("a.txt"));
    m_boxes->answers = {MessageAnswer::No};
    clickToolbar(MainToolbar::WipePosition);
    QCOMPARE(m_boxes->asked, (QList<AskedBox>{{QuestionFor(1), MessageStyle::YesNoQuestion, Title}}));
    QCOMPARE(m_form->deleteList()->count(), 1);
    QCOMPARE(readAll(m_dir->filePath(QStringLiteral("a.txt"))), QByteArray(5000, 'x'));
    // overrideCursor() is null when no override is set, so a wait cursor left behind after the No
    // would show here.
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(m_form->statusText(), QStringLiteral("Welcome to Purgix!"));
}

void ListWipeTest::aLongListIsLookedOverBesideTheWindow_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

// A long list is looked over for the question's warnings beside the
// window: the click returns at once and the status tells what goes on;
// then the question, and the wipe or, after a No, everything as it was.
void ListWipeTest::aLongListIsLookedOverBesideTheWindow()
{
    QFETCH(bool, yes);
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("many")));
    QStringList paths;
    // Counting up to and including the limit makes one file more than is looked over at once, the
    // shortest list that is looked over beside the window.
    for (std::size_t i = 0; i <= ListWipe::MostLookedOverAtOnce; ++i)
        paths << m_dir->createFile(QStringLiteral("many/%1").arg(i), "x");
    QByteArrayList native;
    for (const QString &path : std::as_const(paths))
        native << QFile::encodeName(path);
    // The files are put on the list by path, since they lie in a subdirectory and addToList() can
    // only pick names from the listing shown.
    m_form->putOnDeleteList(native);
    QCOMPARE(m_form->deleteList()->count(), paths.size());
    m_boxes->answers = {yes ? MessageAnswer::Yes : MessageAnswer::No};
    QSignalSpy wipeOver(m_form.get(), &MainWindow::listWipeFinished);

    // Clicked directly and not through clickToolbar(), which would return only at the end, too
    // late to see the state in between: no box yet, the window already wiping, and the status
    // saying why.
    QTest::mouseClick(m_form->toolbar()->button(MainToolbar::WipePosition), Qt::LeftButton);
    QVERIFY(m_boxes->asked.isEmpty());
    QVERIFY(m_form->wiping());
    QCOMPARE(m_form->statusText(), QStringLiteral("Looking over the files in the list..."));
    QVERIFY(wipeOver.wait(60000));

    QCOMPARE(m_boxes->asked.size(), 1);
    // The count is written the way the locale writes numbers, with a thousands separator where it
    // uses one. The total size after it is left out of the comparison.
    QVERIFY(m_boxes->asked.front().text.startsWith(Question + QLatin1Char('\r') + QLocale().toString(paths.size())
                                                   + QStringLiteral(" files, ")));
    QCOMPARE(m_form->deleteList()->count(), yes ? 0 : paths.size());
    // Counts the files that still exist: none after a Yes, the full number after a No.
    QCOMPARE(std::count_if(paths.begin(), paths.end(), [](const QString &path) { return QFile::exists(path); }),
             yes ? 0 : paths.size());
    QCOMPARE(m_form->statusText(),
             yes ? QStringLiteral("Purgix is done deleting.") : QStringLiteral("Welcome to Purgix!"));
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!m_form->wiping());
}

// The sentence that says what can be done about such copies.
static const QString FreeSpaceHint = QStringLiteral(
    "\rAfterwards, the drive's free space can be wiped: \"Wipe free space of this drive...\" in the drive box's "
    "menu, or purgix --free-space FOLDER.");

void ListWipeTest::questionWarnsOfCopyKeepingFileSystems_data()
{
    QTest::addColumn<QStringList>("onCopyKeeping");
    QTest::addColumn<QString>("warning");
    QTest::newRow("none") << QStringList{} << QString();
    // %1: the folder of the files, each named on a line of its own.
    QTest::newRow("one") << QStringList{"b.txt"}
                         << "Warning: 1 of these files lies on a file system that keeps copies of old data; "
                            "overwriting cannot reach them. It will be deleted, but its former contents may remain "
                            "on the disk:\r%1/b.txt" + FreeSpaceHint;
    // %1 stands twice in this row, and a single arg() call replaces both with the folder.
    QTest::newRow("two of three") << QStringList{"a.txt", "c.txt"}
                                  << "Warning: 2 of these files lie on file systems that keep copies of old data; "
                                     "overwriting cannot reach them. They will be deleted, but their former "
                                     "contents may remain on the disk:\r%1/a.txt\r%1/c.txt" + FreeSpaceHint;
}

void ListWipeTest::questionWarnsOfCopyKeepingFileSystems()
{
    QFETCH(QStringList, onCopyKeeping);
    QFETCH(QString, warning);
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        addToList(QLatin1String(name));
    // The file services look the file system up by native path, so the key has to be the path in
    // the same form as on the list.
    for (const QString &name : onCopyKeeping)
        m_files->copyKeeping[m_dir->nativePath(name).toStdString()] = "btrfs";
    // A path that is not on the list must add neither to the count nor to the names in the
    // warning.
    m_files->copyKeeping["/not/on/the/list"] = "nfs4";
    m_boxes->answers = {MessageAnswer::No};

    clickToolbar(MainToolbar::WipePosition);

    // Two line breaks set the warning apart by an empty line. Without a warning nothing is added,
    // not even the breaks.
    const QString question = warning.isEmpty() ? QuestionFor(3) : QuestionFor(3) + QStringLiteral("\r\r") + warning.arg(m_dir->path());
    QCOMPARE(m_boxes->asked, (QList<AskedBox>{{question, MessageStyle::YesNoQuestion, Title}}));
    QCOMPARE(m_form->deleteList()->count(), 3);
}

void ListWipeTest::wipesEveryFileAndReportsTheMissingOne()
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        addToList(QLatin1String(name));
    // A file that vanished after it was put on the list.
    const QString missing = m_dir->createFile(QStringLiteral("gone.txt"), "x");
    // The listing is read again so that gone.txt can be picked from it. The file is removed only
    // once it is on the list, so its entry is good when made and stale by the time of the click.
    m_form->ListDirectory(QStringLiteral("Purgix Ready"));
    addToList(QStringLiteral("gone.txt"));
    QFile::remove(missing);
    m_boxes->answers = {MessageAnswer::Yes};

    clickToolbar(MainToolbar::WipePosition);

    // The count covers the three files still there, 15000 bytes or 14.65 KiB. The missing one gets
    // a box of its own, with the system's reason under it.
    QCOMPARE(m_boxes->asked,
             // Known to be gone before the question: left out of its count, named.
             (QList<AskedBox>{{QuestionFor(3) + QStringLiteral("\r\r1 file of the list cannot be wiped and is left out; "
                                                               "it is named at the end."),
                               MessageStyle::YesNoQuestion, Title},
                              {QStringLiteral("Can't find the file ") + missing
                                   + QStringLiteral("!!! Continuing with next file (if there is one).\r")
                                   + QString::fromLocal8Bit(std::strerror(ENOENT)),
                               MessageStyle::Ok, Title}}));
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QLatin1String(name))));
    QCOMPARE(readAll(m_dir->filePath(QStringLiteral("keep.txt"))), QByteArray(5000, 'x'));
    // The list ends empty although one of its entries failed, so a failed file has to be put on it
    // again to be tried once more.
    QCOMPARE(m_form->deleteList()->count(), 0);
    QCOMPARE(ListedNames(*m_form), QStringList{"keep.txt"});
    QCOMPARE(m_form->statusText(), QStringLiteral("Purgix is done deleting."));
}

// A list of 60 of which 30 cannot be wiped (each made anew under its name
// since it was put on the list): the first failure's box as ever; the
// second asks whether to go on asking, No; the rest come in one box at the
// end: a screenful of them in its text, every one of the 30 behind its
// details. The other 30 are wiped.
void ListWipeTest::manyFailuresAreAskedAboutOnceAndNamedAtTheEnd()
{
    QByteArrayList paths;
    QStringList replaced;
    // The numbers are padded to two digits, so the names run from many-00.txt to many-59.txt, in
    // list order as well as in sorted order.
    for (int i = 0; i < 60; ++i)
        paths << m_dir->nativePath(QStringLiteral("many-%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    for (const QByteArray &path : std::as_const(paths))
        m_dir->createFile(QFile::decodeName(path).section(u'/', -1), "old");
    m_form->putOnDeleteList(paths);
    // The files with even numbers, 0 to 58, are removed and made anew. That leaves 30 names
    // leading to files other than the ones put on the list, collected in replaced in the order in
    // which they will fail.
    for (int i = 0; i < 60; i += 2) {
        replaced << QFile::decodeName(paths[i]);
        QVERIFY(QFile::remove(replaced.last()));
        m_dir->createFile(replaced.last().section(u'/', -1), "made anew");
    }
    m_boxes->answers = {MessageAnswer::Yes};

    clickToolbar(MainToolbar::WipePosition);

    // Four boxes for 30 failures; with one for each failure and the question before them it would
    // have been 31.
    QCOMPARE(m_boxes->asked.size(), 4);
    // The reason is built with the program's own WipeReasonText(), so these comparisons follow a
    // change of its wording.
    const QString changed = QString::fromStdString(WipeReasonText({WipeFailure::Locate, 0, WipeRefusal::FileChanged}));
    QCOMPARE(m_boxes->asked[1].text, QStringLiteral("The file ") + replaced[0]
                                         + QStringLiteral(" could not be wiped!!! Continuing with next file (if there is one).\r")
                                         + changed);
    QCOMPARE(m_boxes->asked[2].style, MessageStyle::YesNoQuestion | MessageStyle::NoIsDefault);
    QVERIFY(m_boxes->asked[2].text.startsWith(QStringLiteral("The file ") + replaced[1]));
    const AskedBox &end = m_boxes->asked[3];
    QVERIFY(end.text.startsWith(QStringLiteral("These files were not wiped:\r")));
    // The whole list also behind the box's details, a line each, to scroll
    // through and copy however long it is.
    QCOMPARE(end.details.split(u'\n').size(), replaced.size());
    // Of the 30 failures the text names 20, which leaves 10 to be counted.
    QVERIFY(end.text.endsWith(QStringLiteral("\r… and 10 more")));
    for (const QString &path : std::as_const(replaced)) {
        if (replaced.indexOf(path) < 20) // a screenful; then how many more
            QVERIFY2(end.text.contains(path + QStringLiteral(": ") + changed), qPrintable(path));
        QVERIFY(end.details.split(u'\n').contains(path + QStringLiteral(": ") + changed));
        // The files made anew keep their bytes: the entry fails before anything is written to the
        // file now under that name.
        QCOMPARE(readAll(path), QByteArray("made anew"));
    }
    for (const QByteArray &path : std::as_const(paths)) {
        if (!replaced.contains(QFile::decodeName(path)))
            QVERIFY(!QFileInfo::exists(QFile::decodeName(path)));
    }
}

// Files beside a listed one that keep its earlier versions are named in the
// question, and stay unless they are on the list too.
void ListWipeTest::earlierVersionsAreNamedNotTaken()
{
    m_dir->createFile(QStringLiteral("a.txt~"), "the saved version");
    m_dir->createFile(QStringLiteral(".b.txt.swp"), "the swap file");
    m_form->ListDirectory(QStringLiteral("Purgix Ready"));
    // .b.txt.swp is on the list itself, so b.txt has no earlier version that would be left behind.
    // Only a.txt counts, and the question has to say 1 file, not 2.
    for (const char *name : {"a.txt", "b.txt", ".b.txt.swp"})
        addToList(QLatin1String(name));
    m_boxes->answers = {MessageAnswer::No};

    clickToolbar(MainToolbar::WipePosition);

    QCOMPARE(m_boxes->asked.size(), 1);
    // Only the end of the question is compared. The swap file is not 5000 bytes long, so
    // QuestionFor() does not give the right total here.
    QVERIFY2(m_boxes->asked.first().text.endsWith(
                 QStringLiteral("\r\r1 file of the list has earlier versions beside it (a backup, a swap or autosave "
                                "file), which keep its former contents; they are not wiped unless put on the list too.")),
             qPrintable(m_boxes->asked.first().text));
    QCOMPARE(readAll(m_dir->filePath(QStringLiteral("a.txt~"))), QByteArray("the saved version"));
}

// What was put on the list is what is wiped: a file put in its place since
// is left alone, and the entry fails on its own.
void ListWipeTest::fileReplacedAfterListing()
{
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("b.txt"));
    const QString path = m_dir->filePath(QStringLiteral("a.txt"));
    // The listed file lives on as a.moved, and a copy of keep.txt takes its name. The two have the
    // same size and the same bytes, so name and content cannot tell them apart: the entry has to
    // be tied to the file itself.
    QVERIFY(QFile::rename(path, m_dir->filePath(QStringLiteral("a.moved"))));
    QVERIFY(QFile::copy(m_dir->filePath(QStringLiteral("keep.txt")), path));
    m_boxes->answers = {MessageAnswer::Yes};

    clickToolbar(MainToolbar::WipePosition);

    // Of the two entries only b.txt is counted in the question. a.txt is already known to be
    // another file and is announced as left out.
    QCOMPARE(m_boxes->asked,
             (QList<AskedBox>{{QuestionFor(1) + QStringLiteral("\r\r1 file of the list cannot be wiped and is left out; "
                                                               "it is named at the end."),
                               MessageStyle::YesNoQuestion, Title},
                              // There, but not the file put on the list: not called missing.
                              {QStringLiteral("The file ") + path
                                   + QStringLiteral(" could not be wiped!!! Continuing with next file (if there is one).\r")
                                   + QStringLiteral("The file changed while it was being wiped"),
                               MessageStyle::Ok, Title}}));
    QCOMPARE(readAll(path), QByteArray(5000, 'x'));
    // The original is not followed to its new name either: it keeps its bytes just as the copy
    // does.
    QCOMPARE(readAll(m_dir->filePath(QStringLiteral("a.moved"))), QByteArray(5000, 'x'));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("b.txt"))));
}

void ListWipeTest::stagesOfOneFileInOrder()
{
    addToList(QStringLiteral("b.txt"));
    const QString path = m_dir->filePath(QStringLiteral("b.txt"));
    m_boxes->answers = {MessageAnswer::Yes};
    QStringList statuses;
    QList<bool> busy;
    // Both lists grow by one at each change of the status text, so busy[i] tells whether the wait
    // cursor was up when statuses[i] was shown.
    connect(m_form.get(), &MainWindow::statusTextChanged, this, [&](const QString &text) {
        statuses << text;
        busy << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });

    clickToolbar(MainToolbar::WipePosition);

    QCOMPARE(statuses, (QStringList{QStringLiteral("Preparing to delete ") + path + QStringLiteral("..."),
                                    QStringLiteral("PASS 1: Overwrite ") + path + QStringLiteral("..."),
                                    QStringLiteral("PASS 1: Disconnect FAT Entry"),
                                    QStringLiteral("PASS 2: Re-Overwrite") + path + QStringLiteral("..."),
                                    QStringLiteral("PASS 2: Wipe FAT Entry"),
                                    QStringLiteral("Done deleting, refreshing file list..."),
                                    QStringLiteral("Purgix is done deleting.")}));
    // The wait cursor has to be taken away before the last text is set: six times true, then
    // false.
    QCOMPARE(busy, (QList<bool>{true, true, true, true, true, true, false}));
}

void ListWipeTest::destroyFailureIsReportedAndTheWipeGoesOn()
{
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("b.txt"));
    // The first write of the run belongs to a.txt, the first on the list. It fails with EIO, while
    // the writes for b.txt go through.
    m_files->failStep = FaultStep::Write;
    m_files->failOn = 1;
    m_boxes->answers = {MessageAnswer::Yes};

    clickToolbar(MainToolbar::WipePosition);

    const QString failed = m_dir->filePath(QStringLiteral("a.txt"));
    QCOMPARE(m_boxes->asked, (QList<AskedBox>{{QuestionFor(2), MessageStyle::YesNoQuestion, Title},
                                               {QStringLiteral("Error deleting the file ") + failed +
                                                    QStringLiteral("!!!\r") + QString::fromLocal8Bit(std::strerror(EIO)),
                                                MessageStyle::Ok, Title}}));
    QVERIFY(QFileInfo::exists(failed));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("b.txt"))));
    QCOMPARE(m_form->deleteList()->count(), 0);
    // The listing is read again at the end, so it shows the failed file as still there and b.txt
    // as gone.
    QCOMPARE(ListedNames(*m_form), (QStringList{"a.txt", "c.txt", "keep.txt"}));
    // No file may stay open after the wipe, the one whose write failed included.
    QVERIFY(m_files->open.empty());
}

void ListWipeTest::closeDuringTheWipeWaitsForItsEnd()
{
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("b.txt"));
    // A listed file that is missing brings up a box in the middle of the wipe, and that gives the
    // test a moment at which to try the close.
    QFile::remove(m_dir->filePath(QStringLiteral("a.txt")));
    m_boxes->answers = {MessageAnswer::Yes};
    // Starts as true so that the test fails if the box never comes and the close is never tried.
    bool closedAtOnce = true;
    m_boxes->onAsk = [&](const AskedBox &box) {
        if (box.text.startsWith(QLatin1String("Can't find")))
            closedAtOnce = m_form->close();
    };

    clickToolbar(MainToolbar::WipePosition);

    // close() returned false, so the window did not go at once. b.txt is still wiped, the last
    // status is set, and only then is the window gone: the request was put off, not dropped.
    QVERIFY(!closedAtOnce);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("b.txt"))));
    QCOMPARE(m_form->statusText(), QStringLiteral("Purgix is done deleting."));
    QVERIFY(!m_form->isVisible());
}

void ListWipeTest::inputDuringTheWipeIsNeverActedOn()
{
    addToList(QStringLiteral("a.txt"));
    m_boxes->answers = {MessageAnswer::Yes};
    QToolButton *help = m_form->toolbar()->button(MainToolbar::HelpPosition);
    bool clicked = false;
    // A click on Help while the file is written: one delivered at once, one
    // queued for later.
    m_files->beforeWrite = [&](int) {
        // std::exchange() returns the old value, so the clicks are made before the first write
        // only, however many writes follow.
        if (std::exchange(clicked, true))
            return;
        // The writing does not run on the window's thread, and widgets may be used only there, so
        // the clicks are handed over to it.
        OnWindowThread([&] {
            QTest::mouseClick(help, Qt::LeftButton);
            const QPointF centre = QRectF(help->rect()).center();
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                // postEvent() takes ownership of the event, which is why it is made with new. The
                // last button argument but one lists the buttons held down after the event, so it
                // is the left button for the press and none for the release.
                QCoreApplication::postEvent(help, new QMouseEvent(type, centre, help->mapToGlobal(centre),
                                                                  Qt::LeftButton,
                                                                  type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                   : Qt::NoButton,
                                                                  Qt::NoModifier));
            }
        });
    };

    clickToolbar(MainToolbar::WipePosition);
    // Runs whatever is still queued, so that a click merely delayed by the wipe would open the
    // help window before the check below.
    QCoreApplication::processEvents();

    QVERIFY(clicked);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("a.txt"))));
    QVERIFY2(!m_form->helpWindow(), "a click made during the wipe was acted on");
    clickToolbar(MainToolbar::HelpPosition); // afterwards, input works again
    QVERIFY(m_form->helpWindow());
}

void ListWipeTest::questionCountsFilesWithOtherNames()
{
    // The second name raises a.txt's link count to 2 and is not put on the list itself. b.txt has
    // a single name, so the question counts 1 of the two files.
    QVERIFY(::link(m_dir->nativePath(QStringLiteral("a.txt")).constData(),
                   m_dir->nativePath(QStringLiteral("a-link")).constData()) == 0);
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("b.txt"));
    m_boxes->answers = {MessageAnswer::No};
    clickToolbar(MainToolbar::WipePosition);
    QCOMPARE(m_boxes->asked.size(), 1);
    QCOMPARE(m_boxes->asked[0].text, QuestionFor(2) + QStringLiteral("\r\r1 of these files has other names (hard links), "
                                                               "which will show the blanks afterwards."));
}

void ListWipeTest::toolbarRefusesEveryCommandDuringTheWipe_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("throughAccessibility"); // else as a script would, by the toolbar's own signal
    // Four commands, each pressed in two ways, make eight rows. The separator is left out, as it
    // has no button to press.
    for (const int position : {MainToolbar::ClearPosition, MainToolbar::WipePosition, MainToolbar::QuitPosition,
                               MainToolbar::HelpPosition}) {
        QTest::addRow("%d, a screen reader's press", position) << position << true;
        QTest::addRow("%d, the toolbar's signal", position) << position << false;
    }
}

// Whatever presses a toolbar command during the wipe, it is refused: one
// question, one run, the list emptied only at its end, the window open.
void ListWipeTest::toolbarRefusesEveryCommandDuringTheWipe()
{
    QFETCH(int, position);
    QFETCH(bool, throughAccessibility);
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("b.txt"));
    // One Yes more than a single run needs: were a second wipe to start, its question would be
    // answered and would show up in the number of boxes.
    m_boxes->answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    QToolButton *button = m_form->toolbar()->button(position);
    bool pressed = false;
    // These are filled in on the window's thread while the wipe runs and checked after it, since a
    // failing QVERIFY inside the lambda would return from the lambda alone.
    bool saidDisabled = false;
    bool saidBusy = false;
    int listedMeanwhile = -1;
    m_files->beforeWrite = [&](int) {
        if (std::exchange(pressed, true))
            return;
        OnWindowThread([&] {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
            saidDisabled = accessible && accessible->state().disabled;
            saidBusy = QAccessible::queryAccessibleInterface(m_form.get())->state().busy;
            // Emitting the signal goes past the button, so its being disabled does not help there.
            // The command has to be refused by whatever receives the signal as well.
            if (throughAccessibility)
                accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            else
                Q_EMIT m_form->toolbar()->buttonClick(position);
            listedMeanwhile = m_form->deleteList()->count();
        });
    };

    clickToolbar(MainToolbar::WipePosition);

    QVERIFY(pressed);
    QVERIFY2(saidDisabled, "the button did not tell that it takes no input");
    QVERIFY2(saidBusy, "the window did not tell that it is busy");
    // The busy state must end with the wipe, or a screen reader would go on taking the window for
    // occupied.
    QVERIFY(!QAccessible::queryAccessibleInterface(m_form.get())->state().busy);
    QCOMPARE(QAccessible::queryAccessibleInterface(m_form.get())->role(), QAccessible::Window);
    // Both entries were still listed right after the press, so Clear took nothing away. A value of
    // -1 would mean that the list was never looked at.
    QCOMPARE(listedMeanwhile, 2);
    QCOMPARE(m_boxes->asked.size(), 1);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("a.txt"))));
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("b.txt"))));
    QCOMPARE(m_form->deleteList()->count(), 0);
    QVERIFY(m_form->isVisible());
    QVERIFY(!m_form->helpWindow());
    QVERIFY(button->isEnabled()); // and afterwards it works again
}

void ListWipeTest::progressCoversTheWholeList()
{
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("b.txt"));
    m_boxes->answers = {MessageAnswer::Yes};
    QProgressBar *bar = m_form->wipeProgress();
    QVERIFY(!bar->isVisible());
    // Holds one sample taken just before each write. A hidden bar is noted as -1, so the first
    // value of 0 also proves that the bar was visible by then.
    QList<int> values;
    int writes = 0;
    m_files->beforeWrite = [&](int) {
        // The last fill waits a while: the bar catches up meanwhile.
        if (++writes == 6)
            QThread::msleep(2 * Announcer::MinimumGapMs);
        // Read on the window's thread after the pause above, which holds up the writing but leaves
        // the window free to bring the bar up to date.
        OnWindowThread([&] { values << (bar->isVisible() ? bar->value() : -1); });
    };

    clickToolbar(MainToolbar::WipePosition);

    // Four fills of 5000 bytes, a quarter of the list apiece; pass 1 writes
    // the old bytes and the line end past them separately, pass 2 at once.
    // Small files go together: both pass 1 fills, then both pass 2 fills.
    // Values that come faster than screen readers are told them may wait,
    // but the bar never goes back, and after the pause shows three quarters
    // done.
    QCOMPARE(values.size(), 6);
    QCOMPARE(values.first(), 0);
    QVERIFY(std::is_sorted(values.begin(), values.end()));
    // Before the sixth write three of the four fills are complete, and 3 / 4 of 1000 is 750.
    QCOMPARE(values.last(), 750);
    QCOMPARE(bar->maximum(), 1000);
    QVERIFY(!bar->isVisible());
}

void ListWipeTest::progressEndsOnlyAfterTheLastBox()
{
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("b.txt"));
    // Pass 1 writes each file in two parts, so writes 1 and 2 are a.txt's and the third is where
    // b.txt begins.
    m_files->failStep = FaultStep::Write;
    m_files->failOn = 3; // b.txt's first
    m_boxes->answers = {MessageAnswer::Yes};
    int atTheBox = -1;
    m_boxes->onAsk = [&](const AskedBox &box) {
        if (box.text.startsWith(QLatin1String("Error deleting")))
            atTheBox = m_form->wipeProgress()->value();
    };

    clickToolbar(MainToolbar::WipePosition);

    // a.txt is half of the list's bytes, so the bar has reached 500 once it is done, and it must
    // stay short of 1000 while the box about b.txt is open. If that box never came, the starting
    // value of -1 would fail the check.
    QVERIFY2(atTheBox >= 500 && atTheBox < 1000, qPrintable(QString::number(atTheBox))); // b.txt not done yet
    QVERIFY(!m_form->wipeProgress()->isVisible());
}

void ListWipeTest::clearEmptiesTheListWithoutAsking()
{
    addToList(QStringLiteral("a.txt"));
    addToList(QStringLiteral("c.txt"));
    // Clear starts no wipe, so clickToolbar() returns without waiting and the list can be checked
    // at once.
    clickToolbar(MainToolbar::ClearPosition);
    QCOMPARE(m_form->deleteList()->count(), 0);
    QVERIFY(m_boxes->asked.isEmpty());
    // Only the entries are removed; the files they named stay on disk.
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("a.txt"))));
}

void ListWipeTest::quitClosesTheWindow()
{
    addToList(QStringLiteral("a.txt"));
    clickToolbar(MainToolbar::QuitPosition);
    // An entry left on the list neither holds up quitting nor brings up a question, and its file
    // is not wiped on the way out.
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_boxes->asked.isEmpty());
    QVERIFY(QFileInfo::exists(m_dir->filePath(QStringLiteral("a.txt"))));
}

// Makes the main() that creates the application object and runs the test's slots in the order they
// are declared in the class.
QTEST_MAIN(ListWipeTest)
#include "list_wipe_test.moc"
