#pragma once

#include <QByteArray>

namespace purgix {

// The arguments after the program's name, joined by single blanks, as the
// bytes the shell handed over (quotes already taken off by the shell; one
// argument is kept exactly, blanks and all). Empty when there are none.
QByteArray ArgumentText(int argc, const char *const *argv);

} // namespace purgix
