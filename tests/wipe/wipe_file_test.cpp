// SPDX-License-Identifier: GPL-3.0-or-later
#include "faulty_file_services.h"
#include "fill_pattern.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace purgix;

namespace {

// The system's services, noting the file's size at every write to the file
// that was there first: overwriting in place never gives its blocks back.
class SizeWatch : public PosixFileServices {
public:
    // Inode number of the file to observe. The test sets it back to 0 once pass 1's overwriting is
    // done, which ends the watch.
    ino_t watched = 0;
    // Starts at the largest value so that the first size seen replaces it.
    std::uint64_t smallestSize = UINT64_MAX;

    // The size is taken before the write goes through. If a 40000-byte file had been emptied on
    // opening, the first write would see 0 here, while a look after the pass would find it grown
    // again.
    int writeSome(int fd, const iovec *v, int n, std::size_t &w) override
    {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_ino == watched)
            smallestSize = std::min(smallestSize, std::uint64_t(st.st_size));
        return PosixFileServices::writeSome(fd, v, n, w);
    }
};

} // namespace

// Follows a single file through WipeFile, from the untroubled run to a failure at each of many
// steps. A Locate failure must leave content and mode as they were and announce no stage; a
// Destroy failure comes after the overwriting has begun, and the tables say whether the name is
// still there. FaultyFileServices makes the chosen call of a step fail and records the descriptors
// still open. The remaining tests check the words made from a result.
class WipeFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overwritesInPlaceThenRemoves_data();
    void overwritesInPlaceThenRemoves();
    void wipesNameThatIsNotUtf8();
    void missingPathIsLocateFailure();
    void symlinkIsLeftAlone();
    void nonRegularFilesAreLeftAlone_data();
    void nonRegularFilesAreLeftAlone();
    void locateStepFailure_data();
    void locateStepFailure();
    void destroyStepFailure_data();
    void destroyStepFailure();
    void blanksThatStayAreNamed();
    void reasonText_data();
    void reasonText();
    void reasonWithModeNotPutBack();
    void localeWordsBecomeUtf8_data();
    void localeWordsBecomeUtf8();
};

void WipeFileTest::overwritesInPlaceThenRemoves_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("short") << qsizetype(1000);
    QTest::newRow("one line") << qsizetype(32767);
    QTest::newRow("40000: tail covered") << qsizetype(40000);
    // 5 * 32767 + 17 = 163852 bytes, so the content ends 17 bytes into a sixth stretch and not on
    // a boundary.
    QTest::newRow("several lines") << qsizetype(5 * 32767 + 17);
    // Longer than the window, which the check for reports along the way at the end of the test
    // depends on.
    QTest::newRow("over one write-behind window") << qsizetype(WriteBehindWindow + 12345);
}

