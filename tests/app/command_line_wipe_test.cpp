// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line_wipe.h"
#include "app/exit_status.h"
#include "faulty_file_services.h"
#include "scripted_message_boxes.h"
#include "test_dir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstring>

#include <unistd.h>

using namespace purgix;

namespace {

// The title is what tells the question from a failure box in the onAsk handlers below.
const QString ConfirmTitle = QStringLiteral("Confirm Deletion");

// Object names of the top-level windows on screen at this moment. A visible window without a name
// still adds an empty string, so a comparison with an empty list catches it too.
QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            names << w->objectName();
    return names;
}

// Runs the command-line wipe of `path` to its end, as the program's event
// loop does; its exit status, or -1 if it never ended.
int RunToEnd(const QByteArray &path, MessageBoxes &boxes, FileServices &files = SystemFileServices())
{
    CommandLineWipe wipe(path, boxes, files);
    // The spy must be connected before start(), or a signal sent early would be lost.
    QSignalSpy finished(&wipe, &CommandLineWipe::finished);
    // A run that ends at once returns its status here and needs no event loop; an empty optional
    // means that finished() will bring the status later.
    if (const std::optional<int> status = wipe.start())
        return *status;
    // wait() runs the event loop for up to 30 seconds and counts only signals that arrive during
    // the call. One sent from within start() would be recorded by the spy, yet this would still
    // time out and give -1.
    if (!finished.wait(30000))
        return -1;
    return finished.at(0).at(0).toInt();
}

} // namespace

// Each test puts real files in a folder of its own, runs the wipe through RunToEnd, and then
// compares the boxes shown, the exit status and what is left on disk. ScriptedMessageBoxes answers
// in the user's place and records each box; its onAsk hook lets a test act while a box is up.
// FaultyFileServices makes a chosen step fail, changes the status read for a file, or claims that
// a file system keeps copies.
class CommandLineWipeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void run_data();
    void run();
    void refusedBeforeAsking_data();
    void refusedBeforeAsking();
    void destroyFailureIsReportedByPhase();
    void directorySwappedWhileAsking();
    void fileOpenElsewhereIsNamed();
    void otherNamesAreNamed();
    void earlierVersionsAreNamed();
};

void CommandLineWipeTest::run_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("present"); // what lies at the path
    QTest::addColumn<QString>("argument"); // the argument, %1 standing for the path
    QTest::addColumn<QString>("fileSystem"); // one that keeps copies, to warn of
    // Only the start of the box is given: run() adds the path and the remaining words, which
    // depend on this start.
    QTest::addColumn<QString>("secondBox"); // start of the failure box, or empty
    QTest::addColumn<QString>("reason"); // its last line
    QTest::addColumn<bool>("gone");
    QTest::addColumn<int>("status");

    const int yes = MessageAnswer::Yes;
    const int no = MessageAnswer::No;
    // Taken from strerror rather than written out, so the expected reason follows the locale the
    // test runs in.
    const QString noSuchFile = QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("yes: wiped") << yes << "file" << "%1" << "" << "" << "" << true << ExitStatus::Done;
    QTest::newRow("no: untouched") << no << "file" << "%1" << "" << "" << "" << false << ExitStatus::Declined;
    QTest::newRow("yes, read-only: wiped without asking more")
        << yes << "read-only" << "%1" << "" << "" << "" << true << ExitStatus::Done;
    // What cannot be wiped gets its box at once, never the question.
    QTest::newRow("missing: not asked") << yes << "nothing" << "%1" << "" << "Can't find the file " << noSuchFile
                                        << true << ExitStatus::WipeFailed;
    // With its quotes the argument names nothing, so the box says the file cannot be found while
    // the real file, without quotes, stays: hence gone is false.
    QTest::newRow("quoted path: the quotes belong to it, not asked")
        << yes << "file" << "\"%1\"" << "" << "Can't find the file " << noSuchFile << false << ExitStatus::WipeFailed;
    QTest::newRow("symbolic link: not asked") << yes << "link" << "%1" << "" << "The file "
                                              << "Not a regular file" << false << ExitStatus::WipeFailed;
    QTest::newRow("directory: not asked") << yes << "directory" << "%1" << "" << "The file "
                                          << "Not a regular file" << false << ExitStatus::WipeFailed;
    // The name of the file system is used twice by run(): it is what the fake services report for
    // the path, and what the warning must quote.
    QTest::newRow("btrfs: warned, then wiped") << yes << "file" << "%1" << "btrfs" << "" << "" << true
                                               << ExitStatus::Done;
    QTest::newRow("data=journal: warned, no: untouched")
        << no << "file" << "%1" << "ext4, data=journal" << "" << "" << false << ExitStatus::Declined;
}

