// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace purgix {

// How a file's name or path (bytes, as on disk) is shown and read out
// everywhere: as UTF-8 text, except that what would hide or fake a
// difference between two names is shown as a visible escape. Bytes that are
// not valid UTF-8 become \xHH; control characters become \n, \r, \t or
// \xHH (C0 and DEL) and \u0085 (C1); the invisible and direction-changing
// characters (U+200B–U+200F, U+202A–U+202E, U+2066–U+2069, U+FEFF) and
// U+FFFD itself become \uHHHH; a blank (or no-break space) at either end of a
// name, \x20 (\xA0). A backslash is shown doubled where an escape
// could be read into it. Two different names never show alike; an ordinary
// name (letters of any script, blanks, punctuation) shows as it is.
//
// A name that may be taken for another beside it (ConfusableAmong) is
// shown TellingApart: each of its characters beyond ASCII that looks like
// another one ("а" of Cyrillic, a composed "é") as \uHHHH too. ASCII's own
// look-alikes ("1" and "l", "rn" and "m") stay: they are different letters
// of the same script, which every font draws apart.
enum class NameLook { Plain, TellingApart };
QString DisplayName(const QByteArray &bytes, NameLook look = NameLook::Plain);

} // namespace purgix
