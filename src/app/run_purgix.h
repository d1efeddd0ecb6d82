// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace purgix {

// The whole program: returns its exit status (see the README).
int RunPurgix(int argc, char *argv[]);

} // namespace purgix
