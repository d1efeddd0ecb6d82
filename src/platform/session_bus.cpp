// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/stat.h>

namespace purgix {
namespace {

bool isSocket(const QByteArray &path)
{
    struct stat st {};
    return ::stat(path.constData(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// A value in a bus address: bytes other than [-0-9A-Za-z_/.\\*] %-escaped.
QByteArray addressValue(const QByteArray &bytes)
{
    return bytes.toPercentEncoding("/.\\*", {}, '%');
}

} // namespace

void DoNotLaunchSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    const QByteArray runtimeBus = qgetenv("XDG_RUNTIME_DIR") + "/bus";
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && isSocket(runtimeBus)) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + addressValue(runtimeBus));
        return;
    }
    // An address of a kind the bus library does not know: it connects to
    // nothing, and launches nothing.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

} // namespace purgix
