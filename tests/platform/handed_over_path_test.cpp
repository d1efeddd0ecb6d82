// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/handed_over_path.h"
#include "test_dir.h"

#include <QFile>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

// Checks how one argument, a plain path or a file: location, becomes either the exact bytes of a
// local path or a refusal. Two table-driven tests take their rows from the _data functions and
// expect one half of the result to be empty: the refusal when a path is given, the path when it is
// refused. The last test works on real files, because there the answer for one and the same name
// changes with what else lies in its folder. Paths are compared as QByteArray, since a file name
// need not be valid UTF-8.
class HandedOverPathTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentsGiveTheirExactBytes_data();
    void argumentsGiveTheirExactBytes();
    void locationsThatNameNoLocalFileAreRefused_data();
    void locationsThatNameNoLocalFileAreRefused();
    void aNameThatReadsAsAnotherIsRefused();
};

void HandedOverPathTest::argumentsGiveTheirExactBytes_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("a plain path") << QByteArray("/tmp/a b.txt") << QByteArray("/tmp/a b.txt");
    QTest::newRow("a relative path") << QByteArray("100%f %F %u.txt") << QByteArray("100%f %F %u.txt");
    // A colon alone does not make a location: this name comes back unchanged, while file:a.txt in
    // the table of refusals is still read as one.
    QTest::newRow("a colon in a relative name") << QByteArray("notes:1.txt") << QByteArray("notes:1.txt");
    QTest::newRow("a location's own path: ./ first") << QByteArray("./file:/x") << QByteArray("./file:/x");
    QTest::newRow("a blank") << QByteArray("file:///tmp/a%20b.txt") << QByteArray("/tmp/a b.txt");
    QTest::newRow("a newline") << QByteArray("file:///tmp/new%0Aline") << QByteArray("/tmp/new\nline");
    // Hex digits count in either case, and each code gives one byte. Neither 0xff nor 0xfe can
    // occur in UTF-8, so a detour through text would lose them.
    QTest::newRow("bytes that are not UTF-8") << QByteArray("file:///tmp/bad%FF%fe.txt")
                                              << QByteArray("/tmp/bad\xff\xfe.txt");
    // Decoding happens once: %25f gives %f, and that result is not read as a code again.
    QTest::newRow("percent codes in the name") << QByteArray("file:///tmp/100%25f%20%25F%20%25u.txt")
                                               << QByteArray("/tmp/100%f %F %u.txt");
    QTest::newRow("what GLib leaves as it is") << QByteArray("file:///tmp/a'b$(x)&c;=d")
                                               << QByteArray("/tmp/a'b$(x)&c;=d");
    QTest::newRow("localhost") << QByteArray("file://localhost/tmp/a") << QByteArray("/tmp/a");
    QTest::newRow("LOCALHOST, FILE") << QByteArray("FILE://LOCALHOST/tmp/a") << QByteArray("/tmp/a");
    QTest::newRow("one slash") << QByteArray("file:/tmp/a") << QByteArray("/tmp/a");
    QTest::newRow("a leading dash in the name") << QByteArray("file:///tmp/-n") << QByteArray("/tmp/-n");
}

void HandedOverPathTest::argumentsGiveTheirExactBytes()
{
    QFETCH(QByteArray, argument);
    QFETCH(QByteArray, path);
    const HandedOverPath handedOver = PathFromArgument(argument);
    QCOMPARE(handedOver.refusal, QString());
    QCOMPARE(handedOver.path, path);
}

