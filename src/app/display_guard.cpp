// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/display_guard.h"

#include "app/exit_status.h"
#include "ui/toolkit/translations.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace purgix {
namespace {

QByteArrayList heldMessages;
// Made before the toolkit starts, in the user's language: the fatal
// handler does no more than print it.
QByteArray noDisplayLine;
QtMessageHandler previousHandler = nullptr;

// Whether the toolkit gave up because there is no display to talk to, as
// opposed to some other fault at start-up (a broken plugin, say).
bool noDisplay()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    // Only earlier, non-fatal messages are searched: the fatal one is not in the list.
    for (const QByteArray &message : heldMessages) {
        if (message.contains("could not connect to display") || message.contains("Failed to create wl_display"))
            return true;
    }
    return false;
}

void holdOrGiveUp(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QByteArray formatted = qFormatLogMessage(type, context, message).toLocal8Bit();
    if (type != QtFatalMsg) {
        heldMessages.append(formatted);
        return;
    }
    if (noDisplay()) {
        std::fputs(noDisplayLine.constData(), stderr);
    } else {
        for (const QByteArray &held : heldMessages)
            std::fprintf(stderr, "%s\n", held.constData());
        std::fprintf(stderr, "%s\n", formatted.constData());
    }
    std::_Exit(ExitStatus::WipeFailed);
}

} // namespace

DisplayGuard::DisplayGuard()
{
    noDisplayLine =
        TranslateEarly("purgix::DisplayGuard", "purgix: cannot open a display; nothing was touched.\n").toLocal8Bit();
    previousHandler = qInstallMessageHandler(holdOrGiveUp);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    for (const QByteArray &message : std::exchange(heldMessages, {}))
        std::fprintf(stderr, "%s\n", message.constData());
}

} // namespace purgix
