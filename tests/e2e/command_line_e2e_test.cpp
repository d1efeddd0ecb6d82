// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_dir.h"
#include "x_session.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <sys/resource.h>

namespace {

// How many session buses the bus library has launched on someone's behalf.
int busLaunchers()
{
    // With -f the whole command line is matched, not just the process name. One process id is
    // printed per line, so the newlines give the count, 0 when there is none.
    QProcess pgrep;
    pgrep.start(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("dbus-launch --autolaunch")});
    pgrep.waitForFinished();
    return int(pgrep.readAllStandardOutput().count('\n'));
}

} // namespace

// Each test runs the built program as a process of its own and judges it from outside: by its
// windows, exit status, printed text and the files left behind. Status 0 stands for success, 1 for
// the answer No, and 2 for a refusal or fault. A slot ending in _data supplies the rows for the
// test of the same name, which QTest runs once for each row.
class CommandLineE2ETest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answerTheQuestion_data();
    void answerTheQuestion();
    void noDisplay();
    void optionsNeedNoDisplay_data();
    void optionsNeedNoDisplay();
    void optionsReportAWriteError_data();
    void optionsReportAWriteError();
    void textsBeforeTheWindowFollowTheLanguage_data();
    void textsBeforeTheWindowFollowTheLanguage();
    void otherStartupFaultIsToldAsItIs();
    void doubleDashWipesAFileNamedLikeAnOption();
    void longWipeAnswersTheWindowSystem();
    void fewDescriptorsWipeOrRefuse_data();
    void fewDescriptorsWipeOrRefuse();
    void cleanup();
};

// Each row gives the keys typed into the question, whether the file must be gone afterwards, and
// the exit status.
void CommandLineE2ETest::answerTheQuestion_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<int>("status");

    QTest::newRow("Enter: Yes, the default") << QStringLiteral("Return") << true << 0;
    QTest::newRow("Alt+N: No") << QStringLiteral("alt+n") << false << 1;
}

void CommandLineE2ETest::answerTheQuestion()
{
    QFETCH(QString, keys);
    QFETCH(bool, gone);
    QFETCH(int, status);

    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("to wipe.txt"), "former contents");
    // A second file in the same directory shows that only the path given is touched.
    const QString bystander = dir.createFile(QStringLiteral("bystander.txt"), "stays");

    // A start with no session bus must launch none and write nothing at home.
    const QString home = dir.createDir(QStringLiteral("home"));
    // The runtime directory is replaced too, because the bus library also looks there for a
    // session bus socket. XDG requires that its owner alone has access, hence the permissions.
    const QString runtime = dir.createDir(QStringLiteral("runtime"));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Launchers may already be running on the machine, so the count is taken before the start and
    // compared at the end; it need not be 0.
    const int launchedBuses = busLaunchers();

    QProcess purgix;
    purgix.setProcessEnvironment(environment);
    purgix.start(QStringLiteral(PURGIX_BINARY), {path});
    QVERIFY(purgix.waitForStarted());
    const QString box = XSession::waitForWindow(QStringLiteral("Confirm Deletion"));
    QVERIFY2(!box.isEmpty(), "the question never appeared");
    XSession::typeInto(box, keys);

    QVERIFY(purgix.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(purgix.exitCode(), status);
    QCOMPARE(QFileInfo::exists(path), !gone);
    if (!gone)
        QCOMPARE(readAll(path), QByteArray("former contents"));
    QCOMPARE(readAll(bystander), QByteArray("stays"));
    // Settings and caches usually go into dot directories, which the listing would leave out
    // without QDir::Hidden.
    QCOMPARE(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    QCOMPARE(busLaunchers(), launchedBuses);
}

void CommandLineE2ETest::noDisplay()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("kept.txt"), "former contents");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables go, since Qt could otherwise open a window through the one that is left.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess purgix;
    purgix.setProcessEnvironment(environment);
    purgix.start(QStringLiteral(PURGIX_BINARY), {path});

    QVERIFY(purgix.waitForFinished(30000));
    QCOMPARE(purgix.exitStatus(), QProcess::NormalExit); // no abort
    QCOMPARE(purgix.exitCode(), 2);
    const QByteArray errors = purgix.readAllStandardError();
    // One newline means one line of text: the program's own message, with no warnings from the
    // toolkit around it.
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY2(errors.contains("display") && errors.contains("nothing was touched"), errors.constData());
    QCOMPARE(readAll(path), QByteArray("former contents"));
}

