// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QStringList>

// Runs a command to its end (a minute at most); true when it succeeded.
// `output`, if given, receives what it printed, trimmed.
inline bool RunCommand(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool succeeded = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
                           && process.exitCode() == 0;
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    return succeeded;
}
