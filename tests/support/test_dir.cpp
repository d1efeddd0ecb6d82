// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_dir.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <ftw.h>

#include <cstdio>

// Builds and removes a temporary tree for one test, and turns names inside it into paths or into
// the bytes the file system uses. The creating helpers end the process through qFatal when an
// open, a write or mkpath fails, while readAll answers an unreadable file with a null array.
TestDir::TestDir()
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary directory");
}

// FTW_DEPTH visits the contents before their directory, which ::remove needs because it deletes
// only empty directories. FTW_PHYS keeps the walk from following symbolic links out of the tree.
TestDir::~TestDir()
{
    // By bytes: Qt's own removal goes by text and misses names that are
    // not valid UTF-8.
    ::nftw(QFile::encodeName(m_dir.path()).constData(),
           [](const char *path, const struct stat *, int, struct FTW *) {
               ::remove(path); // what stays, QTemporaryDir reports
               // Zero keeps the walk going; another value would end it at this entry.
               return 0;
           }, 16,
           FTW_DEPTH | FTW_PHYS);
}

QByteArray TestDir::nativePath(const QString &name) const
{
    return QFile::encodeName(filePath(name));
}

QString TestDir::createFile(const QString &name, const QByteArray &bytes)
{
    const QString path = filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

QString TestDir::createDataFile(const QString &name, qint64 size)
{
    const QString path = filePath(name);
    QFile file(path);
    const QByteArray chunk(1 << 20, 'd');
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Each round writes at most 1 MiB: 1,500,000 bytes take one full chunk and then 451,424, after
    // which left is negative. A size of 0 leaves an empty file.
    for (qint64 left = size; written && left > 0; left -= chunk.size())
        written = file.write(chunk.constData(), std::min<qint64>(left, chunk.size())) > 0;
    if (!written)
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

QString TestDir::createDir(const QString &name)
{
    if (!QDir(path()).mkpath(name))
        qFatal("cannot create %s", qPrintable(name));
    return filePath(name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
