// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <cstring>

namespace purgix {

QByteArray ArgumentText(int argc, const char *const *argv)
{
    QByteArray text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

CommandLine ParseCommandLine(int argc, const char *const *argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
        return {CommandLine::Action::Help, {}, {}};
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return {CommandLine::Action::Version, {}, {}};
    if (argc >= 2 && std::strcmp(argv[1], "--add") == 0) {
        CommandLine add{CommandLine::Action::Add, {}, {}};
        int first = 2;
        if (first < argc && std::strcmp(argv[first], "--") == 0)
            ++first;
        for (int i = first; i < argc; ++i)
            add.files.append(QByteArray(argv[i]));
        return add;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--") == 0)
        return {CommandLine::Action::Run, ArgumentText(argc - 1, argv + 1), {}};
    return {CommandLine::Action::Run, ArgumentText(argc, argv), {}};
}

QByteArray UsageText()
{
    return "Usage: purgix [PATH]\n"
           "       purgix -- PATH\n"
           "       purgix --add [--] FILE...\n"
           "       purgix --help | --version\n"
           "\n"
           "Destroys files so that their former contents are hard to recover.\n"
           "\n"
           "Without a PATH, opens the main window: put files on the delete list and\n"
           "wipe them all. With a PATH (all arguments joined by single blanks, taken\n"
           "exactly), asks once and wipes that one file. A PATH or FILE may be given\n"
           "as a file: location (file:///home/me/a%20b.txt), as file managers pass\n"
           "them.\n"
           "\n"
           "  --add      open the main window with each FILE on the delete list, to\n"
           "             check and wipe them all after one question\n"
           "  -h, --help print this text and exit\n"
           "  --version  print the version and exit\n"
           "  --         take everything after it as the PATH (or the FILEs)\n"
           "\n"
           "Exit status: 0 done, 1 answered No, 2 the wipe failed or no display.\n"
           "See purgix(1).\n";
}

} // namespace purgix
