// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>

namespace purgix {

// The one place where the program's end outside its event loop is met: the
// toolkit ends the program with exit() when its display goes away. Work
// that must not be cut short (a wipe job, a free-space fill, a search on
// its thread) is held here while it runs; at exit each is finished its own
// way, newest first (the files under way done, a fill removed, a search
// cancelled), and the program ends with the first status one gives, or
// goes on ending as it was when none gives one.
namespace ProgramEnd {
using Finish = std::function<std::optional<int>()>;
// Called on the window thread; `owner` names the hold for release().
void holdWhileRunning(const void *owner, Finish finish);
void release(const void *owner);
} // namespace ProgramEnd

} // namespace purgix