void CommandLineE2ETest::optionsNeedNoDisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QByteArray>("output"); // how standard output starts
    QTest::newRow("--help") << "--help" << QByteArray("Usage: purgix [PATH]\n");
    QTest::newRow("--version") << "--version" << QByteArray("purgix 3.6\n");
}

void CommandLineE2ETest::optionsNeedNoDisplay()
{
    QFETCH(QString, option);
    QFETCH(QByteArray, output);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The options have to be answered before the toolkit looks for a display; otherwise the status
    // would not be 0, or standard error not empty.
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess purgix;
    purgix.setProcessEnvironment(environment);
    purgix.start(QStringLiteral(PURGIX_BINARY), {option});
    QVERIFY(purgix.waitForFinished(10000));
    QCOMPARE(purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(purgix.exitCode(), 0);
    QVERIFY(purgix.readAllStandardOutput().startsWith(output));
    QCOMPARE(purgix.readAllStandardError(), QByteArray());
}

void CommandLineE2ETest::optionsReportAWriteError_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << "--help";
    QTest::newRow("--version") << "--version";
}

void CommandLineE2ETest::optionsReportAWriteError()
{
    QFETCH(QString, option);
    QProcess purgix;
    // Every write to /dev/full fails as on a full disk. The output may be buffered, so the program
    // has to notice the failure when it flushes, too, and not end with status 0.
    purgix.setStandardOutputFile(QStringLiteral("/dev/full"));
    purgix.start(QStringLiteral(PURGIX_BINARY), {option});
    QVERIFY(purgix.waitForFinished(10000));
    QCOMPARE(purgix.exitCode(), 2);
    const QByteArray errors = purgix.readAllStandardError();
    QCOMPARE(errors.count('\n'), 1);
    QVERIFY2(errors.contains("standard output"), errors.constData());
}

// What the program prints before it has a window is in the user's
// language, as the windows are; the usage still fits a terminal.
void CommandLineE2ETest::textsBeforeTheWindowFollowTheLanguage_data()
{
    // In the rows below, an empty `output` or `errors` means that the stream must stay empty, not
    // that anything is accepted.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("output"); // how standard output starts
    QTest::addColumn<QByteArray>("errors"); // how standard error starts

    QTest::newRow("German usage") << "de_DE.UTF-8" << QStringList{"--help"} << false << 0
                                  << QByteArray("Aufruf: purgix [PFAD]\n        purgix -- PFAD\n") << QByteArray();
    QTest::newRow("French usage") << "fr_FR.UTF-8" << QStringList{"-h"} << false << 0
                                  << QByteArray("Utilisation : purgix [CHEMIN]\n") << QByteArray();
    QTest::newRow("German: no display") << "de_DE.UTF-8" << QStringList{"kept.txt"} << false << 2 << QByteArray()
                                        << QByteArray("purgix: Es lässt sich kein Bildschirm öffnen; nichts wurde "
                                                      "angerührt.\n");
    // This row and the next keep the display, so status 2 can only come from the arguments.
    QTest::newRow("French: an empty name") << "fr_FR.UTF-8" << QStringList{""} << true << 2 << QByteArray()
                                           << QByteArray("purgix : un nom vide a été donné");
    QTest::newRow("French: --free-space alone, then the usage")
        << "fr_FR.UTF-8" << QStringList{"--free-space"} << true << 2 << QByteArray()
        << QByteArray("purgix : --free-space prend un seul chemin\nUtilisation : purgix [CHEMIN]\n");
    QTest::newRow("a language without a translation is English")
        << "ja_JP.UTF-8" << QStringList{"--help"} << false << 0 << QByteArray("Usage: purgix [PATH]\n") << QByteArray();
}

