// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace purgix {

// Progress bars count in thousandths: bytes would overflow them.
constexpr int ProgressSteps = 1000;

// `done` of `total` on that scale; 0 when there is nothing to do.
constexpr int ProgressValue(quint64 done, quint64 total)
{
    return total == 0 ? 0 : int((done < total ? done : total) * ProgressSteps / total);
}

} // namespace purgix
