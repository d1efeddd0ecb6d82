// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drives.h"
#include "platform/directory_reader.h"
#include "platform/paths.h"
#include "wipe/mount_table.h"
#include "test_dir.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

namespace {

// Checks folder listing, path joining and drive lookup. The listing tests build a fresh temporary
// folder, point a DirectoryReader at it with setPath() and read the entries back by index, which
// namesOf() gathers into one list for comparison. Slots ending in _data supply the rows that the
// slot of the same name fetches and runs once per row. JoinPath, DriveOf and ParseMountInfo get
// literal input, while MountedDrives reads the mounts of the machine the test runs on. The slots
// share no state, so they can run alone or in any order.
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
    void lookAlikeNamesAreToldApart_data();
    void lookAlikeNamesAreToldApart();
    void refreshSeesChanges();
    void joinPath_data();
    void joinPath();
    void driveOf_data();
    void driveOf();
    void mountedDrivesStartWithRoot();
    void mountPointsAsTheTableGivesThem();
    void aDriveWhosePathIsNotUtf8IsListed();
};

void DirectoryReaderTest::listsRegularFilesOnlyIgnoringCase()
{
    TestDir dir;
    for (const char *name : {"beta", "Alpha", ".hidden", "gamma.TXT", "_under", "Zed"})
        dir.createFile(QLatin1String(name), "x");
    for (const char *name : {"subdir", "Sub2", ".config", "a dir"})
        dir.createDir(QLatin1String(name));
    // The link to a file and the FIFO must show up in neither list, while the link to a folder
    // counts as a subdirectory.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("beta")), dir.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("subdir")), dir.filePath(QStringLiteral("dirlink"))));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600) == 0);

    DirectoryReader files;
    files.setPath(QFile::encodeName(dir.path()));
    QCOMPARE(files.path(), QFile::encodeName(dir.path()));
    // This order needs case folded to lower: by plain bytes "Zed" (0x5A) would come before
    // "_under" (0x5F) and "beta" (0x62).
    QCOMPARE(namesOf(files), (QStringList{".hidden", "_under", "Alpha", "beta", "gamma.TXT", "Zed"}));
    // Index 2 is "Alpha" in the sorted list above, so nativeName() must count in the same order as
    // name().
    QCOMPARE(files.nativeName(2), QByteArray("Alpha"));
    // The same read found the subdirectories, a link to one included.
    QStringList subdirectories;
    for (const DirectoryEntry &entry : files.subdirectories())
        subdirectories << entry.name;
    // Folded, "sub2" precedes "subdir" because '2' (0x32) is below 'd' (0x64); by plain bytes
    // "Sub2" would come before "a dir".
    QCOMPARE(subdirectories, (QStringList{".config", "a dir", "dirlink", "Sub2", "subdir"}));
}

// Names that look alike in one folder are shown with their look-alike
// characters escaped, as files and as folders; a name with no look-alike
// beside it shows as it is, whatever its script.
void DirectoryReaderTest::lookAlikeNamesAreToldApart_data()
{
    QTest::addColumn<QList<QByteArray>>("names");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("a Cyrillic letter") << QList<QByteArray>{"pay.txt", "p\xD0\xB0y.txt"}
                                       << QStringList{"p\\u0430y.txt", "pay.txt"};
    // The first name holds the single code point U+00E9, the second an 'e' followed by the
    // combining accent U+0301; only the composed one is escaped.
    QTest::newRow("composed and decomposed") << QList<QByteArray>{"caf\xC3\xA9", "cafe\xCC\x81"}
                                             << QStringList{"caf\\u00E9", QString::fromUtf8("cafe\xCC\x81")};
    // With three alike, each non-ASCII letter is escaped, two of them in the last name, and the
    // pure ASCII name stays plain.
    QTest::newRow("three alike") << QList<QByteArray>{"pay", "p\xD0\xB0y", "\xD1\x80\xD0\xB0y"}
                                 << QStringList{"\\u0440\\u0430y", "p\\u0430y", "pay"};
    // ASCII's own look-alikes are different letters, drawn apart.
    QTest::newRow("rn beside m") << QList<QByteArray>{"modern", "rnodern", "l1"} << QStringList{"l1", "modern", "rnodern"};
    QTest::newRow("no look-alike beside them") << QList<QByteArray>{"p\xD0\xB0y.txt", "m1"}
                                                << QStringList{"m1", QString::fromUtf8("p\xD0\xB0y.txt")};
}