void WipeFileTest::overwritesInPlaceThenRemoves()
{
    QFETCH(qsizetype, length);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("secret.txt"), someContent(length));
    // Device and inode are noted before the wipe, to recognise the same file again after pass 1.
    const struct stat before = lstatOf(path);
    SizeWatch files;
    files.watched = before.st_ino;

    QList<WipeStage> stages;
    bool samePass1File = false;
    QByteArray afterPass1, afterPass2;
    QList<QList<std::uint64_t>> reports{{}, {}}; // bytes done, per pass
    std::uint64_t reportedTotal = 0;
    WipeProgress progress;
    // The two Remove stages are the moment to look at a pass's work: its fill is written and the
    // name is still there.
    progress.stage = [&](WipeStage stage) {
        stages.append(stage);
        if (stage == WipeStage::Pass1Remove) {
            files.watched = 0; // pass 2's file may be given the same inode number
            const struct stat now = lstatOf(path);
            samePass1File = now.st_dev == before.st_dev && now.st_ino == before.st_ino;
            afterPass1 = readAll(path);
        } else if (stage == WipeStage::Pass2Remove) {
            afterPass2 = readAll(path);
        }
    };
    progress.bytes = [&](std::uint64_t done, std::uint64_t total) {
        // Reports carry no pass number, so a report belongs to pass 2 as soon as that pass's
        // overwrite stage has been heard. This relies on the stage being told before the first
        // bytes of its pass.
        const bool pass2 = stages.contains(WipeStage::Pass2Overwrite);
        reports[pass2 ? 1 : 0].append(done);
        reportedTotal = total;
    };

    QCOMPARE(WipeFile(enginePath(path), progress, files).failure, WipeFailure::None);
    const QList<WipeStage> order{WipeStage::Pass1Overwrite, WipeStage::Pass1Remove, WipeStage::Pass2Overwrite,
                                 WipeStage::Pass2Remove};
    QCOMPARE(stages, order);
    QVERIFY2(samePass1File, "pass 1 must overwrite the file's own blocks, not a new file");
    // At least the old length, not exactly it: the file may grow in pass 1, because what gets
    // written is FillSize(length) bytes.
    QVERIFY2(files.smallestSize >= std::uint64_t(length), "the file shrank during pass 1: its blocks were let go");
    QVERIFY(afterPass1 == ExpectedFill(quint64(length)));
    QVERIFY(afterPass2 == ExpectedFill(quint64(length)));
    QVERIFY(!QFileInfo::exists(path));
    // Hidden entries are counted too, so a helper file left under a dotted name would show up.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);

    QCOMPARE(reportedTotal, FillSize(quint64(length)));
    // Both passes must report at least once, even for the empty file, never go backwards, and end
    // on the full total. Equal neighbours are accepted by is_sorted.
    for (const QList<std::uint64_t> &pass : reports) {
        QVERIFY(!pass.isEmpty());
        QVERIFY(std::is_sorted(pass.begin(), pass.end()));
        QCOMPARE(pass.last(), FillSize(quint64(length)));
    }
    if (length > qsizetype(WriteBehindWindow))
        QVERIFY2(reports[0].size() > qsizetype(WriteBehindWindow / ReportInterval),
                 "a long fill reports along the way, not only at its end");
}

void WipeFileTest::wipesNameThatIsNotUtf8()
{
    TestDir dir;
    // The byte 0xE9 is an e with acute accent in Latin-1 but is no valid UTF-8 in front of a dot.
    // The path is therefore built as a std::string and opened with stdio: a round trip through
    // QString could change the byte and name another file.
    const std::string name = dir.nativePath(QString()).toStdString() + "/caf\xe9.txt";
    std::FILE *f = std::fopen(name.c_str(), "w");
    QVERIFY(f);
    std::fputs("latin-1 named", f);
    std::fclose(f);
    QVERIFY(WipeFile(name).succeeded());
    QCOMPARE(::access(name.c_str(), F_OK), -1);
}

void WipeFileTest::missingPathIsLocateFailure()
{
    TestDir dir;
    bool told = false;
    WipeProgress progress;
    progress.stage = [&](WipeStage) { told = true; };
    const WipeResult result = WipeFile(enginePath(dir.filePath(QStringLiteral("absent"))), progress);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.error, ENOENT);
    QVERIFY(!told);
    // The failed wipe must not have created the file either.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("absent"))));
    // Quotes are part of the name, never taken off.
    const QString quoted = QLatin1Char('"') + dir.createFile(QStringLiteral("plain"), "x") + QLatin1Char('"');
    // With the quote in front, the path is no longer absolute and names nothing. Had the quotes
    // been stripped, the real file would have been found and wiped, which the next line would
    // notice.
    QCOMPARE(WipeFile(enginePath(quoted)).failure, WipeFailure::Locate);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

void WipeFileTest::symlinkIsLeftAlone()
{
    TestDir dir;
    const QString target = dir.createFile(QStringLiteral("target"), "the target's data");
    // A known mode to compare with at the end: chmod follows links, so a mode change made through
    // the link would show on the target.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(target, link));

    const WipeResult result = WipeFile(enginePath(link));
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.refusal, WipeRefusal::NotRegularFile);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), QByteArray("the target's data"));
    QCOMPARE(modeOf(target), mode_t(0644));
}

void WipeFileTest::nonRegularFilesAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << QStringLiteral("directory");
    // Nothing follows the last slash, so there is no file name to look up, and the answer must
    // still be that this is not a regular file.
    QTest::newRow("directory, trailing slash") << QStringLiteral("directory/");
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("socket") << QStringLiteral("socket");
    QTest::newRow("device") << QStringLiteral("device");
}

