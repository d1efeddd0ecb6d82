// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace purgix {

// The drives a person browses: the mount points of the mounted file
// systems as bytes, exactly as on disk (a path that is not valid UTF-8
// too), pseudo file systems (proc, sysfs, cgroup, devpts …) and system
// areas left out, "/" first.
QByteArrayList MountedDrives();

// The drive of `drives` that holds `path`: the longest mount point that is
// `path` or one of its parents; "/" when none is.
QByteArray DriveOf(const QByteArray &path, const QByteArrayList &drives);

} // namespace purgix
