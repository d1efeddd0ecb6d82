// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"
#include "platform/version.h"

#include <QTest>

#include <vector>

using namespace purgix;

// Qt Test pairs parseCommandLine with parseCommandLine_data by name and runs it once per row. A
// row holds the arguments after the program name and the whole expected result, so a new form of
// the command line needs only a new row.
class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseCommandLine_data();
    void parseCommandLine();
    void versionComesFromTheBuild();
};

void CommandLineTest::parseCommandLine_data()
{
    // A row gives its values in the order of these four columns, and QFETCH finds them by the same
    // name and type. The arguments are bytes, since a Linux file name need not be valid text in
    // any encoding.
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QList<QByteArray>>("files"); // for --add
    const int run = int(CommandLine::Action::Run);
    const int add = int(CommandLine::Action::Add);
    QTest::newRow("none: the main window") << QList<QByteArray>{} << run << QByteArray() << QList<QByteArray>{};
    // One argument that is no option becomes the path, with the list left empty. Two or more go
    // the other way: the action is Add, the path stays empty and the names are on the list.
    QTest::newRow("a path") << QList<QByteArray>{"/tmp/a b"} << run << QByteArray("/tmp/a b") << QList<QByteArray>{};
    QTest::newRow("--help") << QList<QByteArray>{"--help"} << int(CommandLine::Action::Help) << QByteArray() << QList<QByteArray>{};
    QTest::newRow("--version") << QList<QByteArray>{"--version"} << int(CommandLine::Action::Version) << QByteArray() << QList<QByteArray>{};
    // The first -- ends the options and is dropped, so --help after it is a path, where alone it
    // asks for Help.
    QTest::newRow("-- --help: a file named so") << QList<QByteArray>{"--", "--help"} << run << QByteArray("--help") << QList<QByteArray>{};
    QTest::newRow("-- with several: onto the list")
        << QList<QByteArray>{"--", "my", "file"} << add << QByteArray() << QList<QByteArray>{"my", "file"};
    QTest::newRow("several: onto the list, never one name")
        << QList<QByteArray>{"a", "b c"} << add << QByteArray() << QList<QByteArray>{"a", "b c"};
    QTest::newRow("one with blanks, kept whole") << QList<QByteArray>{"/tmp/my  file.txt"} << run
                                                 << QByteArray("/tmp/my  file.txt") << QList<QByteArray>{};
    // The byte 0xE9 before a quote is not valid UTF-8, so this row fails if the path is turned
    // into text as UTF-8 and back.
    QTest::newRow("quotes and bytes kept") << QList<QByteArray>{"\"/tmp/caf\xe9\""} << run
                                           << QByteArray("\"/tmp/caf\xe9\"") << QList<QByteArray>{};
    QTest::newRow("-- alone: the main window") << QList<QByteArray>{"--"} << run << QByteArray() << QList<QByteArray>{};
    // --help counts as an option only when it stands alone; beside a second argument both are
    // names.
    QTest::newRow("--help among others is a file") << QList<QByteArray>{"--help", "me"} << add << QByteArray()
                                                   << QList<QByteArray>{"--help", "me"};
    QTest::newRow("a dash first is a path") << QList<QByteArray>{"-style"} << run << QByteArray("-style") << QList<QByteArray>{};
    QTest::newRow("-h") << QList<QByteArray>{"-h"} << int(CommandLine::Action::Help) << QByteArray() << QList<QByteArray>{};
    QTest::newRow("-- -h: a file named so") << QList<QByteArray>{"--", "-h"} << run << QByteArray("-h")
                                           << QList<QByteArray>{};
    // The list is neither sorted nor stripped of duplicates: "b c" comes back twice, around "a".
    QTest::newRow("--add: each argument one file, in order")
        << QList<QByteArray>{"--add", "b c", "a", "b c"} << add << QByteArray() << QList<QByteArray>{"b c", "a", "b c"};
    QTest::newRow("--add --: options after it are files")
        << QList<QByteArray>{"--add", "--", "-h", "--add"} << add << QByteArray() << QList<QByteArray>{"-h", "--add"};
    QTest::newRow("--add alone: the main window, empty list") << QList<QByteArray>{"--add"} << add << QByteArray()
                                                             << QList<QByteArray>{};
    // One empty argument refuses the whole command: with --add, "a" and an empty name, even "a" is
    // missing from the list that comes back.
    const int empty = int(CommandLine::Action::EmptyName);
    QTest::newRow("an empty path: refused") << QList<QByteArray>{""} << empty << QByteArray() << QList<QByteArray>{};
    QTest::newRow("-- and an empty path: refused") << QList<QByteArray>{"--", ""} << empty << QByteArray()
                                                   << QList<QByteArray>{};
    QTest::newRow("--add with an empty one among others: refused")
        << QList<QByteArray>{"--add", "a", ""} << empty << QByteArray() << QList<QByteArray>{};
    QTest::newRow("-- --add: a file named so") << QList<QByteArray>{"--", "--add"} << run << QByteArray("--add")
                                               << QList<QByteArray>{};
    // --free-space takes exactly one path, after an optional --. With none or two the action is
    // UsageError, and neither path nor list is filled.
    const int freeSpace = int(CommandLine::Action::FreeSpace);
    const int wrong = int(CommandLine::Action::UsageError);
    QTest::newRow("--free-space PATH") << QList<QByteArray>{"--free-space", "."} << freeSpace << QByteArray(".")
                                       << QList<QByteArray>{};
    QTest::newRow("--free-space -- PATH") << QList<QByteArray>{"--free-space", "--", "-x"} << freeSpace
                                          << QByteArray("-x") << QList<QByteArray>{};
    QTest::newRow("--trash") << QList<QByteArray>{"--trash"} << int(CommandLine::Action::Trash) << QByteArray()
                             << QList<QByteArray>{};
    QTest::newRow("-- --trash: a file named so") << QList<QByteArray>{"--", "--trash"} << run << QByteArray("--trash")
                                                 << QList<QByteArray>{};
    QTest::newRow("--free-space alone: wrong") << QList<QByteArray>{"--free-space"} << wrong << QByteArray()
                                               << QList<QByteArray>{};
    QTest::newRow("--free-space with two: wrong") << QList<QByteArray>{"--free-space", "a", "b"} << wrong
                                                  << QByteArray() << QList<QByteArray>{};
}

void CommandLineTest::parseCommandLine()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(int, action);
    QFETCH(QByteArray, path);
    QFETCH(QList<QByteArray>, files);
    std::vector<const char *> argv{"purgix"};
    // argv borrows the bytes of `arguments`, which must therefore outlive the parse. One argument
    // makes argc 2, as the program's name comes first; no null pointer ends the array, so the
    // parser has to stop at argc.
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    const CommandLine parsed = ParseCommandLine(int(argv.size()), argv.data());
    QCOMPARE(int(parsed.action), action);
    QCOMPARE(parsed.path, path);
    QCOMPARE(parsed.files, files);
}

void CommandLineTest::versionComesFromTheBuild()
{
    // The expected texts are literals, so a new version number fails here until both lines are
    // changed.
    QCOMPARE(VersionText(), QStringLiteral("3.6"));
    QCOMPARE(VersionCaption(), QStringLiteral("Version 3.6 for Windows 95"));
    QCOMPARE(ApplicationId(), QStringLiteral("com.fernbeck.Purgix"));
}

// This main makes a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
