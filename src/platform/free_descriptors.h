// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace purgix {

// The file descriptors a wipe takes at most, with the watch for the end of
// the session: its directory and file, the second pass's file, the probes
// of the file system, and the wake-up pipe.
constexpr int DescriptorsForAWipe = 8;

// Whether `count` more descriptors can be opened now: a process left with
// too few (a low `ulimit -n`, a crowded desktop) is refused before anything
// is written, never stopped half-way. First raises the soft limit toward
// the hard one, as far as it goes. Returns 0, or why not (EMFILE …); holds
// nothing afterwards, so that the windows keep what they need.
int CheckFreeDescriptors(int count = DescriptorsForAWipe);

// How many more descriptors, up to `most`, can be opened now, the soft
// limit raised as above; `why` receives what stopped the count short.
int CountFreeDescriptors(int most, int &why);

} // namespace purgix
