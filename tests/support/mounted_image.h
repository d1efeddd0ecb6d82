// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TestDir;

// A file system image made and loop-mounted inside a test's own folder,
// unmounted with it. Needs root; `skipReason` says why it is not mounted.
class MountedImage {
public:
    // `mkfs` with its options ("mkfs.ext4 -O inline_data"), the image's size,
    // the mount options; `prepare` runs on the image before it is mounted.
    // `mountCommand` mounts it, given the image and the mount point after
    // its own words ("fusefat -o rw+", "mount -o loop -t exfat-fuse"); by
    // default a loop mount with the options.
    MountedImage(const TestDir &dir, const QString &mkfs, int sizeMiB, const QString &options = {},
                 const QStringList &prepare = {}, const QString &mountCommand = {});
    ~MountedImage();
    MountedImage(const MountedImage &) = delete;
    MountedImage &operator=(const MountedImage &) = delete;

    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_skipReason; }
    QString image() const { return m_image; }
    QString mountPoint() const { return m_mountPoint; }
    QString filePath(const QString &name) const { return m_mountPoint + QLatin1Char('/') + name; }

    // Unmounts (so that the image holds everything written); true when done.
    bool unmount();
    // Mounts again after unmount(), with the same options.
    bool mount();

private:
    QString m_image;
    QString m_mountPoint;
    QString m_options;
    QString m_mountCommand;
    QString m_skipReason;
    bool m_mounted = false;
};

// Writes out everything and empties the page cache, so that what the next
// step reads comes from the disk (cached pages hide unwritten extents).
// False where the system refuses it.
bool DropCaches();

// A stretch of bytes in a file or on a device: where it begins, how long.
struct ByteRange {
    qint64 start = 0;
    qint64 length = 0;
};

// How often `marker` stands in the file at `path`, read in pieces; bytes in
// `leftOut` are read as zeros.
qint64 CountInFile(const QString &path, const QByteArray &marker, const QList<ByteRange> &leftOut = {});

// Where the file at `path` lies on its device (FIEMAP): on ext4 and XFS,
// the byte ranges of its blocks in the image; empty when it cannot tell.
QList<ByteRange> PlaceOnDevice(const QString &path);

// `size` bytes of `marker` over and over, the last one cut short: contents
// whose every piece can be counted in a raw image afterwards.
QByteArray MarkerBytes(const QByteArray &marker, qint64 size);

// Writes `bytes` as the whole of the file at `path` and forces them to the
// disk; true when done.
bool WriteDurably(const QString &path, const QByteArray &bytes);