void WipeFileTest::nonRegularFilesAreLeftAlone()
{
    QFETCH(QString, kind);
    TestDir dir;
    QString path = dir.filePath(QStringLiteral("thing"));
    // Taken before a slash may be added to the path; the fifo and the socket are created under
    // this name.
    const QByteArray native = QFile::encodeName(path);
    int socketFd = -1;
    if (kind.startsWith(QLatin1String("directory"))) {
        dir.createDir(QStringLiteral("thing"));
        if (kind.endsWith(QLatin1Char('/')))
            path += QLatin1Char('/');
    } else if (kind == QLatin1String("fifo")) {
        // Opening a fifo for writing normally waits for a reader, so a wipe that opened it before
        // looking at its type could hang here.
        QVERIFY(::mkfifo(native.constData(), 0600) == 0);
    } else if (kind == QLatin1String("socket")) {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The structure was zeroed and one byte less than its size is copied, so the path stays
        // terminated.
        std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
        QVERIFY(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    } else {
        // A device that is there without root having to create one. It lies outside the test
        // directory, so the comparisons below matter most when the test runs as root.
        path = QStringLiteral("/dev/null");
    }
    const struct stat before = lstatOf(path);

    const WipeResult result = WipeFile(enginePath(path));
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.refusal, WipeRefusal::NotRegularFile);
    const struct stat after = lstatOf(path);
    // An unchanged inode number and mode show that the thing was neither replaced nor given other
    // permissions.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (socketFd >= 0)
        ::close(socketFd);
}

void WipeFileTest::locateStepFailure_data()
{
    QTest::addColumn<FaultStep>("step");
    QTest::addColumn<int>("occurrence"); // calls of that step: the first is made when the file is chosen
    QTest::addColumn<int>("error");
    QTest::newRow("directory, when chosen") << FaultStep::OpenDirectory << 1 << EACCES;
    QTest::newRow("directory, at the wipe") << FaultStep::OpenDirectory << 2 << EACCES;
    // The first stat of an open descriptor is the directory's at the time of choosing, so the
    // second is the directory's at the wipe and the third, in the last row, the opened file's.
    QTest::newRow("directory's identity") << FaultStep::StatOpen << 2 << EIO;
    QTest::newRow("stat, when chosen") << FaultStep::StatAt << 1 << EIO;
    QTest::newRow("stat, at the wipe") << FaultStep::StatAt << 2 << EIO;
    // The same step fails with two different errors, since the caller must get the system's own
    // error and not a fixed one.
    QTest::newRow("directory not writable") << FaultStep::DirectoryAccess << 1 << EACCES;
    QTest::newRow("directory on a read-only file system") << FaultStep::DirectoryAccess << 1 << EROFS;
    QTest::newRow("open: read-only file system") << FaultStep::Open << 1 << EROFS;
    QTest::newRow("identity check") << FaultStep::StatOpen << 3 << EIO;
}

void WipeFileTest::locateStepFailure()
{
    QFETCH(FaultStep, step);
    QFETCH(int, occurrence);
    QFETCH(int, error);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "untouched");
    // 0440 denies writing even to the owner. If the wipe adds that permission on its way to the
    // open, it must have put 0440 back by the time it reports the failure.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0440) == 0);
    FaultyFileServices files;
    files.failStep = step;
    files.failOn = occurrence;
    files.error = error;
    bool told = false;
    WipeProgress progress;
    progress.stage = [&](WipeStage) { told = true; };

    const WipeResult result = WipeFile(enginePath(path), progress, files);
    QCOMPARE(result.failure, WipeFailure::Locate);
    QCOMPARE(result.error, error);
    // Stages are announced once the file has been located and opened, so a listener hears nothing
    // about a file that is left alone.
    QVERIFY(!told);
    QCOMPARE(readAll(path), QByteArray("untouched"));
    QCOMPARE(modeOf(path), mode_t(0440));
    QVERIFY2(files.open.empty(), "a descriptor was left open");
}