void DirectoryReaderTest::lookAlikeNamesAreToldApart()
{
    QFETCH(QList<QByteArray>, names);
    QFETCH(QStringList, shown);
    TestDir dir;
    // Two folders are needed because one folder cannot hold a file and a subfolder of the same
    // name.
    const QByteArray files = dir.nativePath(QStringLiteral("files"));
    const QByteArray folders = dir.nativePath(QStringLiteral("folders"));
    QVERIFY(::mkdir(files.constData(), 0700) == 0 && ::mkdir(folders.constData(), 0700) == 0);
    for (const QByteArray &name : names) {
        // QFile takes text, so the bytes are decoded here and encoded again on opening. That
        // returns the same bytes only for names valid in the local encoding; the rows are all
        // valid UTF-8.
        QFile file(QString::fromLocal8Bit(files + '/' + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(::mkdir((folders + '/' + name).constData(), 0700) == 0);
    }
    DirectoryReader reader;
    reader.setPath(files);
    QStringList shownFiles = namesOf(reader);
    shownFiles.sort();
    QCOMPARE(shownFiles, shown);
    // The same reader is reused, so a new path must replace the earlier listing, not add to it.
    reader.setPath(folders);
    QStringList shownFolders;
    for (const DirectoryEntry &entry : reader.subdirectories())
        shownFolders << entry.name;
    shownFolders.sort();
    QCOMPARE(shownFolders, shown);
}

void DirectoryReaderTest::emptyAndUnreadableDirectories()
{
    TestDir dir;
    DirectoryReader files;
    files.setPath(QFile::encodeName(dir.path()));
    QCOMPARE(files.count(), 0);
    // An empty folder and a missing one both count 0 entries; readError() is what tells them
    // apart, 0 here and ENOENT below.
    QCOMPARE(files.readError(), 0);
    files.setPath(dir.nativePath(QStringLiteral("missing")));
    QCOMPARE(files.count(), 0);
    QCOMPARE(files.readError(), ENOENT);
}

void DirectoryReaderTest::keepsNamesThatAreNotUtf8()
{
    TestDir dir;
    // 0xE9 opens a three-byte sequence in UTF-8 and nothing follows it, so the name is invalid. It
    // is created with fopen(), which takes raw bytes, as a QString might not carry the byte
    // through.
    const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9";
    std::FILE *f = std::fopen(native.constData(), "w");
    QVERIFY(f);
    std::fclose(f);

    DirectoryReader files;
    files.setPath(QFile::encodeName(dir.path()));
    QCOMPARE(files.count(), 1);
    QCOMPARE(files.nativeName(0), QByteArray("caf\xe9"));
    // Only the readable start of the text form is pinned down; the exact bytes are nativeName()'s
    // to keep.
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
    // One file came and one went, so the count is 1 throughout; it is the name that proves the
    // listing was read again.
    QCOMPARE(namesOf(files), QStringList{"b"});
}

void DirectoryReaderTest::joinPath_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("full");
    // The root already ends in a slash, so joining must not add a second one and give
    // "//name.txt".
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
    // The overload for raw bytes must give the same path as the one for text.
    QCOMPARE(JoinPath(QFile::encodeName(directory), QFile::encodeName(name)), QFile::encodeName(full));
}

void DirectoryReaderTest::driveOf_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("drive");
    QTest::newRow("root itself") << QByteArray("/") << QByteArray("/");
    QTest::newRow("on the root drive") << QByteArray("/home/u") << QByteArray("/");
    QTest::newRow("a mount point") << QByteArray("/media/usb") << QByteArray("/media/usb");
    QTest::newRow("below a mount point") << QByteArray("/media/usb/photos") << QByteArray("/media/usb");
    // "/media/usb2/x" begins with the bytes of "/media/usb", but the next character is '2' and not
    // a slash, so the match fails and the path falls to "/".
    QTest::newRow("name that only starts like one") << QByteArray("/media/usb2/x") << QByteArray("/");
    // Both "/" and "/home/u/mnt/inner" hold this path; the longer one wins.
    QTest::newRow("nested mounts: the deepest") << QByteArray("/home/u/mnt/inner/a") << QByteArray("/home/u/mnt/inner");
    // A mount point that is not valid UTF-8 is a drive like any other.
    QTest::newRow("not UTF-8") << QByteArray("/media/caf\xe9/a") << QByteArray("/media/caf\xe9");
}

