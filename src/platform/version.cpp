// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version.h"

#include <QCoreApplication>

namespace purgix {

QString VersionText()
{
    // The parts are plain integers, not a decimal fraction: minor 10 gives "3.10".
    return QString::number(PURGIX_VERSION_MAJOR) + u'.' + QString::number(PURGIX_VERSION_MINOR);
}

QString ApplicationId()
{
    // QStringLiteral needs the macro to be a string literal.
    return QStringLiteral(PURGIX_APP_ID);
}

QString VersionCaption()
{
    return QCoreApplication::translate("purgix::Version", "Version %1 for Windows 95").arg(VersionText());
}

} // namespace purgix
