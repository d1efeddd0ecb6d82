// SPDX-License-Identifier: GPL-3.0-or-later
#include "mounted_image.h"

#include "run_command.h"
#include "test_dir.h"
#include "wipe/file_extents.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <vector>

// Builds a file system inside a plain file, mounts it, and lets a test look for given bytes in the
// raw image. The constructor works in a fixed order (image file, mkfs, prepare commands, mount),
// and the first step to fail leaves its reason in m_skipReason and nothing mounted. mount() and
// unmount() share m_mounted, which the destructor relies on. The free functions fit together:
// MarkerBytes makes contents, WriteDurably forces them to disk, and CountInFile counts them,
// leaving out ranges such as those PlaceOnDevice returns.
MountedImage::MountedImage(const TestDir &dir, const QString &mkfs, int sizeMiB, const QString &options,
                           const QStringList &prepare, const QString &mountCommand)
    : m_image(dir.filePath(QStringLiteral("image")))
    , m_mountPoint(dir.filePath(QStringLiteral("mnt")))
    , m_options(options)
    , m_mountCommand(mountCommand)
{
    if (::geteuid() != 0) {
        m_skipReason = QStringLiteral("mounting a file system image needs root");
        return;
    }
    QFile image(m_image);
    // Widened before the shift, as 2048 MiB and more would overflow an int.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(sizeMiB) << 20)) {
        m_skipReason = QStringLiteral("cannot make the image file");
        return;
    }
    image.close();
    QStringList words = mkfs.split(QLatin1Char(' '));
    const QString program = words.takeFirst();
    // FAT's and exFAT's makers have no quiet option, and say little anyway.
    static const QStringList talkative{QStringLiteral("mkfs.vfat"), QStringLiteral("mkfs.fat"), QStringLiteral("mkfs.exfat")};
    if (!talkative.contains(program))
        words << QStringLiteral("-q");
    if (!RunCommand(program, words << m_image)) {
        m_skipReason = mkfs + QStringLiteral(" is not installed or failed");
        return;
    }
    for (const QString &command : prepare) {
        QStringList prepareWords = command.split(QLatin1Char(' '));
        // Both arguments change the same list, which is passed by reference: whichever is
        // evaluated first, the call sees it without the program and with the image last.
        if (!RunCommand(prepareWords.takeFirst(), prepareWords << m_image)) {
            m_skipReason = command + QStringLiteral(" failed");
            return;
        }
    }
    if (!QDir().mkpath(m_mountPoint) || !mount())
        m_skipReason = m_mountCommand.isEmpty() ? QStringLiteral("this machine cannot mount a loop device")
                                                : m_mountCommand + QStringLiteral(" is not installed or failed");
}

MountedImage::~MountedImage()
{
    unmount();
}

bool MountedImage::mount()
{
    if (!m_mountCommand.isEmpty()) {
        QStringList words = m_mountCommand.split(QLatin1Char(' '));
        const QString program = words.takeFirst();
        m_mounted = RunCommand(program, words << m_image << m_mountPoint);
        return m_mounted;
    }
    QString options = QStringLiteral("loop");
    if (!m_options.isEmpty())
        options += QLatin1Char(',') + m_options;
    m_mounted = RunCommand(QStringLiteral("mount"), {QStringLiteral("-o"), options, m_image, m_mountPoint});
    return m_mounted;
}

bool MountedImage::unmount()
{
    // A failed umount leaves m_mounted set, so a later call, at the latest the destructor's, tries
    // again.
    if (m_mounted && RunCommand(QStringLiteral("umount"), {m_mountPoint}))
        m_mounted = false;
    return !m_mounted;
}

bool DropCaches()
{
    ::sync();
    QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
    // The kernel drops only clean pages, hence the sync first. QFile buffers the write, so a
    // refusal by the kernel shows only at the flush.
    return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2 && control.flush();
}

qint64 CountInFile(const QString &path, const QByteArray &marker, const QList<ByteRange> &leftOut)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 count = 0;
    QByteArray carry;
    while (!file.atEnd()) {
        const qint64 offset = file.pos();
        QByteArray read = file.read(8 << 20);
        for (const ByteRange &range : leftOut) {
            const qint64 from = std::max(range.start, offset);
            // The part of the range inside this piece, in file offsets: for a piece at 8388608 and
            // a range of 20 bytes from 8388600, from is 8388608 and to is 8388620, so the piece's
            // first 12 bytes are zeroed.
            const qint64 to = std::min(range.start + range.length, offset + read.size());
            if (from < to)
                std::fill(read.begin() + (from - offset), read.begin() + (to - offset), '\0');
        }
        const QByteArray piece = carry + read;
        for (qsizetype at = piece.indexOf(marker); at >= 0; at = piece.indexOf(marker, at + marker.size()))
            ++count;
        // Keep a marker's length less one, so none is counted twice or lost at the seam.
        carry = piece.right(marker.size() - 1);
    }
    return count;
}

QList<ByteRange> PlaceOnDevice(const QString &path)
{
    QFile file(path);
    std::vector<purgix::Extent> extents;
    if (!file.open(QIODevice::ReadOnly) || purgix::MapExtents(file.handle(), extents) != 0)
        return {};
    QList<ByteRange> ranges;
    for (const purgix::Extent &extent : extents)
        ranges.append({qint64(extent.physical), qint64(extent.length)});
    return ranges;
}

QByteArray MarkerBytes(const QByteArray &marker, qint64 size)
{
    // One copy more than the division gives, so there is always enough to cut: 10 bytes of a
    // 3-byte marker take 4 copies, 12 bytes, of which 10 stay.
    QByteArray bytes = marker.repeated(size / marker.size() + 1);
    bytes.truncate(size);
    return bytes;
}

bool WriteDurably(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // The flush must precede fsync, which knows nothing of bytes still in QFile's own buffer.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush()
           && ::fsync(file.handle()) == 0;
}