void HandedOverPathTest::locationsThatNameNoLocalFileAreRefused_data()
{
    QTest::addColumn<QByteArray>("argument");
    QTest::addColumn<QString>("reason");
    // The reason is a fragment to be found in the refusal, not its whole text.
    QTest::newRow("http") << QByteArray("http://example.org/a.txt") << QStringLiteral("not a http: location");
    QTest::newRow("sftp") << QByteArray("sftp://host/tmp/a") << QStringLiteral("not a sftp: location");
    QTest::newRow("trash") << QByteArray("trash:///a") << QStringLiteral("not a trash: location");
    QTest::newRow("another host") << QByteArray("file://otherhost/tmp/a") << QStringLiteral("(otherhost)");
    QTest::newRow("a bad escape") << QByteArray("file:///tmp/%G1.txt") << QStringLiteral("malformed %-escape");
    QTest::newRow("a lone percent") << QByteArray("file:///tmp/a%") << QStringLiteral("malformed %-escape");
    QTest::newRow("half an escape") << QByteArray("file:///tmp/a%4") << QStringLiteral("malformed %-escape");
    // Decoded, the NUL would end the name early for C calls, leaving /tmp/a.
    QTest::newRow("an escaped NUL") << QByteArray("file:///tmp/a%00b") << QStringLiteral("NUL or a slash");
    // Decoded, the slash would turn the single name a/b into a file b inside a folder a.
    QTest::newRow("an escaped slash") << QByteArray("file:///tmp/a%2Fb") << QStringLiteral("NUL or a slash");
    QTest::newRow("a query") << QByteArray("file:///tmp/a?b") << QStringLiteral("query or a fragment");
    QTest::newRow("a fragment") << QByteArray("file:///tmp/a#b") << QStringLiteral("query or a fragment");
    QTest::newRow("no path") << QByteArray("file://") << QStringLiteral("no absolute path");
    QTest::newRow("a relative path") << QByteArray("file:a.txt") << QStringLiteral("no absolute path");
    // Joined to the working folder, it would name that folder.
    QTest::newRow("an empty name") << QByteArray("") << QStringLiteral("An empty name was given");
}

void HandedOverPathTest::locationsThatNameNoLocalFileAreRefused()
{
    QFETCH(QByteArray, argument);
    QFETCH(QString, reason);
    const HandedOverPath handedOver = PathFromArgumentIn(argument, "/home/someone");
    QVERIFY2(handedOver.refusal.contains(reason), qPrintable(handedOver.refusal));
    QCOMPARE(handedOver.path, QByteArray());
}

// A file manager that keeps names as text hands over "bad\uFFFD\uFFFD.txt"
// for "bad\xff\xfe.txt": with both present, neither may be taken for it.
void HandedOverPathTest::aNameThatReadsAsAnotherIsRefused()
{
    TestDir dir;
    const QByteArray here = QFile::encodeName(dir.path());
    // EF BF BD is U+FFFD in UTF-8, which decoding puts in place of a byte it cannot read. This
    // name and the one ending in ff fe therefore look identical as text.
    const QByteArray lookalike = here + "/bad\xEF\xBF\xBD\xEF\xBF\xBD.txt";
    const QByteArray lossy = here + "/only\xEF\xBF\xBD.txt";
    QFile(QString::fromUtf8(lookalike)).open(QIODevice::WriteOnly);
    QFile(QString::fromUtf8(lossy)).open(QIODevice::WriteOnly);
    QVERIFY(QFile::exists(QString::fromUtf8(lookalike)));

    // Alone, a name with U+FFFD is a name like any other.
    QCOMPARE(PathFromArgument(lookalike).path, lookalike);
    QCOMPARE(PathFromArgument(lossy).path, lossy);

    // Made with the C call, since QString::fromUtf8 would turn the two odd bytes into U+FFFD and
    // name the lookalike instead.
    const QByteArray real = here + "/bad\xff\xfe.txt";
    const int fd = ::open(real.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    QVERIFY(PathFromArgument(lookalike).refusal.contains(QStringLiteral("reads the same")));
    QCOMPARE(PathFromArgument(lookalike).path, QByteArray());
    // The real name's bytes, and a location of them, are exact.
    QCOMPARE(PathFromArgument(real).path, real);
    // Percent codes spell out the bytes, so the lookalike is accepted here although its plain form
    // was just refused.
    QCOMPARE(PathFromArgument("file://" + here + "/bad%EF%BF%BD%EF%BF%BD.txt").path, lookalike);
    // A folder on the way that reads as another counts the same.
    QVERIFY(::mkdir((here + "/dir\xff").constData(), 0700) == 0);
    QVERIFY(::mkdir((here + "/dir\xEF\xBF\xBD").constData(), 0700) == 0);
    // No x exists in either folder: the folder's name is enough for the refusal.
    QVERIFY(!PathFromArgument(here + "/dir\xEF\xBF\xBD/x").refusal.isEmpty());
    // Still accepted after all this, as no other name here reads the same.
    QCOMPARE(PathFromArgument(lossy).path, lossy);
}

QTEST_GUILESS_MAIN(HandedOverPathTest)
#include "handed_over_path_test.moc"
