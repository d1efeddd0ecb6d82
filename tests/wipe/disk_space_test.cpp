// SPDX-License-Identifier: GPL-3.0-or-later
// Files and disks as people have them: sparse files, and full disks.
#include "mounted_image.h"
#include "run_command.h"
#include "wipe/blank_fill.h"
#include "wipe/wipe_file.h"
#include "wipe_test_helpers.h"

#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

namespace {

// The byte the fill for a file of whole lines puts at `offset`.
char fillByteAt(quint64 offset)
{
    const quint64 phase = offset % FillLineBytes;
    return phase < FillLineSpaces ? ' ' : phase == FillLineSpaces ? '\r' : '\n';
}

// `length` bytes of the file at `offset`.
QByteArray readAt(const QString &path, qint64 offset, qint64 length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.read(length);
}

bool isFillAt(const QByteArray &bytes, quint64 offset)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != fillByteAt(offset + quint64(i)))
            return false;
    }
    return !bytes.isEmpty();
}

quint64 allocatedBytes(const QString &path) { return quint64(lstatOf(path).st_blocks) * 512; }

const QByteArray Marker = QByteArray("PURGIX-FULL-DISK-MARKER:");

} // namespace

class DiskSpaceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sparseFileIsFilledWhereItHoldsData();
    void fullDisk();
};

void DiskSpaceTest::sparseFileIsFilledWhereItHoldsData()
{
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("sparse"));
    constexpr qint64 far = qint64(1) << 30;
    constexpr qint64 dataLength = qint64(1) << 20;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(someContent(dataLength)), dataLength);
        QVERIFY(file.seek(far));
        QCOMPARE(file.write(someContent(dataLength)), dataLength);
    }
    const quint64 allocatedBefore = allocatedBytes(path);
    QVERIFY(allocatedBefore < quint64(8) << 20);

    QByteArray atStart, atFar;
    quint64 allocatedAfterPass1 = 0;
    qint64 pass2Size = -1;
    QList<std::uint64_t> totals;
    WipeProgress progress;
    progress.stage = [&](WipeStage stage) {
        if (stage == WipeStage::Pass1Remove) {
            atStart = readAt(path, 0, dataLength);
            atFar = readAt(path, far, dataLength);
            allocatedAfterPass1 = allocatedBytes(path);
        } else if (stage == WipeStage::Pass2Remove) {
            pass2Size = QFileInfo(path).size();
        }
    };
    progress.bytes = [&](std::uint64_t, std::uint64_t total) {
        if (totals.isEmpty() || totals.last() != total)
            totals << total;
    };

    QVERIFY(WipeFile(enginePath(path), progress).succeeded());
    QVERIFY2(isFillAt(atStart, 0), "the data at the start survived pass 1");
    QVERIFY2(isFillAt(atFar, quint64(far)), "the data far out survived pass 1");
    // The tail past the old length, and the file system's own blocks, at most.
    QVERIFY2(allocatedAfterPass1 <= allocatedBefore + (quint64(1) << 20),
             qPrintable(QStringLiteral("pass 1 filled holes: %1 bytes allocated, %2 before").arg(allocatedAfterPass1).arg(allocatedBefore)));
    // Progress counts the data, not the holes; pass 2 writes what pass 1 did.
    QVERIFY(!totals.isEmpty() && totals.first() >= quint64(2 * dataLength) && totals.first() < quint64(8) << 20);
    QCOMPARE(totals.last(), totals.first());
    QCOMPARE(quint64(pass2Size), totals.first());
    QVERIFY(!QFileInfo::exists(path));
}

// A 40,000-byte file on a full disk: pass 1 overwrites it in place; pass 2
// finds no room at all, which must not turn the wipe into a failure.
void DiskSpaceTest::fullDisk()
{
    if (::geteuid() != 0)
        QSKIP("mounting a file system image needs root");
    TestDir dir;
    const QString image = dir.createFile(QStringLiteral("image"));
    const QString mountPoint = dir.createDir(QStringLiteral("mnt"));
    QVERIFY(QFile::resize(image, 16 << 20));
    if (!RunCommand(QStringLiteral("mkfs.ext4"), {QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("0"), image}))
        QSKIP("mkfs.ext4 is not installed or failed");
    if (!RunCommand(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, mountPoint}))
        QSKIP("this machine cannot mount a loop device");

    const QString path = mountPoint + QStringLiteral("/secret");
    QByteArray secret;
    while (secret.size() < 40000)
        secret += Marker + QByteArray::number(secret.size()) + '\n';
    secret.truncate(40000);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(secret), qint64(40000));
    file.close();
    QFile filler(mountPoint + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(64 << 10, 'f');
    while (filler.write(chunk) > 0) {
    }
    filler.close();
    // Its normal state: not in the page cache, where a write that starts
    // below the old length and runs past it would fail whole.
    if (!DropCaches())
        QSKIP("this machine refuses to drop the page cache");

    const WipeResult result = WipeFile(enginePath(path));
    const bool gone = !QFileInfo::exists(path);
    QVERIFY(RunCommand(QStringLiteral("umount"), {mountPoint}));
    QCOMPARE(WipeReasonText(result), std::string());
    QVERIFY(result.succeeded());
    QVERIFY(gone);
    QVERIFY2(!readAll(image).contains(Marker), "the old contents are still in the image");
}

QTEST_GUILESS_MAIN(DiskSpaceTest)
#include "disk_space_test.moc"
