#include "faulty_file_services.h"
#include "fill_pattern.h"
#include "test_dir.h"
#include "wipe/posix_file_services.h"
#include "wipe/wipe_file.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>


using namespace purgix;

namespace {

std::filesystem::path enginePath(const QString &path)
{
    return std::string(QFile::encodeName(path).constData());
}

struct stat lstatOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

QByteArray someContent(qsizetype length)
{
    QByteArray bytes(length, '\0');
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

} // namespace

class WipeFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void overwritesInPlaceThenRemoves_data();
    void overwritesInPlaceThenRemoves();
    void wipesReadOnlyFile();
    void wipesNameThatIsNotUtf8();
    void missingPathIsLocateFailure();
    void symlinkIsLeftAlone();
    void nonRegularFilesAreLeftAlone_data();
    void nonRegularFilesAreLeftAlone();
    void locateStepFailure_data();
    void locateStepFailure();
    void destroyStepFailure_data();
    void destroyStepFailure();
};

void WipeFileTest::overwritesInPlaceThenRemoves_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("empty") << qsizetype(0);
    QTest::newRow("short") << qsizetype(1000);
    QTest::newRow("one line") << qsizetype(32767);
    QTest::newRow("40000: tail covered") << qsizetype(40000);
    QTest::newRow("several lines") << qsizetype(5 * 32767 + 17);
}

void WipeFileTest::overwritesInPlaceThenRemoves()
{
    QFETCH(qsizetype, length);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("secret.txt"), someContent(length));
    const struct stat before = lstatOf(path);

    QList<WipeStage> stages;
    bool samePass1File = false;
    QByteArray afterPass1, afterPass2;
    const auto progress = [&](WipeStage stage) {
        stages.append(stage);
        if (stage == WipeStage::Pass1Remove) {
            const struct stat now = lstatOf(path);
            samePass1File = now.st_dev == before.st_dev && now.st_ino == before.st_ino;
            afterPass1 = readAll(path);
        } else if (stage == WipeStage::Pass2Remove) {
            afterPass2 = readAll(path);
        }
    };

    QCOMPARE(WipeFile(enginePath(path), progress), WipeFailure::None);
    const QList<WipeStage> order{WipeStage::Pass1Overwrite, WipeStage::Pass1Remove, WipeStage::Pass2Overwrite,
                                 WipeStage::Pass2Remove};
    QCOMPARE(stages, order);
    QVERIFY2(samePass1File, "pass 1 must overwrite the file's own blocks, not a new file");
    QVERIFY(afterPass1.size() >= length);
    QVERIFY(afterPass1 == ExpectedFill(quint64(length)));
    QVERIFY(afterPass2 == ExpectedFill(quint64(length)));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
}

void WipeFileTest::wipesReadOnlyFile()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("readonly"), "keep out");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0400) == 0);
    QCOMPARE(WipeFile(enginePath(path)), WipeFailure::None);
    QVERIFY(!QFileInfo::exists(path));
}

void WipeFileTest::wipesNameThatIsNotUtf8()
{
    TestDir dir;
    const std::string name = dir.nativePath(QString()).toStdString() + "/caf\xe9.txt";
    std::FILE *f = std::fopen(name.c_str(), "w");
    QVERIFY(f);
    std::fputs("latin-1 named", f);
    std::fclose(f);
    QCOMPARE(WipeFile(name), WipeFailure::None);
    QCOMPARE(::access(name.c_str(), F_OK), -1);
}

void WipeFileTest::missingPathIsLocateFailure()
{
    TestDir dir;
    bool told = false;
    QCOMPARE(WipeFile(enginePath(dir.filePath(QStringLiteral("absent"))), [&](WipeStage) { told = true; }),
             WipeFailure::Locate);
    QVERIFY(!told);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("absent"))));
    // Quotes are part of the name, never taken off.
    const QString quoted = QLatin1Char('"') + dir.createFile(QStringLiteral("plain"), "x") + QLatin1Char('"');
    QCOMPARE(WipeFile(enginePath(quoted)), WipeFailure::Locate);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