void DirectoryReaderTest::driveOf()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, drive);
    QCOMPARE(DriveOf(path, {"/", "/media/usb", "/home/u/mnt/inner", "/media/caf\xe9"}), drive);
}

void DirectoryReaderTest::mountedDrivesStartWithRoot()
{
    QByteArrayList drives = MountedDrives();
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives.first(), QByteArray("/"));
    // Kernel file systems such as those under /proc and /sys are mounted too, but must not be
    // offered as drives.
    for (const QByteArray &drive : drives)
        QVERIFY2(!drive.startsWith("/proc") && !drive.startsWith("/sys"), drive.constData());
    // The set drops repeats, so equal sizes mean that no drive is listed twice.
    QCOMPARE(QSet<QByteArray>(drives.begin(), drives.end()).size(), drives.size());
}

// The mount table's own escapes undone, byte for byte: blanks, tabs, a
// backslash, and bytes that are not UTF-8 as they are.
void DirectoryReaderTest::mountPointsAsTheTableGivesThem()
{
    // The table writes these characters as a backslash and three octal digits: \040 is 32, a
    // blank; \011 is 9, a tab; \134 is 92, a backslash. The second row also has an optional field,
    // "shared:7", so the type has to be looked for after the lone dash and not at a fixed column.
    const std::vector<MountEntry> mounts = ParseMountInfo(
        "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
        "40 22 8:17 / /media/my\\040stick rw shared:7 - vfat /dev/sdb1 rw\n"
        "41 22 8:18 / /media/caf\xe9\\011x\\134y rw - exfat /dev/sdb2 rw\n"
        "garbage\n");
    // Four lines give three entries: the malformed one is dropped without costing the others.
    QCOMPARE(mounts.size(), std::size_t(3));
    QCOMPARE(mounts[1].mountPoint, std::string("/media/my stick"));
    QCOMPARE(mounts[1].type, std::string("vfat"));
    QCOMPARE(mounts[2].mountPoint, std::string("/media/caf\xe9\tx\\y"));
}

// A stick mounted at a folder whose name is not valid UTF-8 is offered
// like any other, by its exact bytes.
void DirectoryReaderTest::aDriveWhosePathIsNotUtf8IsListed()
{
    if (::geteuid() != 0)
        QSKIP("mounting needs root");
    TestDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path()) + "/caf\xe9 stick";
    QCOMPARE(::mkdir(mountPoint.constData(), 0755), 0);
    // Called directly: a command's arguments would go through text.
    QCOMPARE(::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, nullptr), 0);
    const QByteArrayList drives = MountedDrives();
    // Unmounted before the result is checked, because a failing QVERIFY2 returns at once and would
    // leave the mount behind.
    QCOMPARE(::umount(mountPoint.constData()), 0);
    QVERIFY2(drives.contains(mountPoint), drives.join(' ').constData());
}

QTEST_GUILESS_MAIN(DirectoryReaderTest)
#include "directory_reader_test.moc"
