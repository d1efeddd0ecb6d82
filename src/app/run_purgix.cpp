// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/run_purgix.h"

#include "app/display_guard.h"
#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/free_space_wipe.h"
#include "app/startup.h"
#include "platform/desktop_traces.h"
#include "platform/free_descriptors.h"
#include "platform/session_bus.h"
#include "platform/version.h"
#include "ui/images/image_lists.h"
#include "ui/toolkit/translations.h"
#include "ui/toolkit/design_units.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/accessibility.h"

#include <QApplication>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

namespace purgix {

namespace {

// A line for the terminal, in the user's language (`text` marked with
// QT_TRANSLATE_NOOP in this file's context), its %1 (the system's reason,
// say) put in.
void PrintError(const char *text, const QString &argument = QString())
{
    QString line = TranslateEarly("purgix::RunPurgix", text);
    if (!argument.isNull())
        line = line.arg(argument);
    std::fputs(line.toLocal8Bit().constData(), stderr);
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Writes `text` to standard output; a text that did not get there (a full
// disk, a closed pipe) is an error like any other.
int PrintOut(const QByteArray &text)
{
    if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) == std::size_t(text.size())
        && std::fflush(stdout) == 0)
        return ExitStatus::Done;
    PrintError(QT_TRANSLATE_NOOP("purgix::RunPurgix", "purgix: cannot write to standard output: %1\n"),
               SystemReason(errno));
    return ExitStatus::WipeFailed;
}

} // namespace

int RunPurgix(int argc, char *argv[])
{
    // The user's language for the system's own words (strerror) from the
    // first line printed on, as the application object would set it.
    std::setlocale(LC_ALL, "");
    const CommandLine commandLine = ParseCommandLine(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        return PrintOut(UsageText());
    case CommandLine::Action::Version:
        return PrintOut("purgix " + VersionText().toUtf8() + '\n');
    case CommandLine::Action::UsageError:
        PrintError(QT_TRANSLATE_NOOP("purgix::RunPurgix", "purgix: --free-space takes one path\n"));
        std::fputs(UsageText().constData(), stderr);
        return ExitStatus::WipeFailed;
    case CommandLine::Action::EmptyName:
        PrintError(QT_TRANSLATE_NOOP("purgix::RunPurgix",
                                     "purgix: An empty name was given (an unset variable?); nothing was done\n"));
        return ExitStatus::WipeFailed;
    case CommandLine::Action::Run:
    case CommandLine::Action::Add:
    case CommandLine::Action::Trash:
    case CommandLine::Action::FreeSpace:
        break;
    }
    // Qt sees the program's name alone: every argument belongs to the path,
    // none is taken as a toolkit option.
    int qtArgc = 1;
    // Too few descriptors and the toolkit could not even show why (a window
    // would never appear): said here, before anything is opened.
    if (const int error = CheckFreeDescriptors(); error != 0) {
        PrintError(QT_TRANSLATE_NOOP("purgix::RunPurgix",
                                     "purgix: too few file descriptors are left to work (ulimit -n): %1\n"),
                   SystemReason(error));
        return ExitStatus::WipeFailed;
    }
    DoNotLaunchSessionBus();
    std::optional<DisplayGuard> guard(std::in_place);
    QApplication app(qtArgc, argv);
    guard.reset();
    // The window class, and the desktop entry the desktop matches it with.
    QApplication::setApplicationName(ApplicationId());
    QApplication::setDesktopFileName(ApplicationId());
    QApplication::setApplicationVersion(VersionText());
    QApplication::setWindowIcon(ProgramIcon());
    InstallTranslations();
    UseDesignFonts();
    InstallAccessibility();

    QtMessageBoxes boxes;
    if (commandLine.action == CommandLine::Action::FreeSpace) {
        // Its status is the wipe's own: a window closed or Escape pressed
        // cancels it, and never ends the program as done.
        QApplication::setQuitOnLastWindowClosed(false);
        FreeSpaceWipe wipe(commandLine.path, boxes);
        if (const auto status = wipe.start())
            return *status;
        QObject::connect(&wipe, &FreeSpaceWipe::finished, &app, [](int status) { QCoreApplication::exit(status); });
        return QApplication::exec();
    }
    Startup startup(boxes, commandLine.path);
    if (commandLine.action == CommandLine::Action::Trash) {
        // Every trash of the user's on the list, to be looked over and
        // wiped after one question; each entry takes its record with it.
        const QByteArrayList contents = TrashContents();
        if (contents.isEmpty()) {
            boxes.show(QCoreApplication::translate("purgix::RunPurgix", "There is nothing in the trash."), MessageStyle::Ok);
            return ExitStatus::Done;
        }
        startup.startWithFiles(contents);
    } else if (commandLine.action == CommandLine::Action::Add) {
        startup.startWithFiles(commandLine.files);
    } else if (const auto status = startup.start()) {
        return *status;
    }
    return QApplication::exec();
}

} // namespace purgix
