// SPDX-License-Identifier: GPL-3.0-or-later
// What a blind person hears, from the screen reader itself: Orca runs
// against the program with its own debug output, and the tests read the
// lines it spoke.
#include "accessibility_probe.h"
#include "main_window_places.h"
#include "test_dir.h"
#include "x_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace MainWindowPlaces;

namespace {

// One line Orca spoke, with when, in seconds of its day.
struct Spoken {
    double at = 0;
    QString text;
};

} // namespace

class OrcaE2ETest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void aWipeByKeysIsHeardFromStartToEnd();
    void aLongWipeIsHeardWithoutAFlood();
    void aMenuByTheMenuKeyIsHeard();
    void theCommandLinesEndIsHeard();
    void theEndBoxsDetailsAreHeard();

private:
    // Starts Orca on the test's display and buses; false when it could not.
    bool startOrca();
    // Every line Orca has spoken so far.
    QList<Spoken> spoken() const;
    bool heard(const QString &part) const;
    // Waits until Orca has spoken a line holding `part`.
    bool waitToHear(const QString &part, int timeoutMs = 30000) const;
    void startPurgix(const QString &directory, const QStringList &arguments = {});
    void keys(const QString &sequence);

    std::unique_ptr<XSession::OwnDisplay> m_display;
    std::unique_ptr<AccessibilityProbe> m_buses;
    std::unique_ptr<QTemporaryDir> m_orcaHome;
    QProcess m_orca;
    QByteArray m_orcaOutput;
    QProcess m_purgix;
};

void OrcaE2ETest::init()
{
    if (QStandardPaths::findExecutable(QStringLiteral("orca")).isEmpty())
        QSKIP("Orca is not installed (scripts/test installs it)");
    m_display = std::make_unique<XSession::OwnDisplay>();
    if (!m_display->isReady())
        QSKIP("no X server of the test's own could be started");
    m_buses = std::make_unique<AccessibilityProbe>();
    QVERIFY2(m_buses->isReady(), "no session bus or accessibility bus could be started");
    QVERIFY2(startOrca(), "Orca did not start");
}

void OrcaE2ETest::cleanup()
{
    if (QTest::currentTestFailed() && m_orcaHome) {
        QStringList lines;
        for (const Spoken &line : spoken())
            lines << line.text;
        qWarning("Orca said: %s", qPrintable(lines.join(QStringLiteral(" | "))));
        // Its whole output, to see why.
        QFile kept(QDir::temp().filePath(QStringLiteral("purgix-orca-failure.log")));
        if (kept.open(QIODevice::WriteOnly | QIODevice::Truncate))
            kept.write(m_orcaOutput);
        qWarning("Orca's output: %s", qPrintable(kept.fileName()));
    }
    XSession::stopProcesses({&m_purgix, &m_orca});
    m_buses.reset();
    m_display.reset();
    m_orcaHome.reset();
}

bool OrcaE2ETest::startOrca()
{
    m_orcaHome = std::make_unique<QTemporaryDir>();
    m_orcaOutput.clear();
    // Speech itself is off: what Orca would say is in its debug output. Orca
    // writes that through a buffer, line by line only to a terminal: it is
    // run on one (script's), and its output read as it comes.
    m_orca.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_orca, &QProcess::readyReadStandardOutput, this, [this] { m_orcaOutput += m_orca.readAllStandardOutput(); });
    const QString command = QStringLiteral("exec orca --replace -u '%1' --debug-file /dev/stdout -d speech").arg(m_orcaHome->path());
    m_orca.start(QStringLiteral("script"), {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-e"),
                                            QStringLiteral("-c"), command, QStringLiteral("/dev/null")});
    if (!m_orca.waitForStarted())
        return false;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && m_orca.state() == QProcess::Running) {
        if (m_orcaOutput.contains("Startup complete"))
            return true;
        QTest::qWait(200);
    }
    return false;
}

QList<Spoken> OrcaE2ETest::spoken() const
{
    // A line's text may hold quotes and line breaks; Orca ends it with a
    // quote and its voice settings in braces.
    static const QRegularExpression line(QStringLiteral(R"((\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?\{)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QList<Spoken> said;
    const QString text = QString::fromUtf8(m_orcaOutput);
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        said.append({match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toDouble(),
                     match.captured(4)});
    }
    return said;
}

bool OrcaE2ETest::heard(const QString &part) const
{
    const QList<Spoken> said = spoken();
    return std::any_of(said.begin(), said.end(), [&](const Spoken &line) { return line.text.contains(part); });
}

bool OrcaE2ETest::waitToHear(const QString &part, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!heard(part)) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(200);
    }
    return true;
}