void CommandLineWipeTest::run()
{
    QFETCH(int, answer);
    QFETCH(QString, present);
    QFETCH(QString, argument);
    QFETCH(QString, fileSystem);
    QFETCH(QString, secondBox);
    QFETCH(QString, reason);
    QFETCH(bool, gone);
    QFETCH(int, status);

    TestDir dir;
    // Two blanks in a row in the name: a path whose blanks were merged on the way would no longer
    // find the file.
    const QString path = dir.filePath(QStringLiteral("my  secret.txt"));
    if (present == QLatin1String("file") || present == QLatin1String("read-only"))
        dir.createFile(QStringLiteral("my  secret.txt"), "secret");
    // The mode is changed only after the contents are written. With the write permission gone, the
    // wipe has to get it back without a second question.
    if (present == QLatin1String("read-only"))
        QFile::setPermissions(path, QFile::ReadOwner);
    // The target is made in each row, not only for the link, so that the check at the end also
    // shows that a neighbouring file kept its data.
    const QString target = dir.createFile(QStringLiteral("target"), "target data");
    if (present == QLatin1String("link"))
        QVERIFY(QFile::link(target, path));
    if (present == QLatin1String("directory"))
        dir.createDir(QStringLiteral("my  secret.txt"));
    const bool wipeable = present == QLatin1String("file") || present == QLatin1String("read-only");
    const QString shownPath = argument.arg(path);

    ScriptedMessageBoxes boxes;
    boxes.answers = {answer};
    QStringList windowsAtFailure;
    // The windows are noted while the failure box is up, because by the time the run has ended the
    // wait window is closed.
    boxes.onAsk = [&](const AskedBox &box) {
        if (box.title != ConfirmTitle)
            windowsAtFailure = visibleWindows();
    };
    FaultyFileServices files;
    if (!fileSystem.isEmpty())
        files.copyKeeping[QFile::encodeName(shownPath).toStdString()] = fileSystem.toStdString();
    // This has to be worked out before the run, since a wiped file no longer exists afterwards. In
    // the quoted row the file is there but shownPath, with its quotes, is not, so no question is
    // expected.
    const bool asked = wipeable && QFileInfo::exists(shownPath);
    QCOMPARE(RunToEnd(QFile::encodeName(shownPath), boxes, files), status);

    // Lines within a box are parted by a carriage return alone, here and in the other expected
    // texts.
    QString question = QStringLiteral("Do you really want to delete the file:\r") + shownPath;
    if (!fileSystem.isEmpty())
        question += QStringLiteral("\r\rWarning: this file lies on a file system that keeps copies of old data (")
                    + fileSystem
                    + QStringLiteral("); overwriting cannot reach them. The file will be deleted, but its former "
                                     "contents may remain on the disk.\rAfterwards, the drive's free space can be "
                                     "wiped: \"Wipe free space of this drive...\" in the drive box's menu, or "
                                     "purgix --free-space FOLDER.");
    QList<AskedBox> expected;
    if (asked)
        expected.append({question, MessageStyle::YesNoQuestion, ConfirmTitle});
    if (!secondBox.isEmpty()) {
        // "Can't find the file " is complete once the path follows, whereas "The file " needs the
        // words after the path as well.
        const QString there = secondBox == QLatin1String("The file ") ? QStringLiteral(" could not be wiped") : QString();
        expected.append({secondBox + shownPath + there + QStringLiteral("\rExiting.\r") + reason, MessageStyle::Stop,
                         QStringLiteral("Purgix")});
        // Behind a failure of the wipe, the wait window; none before it.
        QCOMPARE(windowsAtFailure, expected.size() == 2 ? QStringList{QStringLiteral("wait")} : QStringList());
    }
    // The whole list is compared, so an extra box, a missing one or a wrong order fails as well as
    // a wrong text.
    QCOMPARE(boxes.asked, expected);
    // exists() follows a link and is false for a dangling one, so the link itself is asked about
    // separately. In the row "missing" gone is true although nothing was wiped.
    QCOMPARE(!QFileInfo(path).isSymLink() && !QFileInfo::exists(path), gone);
    if (present == QLatin1String("file") && !gone)
        QCOMPARE(readAll(path), QByteArray("secret"));
    if (present == QLatin1String("directory"))
        QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(readAll(target), QByteArray("target data"));
    // No window may outlast the run, the wait window included.
    QCOMPARE(visibleWindows(), QStringList());
}