void WipeFileTest::symlinkIsLeftAlone()
{
    TestDir dir;
    const QString target = dir.createFile(QStringLiteral("target"), "the target's data");
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0644) == 0);
    const QString link = dir.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(target, link));

    QCOMPARE(WipeFile(enginePath(link)), WipeFailure::Locate);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readAll(target), QByteArray("the target's data"));
    QCOMPARE(lstatOf(target).st_mode & 07777, mode_t(0644));
}

void WipeFileTest::nonRegularFilesAreLeftAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("directory") << QStringLiteral("directory");
    QTest::newRow("fifo") << QStringLiteral("fifo");
    QTest::newRow("socket") << QStringLiteral("socket");
    QTest::newRow("device") << QStringLiteral("device");
}

void WipeFileTest::nonRegularFilesAreLeftAlone()
{
    QFETCH(QString, kind);
    TestDir dir;
    QString path = dir.filePath(QStringLiteral("thing"));
    const QByteArray native = QFile::encodeName(path);
    int socketFd = -1;
    if (kind == QLatin1String("directory")) {
        dir.createDir(QStringLiteral("thing"));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(native.constData(), 0600) == 0);
    } else if (kind == QLatin1String("socket")) {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
        QVERIFY(::bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
    } else {
        path = QStringLiteral("/dev/null");
    }
    const struct stat before = lstatOf(path);

    QCOMPARE(WipeFile(enginePath(path)), WipeFailure::Locate);
    const struct stat after = lstatOf(path);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    if (socketFd >= 0)
        ::close(socketFd);
}

void WipeFileTest::locateStepFailure_data()
{
    QTest::addColumn<FaultStep>("step");
    QTest::newRow("stat") << FaultStep::StatPath;
    QTest::newRow("attributes refused") << FaultStep::Chmod;
}

void WipeFileTest::locateStepFailure()
{
    QFETCH(FaultStep, step);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "untouched");
    FaultyFileServices files;
    files.failStep = step;
    files.failOn = 1;
    bool told = false;
    QCOMPARE(WipeFile(enginePath(path), [&](WipeStage) { told = true; }, files), WipeFailure::Locate);
    QVERIFY(!told);
    QCOMPARE(readAll(path), QByteArray("untouched"));
}

void WipeFileTest::destroyStepFailure_data()
{
    QTest::addColumn<FaultStep>("step");
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<bool>("fileLeft");

    QTest::newRow("pass 1 open") << FaultStep::Open << 1 << true;
    QTest::newRow("pass 1 identity check") << FaultStep::StatOpen << 1 << true;
    QTest::newRow("pass 1 write") << FaultStep::Write << 1 << true;
    QTest::newRow("pass 1 write, later") << FaultStep::Write << 2 << true;
    QTest::newRow("pass 1 sync") << FaultStep::Sync << 1 << true;
    QTest::newRow("pass 1 close") << FaultStep::Close << 1 << true;
    QTest::newRow("pass 1 remove") << FaultStep::Remove << 1 << true;
    QTest::newRow("pass 2 create") << FaultStep::Create << 1 << false;
    QTest::newRow("pass 2 write") << FaultStep::Write << 4 << true;
    QTest::newRow("pass 2 sync") << FaultStep::Sync << 2 << true;
    QTest::newRow("pass 2 close") << FaultStep::Close << 2 << true;
    QTest::newRow("pass 2 remove") << FaultStep::Remove << 2 << true;
}

void WipeFileTest::destroyStepFailure()
{
    QFETCH(FaultStep, step);
    QFETCH(int, occurrence);
    QFETCH(bool, fileLeft);

    TestDir dir;
    const QByteArray secret = someContent(40000); // two writes per pass
    const QString path = dir.createFile(QStringLiteral("f"), secret);
    FaultyFileServices files;
    files.failStep = step;
    files.failOn = occurrence;

    QCOMPARE(WipeFile(enginePath(path), {}, files), WipeFailure::Destroy);
    QVERIFY2(files.open.empty(), "a descriptor was left open");
    QCOMPARE(QFileInfo::exists(path), fileLeft);
}

QTEST_GUILESS_MAIN(WipeFileTest)
#include "wipe_file_test.moc"