void OrcaE2ETest::startPurgix(const QString &directory, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    m_purgix.setProcessEnvironment(environment);
    m_purgix.setWorkingDirectory(directory);
    m_purgix.start(QStringLiteral(PURGIX_BINARY), arguments);
}

void OrcaE2ETest::keys(const QString &sequence)
{
    XSession::pressKeys(sequence);
    // Orca speaks what each key did: a little more time for it.
    QTest::qWait(100);
}

// By keys alone, as a blind person works: into a folder, three files onto
// the list, the list wiped, the question answered. The question, each file
// put on the list, a file's start and the end are spoken.
void OrcaE2ETest::aWipeByKeysIsHeardFromStartToEnd()
{
    TestDir dir;
    dir.createDir(QStringLiteral("papers"));
    for (const char *name : {"alpha.txt", "beta.txt", "gamma.txt"})
        dir.createFile(QStringLiteral("papers/") + QLatin1String(name), "private");
    startPurgix(dir.path());
    const QString main = XSession::waitForReadyWindow(Title, 30000);
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    QVERIFY(waitToHear(QStringLiteral("Remove all files from delete list")));
    // From the toolbar's first button to the directory box, into the folder.
    keys(QStringLiteral("Tab Tab Tab Tab Tab Tab"));
    keys(QStringLiteral("Down Return"));
    // The listing: all three onto the list.
    keys(QStringLiteral("Tab Home Return Right Return Right Return"));
    QVERIFY(waitToHear(QStringLiteral("added to the delete list")));
    // Back to the wipe button: the directory box, the drive box, the delete
    // list, Help, Quit, Wipe.
    keys(QStringLiteral("shift+Tab shift+Tab shift+Tab"));
    // Entering the delete list, its current entry is read, not the list alone.
    QVERIFY(waitToHear(QStringLiteral("List with 3 items")));
    QVERIFY2(waitToHear(dir.filePath(QStringLiteral("papers/")), 5000), "no entry of the delete list was read");
    keys(QStringLiteral("shift+Tab shift+Tab shift+Tab"));
    QVERIFY(waitToHear(QStringLiteral("Delete files in list push button")));
    keys(QStringLiteral("space"));
    QVERIFY(waitToHear(QStringLiteral("Do you really want to permanently delete all files in the list?")));
    keys(QStringLiteral("Return"));
    QVERIFY2(waitToHear(QStringLiteral("Purgix is done deleting.")), "the end was not spoken");
    QVERIFY2(heard(QStringLiteral("Preparing to delete alpha.txt")), "the first file's start was not spoken");
    QVERIFY(heard(QStringLiteral("3 files wiped")));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("papers/alpha.txt"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("papers/gamma.txt"))));
}

// A list of 2,000 files: the wipe is heard, its first file's start and its
// end, and never more than a few announcements in any second, so the
// reader is not flooded.
void OrcaE2ETest::aLongWipeIsHeardWithoutAFlood()
{
    TestDir dir;
    const QString many = dir.createDir(QStringLiteral("many"));
    for (int i = 0; i < 2000; ++i)
        dir.createFile(QStringLiteral("many/%1.txt").arg(i, 4, 10, QLatin1Char('0')), "x");
    startPurgix(dir.path(), {QStringLiteral("--add"), many});
    QVERIFY(waitToHear(QStringLiteral("Found 2,000 files"), 60000));
    keys(QStringLiteral("Return"));
    QVERIFY(!XSession::waitForReadyWindow(Title, 60000).isEmpty());
    QVERIFY(waitToHear(QStringLiteral("Remove all files from delete list")));
    keys(QStringLiteral("Tab space"));
    QVERIFY(waitToHear(QStringLiteral("Do you really want to permanently delete all files in the list?")));
    keys(QStringLiteral("Return"));
    QVERIFY2(waitToHear(QStringLiteral("Purgix is done deleting. 2,000 files wiped."), 120000), "the end was not spoken");
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(many), 30000);
    QVERIFY(heard(QStringLiteral("Preparing to delete 0000.txt")));
    // What Orca still had to say of the wipe has been said: the end, once
    // and last; no file's line after it, however far behind Orca was.
    QTest::qWait(3000);
    QList<double> notices;
    QStringList told;
    for (const Spoken &line : spoken()) {
        if (line.text.startsWith(QLatin1String("notification "))) {
            notices << line.at;
            told << line.text;
        }
    }
    QVERIFY(notices.size() >= 2);
    QCOMPARE(told.filter(QStringLiteral("done deleting")).size(), 1);
    QVERIFY2(told.last().contains(QLatin1String("done deleting")), qPrintable(told.mid(told.size() - 5).join(u'|')));
    int most = 0;
    for (qsizetype i = 0; i < notices.size(); ++i) {
        const auto within = std::count_if(notices.begin() + i, notices.end(),
                                          [&](double at) { return at - notices[i] < 1.0; });
        most = std::max(most, int(within));
    }
    // Sent one a second at most; Orca, catching up, may speak a few close
    // together.
    QVERIFY2(most <= 3, qPrintable(QStringLiteral("%1 announcements within one second").arg(most)));
}

