// SPDX-License-Identifier: GPL-3.0-or-later
#include "mounted_image.h"
#include "other_user.h"
#include "run_command.h"
#include "test_dir.h"
#include "wipe/file_system_copies.h"
#include "wipe/file_system_probe.h"
#include "wipe/mount_table.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

// Checks which warning a file gets when its file system may keep copies of its contents outside
// the blocks that an overwrite reaches. One table feeds hand-made facts straight to the deciding
// function, and a mount table given as text goes through the parser. The remaining tests ask the
// probe about real files, most of them on freshly made and mounted images, so they skip where
// mounting is not possible. A data method supplies the rows for the test of the same name, and an
// empty expected warning means that none is due.
class FileSystemCopiesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdict_data();
    void verdict();
    void parsesMountInfo();
    void realFileSystem_data();
    void realFileSystem();
    void sharedBlocks();
    void journaledFileTheOwnerCannotRead_data();
    void journaledFileTheOwnerCannotRead();
    void overlayLayers();
    void openElsewhere();
};

void FileSystemCopiesTest::verdict_data()
{
    // The first three columns stand for what the system reports about the mount, and the fourth
    // packs the per-file facts into single letters that verdict() unpacks. Rows that set several
    // facts at once pin down which warning wins: shared blocks come before data=journal,
    // data=journal before inline data or unreadable attributes.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("kernelOptions"); // as /proc/fs/ext4/DEVICE/options lists them
    // lsattr's letters C, j, N; I: the inline-data feature; U: attributes unreadable; S: shared
    // extents; O: an overlay file in the upper layer alone.
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("warning");

    QTest::newRow("ext4") << "ext4" << "rw,relatime" << "rw\ndata=ordered\n" << "" << "";
    QTest::newRow("ext4, data=ordered") << "ext4" << "rw,data=ordered" << "" << "" << "";
    QTest::newRow("ext4, data=journal") << "ext4" << "rw,relatime,data=journal" << "" << "" << "ext4, data=journal";
    // The option stands first in the list here and last in the row above, so a search that relies
    // on a comma before it would miss this one. The warning also carries the type as given, ext3
    // and not ext4.
    QTest::newRow("ext3, data=journal first") << "ext3" << "data=journal,rw" << "" << "" << "ext3, data=journal";
    // Options must match as a whole: "data=journaled" begins with "data=journal" but must not
    // count, neither in the comma-separated list nor in the kernel's list of one option per line.
    QTest::newRow("ext4, look-alike option") << "ext4" << "rw,data=journaled" << "data=journaled\n" << "" << "";
    // The mount's own options say nothing of journaling here; only the kernel's list reveals it,
    // so both sources have to be searched.
    QTest::newRow("ext4, data=journal from the superblock")
        << "ext4" << "rw,relatime" << "rw\nbarrier\ndata=journal\nerrors=continue\n" << "" << "ext4, data=journal";
    // ext4 journals a file's data by its own flag only with delayed allocation off.
    QTest::newRow("ext4, journaled file, delalloc") << "ext4" << "rw" << "data=ordered\ndelalloc\n" << "j" << "";
    QTest::newRow("ext4, journaled file, nodelalloc")
        << "ext4" << "rw" << "data=ordered\nnodelalloc\n" << "j" << "ext4, data=journal";
    // The same verdict as the row above, but with nodelalloc found in the mount's options and the
    // kernel's list empty.
    QTest::newRow("ext4, journaled file, nodelalloc mount")
        << "ext4" << "rw,nodelalloc" << "" << "j" << "ext4, data=journal";
    QTest::newRow("ext4, inline data") << "ext4" << "rw" << "data=ordered\n" << "N" << "ext4, inline data";
    // With the feature on, any file may have begun inside its inode.
    QTest::newRow("ext4, inline data feature") << "ext4" << "rw" << "data=ordered\n" << "I" << "ext4, inline data";
    // The next two rows differ only in delayed allocation. With it off, the j flag takes effect
    // and data=journal is reported; with it on, j counts for nothing and the inline data is what
    // remains to warn about.
    QTest::newRow("ext4, journaled and inline, nodelalloc")
        << "ext4" << "rw" << "nodelalloc\n" << "jN" << "ext4, data=journal";
    QTest::newRow("ext4, journaled and inline, delalloc") << "ext4" << "rw" << "delalloc\n" << "jN" << "ext4, inline data";
    QTest::newRow("ext4, attributes unreadable") << "ext4" << "rw" << "delalloc\n" << "U" << "ext4, attributes unreadable";
    // Unreadable attributes matter only while the answer depends on them: data=journal on the
    // mount already settles it, and on xfs in the next row they raise no warning at all.
    QTest::newRow("ext4, data=journal, attributes unreadable")
        << "ext4" << "rw,data=journal" << "" << "U" << "ext4, data=journal";
    QTest::newRow("xfs, attributes unreadable") << "xfs" << "rw" << "" << "U" << "";
    QTest::newRow("xfs, shared blocks") << "xfs" << "rw" << "" << "S" << "xfs, shared blocks";
    // The C attribute silences the plain btrfs warning, as the "no-copy-on-write file" row shows,
    // but it does not silence shared extents.
    QTest::newRow("btrfs, no-copy-on-write, shared") << "btrfs" << "rw" << "" << "CS" << "btrfs, shared blocks";
    QTest::newRow("ext4, data=journal, shared") << "ext4" << "data=journal" << "" << "S" << "ext4, shared blocks";
    // Compare the plain "overlay" row: the type and options are the same, and only the fact that
    // no lower layer holds the file removes the warning.
    QTest::newRow("overlay, upper layer alone") << "overlay" << "rw,lowerdir=/a" << "" << "O" << "";
    QTest::newRow("xfs, flags of no meaning there") << "xfs" << "rw" << "" << "jN" << "";
    QTest::newRow("vfat") << "vfat" << "rw" << "" << "" << "";
    QTest::newRow("btrfs") << "btrfs" << "rw,ssd" << "" << "" << "btrfs";
    QTest::newRow("btrfs, no-copy-on-write file") << "btrfs" << "rw" << "" << "C" << "";
    QTest::newRow("zfs") << "zfs" << "rw" << "" << "" << "zfs";
    QTest::newRow("f2fs") << "f2fs" << "rw" << "" << "" << "f2fs";
    QTest::newRow("nilfs2") << "nilfs2" << "rw" << "" << "" << "nilfs2";
    QTest::newRow("bcachefs") << "bcachefs" << "rw" << "" << "" << "bcachefs";
    QTest::newRow("nfs4") << "nfs4" << "rw,vers=4.2" << "" << "" << "nfs4";
    QTest::newRow("cifs") << "cifs" << "rw" << "" << "" << "cifs";
    QTest::newRow("smb3") << "smb3" << "rw" << "" << "" << "smb3";
    QTest::newRow("overlay") << "overlay" << "rw,lowerdir=/a" << "" << "" << "overlay";
    // An empty type yields no warning, unlike a type that is named but not known to write in
    // place, such as "ceph" below.
    QTest::newRow("not in the mount table") << "" << "" << "" << "" << "";
    // Only the file systems known to write in place go without a warning.
    for (const char *type : {"fuse.sshfs", "fuseblk", "9p", "virtiofs", "ceph", "glusterfs", "reiserfs", "nfs"})
        QTest::addRow("%s", type) << type << "rw" << "" << "" << type;
    for (const char *type : {"exfat", "ntfs3", "tmpfs", "ext2", "jfs"})
        QTest::addRow("%s", type) << type << "rw" << "" << "" << "";
}

