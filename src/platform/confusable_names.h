// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <string_view>
#include <vector>

namespace purgix {

// Which of `names` (bytes, as on disk) may be taken for another of them
// when shown: those whose confusable skeleton, Unicode's form of a text in
// which everything that looks alike is the same ("pаy" with a Cyrillic а,
// "pay"; "café" composed and decomposed), is another name's too. Each such
// name is shown with its look-alike characters escaped (DisplayName's
// TellingApart), so a person can tell them apart. Names of ASCII alone are
// never taken for one another: their look-alikes ("rn", "m") are letters
// every font draws apart.
std::vector<bool> ConfusableAmong(const std::vector<QByteArray> &names);

// Whether `name` holds a byte beyond ASCII: only then can it look like
// another name (ASCII's look-alikes are left, see ConfusableAmong).
bool BeyondAscii(std::string_view name);

// A digest of `name`'s skeleton: names whose digests are equal look alike
// (a list too long to keep every skeleton counts these).
quint64 SkeletonDigest(const QByteArray &name);

// Whether the character `c` looks like another character or characters
// (its skeleton is not itself).
bool LooksLikeAnother(char32_t c);

} // namespace purgix
