// SPDX-License-Identifier: GPL-3.0-or-later
// The program in X servers of the test's own, with and without a window
// manager: boxes that take the keyboard at once and open over their window,
// and a session that ends in the middle of a wipe.
#include "accessibility_probe.h"
#include "main_window_places.h"
#include "run_command.h"
#include "test_dir.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window_layout.h"
#include "x_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace purgix;
using namespace MainWindowPlaces;

namespace {

// A loop-mounted ext4 file system whose writes the kernel holds to 10 MB/s,
// the pace of a USB stick; set up as root, taken down with it.
class SlowDevice {
public:
    explicit SlowDevice(TestDir &dir)
        : m_mountPoint(dir.createDir(QStringLiteral("stick")))
    {
        const QString image = dir.createFile(QStringLiteral("stick.img"));
        if (!QFile::resize(image, qint64(400) << 20)
            || !RunCommand(QStringLiteral("losetup"), {QStringLiteral("--find"), QStringLiteral("--show"), image}, &m_device))
            return;
        struct stat st {};
        if (::stat(m_device.constData(), &st) != 0)
            return;
        m_numbers = QByteArray::number(major(st.st_rdev)) + ':' + QByteArray::number(minor(st.st_rdev));
        m_ready = RunCommand(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QString::fromLocal8Bit(m_device)})
                  && RunCommand(QStringLiteral("mount"), {QString::fromLocal8Bit(m_device), m_mountPoint});
    }
    ~SlowDevice()
    {
        throttle(0);
        RunCommand(QStringLiteral("umount"), {m_mountPoint});
        if (!m_device.isEmpty())
            RunCommand(QStringLiteral("losetup"), {QStringLiteral("-d"), QString::fromLocal8Bit(m_device)});
    }

    bool isReady() const { return m_ready; }
    QString mountPoint() const { return m_mountPoint; }
    // Holds writes to `bytesPerSecond` (0: no limit); false when the
    // machine offers no way to.
    bool throttle(qint64 bytesPerSecond)
    {
        QFile limits(QStringLiteral("/sys/fs/cgroup/blkio/blkio.throttle.write_bps_device"));
        return !m_numbers.isEmpty() && limits.open(QIODevice::WriteOnly)
               && limits.write(m_numbers + ' ' + QByteArray::number(bytesPerSecond) + '\n') > 0;
    }

private:
    QString m_mountPoint;
    QByteArray m_device;
    QByteArray m_numbers;
    bool m_ready = false;
};

// Presses `key` wherever the keyboard focus is: no window is chosen first.
void pressKey(const QString &key)
{
    XSession::xdotool({QStringLiteral("key"), key});
}

} // namespace

class SessionE2ETest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void questionHasTheKeyboard_data();
    void questionHasTheKeyboard();
    void listBoxOpensOverTheMainWindow_data();
    void listBoxOpensOverTheMainWindow();
    void sessionEndsDuringACommandLineWipe_data();
    void sessionEndsDuringACommandLineWipe();
    void sessionEndsDuringAListWipe();
    void freeSpaceWipeEndsEarly_data();
    void freeSpaceWipeEndsEarly();
    void longNameShowsWholeInTheQuestion();
    void namesThatAreNotUtf8ReadApart();
    void screenReaderHearsAListWipe();
    void screenReaderHearsTheWaitWindow();
    void slowDeviceKeepsTheWindowsAnswering_data();
    void slowDeviceKeepsTheWindowsAnswering();
    void cleanup();

private:
    // Starts `purgix ARGUMENT` with its accessibility on and waits until the
    // screen reader has found the question's text; the question's window, or
    // an empty string when either never came.
    QString askAloud(AccessibilityProbe &screenReader, const QString &argument);
    // Starts `purgix ARGUMENTS` with its accessibility on, as a screen
    // reader's session has it.
    void startReadAloud(const QStringList &arguments);

    QProcess m_purgix;
};