void FileSystemCopiesTest::verdict()
{
    QFETCH(QString, type);
    QFETCH(QString, options);
    QFETCH(QString, kernelOptions);
    QFETCH(QString, attributes);
    QFETCH(QString, warning);
    FileSystemFacts facts;
    facts.type = type.toStdString();
    facts.superOptions = options.toStdString();
    facts.kernelOptions = kernelOptions.toStdString();
    facts.noCopyOnWrite = attributes.contains(QLatin1Char('C'));
    facts.journalData = attributes.contains(QLatin1Char('j'));
    facts.inlineData = attributes.contains(QLatin1Char('N'));
    facts.inlineDataFeature = attributes.contains(QLatin1Char('I'));
    facts.attributesUnreadable = attributes.contains(QLatin1Char('U'));
    // Unlike the flags around it this is a text, and it shows up in the verdict after the type:
    // "xfs" with "shared blocks" is expected as "xfs, shared blocks".
    facts.extentWarning = attributes.contains(QLatin1Char('S')) ? "shared blocks" : "";
    facts.upperLayerOnly = attributes.contains(QLatin1Char('O'));
    QCOMPARE(QString::fromStdString(CopyKeepingFileSystem(facts)), warning);
}

void FileSystemCopiesTest::parsesMountInfo()
{
    // The fields before the lone "-" vary in number: "master:1", "shared:7", and none on the third
    // line. The type and the super options therefore have to be found from the separator, not by
    // counting from the start. The last line does not have this form and must be dropped without
    // costing the others, so four lines give three mounts.
    const auto mounts = ParseMountInfo("36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue\n"
                                       "40 36 0:45 / /home rw shared:7 - btrfs /dev/sda2 rw,space_cache=v2\n"
                                       "41 36 0:46 / /srv rw - nfs4 host:/x rw,vers=4.2\n"
                                       "garbage line\n");
    // QCOMPARE leaves the method on failure, so the indexing below runs only when there are three
    // entries.
    QCOMPARE(mounts.size(), std::size_t(3));
    QCOMPARE(mounts[0].major, 98u);
    QCOMPARE(mounts[0].minor, 0u);
    QCOMPARE(mounts[0].type, std::string("ext3"));
    // These are the options after the separator; the per-mount "rw,noatime" before it must not be
    // taken for them.
    QCOMPARE(mounts[0].superOptions, std::string("rw,errors=continue"));
    QCOMPARE(mounts[1].type, std::string("btrfs"));
    QCOMPARE(mounts[1].minor, 45u);
    QCOMPARE(mounts[2].type, std::string("nfs4"));
}

