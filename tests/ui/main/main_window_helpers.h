// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main/listing.h"
#include "ui/main/main_window.h"

#include <QDir>
#include <QStringList>

// The names the main window's listing shows, in order.
inline QStringList ListedNames(const purgix::MainWindow &form)
{
    QStringList names;
    for (int row = 0; row < form.listing()->rowCount(); ++row)
        names << form.listing()->name(row);
    return names;
}

// Makes a directory the process's working directory (where the main window
// starts) for as long as it lives.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString &path)
        : m_previous(QDir::currentPath())
    {
        if (!QDir::setCurrent(path))
            qFatal("cannot enter %s", qPrintable(path));
    }
    ~WorkingDirectory() { QDir::setCurrent(m_previous); }
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

private:
    QString m_previous;
};
