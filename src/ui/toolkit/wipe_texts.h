// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace purgix {

struct WipeResult;

// The words the windows add to their questions and failure boxes.

// Added to the one-file question when the file lies where overwriting in
// place cannot reach its old copies; `fileSystem` as the kernel names it.
QString CopyWarningForFile(const QString &fileSystem);

// Added to the list question when files of it lie so: `names` (in their
// display form), the first few of them when there are many.
QString CopyWarningForFiles(const QStringList &names);

// Added to the one-file question when another program has the file open.
QString OpenElsewhereWarningForFile();

// Added to the list question when `count` of its files are open elsewhere.
QString OpenElsewhereWarningForFiles(int count);

// Added to the list question when `count` of its files are known now not
// to be wipeable (gone, not the user's to change …); empty for none.
QString LeftOutWarningForFiles(int count);

// Added to the one-file question when the file has `otherNames` other
// names (hard links); empty when it has none.
QString OtherNamesWarningForFile(int otherNames);

// Added to the one-file question when programs keep earlier versions of
// the file beside it (`names`, in their display form); empty for none.
QString EarlierVersionsWarningForFile(const QStringList &names);

// Added to the list question when `count` of its files have earlier
// versions beside them; empty for none.
QString EarlierVersionsWarningForFiles(int count);

// Added to the list question when `count` of its files have other names.
QString OtherNamesWarningForFiles(int count);

// The line under the list question: how many files, how much, and how
// many folders go with them once empty (none: not said).
QString ListSummary(qsizetype files, quint64 bytes, qsizetype folders);

// `heading`, then `lines` one a line: a screenful at most (the first
// twenty, then how many more), so that a box and its button fit any screen.
QString ScreenfulList(const QString &heading, const QStringList &lines);

// The system's words for `error` in the user's language, whatever the
// locale's encoding: for every reason a window shows.
QString ErrorWords(int error);

// Whether a wipe failed because nothing is at the path (or a folder of it
// is missing): only then does a window say "Can't find the file"; a file
// that is there and cannot be wiped is told so, with its reason.
bool NothingThere(const WipeResult &result);

// The box that tells, once at the end, what the desktop kept of wiped files
// (`left`: each trace's path, and why it stayed) could not be removed.
QString TracesLeftText(const std::vector<std::pair<std::string, WipeResult>> &left);

// A failure box's text with the reason as a last line of its own.
QString WithReason(const QString &text, const WipeResult &result);

} // namespace purgix
