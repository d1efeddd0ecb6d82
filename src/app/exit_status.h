// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace purgix {

// The program's exit status.
namespace ExitStatus {
constexpr int Done = 0;       // interactive session, or the file was wiped
constexpr int Declined = 1;   // the user answered No; nothing was touched
constexpr int WipeFailed = 2; // the command-line wipe failed in either phase
} // namespace ExitStatus

} // namespace purgix
