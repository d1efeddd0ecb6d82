// SPDX-License-Identifier: GPL-3.0-or-later
// The program on Wayland itself, not through XWayland: weston runs as a
// window in the test's own X server (its X11 back end), so that keys typed
// into weston's window reach the program as a Wayland client.
#include "accessibility_probe.h"
#include "mounted_image.h"
#include "test_dir.h"
#include "x_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class WaylandE2ETest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void theQuestionIsAnsweredByKeyAndTheFileWiped();
    void theMainWindowWipesByKeys();
    void theFreeSpaceWipeRunsByKeys();

private:
    // Starts purgix with `arguments` as a Wayland client of the test's weston.
    void startPurgix(const QStringList &arguments);
    // Types `keys` into weston's window, which hands them to its client
    // with the keyboard.
    void keys(const QString &sequence);
    // Waits until the program shows an object of `role` whose name begins
    // with `name`, as a screen reader finds it.
    bool waitToFind(const QString &role, const QString &name, int timeoutMs = 30000);
    // The end of what weston said, for a failure's message.
    QString westonLog() const;

    std::unique_ptr<XSession::OwnDisplay> m_display;
    std::unique_ptr<AccessibilityProbe> m_screenReader;
    std::unique_ptr<QTemporaryDir> m_runtime;
    QProcess m_weston;
    QString m_westonWindow;
    QProcess m_purgix;
};

QString WaylandE2ETest::westonLog() const
{
    QFile log(QDir(m_runtime->path()).filePath(QStringLiteral("weston.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(2000)) : QString();
}

void WaylandE2ETest::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        QSKIP("weston is not installed (scripts/test installs it)");
    m_display = std::make_unique<XSession::OwnDisplay>();
    QVERIFY2(m_display->isReady(), "no X server of the test's own could be started");
    m_screenReader = std::make_unique<AccessibilityProbe>();
    QVERIFY2(m_screenReader->isReady(), "no session bus or accessibility bus could be started");
    QVERIFY(m_screenReader->listen({QStringLiteral("object:")}));
    // Wayland's sockets live in the runtime folder, which must be the
    // user's alone.
    m_runtime = std::make_unique<QTemporaryDir>();
    QVERIFY(QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    m_weston.setProcessEnvironment(environment);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
    m_weston.setStandardOutputFile(QDir(m_runtime->path()).filePath(QStringLiteral("weston.log")));
    m_weston.start(QStringLiteral("weston"), {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--socket=purgix-test"),
                                              QStringLiteral("--width=1024"), QStringLiteral("--height=768"),
                                              QStringLiteral("--idle-time=0"), QStringLiteral("--use-pixman")});
    QVERIFY(m_weston.waitForStarted());
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(QDir(m_runtime->path()).filePath(QStringLiteral("purgix-test"))) || m_westonWindow.isEmpty()) {
        QVERIFY2(!deadline.hasExpired() && m_weston.state() == QProcess::Running,
                 qPrintable(QStringLiteral("weston did not start: ") + westonLog()));
        QTest::qWait(200);
        m_westonWindow = XSession::xdotool({QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("^Weston Compositor$")},
                                           5000)
                             .section(u'\n', 0, 0);
    }
}

void WaylandE2ETest::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("screenshot: %s", qPrintable(XSession::saveScreenshot(QStringLiteral("wayland_e2e_failure"))));
    XSession::stopProcesses({&m_purgix, &m_weston});
    m_purgix.setWorkingDirectory({}); // the last test's folder is gone
    m_westonWindow.clear();
    m_screenReader.reset();
    m_display.reset();
    m_runtime.reset();
}

void WaylandE2ETest::startPurgix(const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime->path());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("purgix-test"));
    // Wayland and nothing else: without the platform the program fails to
    // start rather than fall back to X.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_purgix.setProcessEnvironment(environment);
    m_purgix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_purgix.start(QStringLiteral(PURGIX_BINARY), arguments);
}

void WaylandE2ETest::keys(const QString &sequence)
{
    XSession::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), m_westonWindow});
    XSession::pressKeys(sequence);
}

bool WaylandE2ETest::waitToFind(const QString &role, const QString &name, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_screenReader->find(QStringLiteral("Purgix"), role, name)) {
        if (deadline.hasExpired() || m_purgix.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(200);
    }
    return true;
}

