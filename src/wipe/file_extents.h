// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/file_services.h"

#include <vector>

namespace purgix {

// Whether MapExtents first writes out the file's dirty pages, so that every
// extent has its place on the disk (FIEMAP_FLAG_SYNC): what the wipe needs,
// and what the question must not wait for.
enum class ExtentSync { WriteOutFirst, AsTheyAre };

// Every extent of the open file `fd`, in order of offset, past its end
// too. Returns 0, or the errno: EOPNOTSUPP, ENOTTY or EINVAL where the file
// system cannot list extents.
int MapExtents(int fd, std::vector<Extent> &extents, ExtentSync sync = ExtentSync::WriteOutFirst);

// Whether MapExtents' error says only that the file system cannot list them.
bool CannotMapExtents(int error);

// A write lease on the open file `fd`: granted only while no other
// descriptor is open on the file, and broken (not revoked at once) when
// another program opens it. The break is announced with SIGURG, which is
// ignored by default, instead of SIGIO, which would end the program.
// Returns 0, EAGAIN when the file is open elsewhere, or why not granted.
int TakeWriteLease(int fd);

// Lets the lease go; returns whether another program opened the file for
// writing or truncated it (or tried to) since TakeWriteLease. The kernel
// breaks the lease to what the opener needs: to a read lease for a reader,
// to none for a writer or a truncation, and a writer that comes after a
// reader still takes the rest; so a reader alone (an indexer, a thumbnailer)
// is told apart, and no writer is missed.
bool ReleaseWriteLease(int fd);

} // namespace purgix
