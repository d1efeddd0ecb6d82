// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>

namespace purgix {

// What the command line asks for. "--help" (or "-h") or "--version" alone
// are options; "--add" first puts each argument after it on the delete
// list of the main window, and so do several arguments without it; "--"
// first, or after "--add", makes everything after it a path, so that a
// file named "--help" can be wiped too; one other argument is the path of
// the file to wipe, even one that begins with a dash. An empty argument
// where a path belongs (an unset variable in a script) refuses the whole
// command line: it would otherwise stand for the working directory.
// "--free-space PATH" (PATH after "--" too) wipes the free space of the
// drive holding PATH; with no path, or more than one, the command line is
// wrong (UsageError). "--trash" alone puts everything in the user's
// trashes on the main window's list.
struct CommandLine {
    enum class Action { Run, Help, Version, Add, EmptyName, FreeSpace, UsageError, Trash };
    Action action = Action::Run;
    QByteArray path;      // Run: empty for the main window; FreeSpace: on the drive
    QByteArrayList files; // Add: each argument one file, in order
};

CommandLine ParseCommandLine(int argc, const char *const *argv);

// What --help prints.
QByteArray UsageText();

} // namespace purgix