void FileSystemCopiesTest::realFileSystem_data()
{
    QTest::addColumn<QString>("mkfs");
    QTest::addColumn<QStringList>("prepare"); // commands run on the image before it is mounted
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("attribute"); // chattr's argument for the file, if any
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("warning");
    QTest::newRow("btrfs") << "mkfs.btrfs" << QStringList() << "" << "" << 4096 << "btrfs";
    QTest::newRow("btrfs, no-copy-on-write file") << "mkfs.btrfs" << QStringList() << "" << "+C" << 0 << "";
    QTest::newRow("ext4, data=journal") << "mkfs.ext4" << QStringList() << "data=journal" << "" << 4096
                                        << "ext4, data=journal";
    // tune2fs stores the journaling default in the superblock, so the mount command is given no
    // data=journal. This is the real counterpart of the "from the superblock" row in
    // verdict_data().
    QTest::newRow("ext4, data journaling by default")
        << "mkfs.ext4" << QStringList{QStringLiteral("tune2fs -o journal_data")} << "" << "" << 4096
        << "ext4, data=journal";
    // The mount has to turn delayed allocation off, since with it on the +j flag alone earns no
    // warning.
    QTest::newRow("ext4, journaled file") << "mkfs.ext4" << QStringList() << "nodelalloc" << "+j" << 4096
                                          << "ext4, data=journal";
    // 50 bytes fit into the 60 bytes an ext4 inode has for its block map, so the contents can stay
    // inside the inode.
    QTest::newRow("ext4, inline data") << "mkfs.ext4 -O inline_data" << QStringList() << "" << "" << 50
                                       << "ext4, inline data";
    // Grown out of its inode: its early bytes may be in the journal's copies.
    QTest::newRow("ext4, inline data, a larger file") << "mkfs.ext4 -O inline_data" << QStringList() << "" << "" << 65536
                                                      << "ext4, inline data";
    QTest::newRow("ext4") << "mkfs.ext4" << QStringList() << "" << "" << 4096 << "";
}

