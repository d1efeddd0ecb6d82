#include "test_dir.h"
#include "x_session.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

class CommandLineE2ETest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answerTheQuestion_data();
    void answerTheQuestion();
    void cleanup();
};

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
    const QString bystander = dir.createFile(QStringLiteral("bystander.txt"), "stays");

    QProcess purgix;
    purgix.start(QStringLiteral(PURGIX_BINARY), {path});
    QVERIFY(purgix.waitForStarted());
    const QString box = XSession::waitForWindow(QStringLiteral("Confirm Deletion"));
    QVERIFY2(!box.isEmpty(), "the question never appeared");
    XSession::typeInto(box, keys);

    QVERIFY(purgix.waitForFinished(30000));
    QCOMPARE(purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(purgix.exitCode(), status);
    QCOMPARE(QFileInfo::exists(path), !gone);
    if (!gone)
        QCOMPARE(readAll(path), QByteArray("former contents"));
    QCOMPARE(readAll(bystander), QByteArray("stays"));
}

void CommandLineE2ETest::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("screenshot: %s", qPrintable(XSession::saveScreenshot(QStringLiteral("command_line_e2e_failure"))));
}

QTEST_MAIN(CommandLineE2ETest)
#include "command_line_e2e_test.moc"
