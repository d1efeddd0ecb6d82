// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <string_view>

namespace purgix {

// The drives a person browses: the mount points of the mounted file
// systems as bytes, exactly as on disk (a path that is not valid UTF-8
// too), pseudo file systems (proc, sysfs, cgroup, devpts …) and system
// areas left out, "/" first.
QByteArrayList MountedDrives();

// The mount points in the text of /proc/self/mountinfo, its escapes
// ("\040" for a blank …) undone, with the file system types beside them.
struct MountPoint {
    QByteArray path;
    QByteArray type;
};
QList<MountPoint> ParseMountPoints(std::string_view mountInfo);

// The drive of `drives` that holds `path`: the longest mount point that is
// `path` or one of its parents; "/" when none is.
QByteArray DriveOf(const QByteArray &path, const QByteArrayList &drives);

} // namespace purgix