void FileSystemCopiesTest::realFileSystem()
{
    QFETCH(QString, mkfs);
    QFETCH(QStringList, prepare);
    QFETCH(QString, options);
    QFETCH(QString, attribute);
    QFETCH(int, size);
    QFETCH(QString, warning);
    if (::geteuid() != 0)
        QSKIP("mounting a file system image needs root");

    TestDir dir;
    const QString image = dir.createFile(QStringLiteral("image"));
    const QString mountPoint = dir.createDir(QStringLiteral("mnt"));
    QVERIFY(QFile::resize(image, 160 << 20));
    QStringList mkfsCommand = mkfs.split(QLatin1Char(' '));
    if (!RunCommand(mkfsCommand.takeFirst(), mkfsCommand << QStringLiteral("-q") << image))
        QSKIP(qPrintable(mkfs + QStringLiteral(" is not installed or failed")));
    for (const QString &command : prepare) {
        QStringList words = command.split(QLatin1Char(' '));
        QVERIFY2(RunCommand(words.takeFirst(), words << image), qPrintable(command));
    }
    // Row options are joined to "loop" in the one argument after -o, so "data=journal" gives
    // "loop,data=journal".
    QStringList mountArguments{QStringLiteral("-o"), QStringLiteral("loop")};
    if (!options.isEmpty())
        mountArguments[1] += QLatin1Char(',') + options;
    if (!RunCommand(QStringLiteral("mount"), mountArguments << image << mountPoint))
        QSKIP("this machine cannot mount a loop device");

    const QString file = mountPoint + QStringLiteral("/secret");
    QFile created(file);
    // From here until the unmount, results are only stored. A QVERIFY failing in between would
    // return at once and leave the image mounted.
    const bool written = created.open(QIODevice::WriteOnly);
    // The attribute goes on while the file is still empty: Btrfs honours no-copy-on-write reliably
    // only when it is set before there is data.
    const bool attributeSet = attribute.isEmpty() || RunCommand(QStringLiteral("chattr"), {attribute, file});
    // QFile buffers what it is given, so the flush is what brings a failed write into this result.
    // With size 0 nothing is written, and 0 == 0 counts as filled.
    const bool filled = created.write(QByteArray(size, 'x')) == size && created.flush();
    created.close();
    ::sync(); // an inline file is stored inline once written out
    const QString found = QString::fromStdString(FileSystemProbe().advise(file.toStdString()).keepsCopies);
    QVERIFY(RunCommand(QStringLiteral("umount"), {mountPoint}));
    if (!attributeSet) // +j needs CAP_SYS_RESOURCE, which a container may withhold even from root
        QSKIP(qPrintable(QStringLiteral("chattr ") + attribute + QStringLiteral(" is refused on this machine")));
    QVERIFY(written && filled);
    QCOMPARE(found, warning);
}

void FileSystemCopiesTest::sharedBlocks()
{
    TestDir dir;
    MountedImage disk(dir, QStringLiteral("mkfs.xfs"), 320);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    const QString file = disk.filePath(QStringLiteral("secret"));
    QFile created(file);
    QVERIFY(created.open(QIODevice::WriteOnly) && created.write(QByteArray(1 << 20, 'x')) == 1 << 20);
    created.close();
    const std::string path = file.toStdString();
    // Asked first without a copy, to show that xfs by itself gives no warning; the one expected
    // below can then come only from the reflink.
    QCOMPARE(FileSystemProbe().advise(path).keepsCopies, std::string());
    // With "always", cp fails where it cannot share extents instead of quietly making an ordinary
    // copy, which would leave nothing to detect.
    QVERIFY(RunCommand(QStringLiteral("cp"), {QStringLiteral("--reflink=always"), file, disk.filePath(QStringLiteral("copy"))}));
    QCOMPARE(FileSystemProbe().advise(path).keepsCopies, std::string("xfs, shared blocks"));
}

void FileSystemCopiesTest::journaledFileTheOwnerCannotRead_data()
{
    // The modes are octal permission bits, handed to chmod later: 0200 lets the owner write only,
    // 0000 grants nothing.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("warning");
    // Nothing is opened for writing before the question, so a file its
    // owner may only write keeps its flags unknown, and the question says so.
    QTest::newRow("write-only: never opened for writing to ask") << 0200 << "ext4, attributes unreadable";
    QTest::newRow("no access at all") << 0000 << "ext4, attributes unreadable";
}