void CommandLineWipeTest::refusedBeforeAsking_data()
{
    QTest::addColumn<QString>("argument"); // %1 the test's folder, where "file" lies
    QTest::addColumn<int>("fault");        // a FaultStep that fails with `error`, or -1
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("alter"); // what the file's status is made to say
    QTest::addColumn<bool>("missing");  // "Can't find the file", else "could not be wiped"
    const int none = -1;
    QTest::newRow("nothing there") << "%1/absent" << none << 0 << "" << true;
    // A regular file in the middle of the path gives ENOTDIR instead of ENOENT, yet the wording is
    // still that nothing was found.
    QTest::newRow("a folder of the path is a file") << "%1/file/inner" << none << 0 << "" << true;
    QTest::newRow("the folder refuses changes") << "%1/file" << int(FaultStep::DirectoryAccess) << EACCES << "" << false;
    // Both parts are needed: a refused write alone would not rule out the wipe, because an owner
    // can be given write permission. Only together with another owner is it hopeless.
    QTest::newRow("another user's, not writable") << "%1/file" << int(FaultStep::FileAccess) << EACCES << "owner" << false;
    // On a read-only file system ownership does not help, so the status is left as it is.
    QTest::newRow("a read-only file system") << "%1/file" << int(FaultStep::FileAccess) << EROFS << "" << false;
    // No call fails here: the flag in the status alone must lead to the refusal, and the test then
    // expects EPERM as the reason.
    QTest::newRow("immutable") << "%1/file" << none << 0 << "immutable" << false;
    QTest::newRow("append-only") << "%1/file" << none << 0 << "append-only" << false;
}