void SessionE2ETest::startReadAloud(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_purgix.setProcessEnvironment(environment);
    m_purgix.start(QStringLiteral(PURGIX_BINARY), arguments);
}

QString SessionE2ETest::askAloud(AccessibilityProbe &screenReader, const QString &argument)
{
    startReadAloud({argument});
    const QString question = XSession::waitForWindow(QStringLiteral("Confirm Deletion"));
    if (question.isEmpty())
        return {};
    const QDeadlineTimer deadline(10000);
    while (!screenReader.find(QStringLiteral("Purgix"), QStringLiteral("label"),
                              QStringLiteral("Do you really"))) {
        if (deadline.hasExpired())
            return {};
        QTest::qWait(50);
    }
    return question;
}

void SessionE2ETest::cleanup()
{
    if (m_purgix.state() != QProcess::NotRunning) {
        m_purgix.kill();
        m_purgix.waitForFinished(5000);
    }
    m_purgix.setWorkingDirectory({}); // the last test's folder is gone
    m_purgix.setProcessEnvironment(QProcessEnvironment(QProcessEnvironment::InheritFromParent));
}

// Rows for a test run once without a window manager and once with one.
static void windowManagerRows()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void SessionE2ETest::questionHasTheKeyboard_data()
{
    windowManagerRows();
}

void SessionE2ETest::questionHasTheKeyboard()
{
    QFETCH(bool, windowManager);
    XSession::OwnDisplay display(windowManager);
    if (!display.isReady())
        QSKIP("no X server or window manager of the test's own could be started");
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("secret.txt"), "former contents");
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {path});
    QVERIFY(!XSession::waitForReadyWindow(QStringLiteral("Confirm Deletion")).isEmpty());

    pressKey(QStringLiteral("y"));
    QVERIFY(m_purgix.waitForFinished(15000));
    QCOMPARE(m_purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(path));
}

void SessionE2ETest::listBoxOpensOverTheMainWindow_data()
{
    windowManagerRows();
}

void SessionE2ETest::listBoxOpensOverTheMainWindow()
{
    QFETCH(bool, windowManager);
    XSession::OwnDisplay display(windowManager);
    if (!display.isReady())
        QSKIP("no X server or window manager of the test's own could be started");
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("a.txt"), "former contents");
    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {});
    const QString main = XSession::waitForWindow(Title);
    QVERIFY(!main.isEmpty());
    // Away from the screen's centre, where a box would open on its own.
    XSession::xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), main, QStringLiteral("20"),
                       QStringLiteral("30")});
    QVERIFY(XSession::waitUntilAnswering(main));
    clickAt(main, listedFile(0));
    clickAt(main, toolbarButton(MainToolbar::WipePosition));
    const QString question = XSession::waitForWindow(QStringLiteral("Purgix"));
    QVERIFY(!question.isEmpty());
    QVERIFY(XSession::waitUntilAnswering(question));

    const QRect over = XSession::windowGeometry(main);
    const QRect box = XSession::windowGeometry(question);
    QVERIFY(!over.isEmpty() && !box.isEmpty());
    const QPoint offset = box.center() - over.center();
    QVERIFY2(qAbs(offset.x()) <= 40 && qAbs(offset.y()) <= 60,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4, main window at %5,%6 %7x%8")
                            .arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())
                            .arg(over.x()).arg(over.y()).arg(over.width()).arg(over.height())));
    pressKey(QStringLiteral("n")); // the box has the keyboard: No
    QTRY_VERIFY_WITH_TIMEOUT(XSession::waitForWindowGone(question, 100), 5000);
    QCOMPARE(readAll(path), QByteArray("former contents"));
}

void SessionE2ETest::sessionEndsDuringACommandLineWipe_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the display goes away") << "display";
    QTest::newRow("SIGTERM") << "SIGTERM";
    QTest::newRow("SIGHUP") << "SIGHUP";
    // A login session's end sends both at once.
    QTest::newRow("SIGTERM then SIGHUP") << "SIGTERM,SIGHUP";
    QTest::newRow("SIGHUP then SIGTERM") << "SIGHUP,SIGTERM";
    QTest::newRow("the display goes away, then SIGTERM") << "display,SIGTERM";
}