void WipeFileTest::destroyStepFailure_data()
{
    QTest::addColumn<FaultStep>("step");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("fileLeft");

    // Closes count the directory's of the choice first; stats of open
    // descriptors count the directory's twice, then the opened file's.
    QTest::newRow("pass 1 extent map") << FaultStep::MapExtents << 1 << true;
    // Pass 1 makes four writes for 40000 bytes, so occurrences 1 and 2 fall into pass 1 and
    // occurrence 5, further down, is the first write of pass 2.
    QTest::newRow("pass 1 write") << FaultStep::Write << 1 << true;
    QTest::newRow("pass 1 write, later") << FaultStep::Write << 2 << true;
    QTest::newRow("pass 1 write-behind wait") << FaultStep::Settle << 1 << true;
    QTest::newRow("pass 1 sync") << FaultStep::Sync << 1 << true;
    QTest::newRow("pass 1 growth check") << FaultStep::StatOpen << 4 << true;
    // Stats by name run on from the choice (1) and the start of the wipe (2), so 3 is pass 1's
    // check of the name and 4, further down, is pass 2's.
    QTest::newRow("pass 1 name check") << FaultStep::StatAt << 3 << true;
    QTest::newRow("pass 1 remove") << FaultStep::Remove << 1 << true;
    // From this row on the name has already been removed when the step fails. The wipe still
    // reports Destroy, but no file is left.
    QTest::newRow("pass 1 link check") << FaultStep::StatOpen << 7 << false;
    QTest::newRow("pass 1 directory sync") << FaultStep::SyncDirectory << 1 << false;
    // The first close is that of the directory opened for choosing; the second is pass 1's file
    // and the third, in the last row, pass 2's.
    QTest::newRow("pass 1 close") << FaultStep::Close << 2 << false;
    // A failed pass 2 takes its file of blanks away before it says so.
    QTest::newRow("pass 2 create") << FaultStep::Create << 1 << false;
    QTest::newRow("pass 2 write") << FaultStep::Write << 5 << false;
    QTest::newRow("pass 2 sync") << FaultStep::Sync << 2 << false;
    QTest::newRow("pass 2 name check") << FaultStep::StatAt << 4 << false;
    QTest::newRow("pass 2 remove") << FaultStep::Remove << 2 << false;
    QTest::newRow("pass 2 directory sync") << FaultStep::SyncDirectory << 2 << false;
    QTest::newRow("pass 2 close") << FaultStep::Close << 3 << false;
}

void WipeFileTest::destroyStepFailure()
{
    QFETCH(FaultStep, step);
    QFETCH(int, occurrence);
    QFETCH(bool, fileLeft);

    TestDir dir;
    // Four writes in pass 1 (none crosses the old length), three in pass 2;
    // over one write-behind window, so that pass 1
    // waits for a window before its sync.
    const qsizetype length = step == FaultStep::Settle ? qsizetype(2 * WriteBehindWindow) : 40000;
    const QString path = dir.createFile(QStringLiteral("f"), someContent(length));
    FaultyFileServices files;
    files.failStep = step;
    files.failOn = occurrence;
    files.error = EIO;

    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.error, EIO);
    QVERIFY2(files.open.empty(), "a descriptor was left open");
    QCOMPARE(QFileInfo::exists(path), fileLeft);
    // Counts hidden files as well, so blanks left under another name would be noticed even where
    // the path itself is gone.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), fileLeft ? 1 : 0);
}

void WipeFileTest::reasonText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<WipeRefusal>("refusal");
    QTest::addColumn<QString>("text");
    QTest::newRow("success") << 0 << WipeRefusal::None << "";
    // The expected words come from strerror at run time, so the row holds whatever the language of
    // the system's messages.
    QTest::newRow("system's words") << EACCES << WipeRefusal::None << QString::fromLocal8Bit(std::strerror(EACCES));
    // With no error number there is nothing to ask the system for, and the refusal supplies its
    // own words.
    QTest::newRow("not regular") << 0 << WipeRefusal::NotRegularFile << "Not a regular file";
    QTest::newRow("changed") << 0 << WipeRefusal::FileChanged << "The file changed while it was being wiped";
}