// What is known before the question to be impossible gets its box at once,
// worded by whether anything is there, and nothing is opened for writing.
void CommandLineWipeTest::refusedBeforeAsking()
{
    QFETCH(QString, argument);
    QFETCH(int, fault);
    QFETCH(int, error);
    QFETCH(QString, alter);
    QFETCH(bool, missing);
    TestDir dir;
    const QString file = dir.createFile(QStringLiteral("file"), "secret");
    const QString path = argument.arg(dir.path());
    FaultyFileServices files;
    if (fault >= 0) {
        files.failStep = FaultStep(fault);
        files.failOn = 1;
        files.error = error;
    }
    // The hook sees the status of folders too. They are passed over, or the folder would seem
    // immutable or owned by another user as well, and the refusal could come from it instead of
    // the file.
    files.alterStatus = [alter](FileStatus &status) {
        if (!status.regular)
            return;
        // One more than the real owner's number is certain to be a different user; the other rows
        // add 0. The two flags below are set either way, so flags the file might really have play
        // no part.
        status.owner += alter == QLatin1String("owner") ? 1 : 0;
        status.immutable = alter == QLatin1String("immutable");
        status.appendOnly = alter == QLatin1String("append-only");
    };
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes};

    QCOMPARE(RunToEnd(QFile::encodeName(path), boxes, files), ExitStatus::WipeFailed);
    // One box in all, and it is the failure: the scripted Yes never served to answer a question.
    QCOMPARE(boxes.asked.size(), 1);
    const AskedBox &box = boxes.asked.first();
    QCOMPARE(box.style, MessageStyle::Stop);
    const QString heading = missing ? QStringLiteral("Can't find the file ") + path + QStringLiteral("\rExiting.\r")
                                    : QStringLiteral("The file ") + path + QStringLiteral(" could not be wiped\rExiting.\r");
    QVERIFY2(box.text.startsWith(heading), qPrintable(box.text));
    // The order of the choices matters. "absent" gives ENOENT and "inner" ENOTDIR; otherwise a row
    // with a fault expects that very errno, such as EROFS, and the flag rows, whose error is 0,
    // fall through to EPERM.
    const int reason = missing ? (path.endsWith(QLatin1String("inner")) ? ENOTDIR : ENOENT) : error != 0 ? error : EPERM;
    // What follows the heading must be the reason and nothing more.
    QCOMPARE(box.text.mid(heading.size()), QString::fromLocal8Bit(std::strerror(reason)));
    // The services log their calls as text; rfind with position 0 tests only whether an entry
    // begins with "open ".
    QVERIFY(std::none_of(files.calls.begin(), files.calls.end(),
                         [](const std::string &call) { return call.rfind("open ", 0) == 0; }));
    QCOMPARE(readAll(file), QByteArray("secret"));
}

// A failure after the overwriting has begun is worded as an error in deleting, not as a file that
// could not be wiped.
void CommandLineWipeTest::destroyFailureIsReportedByPhase()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "secret");
    FaultyFileServices files;
    files.failStep = FaultStep::Remove;
    // The first removal, of the overwritten file, goes through; the second is that of the pass 2
    // file of blanks. No errno is set, and the box is expected to show EIO, the fake's default.
    files.failOn = 2;
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes};

    QCOMPARE(RunToEnd(QFile::encodeName(path), boxes, files), ExitStatus::WipeFailed);
    // This check also guards the next line: QCOMPARE leaves the test when it fails, so asked[1] is
    // not read from a shorter list.
    QCOMPARE(boxes.asked.size(), 2);
    QCOMPARE(boxes.asked[1], (AskedBox{QStringLiteral("Error deleting the file ") + path
                                           + QStringLiteral("\rExiting.\r") + QString::fromLocal8Bit(std::strerror(EIO)),
                                       MessageStyle::Stop, QStringLiteral("Purgix")}));
}

