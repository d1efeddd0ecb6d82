#include "test_dir.h"
#include "ui/main/main_window_layout.h"
#include "ui/main/toolbar1.h"
#include "x_session.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

using namespace purgix;

namespace {

// Where a person would click, in the main window at its first size.
QPoint firstListedFile()
{
    const MainWindowLayout layout = LayoutMainWindow(461, 371, 371 - 19);
    return layout.listView2.topLeft() + QPoint(40, 24);
}

QPoint toolbarButton(int position)
{
    // Buttons sit side by side from the left; the separator is narrower.
    int x = 0;
    for (int p = 1; p < position; ++p)
        x += p == Toolbar1::SeparatorPosition ? Toolbar1::SeparatorWidth : Toolbar1::ButtonSize.width();
    return QPoint(x + Toolbar1::ButtonSize.width() / 2, Toolbar1::ButtonSize.height() / 2);
}

void clickAt(const QString &window, const QPoint &at)
{
    XSession::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(300);
}

} // namespace

class MainWindowE2ETest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pickAFileAndWipeIt();
    void cleanup();

private:
    QProcess m_purgix;
};

void MainWindowE2ETest::pickAFileAndWipeIt()
{
    TestDir dir;
    dir.createFile(QStringLiteral("a-first.txt"), "the chosen one");
    dir.createFile(QStringLiteral("b.txt"), "stays b");
    dir.createFile(QStringLiteral("c.txt"), "stays c");

    m_purgix.setWorkingDirectory(dir.path());
    m_purgix.start(QStringLiteral(PURGIX_BINARY), {});
    QVERIFY(m_purgix.waitForStarted());
    // The splash window gives way to the main window after three seconds.
    QVERIFY(!XSession::waitForWindow(QStringLiteral("Fernbeck Purgix")).isEmpty());
    const QString main = XSession::waitForWindow(QStringLiteral("Purgix 3.6 for Windows 95"));
    QVERIFY2(!main.isEmpty(), "the main window never appeared");
    QThread::msleep(500);

    clickAt(main, firstListedFile());
    clickAt(main, toolbarButton(Toolbar1::WipePosition));
    const QString question = XSession::waitForWindow(QStringLiteral("Purgix"));
    QVERIFY2(!question.isEmpty(), "the question never appeared");
    XSession::typeInto(question, QStringLiteral("Return"));

    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(dir.filePath(QStringLiteral("a-first.txt"))), 10000);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("b.txt"))), QByteArray("stays b"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("c.txt"))), QByteArray("stays c"));

    clickAt(main, toolbarButton(Toolbar1::QuitPosition));
    QVERIFY(m_purgix.waitForFinished(10000));
    QCOMPARE(m_purgix.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_purgix.exitCode(), 0);
}

void MainWindowE2ETest::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning("screenshot: %s", qPrintable(XSession::saveScreenshot(QStringLiteral("main_window_e2e_failure"))));
    if (m_purgix.state() != QProcess::NotRunning) {
        m_purgix.kill();
        m_purgix.waitForFinished();
    }
}

QTEST_MAIN(MainWindowE2ETest)
#include "main_window_e2e_test.moc"