// The data-journaling flag, set on the unmounted image (chattr +j needs a
// capability containers withhold), on a file whose owner may not read it.
void FileSystemCopiesTest::journaledFileTheOwnerCannotRead()
{
    QFETCH(int, mode);
    QFETCH(QString, warning);
    TestDir dir;
    // With nodelalloc, a readable journaling flag would give "ext4, data=journal". Getting
    // "attributes unreadable" instead therefore shows that the flag really could not be read.
    MountedImage disk(dir, QStringLiteral("mkfs.ext4"), 64, QStringLiteral("nodelalloc"));
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    const QString file = disk.filePath(QStringLiteral("secret"));
    QFile created(file);
    QVERIFY(created.open(QIODevice::WriteOnly) && created.write(QByteArray(8192, 'x')) == 8192);
    created.close();
    // debugfs edits the image directly, behind the kernel's back, so the file system must not be
    // mounted meanwhile: cached inodes could hide or overwrite the change. The command replaces
    // the whole flags field, which is why the extents bit is given along with the journaling one:
    // 0x80000 + 0x4000 = 0x84000. Without it the inode's block map would be misread.
    QVERIFY(disk.unmount());
    // Extents (0x80000) and data journaling (0x4000).
    QVERIFY(RunCommand(QStringLiteral("debugfs"), {QStringLiteral("-w"), QStringLiteral("-R"),
                                                   QStringLiteral("set_inode_field secret flags 0x84000"), disk.image()}));
    QVERIFY(disk.mount());
    GiveToOrdinaryUser(file);
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0); // the way to it open to the owner
    QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
    const std::string path = file.toStdString();
    const std::string expected = warning.toStdString();
    // Root opens anything; the owner is who meets the refusal.
    const int matched = AsOrdinaryUser([&] { return FileSystemProbe().advise(path).keepsCopies == expected ? 0 : 1; });
    // The comparison runs inside the call as the other user, and only its number comes back: 0 for
    // a match, 1 for a different warning.
    QCOMPARE(matched, 0);
}

void FileSystemCopiesTest::overlayLayers()
{
    if (::geteuid() != 0)
        QSKIP("mounting an overlay needs root");
    TestDir dir;
    for (const char *name : {"lower", "upper", "work", "merged"})
        QVERIFY(!dir.createDir(QLatin1String(name)).isEmpty());
    // Put in place before the mount, since changing a lower layer underneath a mounted overlay has
    // undefined results.
    QVERIFY(!dir.createFile(QStringLiteral("lower/old"), "from below").isEmpty());
    const QString options = QStringLiteral("lowerdir=%1,upperdir=%2,workdir=%3")
                                .arg(dir.filePath(QStringLiteral("lower")), dir.filePath(QStringLiteral("upper")),
                                     dir.filePath(QStringLiteral("work")));
    const QString merged = dir.filePath(QStringLiteral("merged"));
    if (!RunCommand(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("overlay"), QStringLiteral("overlay"),
                                              QStringLiteral("-o"), options, merged}))
        QSKIP("this machine cannot mount an overlay");
    // A file created through the merged folder exists in the upper layer alone, so no older
    // version lies below it.
    QFile fresh(merged + QStringLiteral("/new"));
    const bool made = fresh.open(QIODevice::WriteOnly) && fresh.write("made above") == 10;
    fresh.close();
    QFile changed(merged + QStringLiteral("/old"));
    // Opening a lower file for writing makes the overlay copy it up first. The 15 bytes are then
    // appended to that copy, while lower/old keeps "from below".
    const bool copiedUp = changed.open(QIODevice::Append) && changed.write(", changed above") == 15;
    changed.close();
    const FileSystemProbe probe;
    const std::string newOne = probe.advise((merged + QStringLiteral("/new")).toStdString()).keepsCopies;
    const std::string oldOne = probe.advise((merged + QStringLiteral("/old")).toStdString()).keepsCopies;
    // Both answers were taken while the overlay was mounted; it is unmounted before the checks so
    // that a failing one does not leave it behind.
    QVERIFY(RunCommand(QStringLiteral("umount"), {merged}));
    QVERIFY(made && copiedUp);
    QCOMPARE(newOne, std::string());
    QCOMPARE(oldOne, std::string("overlay")); // the lower layer still holds the old version
}

void FileSystemCopiesTest::openElsewhere()
{
    TestDir dir;
    const std::string path = dir.createFile(QStringLiteral("f"), "contents").toStdString();
    // Nobody holds the file yet, so this also shows that the probe does not report its own access
    // as a holder.
    QVERIFY(!FileSystemProbe().advise(path).openElsewhere);
    QFile holder(QString::fromStdString(path));
    QVERIFY(holder.open(QIODevice::ReadOnly));
    // The holder is this same process with a read-only descriptor: "elsewhere" covers any other
    // open descriptor here too, not just other programs or writers.
    QVERIFY(FileSystemProbe().advise(path).openElsewhere);
}

QTEST_GUILESS_MAIN(FileSystemCopiesTest)
#include "file_system_copies_test.moc"