// The question may stay up for minutes: what it named is what is wiped, or
// nothing.
void CommandLineWipeTest::directorySwappedWhileAsking()
{
    TestDir dir;
    dir.createDir(QStringLiteral("a/x"));
    dir.createDir(QStringLiteral("victim"));
    // Both folders hold a file called "secret", so after the swap the chosen path still leads to a
    // regular file, only the wrong one.
    const QString path = dir.createFile(QStringLiteral("a/x/secret"), "chosen data");
    const QString victim = dir.createFile(QStringLiteral("victim/secret"), "the victim's data");
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes};
    boxes.onAsk = [&](const AskedBox &box) {
        // The swap belongs to the question alone; when the failure box comes up it has already
        // been made.
        if (box.title != ConfirmTitle)
            return;
        // The folder must be moved away first to free its name for the link. A failed QVERIFY here
        // records the failure but leaves only the lambda, not the test.
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("a/x"), QStringLiteral("a/x.old")));
        // A relative link is resolved from the folder it lies in, here "a", so "../victim" leads
        // to the victim folder beside it.
        QVERIFY(QFile::link(QStringLiteral("../victim"), dir.filePath(QStringLiteral("a/x"))));
    };
    FaultyFileServices files;

    QCOMPARE(RunToEnd(QFile::encodeName(path), boxes, files), ExitStatus::WipeFailed);
    QCOMPARE(boxes.asked.size(), 2);
    QCOMPARE(boxes.asked[1], (AskedBox{QStringLiteral("The file ") + path
                                           + QStringLiteral(" could not be wiped\rExiting.\rThe file changed while it was being wiped"),
                                       MessageStyle::Stop, QStringLiteral("Purgix")}));
    // Neither file may be touched: not the one the path now reaches, and not the chosen one, which
    // lives on in the renamed folder.
    QCOMPARE(readAll(victim), QByteArray("the victim's data"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("a/x.old/secret"))), QByteArray("chosen data"));
}

// Another program holds the file open: it may write it again after the
// wipe, and the question says so before the user answers.
void CommandLineWipeTest::fileOpenElsewhereIsNamed()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("held"), "secret");
    // The holder is this very process and stays open until the test returns, so the detection has
    // to count the program's own descriptors too.
    QFile holder(path);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::No};
    QCOMPARE(RunToEnd(QFile::encodeName(path), boxes), ExitStatus::Declined);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Do you really want to delete the file:\r") + path
                                           + QStringLiteral("\r\rAnother program has this file open; it may write "
                                                            "the file again after the wipe."));
    QCOMPARE(readAll(path), QByteArray("secret"));
}

// Other names of the file keep naming it and show the blanks afterwards:
// the question says how many before the user answers.
void CommandLineWipeTest::otherNamesAreNamed()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("linked"), "secret");
    // link() makes a hard link, where QFile::link would make a symbolic one. The file then has two
    // names, and the question counts only the other: 1.
    QVERIFY(::link(QFile::encodeName(path).constData(), dir.nativePath(QStringLiteral("other")).constData()) == 0);
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::No};
    QCOMPARE(RunToEnd(QFile::encodeName(path), boxes), ExitStatus::Declined);
    QCOMPARE(boxes.asked.first().text, QStringLiteral("Do you really want to delete the file:\r") + path
                                           + QStringLiteral("\r\rThis file has 1 other name (a hard link), which "
                                                            "will show the blanks afterwards."));
}

// The editor's backup and swap file beside the file keep its former
// contents: the question names them, and they are left as they are.
void CommandLineWipeTest::earlierVersionsAreNamed()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("report.txt"), "the report");
    dir.createFile(QStringLiteral("report.txt~"), "the saved version");
    dir.createFile(QStringLiteral(".report.txt.swp"), "the saved version and an unsaved line");
    // A backup of some other file, which the question must not name. The exact text expected below
    // holds only the two that belong to report.txt.
    dir.createFile(QStringLiteral("other.txt~"), "another file's");
    ScriptedMessageBoxes boxes;
    boxes.answers = {MessageAnswer::Yes};
    QCOMPARE(RunToEnd(QFile::encodeName(path), boxes), ExitStatus::Done);
    QCOMPARE(boxes.asked.first().text,
             QStringLiteral("Do you really want to delete the file:\r") + path
                 + QStringLiteral("\r\rEarlier versions of this file lie beside it, and keep its former contents; they "
                                  "are not wiped unless you choose them too:\rreport.txt~, .report.txt.swp"));
    QVERIFY(!QFileInfo::exists(path));
    // The answer Yes covers the chosen file alone, so the backup must still hold its text.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("report.txt~"))), QByteArray("the saved version"));
}

// The wait window and visibleWindows() need a QApplication, which this main creates.
QTEST_MAIN(CommandLineWipeTest)
#include "command_line_wipe_test.moc"
