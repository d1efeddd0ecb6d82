#include "app/display_guard.h"

#include "app/exit_status.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace purgix {
namespace {

QByteArrayList heldMessages;
QtMessageHandler previousHandler = nullptr;

void holdOrGiveUp(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fputs("purgix: cannot open a display; nothing was touched.\n", stderr);
        std::_Exit(ExitStatus::WipeFailed);
    }
    heldMessages.append(qFormatLogMessage(type, context, message).toLocal8Bit());
}

} // namespace

DisplayGuard::DisplayGuard()
{
    previousHandler = qInstallMessageHandler(holdOrGiveUp);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(previousHandler);
    for (const QByteArray &message : std::exchange(heldMessages, {}))
        std::fprintf(stderr, "%s\n", message.constData());
}

} // namespace purgix
