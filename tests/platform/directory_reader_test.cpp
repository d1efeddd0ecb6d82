// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drives.h"
#include "platform/directory_reader.h"
#include "platform/paths.h"
#include "test_dir.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace purgix;

namespace {

// Checks directory listings on real temporary directories, and path joining and drive lookup on
// tables of plain strings. A listing test fills a TestDir, passes its native path to setPath() and
// reads the result back by index; namesOf() gathers the names in that index order, so comparing
// its list checks the sorting too. No state is shared between the tests. Only
// mountedDrivesStartWithRoot() looks at the machine's real mounts, so it asserts just what should
// hold on any system.
QStringList namesOf(const DirectoryReader &files)
{
    QStringList names;
    for (int i = 0; i < files.count(); ++i)
        names << files.name(i);
    return names;
}

} // namespace

class DirectoryReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsRegularFilesOnlyIgnoringCase();
    void emptyAndUnreadableDirectories();
    void keepsNamesThatAreNotUtf8();
    void refreshSeesChanges();
    void joinPath_data();
    void joinPath();
    void driveOf_data();
    void driveOf();
    void mountedDrivesStartWithRoot();
};

void DirectoryReaderTest::listsRegularFilesOnlyIgnoringCase()
{
    TestDir dir;
    for (const char *name : {"beta", "Alpha", ".hidden", "gamma.TXT", "_under", "Zed"})
        dir.createFile(QLatin1String(name), "x");
    for (const char *name : {"subdir", "Sub2", ".config", "a dir"})
        dir.createDir(QLatin1String(name));
    // None of these three may appear among the files: a link is left out even when it points to a
    // regular file, and so is a FIFO.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("beta")), dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("subdir")), dir.filePath(QStringLiteral("dirlink"))));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);

    DirectoryReader files;
    files.setPath(QFile::encodeName(dir.path()));
    QCOMPARE(files.path(), QFile::encodeName(dir.path()));
    // "_" (0x5F) sorts after "A" (0x41) but before "a" (0x61), so this order fits names compared
    // in lower case.
    QCOMPARE(namesOf(files), (QStringList{".hidden", "_under", "Alpha", "beta", "gamma.TXT", "Zed"}));
    QCOMPARE(files.nativeName(2), QByteArray("Alpha"));
    // The same read found the subdirectories, a link to one included.
    QStringList subdirectories;
    for (const DirectoryEntry &entry : files.subdirectories())
        subdirectories << entry.name;
    QCOMPARE(subdirectories, (QStringList{".config", "a dir", "dirlink", "Sub2", "subdir"}));
}

void DirectoryReaderTest::emptyAndUnreadableDirectories()
{
    TestDir dir;
    DirectoryReader files;
    files.setPath(QFile::encodeName(dir.path()));
    QCOMPARE(files.count(), 0);
    QCOMPARE(files.readError(), 0);
    // The same reader is used again, so the new path must replace the earlier result. Both cases
    // give a count of 0; readError() tells them apart, with 0 for an empty directory and the errno
    // value for one that could not be read.
    files.setPath(dir.nativePath(QStringLiteral("missing")));
    QCOMPARE(files.count(), 0);
    QCOMPARE(files.readError(), ENOENT);
}

void DirectoryReaderTest::keepsNamesThatAreNotUtf8()
{
    TestDir dir;
    // The byte E9 alone is not valid UTF-8. The file is created through fopen() so that the raw
    // bytes reach the file system without passing through a QString.
    const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9";
    std::FILE *f = std::fopen(native.constData(), "w");
    QVERIFY(f);
    std::fclose(f);

    DirectoryReader files;
    files.setPath(QFile::encodeName(dir.path()));
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.nativeName(0), QByteArray("caf\xe9"));
    // Only the readable start of the shown name is checked; the exact bytes are the business of
    // nativeName().
    QVERIFY(files.name(0).startsWith(QStringLiteral("caf")));
}

void DirectoryReaderTest::refreshSeesChanges()
{
    TestDir dir;
    dir.createFile(QStringLiteral("a"));
    DirectoryReader files;
    files.setPath(QFile::encodeName(dir.path()));
    dir.createFile(QStringLiteral("b"));
    QFile::remove(dir.filePath(QStringLiteral("a")));
    QCOMPARE(files.count(), 1);
    files.refresh();
    // The directory holds one file both when it is first read and now, so it is the name, not the
    // count, that proves the refresh.
    QCOMPARE(namesOf(files), QStringList{"b"});
}

void DirectoryReaderTest::joinPath_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("full");
    // The root already ends in a slash, so joining must not add a second one.
    QTest::newRow("root") << "/" << "name.txt" << "/name.txt";
    QTest::newRow("below the root") << "/home/u" << "name.txt" << "/home/u/name.txt";
    QTest::newRow("mount point") << "/media/usb" << "a b" << "/media/usb/a b";
}

void DirectoryReaderTest::joinPath()
{
    QFETCH(QString, directory);
    QFETCH(QString, name);
    QFETCH(QString, full);
    QCOMPARE(JoinPath(directory, name), full);
    // The overload for native bytes must agree with the one for text.
    QCOMPARE(JoinPath(QFile::encodeName(directory), QFile::encodeName(name)), QFile::encodeName(full));
}

void DirectoryReaderTest::driveOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");
    QTest::newRow("root itself") << "/" << "/";
    QTest::newRow("on the root drive") << "/home/u" << "/";
    QTest::newRow("a mount point") << "/media/usb" << "/media/usb";
    QTest::newRow("below a mount point") << "/media/usb/photos" << "/media/usb";
    // "/media/usb" is a textual prefix of this path, but a mount point matches only up to a slash
    // or the end of the path.
    QTest::newRow("name that only starts like one") << "/media/usb2/x" << "/";
    QTest::newRow("nested mounts: the deepest") << "/home/u/mnt/inner/a" << "/home/u/mnt/inner";
}

void DirectoryReaderTest::driveOf()
{
    QFETCH(QString, path);
    QFETCH(QString, drive);
    // The mount points are passed in, so the rows do not depend on what is mounted here. For
    // "/home/u/mnt/inner/a" both "/" and "/home/u/mnt/inner" match, and the longer one wins.
    QCOMPARE(DriveOf(path, {"/", "/media/usb", "/home/u/mnt/inner"}), drive);
}

void DirectoryReaderTest::mountedDrivesStartWithRoot()
{
    QStringList drives = MountedDrives();
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives.first(), QStringLiteral("/"));
    for (const QString &drive : drives)
        QVERIFY2(!drive.startsWith(QLatin1String("/proc")) && !drive.startsWith(QLatin1String("/sys")),
                 qPrintable(drive));
    // removeDuplicates() returns how many entries it took out, so 0 means that each drive was
    // listed once.
    QCOMPARE(drives.removeDuplicates(), 0);
}

QTEST_GUILESS_MAIN(DirectoryReaderTest)
#include "directory_reader_test.moc"
