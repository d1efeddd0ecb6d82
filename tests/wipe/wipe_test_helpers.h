// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "test_dir.h"

#include <QFile>

#include <sys/stat.h>

#include <string>

// The engine takes paths as bytes.
inline std::string enginePath(const QString &path)
{
    return std::string(QFile::encodeName(path).constData());
}

// lstat of a path; an inode of 0 when there is nothing there.
inline struct stat lstatOf(const QString &path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        st.st_ino = 0;
    return st;
}

inline mode_t modeOf(const QString &path) { return lstatOf(path).st_mode & 07777; }

// Recognisable contents: no space, carriage return or line feed among them.
inline QByteArray someContent(qsizetype length)
{
    QByteArray bytes(length, '\0');
    for (qsizetype i = 0; i < length; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// Whether every byte is one the fill writes.
inline bool onlyFill(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (c != ' ' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}
