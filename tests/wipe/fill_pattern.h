// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wipe/blank_fill.h"

#include <QByteArray>

// The exact bytes the fill for `length` must leave on disk, built the plain
// way, one line at a time.
inline QByteArray ExpectedFill(quint64 length)
{
    const quint64 lines = purgix::FillLineCount(length);
    if (lines == 0)
        return QByteArray(qsizetype(length), ' ') + "\r\n";
    const QByteArray line = QByteArray(qsizetype(purgix::FillLineSpaces), ' ') + "\r\n";
    return line.repeated(qsizetype(lines));
}
