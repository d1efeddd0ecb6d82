/*
 * Turns the program's arguments into an action and, for a run, the path as raw bytes.
 * ParseCommandLine tests for the options first and leaves everything else to ArgumentText, so no
 * argument is ever rejected as unknown.
 */
#include "platform/command_line.h"

#include <cstring>

namespace purgix {

QByteArray ArgumentText(int argc, const char *const *argv)
{
    QByteArray text;
    for (int i = 1; i < argc; ++i) {
        // The arguments "a" and "b" give "a b", the same as the single argument "a b".
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

CommandLine ParseCommandLine(int argc, const char *const *argv)
{
    // Only a lone option counts: "--help x" falls through and becomes the path "--help x".
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0)
        return {CommandLine::Action::Help, {}};
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0)
        return {CommandLine::Action::Version, {}};
    // Shifting by one puts "--" where ArgumentText expects the program's name, which it skips: "--
    // --help" gives the path "--help".
    if (argc >= 2 && std::strcmp(argv[1], "--") == 0)
        return {CommandLine::Action::Run, ArgumentText(argc - 1, argv + 1)};
    return {CommandLine::Action::Run, ArgumentText(argc, argv)};
}

QByteArray UsageText()
{
    return "Usage: purgix [PATH]\n"
           "       purgix -- PATH\n"
           "       purgix --help | --version\n"
           "\n"
           "Destroys files so that their former contents are hard to recover.\n"
           "\n"
           "Without a PATH, opens the main window: put files on the delete list and\n"
           "wipe them all. With a PATH (all arguments joined by single blanks, taken\n"
           "exactly), asks once and wipes that one file.\n"
           "\n"
           "  --help     print this text and exit\n"
           "  --version  print the version and exit\n"
           "  --         take everything after it as the PATH\n"
           "\n"
           "Exit status: 0 done, 1 answered No, 2 the wipe failed or no display.\n"
           "See purgix(1).\n";
}

} // namespace purgix