// Never a file half-overwritten under its name: the wipe runs to its end,
// then the program ends, and says it was done.
void SessionE2ETest::sessionEndsDuringACommandLineWipe()
{
    QFETCH(QString, end);
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    TestDir dir;
    const QString big = dir.createDataFile(QStringLiteral("big.bin"), qint64(1) << 30);
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {big});
    QVERIFY(!XSession::waitForReadyWindow(QStringLiteral("Confirm Deletion")).isEmpty());
    pressKey(QStringLiteral("Return"));
    QVERIFY(!XSession::waitForWindow(QStringLiteral("Please Wait")).isEmpty());
    QVERIFY(QFileInfo::exists(big)); // at work

    for (const QString &step : end.split(u',')) {
        if (step == QLatin1String("display"))
            display.kill();
        else
            ::kill(pid_t(m_purgix.processId()), step == QLatin1String("SIGTERM") ? SIGTERM : SIGHUP);
    }
    QVERIFY(m_purgix.waitForFinished(120000));
    QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(big));
}

// The file being wiped is finished; the next one is not started, and the
// status says not every file was wiped.
void SessionE2ETest::sessionEndsDuringAListWipe()
{
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    TestDir dir;
    const QString first = dir.createDataFile(QStringLiteral("a-big.bin"), qint64(1) << 30);
    const QString second = dir.createFile(QStringLiteral("b-second.txt"), "untouched");
    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {});
    const QString main = XSession::waitForWindow(Title);
    QVERIFY(!main.isEmpty());
    QVERIFY(XSession::waitUntilAnswering(main));
    clickAt(main, listedFile(0));
    clickAt(main, listedFile(1));
    clickAt(main, toolbarButton(MainToolbar::WipePosition));
    QVERIFY(!XSession::waitForReadyWindow(QStringLiteral("Purgix")).isEmpty());
    pressKey(QStringLiteral("Return"));
    QVERIFY(XSession::waitUntilAnswering(main));
    QVERIFY(QFileInfo::exists(first)); // at work on the first

    ::kill(pid_t(m_purgix.processId()), SIGTERM);
    QVERIFY(m_purgix.waitForFinished(120000));
    QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_purgix.exitCode(), 2);
    QVERIFY(!QFileInfo::exists(first));
    QCOMPARE(readAll(second), QByteArray("untouched"));
}

void SessionE2ETest::freeSpaceWipeEndsEarly_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the display goes away") << "display";
    QTest::newRow("SIGKILL, then the next run") << "kill";
    // The first Ctrl+C cancels; the second, during the removal, ends the
    // program at once with status 2 and says where the fill stays.
    QTest::newRow("Ctrl+C twice, then the next run") << "interrupt";
    // Cancelled from its window: the box says so, and the status is 2.
    QTest::newRow("Escape") << "escape";
    QTest::newRow("the window's close") << "close";
}