// purgix FILE on Wayland: the question gets the keyboard where the
// compositor put it, Y answers it, the file is wiped under "Please Wait".
void WaylandE2ETest::theQuestionIsAnsweredByKeyAndTheFileWiped()
{
    TestDir dir;
    const QString file = dir.createFile(QStringLiteral("letter.txt"), "private");
    startPurgix({file});
    // (Qt's bridge on Wayland names no window by its title: the question
    // is found by its button.)
    QVERIFY2(waitToFind(QStringLiteral("push button"), QStringLiteral("Yes")), "the question never showed");
    // The keyboard is the question's: the first key answers it.
    keys(QStringLiteral("y"));
    QVERIFY(m_purgix.waitForFinished(30000));
    QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(file));
}

// The main window on Wayland, by keys alone: a file onto the list, Help
// opened and closed, the list wiped after its question.
void WaylandE2ETest::theMainWindowWipesByKeys()
{
    TestDir dir;
    const QString file = dir.createFile(QStringLiteral("letter.txt"), "private");
    const QString other = dir.createFile(QStringLiteral("other.txt"), "stays");
    m_purgix.setWorkingDirectory(dir.path());
    startPurgix({});
    QVERIFY2(waitToFind(QStringLiteral("list"), QStringLiteral("Delete list")), "the main window never showed");
    // Keys go to it once the compositor has given it the keyboard.
    QTRY_COMPARE_WITH_TIMEOUT(m_screenReader->lastFocused(), QStringLiteral("push button: Remove all files from delete list"),
                              15000);
    // Past the toolbar, the delete list, the drive box and the directory
    // box to the listing; its first file onto the list.
    keys(QStringLiteral("Tab Tab Tab Tab Tab Tab Tab Home Return"));
    QVERIFY2(waitToFind(QStringLiteral("list item"), file), "the file never reached the delete list");
    keys(QStringLiteral("F1"));
    QVERIFY2(waitToFind(QStringLiteral("push button"), QStringLiteral("About Box")), "Help never showed");
    m_screenReader->clearEvents();
    keys(QStringLiteral("Escape"));
    const QDeadlineTimer closing(15000);
    while (m_screenReader->find(QStringLiteral("Purgix"), QStringLiteral("push button"), QStringLiteral("About Box")))
        QVERIFY2(!closing.hasExpired(), "Help never closed");
    // The keyboard back where F1 was pressed, once the compositor has given
    // the main window its keyboard again.
    QTRY_COMPARE_WITH_TIMEOUT(m_screenReader->lastFocused(), QStringLiteral("list item: letter.txt"), 15000);
    // Back in the listing: to the wipe button, the list wiped.
    keys(QStringLiteral("shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space"));
    QVERIFY2(waitToFind(QStringLiteral("push button"), QStringLiteral("Yes")), "the question never showed");
    keys(QStringLiteral("Return"));
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(file), 30000);
    QVERIFY(QFileInfo::exists(other));
    QCOMPARE(m_purgix.state(), QProcess::Running);
}

// The free-space wipe's windows on Wayland: its question answered by key,
// the fill run to its end under its progress window, and its end box
// closed by key; status 0 says the box was the one that found the drive
// full, and nothing of the fill is left.
void WaylandE2ETest::theFreeSpaceWipeRunsByKeys()
{
    if (::geteuid() != 0)
        QSKIP("a file system of the test's own needs root to mount");
    TestDir dir;
    MountedImage drive(dir, QStringLiteral("mkfs.ext4 -q"), 64);
    QVERIFY2(drive.isMounted(), qPrintable(drive.skipReason()));
    startPurgix({QStringLiteral("--free-space"), drive.mountPoint()});
    QVERIFY2(waitToFind(QStringLiteral("push button"), QStringLiteral("Yes")), "the question never showed");
    keys(QStringLiteral("y"));
    QVERIFY2(waitToFind(QStringLiteral("label"), QStringLiteral("The free space of ")), "the end box never showed");
    keys(QStringLiteral("Return"));
    QVERIFY(m_purgix.state() == QProcess::NotRunning || m_purgix.waitForFinished(30000));
    QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_purgix.exitCode(), 0);
    QCOMPARE(QDir(drive.mountPoint()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("lost+found")});
}

QTEST_GUILESS_MAIN(WaylandE2ETest)
#include "wayland_e2e_test.moc"
