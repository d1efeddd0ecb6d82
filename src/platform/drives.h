// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace purgix {

// The drives a person browses: the mount points of the mounted file
// systems, pseudo file systems (proc, sysfs, cgroup, devpts …) and system
// areas left out, "/" first.
QStringList MountedDrives();

// The drive of `drives` that holds `path`: the longest mount point that is
// `path` or one of its parents; "/" when none is.
QString DriveOf(const QString &path, const QStringList &drives);

} // namespace purgix
