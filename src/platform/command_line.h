#pragma once

#include <QByteArray>

namespace purgix {

// The arguments after the program's name, joined by single blanks, as the
// bytes the shell handed over (quotes already taken off by the shell; one
// argument is kept exactly, blanks and all). Empty when there are none.
QByteArray ArgumentText(int argc, const char *const *argv);

// What the command line asks for. "--help" or "--version" alone are
// options; "--" first makes everything after it the path, so that a file
// named "--help" can be wiped too; any other text is the path of the file
// to wipe, even one that begins with a dash.
struct CommandLine {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    QByteArray path; // empty: the main window
};

CommandLine ParseCommandLine(int argc, const char *const *argv);

// What --help prints.
QByteArray UsageText();

} // namespace purgix
