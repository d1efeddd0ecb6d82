#include "app/run_purgix.h"

#include "app/display_guard.h"
#include "app/exit_status.h"
#include "app/startup.h"
#include "platform/command_line.h"
#include "platform/design_units.h"
#include "platform/message_boxes.h"
#include "platform/session_bus.h"
#include "platform/version.h"
#include "ui/images/image_lists.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace purgix {

int RunPurgix(int argc, char *argv[])
{
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(UsageText().constData(), stdout);
        return ExitStatus::Done;
    case CommandLine::Action::Version:
        std::printf("purgix %s\n", qPrintable(VersionText()));
        return ExitStatus::Done;
    case CommandLine::Action::Run:
        break;
    }
    // Qt sees the program's name alone: every argument belongs to the path,
    // none is taken as a toolkit option.
    int qtArgc = 1;
    DoNotLaunchSessionBus();
    std::optional<DisplayGuard> guard(std::in_place);
    QApplication app(qtArgc, argv);
    guard.reset();
    // The window class, and the desktop entry the desktop matches it with.
    QApplication::setApplicationName(ApplicationId());
    QApplication::setDesktopFileName(ApplicationId());
    QApplication::setApplicationVersion(VersionText());
    QApplication::setWindowIcon(ProgramIcon());
    UseDesignFonts();

    QtMessageBoxes boxes;
    Startup startup(boxes, commandLine.path);
    if (const auto status = startup.start())
        return *status;
    return QApplication::exec();
}

} // namespace purgix
