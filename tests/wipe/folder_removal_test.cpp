// SPDX-License-Identifier: GPL-3.0-or-later
#include "faulty_file_services.h"
#include "test_dir.h"
#include "wipe/folder_removal.h"
#include "wipe_test_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

using namespace purgix;

// A folder put on the list as a whole, removed after its files: only if it
// is empty, and only if it is still the folder that was chosen.
class FolderRemovalTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void removesOnlyTheChosenEmptyFolder_data();
    void removesOnlyTheChosenEmptyFolder();
};

void FolderRemovalTest::removesOnlyTheChosenEmptyFolder_data()
{
    QTest::addColumn<QString>("change"); // what happens after the folder was chosen
    QTest::addColumn<int>("expected");
    QTest::newRow("left empty") << QString() << 0;
    QTest::newRow("a file came into it") << QStringLiteral("file") << ENOTEMPTY;
    QTest::newRow("swapped for a link to an empty folder elsewhere") << QStringLiteral("link") << ESTALE;
    QTest::newRow("replaced by another empty folder") << QStringLiteral("replaced") << ESTALE;
    QTest::newRow("gone") << QStringLiteral("gone") << ENOENT;
}

void FolderRemovalTest::removesOnlyTheChosenEmptyFolder()
{
    QFETCH(QString, change);
    QFETCH(int, expected);
    TestDir dir;
    const QString folder = dir.createDir(QStringLiteral("chosen"));
    const QString elsewhere = dir.createDir(QStringLiteral("elsewhere"));
    const struct stat before = lstatOf(folder);
    const ChosenFolder chosen{enginePath(folder), before.st_dev, before.st_ino};
    if (change == QLatin1String("file")) {
        dir.createFile(QStringLiteral("chosen/late.txt"), "late");
    } else if (change == QLatin1String("link")) {
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::link(elsewhere, folder));
    } else if (change == QLatin1String("replaced")) {
        // Made before the old one goes, so that it cannot reuse its inode.
        dir.createDir(QStringLiteral("new"));
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("new"), QStringLiteral("chosen")));
    } else if (change == QLatin1String("gone")) {
        QVERIFY(QDir(folder).removeRecursively());
    }
    FaultyFileServices files;

    QCOMPARE(RemoveChosenFolder(chosen, files), expected);

    QCOMPARE(QFileInfo::exists(folder) || QFileInfo(folder).isSymLink(), expected != 0 && expected != ENOENT);
    QVERIFY(QFileInfo(elsewhere).isDir()); // never another's folder
    if (change == QLatin1String("file"))
        QCOMPARE(readAll(dir.filePath(QStringLiteral("chosen/late.txt"))), QByteArray("late"));
    QVERIFY(files.open.empty());
}

QTEST_GUILESS_MAIN(FolderRemovalTest)
#include "folder_removal_test.moc"