// The directory box's menu, by the menu key: the menu's item is heard as
// it opens highlighted, and Return on it puts the folder's files on the
// list (the box of what was found is heard).
void OrcaE2ETest::aMenuByTheMenuKeyIsHeard()
{
    TestDir dir;
    dir.createDir(QStringLiteral("papers"));
    dir.createFile(QStringLiteral("papers/alpha.txt"), "private");
    startPurgix(dir.filePath(QStringLiteral("papers")));
    QVERIFY(waitToHear(QStringLiteral("Remove all files from delete list"), 60000));
    // Past the toolbar, the delete list and the drive box, to the folders.
    keys(QStringLiteral("Tab Tab Tab Tab Tab Tab"));
    const auto lastHeard = [this] {
        QStringList lines;
        for (const Spoken &line : spoken())
            lines << line.text;
        return lines.mid(std::max<qsizetype>(0, lines.size() - 8)).join(u'|');
    };
    QVERIFY2(waitToHear(QStringLiteral("Directories")), qPrintable(lastHeard()));
    keys(QStringLiteral("Menu"));
    QVERIFY2(waitToHear(QStringLiteral("and everything in it on the delete list"), 15000), qPrintable(lastHeard()));
    keys(QStringLiteral("Return"));
    QVERIFY2(waitToHear(QStringLiteral("Found 1 file"), 15000), qPrintable(lastHeard()));
}

// purgix FILE: the question is heard, and after Yes how the wipe ended,
// before the program is gone; its status is as without a screen reader.
void OrcaE2ETest::theCommandLinesEndIsHeard()
{
    TestDir dir;
    const QString file = dir.createFile(QStringLiteral("letter.txt"), "private");
    startPurgix(dir.path(), {file});
    QVERIFY(waitToHear(QStringLiteral("Do you really want to delete the file"), 60000));
    keys(QStringLiteral("Return"));
    QVERIFY2(waitToHear(QStringLiteral("letter.txt wiped."), 30000), "the end was not heard");
    QVERIFY(m_purgix.waitForFinished(30000));
    QCOMPARE(m_purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(file));
}

// Two files that went from the disk after they were put on the list: the
// box at the end names them, and its details, reached by Tab and shown, are
// read out, why included.
void OrcaE2ETest::theEndBoxsDetailsAreHeard()
{
    TestDir dir;
    const QString gone = dir.createDir(QStringLiteral("gone"));
    const QString first = dir.createFile(QStringLiteral("gone/first.txt"), "x");
    const QString second = dir.createFile(QStringLiteral("gone/second.txt"), "x");
    startPurgix(dir.path(), {QStringLiteral("--add"), gone});
    QVERIFY(waitToHear(QStringLiteral("Found 2 files"), 60000));
    keys(QStringLiteral("Return"));
    QVERIFY(!XSession::waitForReadyWindow(Title, 60000).isEmpty());
    QVERIFY(waitToHear(QStringLiteral("Remove all files from delete list")));
    QVERIFY(QFile::remove(first) && QFile::remove(second));
    keys(QStringLiteral("Tab space"));
    QVERIFY(waitToHear(QStringLiteral("Do you really want to permanently delete all files in the list?")));
    keys(QStringLiteral("Return"));
    // The first failure's box; the second's asks whether to show one for
    // each further failure: No.
    QVERIFY(waitToHear(QStringLiteral("Can't find the file"), 30000));
    keys(QStringLiteral("Return"));
    QVERIFY(waitToHear(QStringLiteral("Show a box for each further file"), 30000));
    keys(QStringLiteral("Return"));
    QVERIFY(waitToHear(QStringLiteral("These files were not wiped"), 30000));
    keys(QStringLiteral("Tab"));
    QVERIFY(waitToHear(QStringLiteral("Show Details"), 15000));
    keys(QStringLiteral("space"));
    QVERIFY2(waitToHear(QStringLiteral("Details"), 15000), "the details were not announced");
    const auto heardBoth = [this] {
        for (const Spoken &line : spoken()) {
            if (line.text.contains(QLatin1String("first.txt")) && line.text.contains(QLatin1String("second.txt")))
                return true;
        }
        return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(heardBoth(), "the details' text was not read", 15000);
}

QTEST_GUILESS_MAIN(OrcaE2ETest)
#include "orca_e2e_test.moc"
