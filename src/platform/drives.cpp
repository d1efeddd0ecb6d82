// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drives.h"

#include "wipe/mount_table.h"

#include <QSet>

#include <algorithm>

namespace purgix {
namespace {

// Lists the mount points worth browsing and tells which of them holds a given path. MountedDrives
// filters each mount by type and by place, drops repeats, then sorts; DriveOf takes its list from
// the caller, so it does not read the mount table itself. Paths stay raw bytes throughout, and
// comparisons end at a slash.
bool isPseudoFileSystem(const QByteArray &type)
{
    static const QSet<QByteArray> pseudo{
        "proc",  "sysfs",    "cgroup",     "cgroup2", "devpts",      "devtmpfs", "securityfs", "pstore",
        "bpf",   "tracefs",  "debugfs",    "configfs", "fusectl",    "mqueue",   "hugetlbfs",  "autofs",
        "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "ramfs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal"};
    return pseudo.contains(type);
}

// The slash is added before comparing, so "/dev/shm" is left out while "/devices" stays.
bool isSystemArea(const QByteArray &mountPoint)
{
    for (const char *area : {"/proc", "/sys", "/dev", "/run"}) {
        const QByteArray prefix(area);
        if (mountPoint == prefix || mountPoint.startsWith(prefix + '/'))
            return true;
    }
    return false;
}

bool isWithin(const QByteArray &path, const QByteArray &directory)
{
    // Root already ends in a slash; the general test below would look for "//" and miss "/home".
    if (directory == "/")
        return path.startsWith('/');
    return path == directory || path.startsWith(directory + '/');
}

} // namespace

QByteArrayList MountedDrives()
{
    QByteArrayList drives;
    // As the engine reads the table: every byte of a mount point kept.
    for (const MountEntry &mount : ReadMountTable()) {
        const QByteArray path = QByteArray::fromStdString(mount.mountPoint);
        if (isPseudoFileSystem(QByteArray::fromStdString(mount.type)) || isSystemArea(path) || drives.contains(path))
            continue;
        drives.append(path);
    }
    // Root is put in even if the table lacks it or its mount was filtered out, so the list is
    // never empty.
    if (!drives.contains("/"))
        drives.append("/");
    std::sort(drives.begin(), drives.end(), [](const QByteArray &a, const QByteArray &b) {
        if ((a == "/") != (b == "/"))
            return a == "/";
        return a < b;
    });
    return drives;
}

QByteArray DriveOf(const QByteArray &path, const QByteArrayList &drives)
{
    // The longest match wins whatever the order of `drives`: with "/mnt" and "/mnt/a" listed,
    // "/mnt/a/x" gives "/mnt/a" and "/mnt/ab" gives "/mnt".
    QByteArray best = "/";
    for (const QByteArray &drive : drives)
        if (isWithin(path, drive) && drive.size() > best.size())
            best = drive;
    return best;
}

} // namespace purgix
