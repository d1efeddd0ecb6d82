// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "ui/toolkit/translations.h"

#include <QStringList>

#include <cstring>

namespace purgix {

namespace {

// Turns the argument vector into one CommandLine value and builds the help text. ParseCommandLine
// hands argv to Parse, where the first matching form returns, so named options are tried before
// arguments are taken as paths. The result then passes one more check, for empty names in an Add
// list. Nothing here looks at the file system or keeps state between calls, and UsageText works
// independently of the parsing.
CommandLine Parse(int argc, const char *const *argv)
{
    // The exact count matters: "--help x" matches no option here and ends below as an Add of two
    // files, "--help" and "x".
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return {CommandLine::Action::Help, {}, {}};
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return {CommandLine::Action::Version, {}, {}};
    if (argc == 2 && std::strcmp(argv[1], "--trash") == 0)
        return {CommandLine::Action::Trash, {}, {}};
    if (argc >= 2 && std::strcmp(argv[1], "--free-space") == 0) {
        // Index of PATH: 2 for "--free-space /mnt", 3 for "--free-space -- /mnt".
        const int at = argc >= 3 && std::strcmp(argv[2], "--") == 0 ? 3 : 2;
        // Exactly one argument must stand at that index. "--free-space --" gives argc 3 and at 3,
        // so it is refused here, before argv[at] is read below.
        if (argc != at + 1)
            return {CommandLine::Action::UsageError, {}, {}};
        if (argv[at][0] == '\0')
            return {CommandLine::Action::EmptyName, {}, {}};
        return {CommandLine::Action::FreeSpace, QByteArray(argv[at]), {}};
    }
    if (argc >= 2 && std::strcmp(argv[1], "--add") == 0) {
        CommandLine add{CommandLine::Action::Add, {}, {}};
        int first = 2;
        // Only the first "--" is skipped; a later one is kept as a file name. With no names at
        // all, the result is an Add with an empty list.
        if (first < argc && std::strcmp(argv[first], "--") == 0)
            ++first;
        for (int i = first; i < argc; ++i)
            add.files.append(QByteArray(argv[i]));
        return add;
    }
    // Index of the first path. "-- --help" gives 2, so "--help" becomes the path to wipe; "--"
    // alone leaves no path and opens the main window.
    const int first = argc >= 2 && std::strcmp(argv[1], "--") == 0 ? 2 : 1;
    // Several files (a file manager's selection, a shell's wildcard) go to
    // the main window's list to be checked, never joined into one name.
    if (argc - first >= 2) {
        CommandLine add{CommandLine::Action::Add, {}, {}};
        for (int i = first; i < argc; ++i)
            add.files.append(QByteArray(argv[i]));
        return add;
    }
    // Tested before the Run below, where an empty path means the main window: an empty argument
    // must not pass for an absent one.
    if (first < argc && argv[first][0] == '\0')
        return {CommandLine::Action::EmptyName, {}, {}};
    return {CommandLine::Action::Run, first < argc ? QByteArray(argv[first]) : QByteArray(), {}};
}

} // namespace

CommandLine ParseCommandLine(int argc, const char *const *argv)
{
    CommandLine parsed = Parse(argc, argv);
    // Covers both ways Parse builds an Add. A null QByteArray compares equal to an empty one, so a
    // single "" among the names refuses the whole list.
    if (parsed.action == CommandLine::Action::Add && parsed.files.contains(QByteArray()))
        return {CommandLine::Action::EmptyName, {}, {}};
    return parsed;
}

QByteArray UsageText()
{
    // In paragraphs, as translators work, each of lines that fit a terminal
    // of 80 columns.
    const QStringList paragraphs = {
        TranslateEarly("purgix::CommandLine",
                       "Usage: purgix [PATH]\n"
                       "       purgix -- PATH\n"
                       "       purgix --add [--] FILE...\n"
                       "       purgix --free-space [--] PATH\n"
                       "       purgix --trash\n"
                       "       purgix --help | --version\n"),
        TranslateEarly("purgix::CommandLine",
                       "Destroys files so that their former contents are hard to recover.\n"),
        TranslateEarly("purgix::CommandLine",
                       "Without a PATH, opens the main window: put files on the delete list and\n"
                       "wipe them all. With one PATH (taken exactly), asks once and wipes that\n"
                       "one file; several, or a folder, are put on the main window's delete list,\n"
                       "as --add does. A PATH or FILE may be given\n"
                       "as a file: location (file:///home/me/a%20b.txt), as file managers pass\n"
                       "them.\n"),
        TranslateEarly("purgix::CommandLine",
                       "  --add      open the main window with each FILE on the delete list (a\n"
                       "             folder: every file under it), to check and wipe them all\n"
                       "             after one question; emptied folders are removed\n"
                       "  --free-space\n"
                       "             overwrite all free space of the drive holding PATH (a folder\n"
                       "             or a file on it), for what wiping files cannot reach: files\n"
                       "             deleted before, copies a file system kept\n"
                       "  --trash    open the main window with everything in your trashes (the\n"
                       "             home trash, and each drive's) on the delete list\n"
                       "  -h, --help print this text and exit\n"
                       "  --version  print the version and exit\n"
                       "  --         take everything after it as the PATH (or the FILEs)\n"),
        TranslateEarly("purgix::CommandLine",
                       "Exit status: 0 done, 1 answered No, 2 the wipe failed or no display.\n"
                       "See purgix(1).\n"),
    };
    // Each paragraph already ends in a newline, so the joining one leaves a blank line between
    // them.
    return paragraphs.join(u'\n').toLocal8Bit();
}

} // namespace purgix