// A free-space wipe cut short halfway: the display going away ends it with
// nothing of the fill left and status 2; a run killed outright leaves marked
// files, which the next run removes before its own fill.
void SessionE2ETest::freeSpaceWipeEndsEarly()
{
    QFETCH(QString, how);
    const bool interrupted = how == QLatin1String("interrupt");
    const bool killed = how == QLatin1String("kill") || interrupted;
    if (::geteuid() != 0)
        QSKIP("a loop device and its write limit need root");
    TestDir dir;
    SlowDevice stick(dir);
    if (!stick.isReady())
        QSKIP("this machine cannot set up a loop device");
    ::sync();
    if (!stick.throttle(10 << 20))
        QSKIP("this machine offers no write limit for a device (blkio throttling)");
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    const QString fill = stick.mountPoint() + QStringLiteral("/.purgix-free-space");
    const auto driveEntries = [&] {
        return QDir(stick.mountPoint()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };

    // Starts a run and answers its question Yes; the window that shows the fill.
    const auto startAndAnswerYes = [&] {
        m_purgix.start(QStringLiteral(PURGIX_BINARY), {QStringLiteral("--free-space"), stick.mountPoint()});
        const QString question = XSession::waitForReadyWindow(QStringLiteral("Purgix"));
        if (question.isEmpty())
            return QString();
        pressKey(QStringLiteral("Return"));
        if (!XSession::waitForWindowGone(question))
            return QString();
        return XSession::waitForWindow(QStringLiteral("Purgix"));
    };

    const QString filling = startAndAnswerYes();
    QVERIFY(!filling.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(fill + QStringLiteral("/fill-000000")).size() >= (4 << 20), 30000);
    if (how == QLatin1String("escape") || how == QLatin1String("close")) {
        if (how == QLatin1String("escape")) {
            XSession::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), filling});
            pressKey(QStringLiteral("Escape"));
        } else {
            XSession::requestClose(filling);
        }
        QVERIFY(XSession::waitForWindowGone(filling, 60000));
        const QString box = XSession::waitForReadyWindow(QStringLiteral("Purgix"), 60000); // how it ended: cancelled
        QVERIFY(!box.isEmpty());
        XSession::typeInto(box, QStringLiteral("Return"));
        QVERIFY(m_purgix.waitForFinished(60000));
        QCOMPARE(m_purgix.exitCode(), 2);
        QCOMPARE(driveEntries(), QStringList{QStringLiteral("lost+found")});
        return;
    }
    if (interrupted) {
        // Apart, so that the kernel does not merge them into one.
        ::kill(pid_t(m_purgix.processId()), SIGINT);
        QThread::msleep(20);
        ::kill(pid_t(m_purgix.processId()), SIGINT);
    } else if (killed) {
        ::kill(pid_t(m_purgix.processId()), SIGKILL);
    } else {
        display.kill();
    }
    QVERIFY(m_purgix.waitForFinished(60000));
    if (interrupted) {
        QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_purgix.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(m_purgix.readAllStandardError());
        QVERIFY2(said.contains(QStringLiteral("stopped at once. The fill is left in ") + stick.mountPoint()
                               + QStringLiteral(", in a hidden folder named .purgix-free-space")),
                 qPrintable(said));
    }
    if (!killed) {
        QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_purgix.exitCode(), 2);
        QCOMPARE(driveEntries(), QStringList{QStringLiteral("lost+found")});
        return;
    }
    QVERIFY(QFileInfo::exists(fill + QStringLiteral("/fill-000000"))); // left behind
    QVERIFY(stick.throttle(0));
    const QString progress = startAndAnswerYes();
    QVERIFY(!progress.isEmpty());
    QVERIFY(XSession::waitForWindowGone(progress, 180000));
    QVERIFY(!XSession::waitForReadyWindow(QStringLiteral("Purgix")).isEmpty()); // how it ended
    pressKey(QStringLiteral("Return"));
    QVERIFY(m_purgix.waitForFinished(30000));
    QCOMPARE(m_purgix.exitCode(), 0);
    QCOMPARE(driveEntries(), QStringList{QStringLiteral("lost+found")});
}

