// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_end.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace purgix {
namespace {

struct Hold {
    const void *owner;
    ProgramEnd::Finish finish;
};

struct Holds {
    std::mutex lock;
    std::vector<Hold> held;
};

// Never destroyed: made after the exit handler is registered, a static
// object would be destroyed before the handler reads it.
Holds &holds()
{
    static Holds *const all = new Holds;
    return *all;
}

void finishAtExit()
{
    std::vector<Hold> held;
    {
        const std::lock_guard<std::mutex> locked(holds().lock);
        held = std::exchange(holds().held, {});
    }
    std::optional<int> status;
    for (auto each = held.rbegin(); each != held.rend(); ++each) {
        const std::optional<int> given = each->finish();
        if (!status)
            status = given;
    }
    if (status) {
        std::fflush(nullptr);
        std::_Exit(*status);
    }
}

} // namespace

void ProgramEnd::holdWhileRunning(const void *owner, Finish finish)
{
    static const bool registered = [] {
        // Registered after the toolkit's own handlers: it runs before them.
        return std::atexit(&finishAtExit) == 0;
    }();
    (void)registered;
    const std::lock_guard<std::mutex> locked(holds().lock);
    holds().held.push_back({owner, std::move(finish)});
}

void ProgramEnd::release(const void *owner)
{
    const std::lock_guard<std::mutex> locked(holds().lock);
    auto &held = holds().held;
    held.erase(std::remove_if(held.begin(), held.end(), [owner](const Hold &each) { return each.owner == owner; }),
               held.end());
}

} // namespace purgix
