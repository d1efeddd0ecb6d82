#include "test_dir.h"
#include "wipe/file_system_copies.h"

#include <QProcess>
#include <QTest>

#include <unistd.h>

using namespace purgix;

namespace {

// Runs a command to its end; true when it succeeded.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

class FileSystemCopiesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdict_data();
    void verdict();
    void parsesMountInfo();
    void realFileSystem_data();
    void realFileSystem();
};

void FileSystemCopiesTest::verdict_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("noCopyOnWrite");
    QTest::addColumn<QString>("warning");

    QTest::newRow("ext4") << "ext4" << "rw,relatime" << false << "";
    QTest::newRow("ext4, data=ordered") << "ext4" << "rw,data=ordered" << false << "";
    QTest::newRow("ext4, data=journal") << "ext4" << "rw,relatime,data=journal" << false << "ext4, data=journal";
    QTest::newRow("ext3, data=journal first") << "ext3" << "data=journal,rw" << false << "ext3, data=journal";
    QTest::newRow("ext4, look-alike option") << "ext4" << "rw,data=journaled" << false << "";
    QTest::newRow("xfs") << "xfs" << "rw" << false << "";
    QTest::newRow("vfat") << "vfat" << "rw" << false << "";
    QTest::newRow("btrfs") << "btrfs" << "rw,ssd" << false << "btrfs";
    QTest::newRow("btrfs, no-copy-on-write file") << "btrfs" << "rw" << true << "";
    QTest::newRow("zfs") << "zfs" << "rw" << false << "zfs";
    QTest::newRow("f2fs") << "f2fs" << "rw" << false << "f2fs";
    QTest::newRow("nilfs2") << "nilfs2" << "rw" << false << "nilfs2";
    QTest::newRow("bcachefs") << "bcachefs" << "rw" << false << "bcachefs";
    QTest::newRow("nfs4") << "nfs4" << "rw,vers=4.2" << false << "nfs4";
    QTest::newRow("cifs") << "cifs" << "rw" << false << "cifs";
    QTest::newRow("smb3") << "smb3" << "rw" << false << "smb3";
    QTest::newRow("overlay") << "overlay" << "rw,lowerdir=/a" << false << "overlay";
    QTest::newRow("unknown") << "" << "" << false << "";
}

void FileSystemCopiesTest::verdict()
{
    QFETCH(QString, type);
    QFETCH(QString, options);
    QFETCH(bool, noCopyOnWrite);
    QFETCH(QString, warning);
    const FileSystemFacts facts{type.toStdString(), options.toStdString(), noCopyOnWrite};
    QCOMPARE(QString::fromStdString(CopyKeepingFileSystem(facts)), warning);
}

void FileSystemCopiesTest::parsesMountInfo()
{
    const auto mounts = ParseMountInfo("36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw,errors=continue\n"
                                       "40 36 0:45 / /home rw shared:7 - btrfs /dev/sda2 rw,space_cache=v2\n"
                                       "41 36 0:46 / /srv rw - nfs4 host:/x rw,vers=4.2\n"
                                       "garbage line\n");
    QCOMPARE(mounts.size(), std::size_t(3));
    QCOMPARE(mounts[0].major, 98u);
    QCOMPARE(mounts[0].minor, 0u);
    QCOMPARE(mounts[0].type, std::string("ext3"));
    QCOMPARE(mounts[0].superOptions, std::string("rw,errors=continue"));
    QCOMPARE(mounts[1].type, std::string("btrfs"));
    QCOMPARE(mounts[1].minor, 45u);
    QCOMPARE(mounts[2].type, std::string("nfs4"));
}

void FileSystemCopiesTest::realFileSystem_data()
{
    QTest::addColumn<QString>("mkfs");
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("noCopyOnWrite");
    QTest::addColumn<QString>("warning");
    QTest::newRow("btrfs") << "mkfs.btrfs" << "" << false << "btrfs";
    QTest::newRow("btrfs, no-copy-on-write file") << "mkfs.btrfs" << "" << true << "";
    QTest::newRow("ext4, data=journal") << "mkfs.ext4" << "data=journal" << false << "ext4, data=journal";
    QTest::newRow("ext4") << "mkfs.ext4" << "" << false << "";
}

void FileSystemCopiesTest::realFileSystem()
{
    QFETCH(QString, mkfs);
    QFETCH(QString, options);
    QFETCH(bool, noCopyOnWrite);
    QFETCH(QString, warning);
    if (::geteuid() != 0)
        QSKIP("mounting a file system image needs root");

    TestDir dir;
    const QString image = dir.createFile(QStringLiteral("image"));
    const QString mountPoint = dir.createDir(QStringLiteral("mnt"));
    QVERIFY(QFile::resize(image, 160 << 20));
    if (!run(mkfs, {QStringLiteral("-q"), image}))
        QSKIP(qPrintable(mkfs + QStringLiteral(" is not installed or failed")));
    QStringList mountArguments{QStringLiteral("-o"), QStringLiteral("loop")};
    if (!options.isEmpty())
        mountArguments[1] += QLatin1Char(',') + options;
    if (!run(QStringLiteral("mount"), mountArguments << image << mountPoint))
        QSKIP("this machine cannot mount a loop device");

    const QString file = mountPoint + QStringLiteral("/secret");
    QFile(file).open(QIODevice::WriteOnly);
    const bool attributeSet = !noCopyOnWrite || run(QStringLiteral("chattr"), {QStringLiteral("+C"), file});
    const QString found = QString::fromStdString(FileSystemProbe().copyKeepingFileSystem(file.toStdString()));
    QVERIFY(run(QStringLiteral("umount"), {mountPoint}));
    QVERIFY(attributeSet);
    QCOMPARE(found, warning);
}

QTEST_GUILESS_MAIN(FileSystemCopiesTest)
#include "file_system_copies_test.moc"
