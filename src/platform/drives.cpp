// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drives.h"

#include <QSet>
#include <QStorageInfo>

#include <algorithm>

namespace purgix {
namespace {

// The match is on the whole type name: "fuse.portal" is left out, while a "fuse." type not named
// here still counts as a drive.
bool isPseudoFileSystem(const QByteArray &type)
{
    static const QSet<QByteArray> pseudo{
        "proc",  "sysfs",    "cgroup",     "cgroup2", "devpts",      "devtmpfs", "securityfs", "pstore",
        "bpf",   "tracefs",  "debugfs",    "configfs", "fusectl",    "mqueue",   "hugetlbfs",  "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "ramfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    return pseudo.contains(type);
}

bool isSystemArea(const QString &mountPoint)
{
    for (const char *area : {"/proc", "/sys", "/dev", "/run"}) {
        // The slash added to the prefix keeps the match to whole names: "/dev/shm" is a system
        // area, "/devices" is not.
        const QString prefix = QLatin1String(area);
        if (mountPoint == prefix || mountPoint.startsWith(prefix + u'/'))
            return true;
    }
    return false;
}

bool isWithin(const QString &path, const QString &directory)
{
    // The root needs its own case: with a slash added it would become "//", which "/home" does not
    // begin with.
    if (directory == QLatin1String("/"))
        return path.startsWith(u'/');
    return path == directory || path.startsWith(directory + u'/');
}

} // namespace

QStringList MountedDrives()
{
    QStringList drives;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString mountPoint = volume.rootPath();
        if (!volume.isValid() || isPseudoFileSystem(volume.fileSystemType()) || isSystemArea(mountPoint))
            continue;
        if (!drives.contains(mountPoint))
            drives.append(mountPoint);
    }
    // The root is put back even when the filters dropped it, so the list is never empty.
    if (!drives.contains(QStringLiteral("/")))
        drives.append(QStringLiteral("/"));
    std::sort(drives.begin(), drives.end(), [](const QString &a, const QString &b) {
        if ((a == QLatin1String("/")) != (b == QLatin1String("/")))
            return a == QLatin1String("/");
        return a < b;
    });
    return drives;
}

QString DriveOf(const QString &path, const QStringList &drives)
{
    // The longest match wins, whatever the order of `drives`: with "/", "/home" and "/home/ann",
    // the path "/home/ann/x" gives "/home/ann", and "/homework" gives "/".
    QString best = QStringLiteral("/");
    for (const QString &drive : drives)
        if (isWithin(path, drive) && drive.size() > best.size())
            best = drive;
    return best;
}

} // namespace purgix
