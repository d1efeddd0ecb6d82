// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/free_space.h"

namespace purgix {

// A Btrfs snapshot deleted moments ago still holds its blocks: its cleaner
// frees them in the background, in its own time. Wakes the cleaner of the
// Btrfs holding the open folder `dir` and waits until its queue of deleted
// snapshots is empty, or the fill is cancelled. Kernels before 6.13 cannot
// tell the queue; there it returns at once.
void WaitForDeletedSnapshots(int dir, const FreeSpaceWatch &watch);

} // namespace purgix