void WipeFileTest::reasonWithModeNotPutBack()
{
    WipeResult result{WipeFailure::Locate, EROFS, WipeRefusal::None};
    // A second error beside the first: the wipe failed with EROFS, and putting the mode back then
    // failed with EPERM. The text must name both, in the C locale "Read-only file system (its
    // permissions could not be put back: Operation not permitted)".
    result.modeRestoreError = EPERM;
    QCOMPARE(QString::fromStdString(WipeReasonText(result)),
             QString::fromLocal8Bit(std::strerror(EROFS)) + QStringLiteral(" (its permissions could not be put back: ")
                 + QString::fromLocal8Bit(std::strerror(EPERM)) + QLatin1Char(')'));
}

void WipeFileTest::localeWordsBecomeUtf8_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("expected");
    // One byte, 0xE9, becomes U+00E9, which takes two bytes in UTF-8 (C3 A9).
    QTest::newRow("latin-1") << QByteArray("Op\xe9ration non permise") << QByteArray("ISO-8859-1")
                             << QStringLiteral("Op\u00e9ration non permise");
    QTest::newRow("koi8-r") << QByteArray("\xef\xdb\xc9\xc2\xcb\xc1") << QByteArray("KOI8-R")
                            << QStringLiteral("\u041e\u0448\u0438\u0431\u043a\u0430");
    // Text that is UTF-8 already must come out unchanged; taken for Latin-1, its C3 A9 would turn
    // into two characters.
    QTest::newRow("utf-8 as it is") << QByteArray("Op\xc3\xa9ration") << QByteArray("UTF-8")
                                    << QStringLiteral("Op\u00e9ration");
}

void WipeFileTest::localeWordsBecomeUtf8()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, charset);
    QFETCH(QString, expected);
    // fromStdString decodes UTF-8, so bytes left in the old charset would not match the expected
    // string.
    QCOMPARE(QString::fromStdString(LocaleTextToUtf8(text.toStdString(), charset.constData())), expected);
}

void WipeFileTest::reasonText()
{
    QFETCH(int, error);
    QFETCH(WipeRefusal, refusal);
    QFETCH(QString, text);
    // The rows give no failure kind, so it is derived: error 0 with FileChanged becomes Destroy,
    // and error 0 with no refusal becomes None, for which the text must be empty.
    const WipeFailure failure = error || refusal != WipeRefusal::None ? WipeFailure::Destroy : WipeFailure::None;
    QCOMPARE(QString::fromLocal8Bit(WipeReasonText(WipeResult{failure, error, refusal})), text);
}

// Pass 2 failed, and its file of blanks could not be taken away either:
// the box says that one was left under the name.
void WipeFileTest::blanksThatStayAreNamed()
{
    // Lets the first removal, pass 1's, go through and refuses those after it. Pass 2 thus fails
    // at its own removal, and the attempt to take its blanks away fails as well.
    class RemovalRefusedAfterPass1 : public FaultyFileServices {
    public:
        int removals = 0;
        int removeAt(int dir, const std::string &name) override
        {
            // The counter goes up before the comparison, so call 1 reaches the real removal and
            // call 2 already returns EROFS.
            return ++removals > 1 ? EROFS : FaultyFileServices::removeAt(dir, name);
        }
    };
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), QByteArray(40000, 's'));
    RemovalRefusedAfterPass1 files;
    const WipeResult result = WipeFile(enginePath(path), {}, files);
    QCOMPARE(result.failure, WipeFailure::Destroy);
    QCOMPARE(result.refusal, WipeRefusal::BlanksLeft);
    // EROFS appears twice because two things failed: the first is why pass 2 failed, the one in
    // parentheses why its file could not be taken away.
    QCOMPARE(WipeReasonText(result), std::string(std::strerror(EROFS)) + " (a file of blanks was left under the name: "
                                         + std::strerror(EROFS) + ")");
    // What stays under the name is pass 2's fill, with none of the 's' bytes the file was created
    // with.
    QVERIFY(onlyFill(readAll(path)));
}

// Runs the test slots without a GUI application object.
QTEST_GUILESS_MAIN(WipeFileTest)
#include "wipe_file_test.moc"