void CommandLineE2ETest::textsBeforeTheWindowFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, status);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, errors);

    TestDir dir;
    dir.createFile(QStringLiteral("kept.txt"), "former contents");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These take precedence over LANG, so a value inherited from the tester's session would
    // override the row's language.
    for (const char *variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(variable));
    environment.insert(QStringLiteral("LANG"), language);
    if (!display) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    QProcess purgix;
    purgix.setProcessEnvironment(environment);
    // Makes the relative name kept.txt in the row for a missing display mean the file created
    // above.
    purgix.setWorkingDirectory(dir.path());
    purgix.start(QStringLiteral(PURGIX_BINARY), arguments);
    QVERIFY(purgix.waitForFinished(30000));
    QCOMPARE(purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(purgix.exitCode(), status);
    const QByteArray printed = purgix.readAllStandardOutput();
    const QByteArray told = purgix.readAllStandardError();
    // Every text starts with an empty one, so the second half is what demands silence when nothing
    // is expected. The same holds for standard error below.
    QVERIFY2(printed.startsWith(output) && (!output.isEmpty() || printed.isEmpty()), printed.constData());
    QVERIFY2(told.startsWith(errors) && (!errors.isEmpty() || told.isEmpty()), told.constData());
    // The usage goes to standard output when asked for, but to standard error after a wrong
    // argument. It is decoded first so that an accented letter counts as one character, not as two
    // bytes.
    const QStringList usageLines = QString::fromUtf8(arguments == QStringList{"--free-space"} ? told : printed)
                                       .split(u'\n');
    for (const QString &line : usageLines)
        QVERIFY2(line.size() <= 80 || line.startsWith(u"purgix"), qPrintable(line));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("kept.txt"))), QByteArray("former contents"));
}

// A start-up fault that is not a missing display is told as the toolkit
// told it.
void CommandLineE2ETest::otherStartupFaultIsToldAsItIs()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"), "former contents");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No platform plugin has this name, so Qt cannot start although a display is there. Left to
    // itself Qt aborts on this, which the check for a normal exit would catch.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    QProcess purgix;
    purgix.setProcessEnvironment(environment);
    purgix.start(QStringLiteral(PURGIX_BINARY), {path});
    QVERIFY(purgix.waitForFinished(30000));
    QCOMPARE(purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(purgix.exitCode(), 2);
    const QByteArray errors = purgix.readAllStandardError();
    QVERIFY2(errors.contains("no-such-platform") && !errors.contains("cannot open a display"), errors.constData());
    QCOMPARE(readAll(path), QByteArray("former contents"));
}

void CommandLineE2ETest::doubleDashWipesAFileNamedLikeAnOption()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("--help"), "former contents");
    QProcess purgix;
    purgix.setWorkingDirectory(dir.path());
    // Without the leading "--" the name would be taken for the option: the usage would be printed
    // and no question would come. The working directory set above lets the bare name reach the
    // file.
    purgix.start(QStringLiteral(PURGIX_BINARY), {QStringLiteral("--"), QStringLiteral("--help")});
    const QString box = XSession::waitForWindow(QStringLiteral("Confirm Deletion"));
    QVERIFY2(!box.isEmpty(), "the question never appeared");
    XSession::typeInto(box, QStringLiteral("Return"));
    QVERIFY(purgix.waitForFinished(30000));
    QCOMPARE(purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(path));
}