// A 200-character name without blanks: what a screen reader reads is the
// question itself, and the box holds all of it on a 1024 x 768 screen.
void SessionE2ETest::longNameShowsWholeInTheQuestion()
{
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    AccessibilityProbe screenReader;
    QVERIFY2(screenReader.isReady(), "no session bus or accessibility bus could be started");
    TestDir dir;
    const QString path = dir.createFile(QString(196, u'x') + QStringLiteral(".txt"), "former contents");
    const QString question = askAloud(screenReader, path);
    QVERIFY2(!question.isEmpty(), "the question never came, or was never read");

    QCOMPARE(screenReader.name(), QStringLiteral("Do you really want to delete the file:\n") + path);
    const QRect box = XSession::windowGeometry(question);
    const QRect text = screenReader.extents();
    QVERIFY(!box.isEmpty() && !text.isEmpty());
    QVERIFY(box.width() <= 1024 && box.height() <= 768);
    QVERIFY2(box.contains(text), qPrintable(QStringLiteral("the text at %1,%2 %3x%4 lies outside the box")
                                                .arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
    pressKey(QStringLiteral("n"));
    QVERIFY(m_purgix.waitForFinished(10000));
    QCOMPARE(m_purgix.exitCode(), 1);
    QCOMPARE(readAll(path), QByteArray("former contents"));
}

// Two names that differ in a byte that is not UTF-8: what a screen reader
// reads of the question names the one chosen, and not the other.
void SessionE2ETest::namesThatAreNotUtf8ReadApart()
{
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    AccessibilityProbe screenReader;
    QVERIFY2(screenReader.isReady(), "no session bus or accessibility bus could be started");
    TestDir dir;
    const QByteArray here = QFile::encodeName(dir.path());
    for (const QByteArray &name : {QByteArray("caf\xe9.txt"), QByteArray("caf\xe8.txt")}) {
        std::FILE *file = std::fopen((here + '/' + name).constData(), "w");
        QVERIFY(file);
        std::fputs("former contents", file);
        std::fclose(file);
    }
    // The name's bytes reach the program as a file manager hands them over.
    QVERIFY2(!askAloud(screenReader, QStringLiteral("file://") + dir.path() + QStringLiteral("/caf%E9.txt")).isEmpty(),
             "the question never came, or was never read");
    QCOMPARE(screenReader.name(), QStringLiteral("Do you really want to delete the file:\n") + dir.path()
                                      + QStringLiteral("/caf\\xE9.txt"));
    pressKey(QStringLiteral("y"));
    QVERIFY(m_purgix.waitForFinished(15000));
    QCOMPARE(m_purgix.exitCode(), 0);
    QVERIFY(::access((here + "/caf\xe9.txt").constData(), F_OK) != 0); // wiped
    QVERIFY(::access((here + "/caf\xe8.txt").constData(), F_OK) == 0); // the other one stays
}

void SessionE2ETest::slowDeviceKeepsTheWindowsAnswering_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("slow");    // on a device held to 10 MB/s, or the ordinary disk
    QTest::addColumn<int>("megabytes"); // the file's size
    QTest::addColumn<int>("samples");  // the fewest pings and reads that tell
    QTest::addColumn<int>("medianMs"); // the slowest median answer allowed
    QTest::newRow("slow device, command line") << true << true << 160 << 10 << 1000;
    QTest::newRow("slow device, list wipe") << false << true << 160 << 10 << 1000;
    QTest::newRow("ordinary disk, command line") << true << false << 2048 << 3 << 100;
}

// However long a write or sync blocks, the windows answer every ping and
// every read of a screen reader within a second, and the file is wiped.
void SessionE2ETest::slowDeviceKeepsTheWindowsAnswering()
{
    QFETCH(bool, commandLine);
    QFETCH(bool, slow);
    QFETCH(int, megabytes);
    QFETCH(int, samples);
    QFETCH(int, medianMs);
    if (slow && ::geteuid() != 0)
        QSKIP("a loop device and its write limit need root");
    TestDir dir;
    std::optional<SlowDevice> stick;
    if (slow) {
        stick.emplace(dir);
        if (!stick->isReady())
            QSKIP("this machine cannot set up a loop device");
    }
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    const QString folder = slow ? stick->mountPoint() : dir.path();
    const QString big = folder + QStringLiteral("/a-big.bin");
    {
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray chunk(1 << 20, 'd');
        for (int i = 0; i < megabytes; ++i)
            QCOMPARE(file.write(chunk), qint64(chunk.size()));
    }
    ::sync();
    if (slow && !stick->throttle(10 << 20))
        QSKIP("this machine offers no write limit for a device (blkio throttling)");
    // A screen reader is listening.
    AccessibilityProbe screenReader;
    QVERIFY2(screenReader.isReady(), "no session bus or accessibility bus could be started");

    QString window;
    if (commandLine) {
        startReadAloud({big});
        QVERIFY(!XSession::waitForReadyWindow(QStringLiteral("Confirm Deletion")).isEmpty());
        pressKey(QStringLiteral("Return"));
        window = XSession::waitForWindow(QStringLiteral("Please Wait"));
    } else {
        m_purgix.setWorkingDirectory(folder);
        startReadAloud({});
        window = XSession::waitForWindow(Title);
        QVERIFY(!window.isEmpty());
        QVERIFY(XSession::waitUntilAnswering(window));
        clickAt(window, listedFile(0));
        clickAt(window, toolbarButton(MainToolbar::WipePosition));
        QVERIFY(!XSession::waitForReadyWindow(QStringLiteral("Purgix")).isEmpty());
        pressKey(QStringLiteral("Return"));
    }
    QVERIFY(!window.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(screenReader.find(QStringLiteral("Purgix"), QStringLiteral("progress bar")),
                             10000);

    QList<int> pings, reads;
    QList<double> values;
    while (pings.size() < 400) {
        const int ping = XSession::ping(window, 1000);
        double value = -1;
        const int read = screenReader.readValue(value, 1000);
        if (!QFileInfo::exists(big))
            break; // the wipe may have ended meanwhile, and the window with it
        pings << ping;
        reads << read;
        values << value;
        QThread::msleep(slow ? 500 : 100);
    }
    QVERIFY(!QFileInfo::exists(big));
    QVERIFY2(pings.size() >= samples, "the wipe was over too soon to tell");
    QVERIFY2(std::is_sorted(values.begin(), values.end()) && values.last() > values.first(),
             "the progress a screen reader read did not move on");
    for (QList<int> *answers : {&pings, &reads})
        std::sort(answers->begin(), answers->end());
    qInfo("during the wipe: %lld pings, median %d ms, slowest %d ms; %lld reads of the progress bar, median %d ms, "
          "slowest %d ms",
          qlonglong(pings.size()), pings[pings.size() / 2], pings.last(), qlonglong(reads.size()),
          reads[reads.size() / 2], reads.last());
    QVERIFY2(pings.first() >= 0, "a ping went unanswered for a second");
    QVERIFY2(reads.first() >= 0, "a screen reader's read went unanswered for a second");
    QVERIFY(pings[pings.size() / 2] <= medianMs && reads[reads.size() / 2] <= medianMs);
    if (!commandLine)
        XSession::requestClose(window);
    QVERIFY(m_purgix.waitForFinished(30000));
    QCOMPARE(m_purgix.exitCode(), 0);
}

// A list wipe of two files as a screen reader hears it: each status text
// once, with its words, in order, progress as it moves, the controls taking
// no input while it runs, and the entries leaving the list told.
void SessionE2ETest::screenReaderHearsAListWipe()
{
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    AccessibilityProbe screenReader;
    QVERIFY2(screenReader.isReady(), "no session bus or accessibility bus could be started");
    QVERIFY(screenReader.listen({QStringLiteral("object:"), QStringLiteral("window:")}));
    TestDir dir;
    const QString one = dir.createFile(QStringLiteral("one.txt"), QByteArray(64 << 10, 'a'));
    const QString two = dir.createFile(QStringLiteral("two.txt"), QByteArray(64 << 10, 'b'));
    const QString bystander = dir.createFile(QStringLiteral("bystander.txt"), "stays");

    startReadAloud({QStringLiteral("--add"), one, two});
    const QString window = XSession::waitForReadyWindow(Title);
    QVERIFY(!window.isEmpty());
    clickAt(window, toolbarButton(MainToolbar::WipePosition));
    QVERIFY(!XSession::waitForReadyWindow(QStringLiteral("Purgix")).isEmpty());
    pressKey(QStringLiteral("Return"));

    const QString last = QStringLiteral("Purgix is done deleting. 2 files wiped.");
    const auto notices = [&screenReader] {
        QList<AccessibilityEvent> told;
        for (const AccessibilityEvent &event : screenReader.events()) {
            if (event.role == QLatin1String("notification"))
                told << event;
        }
        return told;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!notices().isEmpty() && notices().last().name == last, 20000);
    QVERIFY(!QFileInfo::exists(one) && !QFileInfo::exists(two));
    QCOMPARE(readAll(bystander), QByteArray("stays"));

    // Heard as notifications, whatever has the keyboard: the first file's
    // start by its name, and the end; no more than about one a second
    // between.
    const QList<AccessibilityEvent> told = notices();
    QStringList heard;
    for (const AccessibilityEvent &event : told)
        heard << event.name;
    QVERIFY2(heard.contains(QStringLiteral("Preparing to delete one.txt...")), qPrintable(heard.join(u'|')));
    const qint64 spanMs = told.last().receivedMs - told.first().receivedMs;
    QVERIFY2(told.size() <= 2 + spanMs / 800, qPrintable(QStringLiteral("%1 in %2 ms").arg(told.size()).arg(spanMs)));

    // The controls said they take no input, then that they do again. (The
    // window's busy state is read with its other states; Qt's bridge sends
    // no event of its own for it.)
    bool disabled = false, enabled = false, progress = false;
    int removed = 0;
    for (const AccessibilityEvent &event : screenReader.events()) {
        if (event.kind == QLatin1String("state-changed:sensitive"))
            (event.detail1 ? enabled : disabled) = true;
        progress |= event.kind == QLatin1String("property-change:accessible-value");
        removed += event.kind == QLatin1String("children-changed:remove");
    }
    QVERIFY2(disabled && enabled, "the controls never said they took no input, or never that they took it again");
    QVERIFY2(progress, "no change of the progress bar was told");
    QCOMPARE(removed, 2);
    XSession::requestClose(window);
    QVERIFY(m_purgix.waitForFinished(10000));
}

// From the question to the end of a command-line wipe, the wait window is
// the active one, so its text is read; at the end it says, as a
// notification, that the file was wiped, and stays a moment for that to be
// spoken; the status is unchanged.
void SessionE2ETest::screenReaderHearsTheWaitWindow()
{
    XSession::OwnDisplay display;
    if (!display.isReady())
        QSKIP("no X server of the test's own could be started");
    AccessibilityProbe screenReader;
    QVERIFY2(screenReader.isReady(), "no session bus or accessibility bus could be started");
    QVERIFY(screenReader.listen({QStringLiteral("object:"), QStringLiteral("window:")}));
    TestDir dir;
    // Large enough that the window stays up a while on a busy machine too.
    const QString path = dir.createFile(QStringLiteral("to wipe.txt"), QByteArray(32 << 20, 'x'));
    QVERIFY(!askAloud(screenReader, path).isEmpty());
    pressKey(QStringLiteral("Return"));
    // Heard while the program is still there to be asked what it says.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(screenReader.events().begin(), screenReader.events().end(),
                                         [](const AccessibilityEvent &event) {
                                             return event.role == QLatin1String("notification")
                                                    && event.name == QLatin1String("to wipe.txt wiped.");
                                         }),
                             20000);
    QVERIFY(m_purgix.waitForFinished(20000));
    QCOMPARE(m_purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(path));
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(screenReader.events().begin(), screenReader.events().end(),
                                         [](const AccessibilityEvent &event) {
                                             return event.kind == QLatin1String("activate")
                                                    && event.data.toString() == QLatin1String("Please Wait");
                                         }),
                             2000);
}

QTEST_GUILESS_MAIN(SessionE2ETest)
#include "session_e2e_test.moc"
