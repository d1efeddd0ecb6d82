// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary tree for one test, removed with it.
class TestDir {
public:
    TestDir();
    ~TestDir();

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    QByteArray nativePath(const QString &name) const;

    // Creates (or replaces) `name` holding `bytes`; returns its path.
    QString createFile(const QString &name, const QByteArray &bytes = {});
    QString createDir(const QString &name);
    // Creates `name` with `size` bytes of real data, no holes: a file that
    // takes its time to wipe.
    QString createDataFile(const QString &name, qint64 size);

private:
    QTemporaryDir m_dir;
};

// The whole contents of a file, or a null array when it cannot be read.
QByteArray readAll(const QString &path);