void CommandLineE2ETest::longWipeAnswersTheWindowSystem()
{
    TestDir dir;
    // 1 GiB, so that the wipe is still running when the window is pinged and asked to close.
    const QString big = dir.createDataFile(QStringLiteral("big.bin"), qint64(1) << 30); // slow to wipe
    QProcess purgix;
    purgix.start(QStringLiteral(PURGIX_BINARY), {big});
    const QString box = XSession::waitForWindow(QStringLiteral("Confirm Deletion"));
    QVERIFY(!box.isEmpty());
    XSession::typeInto(box, QStringLiteral("Return"));
    const QString wait = XSession::waitForWindow(QStringLiteral("Please Wait"));
    QVERIFY(!wait.isEmpty());

    // A negative result fails as well as one above a second. The file is looked at only after the
    // ping: if it is still there, the answer came during the wipe and not after it.
    const int answeredAfter = XSession::ping(wait);
    QVERIFY2(answeredAfter >= 0 && answeredAfter <= 1000, qPrintable(QString::number(answeredAfter)));
    QVERIFY(QFileInfo::exists(big)); // still at work
    XSession::requestClose(wait); // waits for the wipe's end
    QVERIFY(purgix.waitForFinished(120000));
    // The close request must not cut the wipe short: the program still reports success, and the
    // file is gone.
    QCOMPARE(purgix.exitCode(), 0);
    QVERIFY(!QFileInfo::exists(big));
}

void CommandLineE2ETest::fewDescriptorsWipeOrRefuse_data()
{
    QTest::addColumn<int>("descriptors");
    // Nine rows, from 8 to 16 descriptors, each named after its limit so that a failure tells
    // which one it was.
    for (int descriptors = 8; descriptors <= 16; ++descriptors)
        QTest::addRow("ulimit -n %d", descriptors) << descriptors;
}

// A sandbox or a crowded desktop may leave few descriptors: the file is
// either wiped (status 0) or refused before anything is written (status 2),
// never half-wiped, never a hang.
void CommandLineE2ETest::fewDescriptorsWipeOrRefuse()
{
    QFETCH(int, descriptors);
    TestDir dir;
    // Kept for comparison: after a refusal all 200,000 bytes must be unchanged, so even a partly
    // overwritten file is noticed.
    const QByteArray contents(200000, 'c');
    const QString path = dir.createFile(QStringLiteral("f"), contents);
    QProcess purgix;
    // Runs in the child between fork and exec, so the limit holds for the program and not for the
    // test. Only calls allowed after a fork belong in here. The hard limit is lowered with the
    // soft one, so that an ordinary user's program cannot raise it again.
    purgix.setChildProcessModifier([descriptors] {
        const struct rlimit limit {rlim_t(descriptors), rlim_t(descriptors)};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    });
    purgix.start(QStringLiteral(PURGIX_BINARY), {path});
    QVERIFY(purgix.waitForStarted());
    // Answer whatever box comes (the question, or a refusal) with Return,
    // until the program ends.
    QDeadlineTimer deadline(60000);
    // Which box comes, if any, depends on the limit, so both titles are tried in turn. A round
    // without a box takes about 800 ms: twice 300 for the titles and 200 for the end of the
    // program.
    while (purgix.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        for (const QString &title : {QStringLiteral("Confirm Deletion"), QStringLiteral("Purgix")}) {
            const QString box = XSession::waitForWindow(title, 300);
            if (!box.isEmpty())
                XSession::typeInto(box, QStringLiteral("Return"));
        }
        // Also lets QProcess notice that the program has ended; the loop's condition relies on the
        // state this updates.
        purgix.waitForFinished(200);
    }
    QVERIFY2(purgix.state() == QProcess::NotRunning, "the program hung");
    QCOMPARE(purgix.exitStatus(), QProcess::NormalExit);
    // Only two outcomes pass: status 0 with the file gone, or status 2 with its contents intact.
    // Any other status fails, even if the file is unharmed.
    if (purgix.exitCode() == 0) {
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QCOMPARE(purgix.exitCode(), 2);
        QCOMPARE(readAll(path), contents);
    }
}

void CommandLineE2ETest::cleanup()
{
    // QTest calls this after every row, so the screenshot is taken only for a row that failed.
    if (QTest::currentTestFailed())
        qWarning("screenshot: %s", qPrintable(XSession::saveScreenshot(QStringLiteral("command_line_e2e_failure"))));
}

QTEST_MAIN(CommandLineE2ETest)
#include "command_line_e2e_test.moc"
