// SPDX-License-Identifier: GPL-3.0-or-later
#include "mounted_image.h"
#include "platform/folder_walk.h"
#include "test_dir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <utility>

#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

// One small real tree, walked once; each row asks what became of one path.
class FolderWalkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void eachPathFoundOrLeftOut_data();
    void eachPathFoundOrLeftOut();
    void foldersComeBeforeTheirInsides();
    void filesComeInTheListingsOrder();
    void aFolderSwappedForALinkIsNotFollowed();
    void aFolderSwappedForALinkDuringTheWalk();
    void aTreeDeeperThanTheCallStack();
    void aSubvolumeIsNotEntered();
    void cleanupTestCase();

private:
    QByteArray path(const char *name) const { return m_root + '/' + name; }
    bool found(const QByteArray &whole) const
    {
        return std::any_of(m_finds.files.begin(), m_finds.files.end(),
                           [&](const ChosenFile &file) { return file.path == whole.toStdString(); });
    }
    QByteArrayList folderPaths() const
    {
        QByteArrayList paths;
        for (const ChosenFolder &folder : m_finds.folders)
            paths << QByteArray::fromStdString(folder.path);
        return paths;
    }

    std::unique_ptr<TestDir> m_dir;
    std::unique_ptr<TestDir> m_outside;
    std::unique_ptr<MountedImage> m_mount;
    QByteArray m_root;
    bool m_bound = false; // a folder outside is bind-mounted at "bound"
    FolderFinds m_finds;
};

void FolderWalkTest::initTestCase()
{
    m_dir = std::make_unique<TestDir>();
    m_outside = std::make_unique<TestDir>();
    m_outside->createFile(QStringLiteral("elsewhere.txt"), "not ours");
    m_root = QFile::encodeName(m_dir->path());
    m_dir->createDir(QStringLiteral("photos/2019/summer"));
    m_dir->createFile(QStringLiteral("photos/a.jpg"), "aaaa");
    m_dir->createFile(QStringLiteral("photos/2019/summer/b.jpg"), "bbbbbb");
    m_dir->createFile(QStringLiteral("photos/.hidden"), "h");
    m_dir->createDir(QStringLiteral("photos/empty"));
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("photos/a.jpg")), m_dir->filePath(QStringLiteral("photos/link-to-file"))));
    QVERIFY(QFile::link(m_outside->path(), m_dir->filePath(QStringLiteral("photos/link-to-folder"))));
    QVERIFY(::mkfifo(path("photos/fifo").constData(), 0600) == 0);
    // A second name for a file already found: one file, found once.
    QVERIFY(::link(path("photos/a.jpg").constData(), path("photos/2019/a-again.jpg").constData()) == 0);
    m_dir->createDir(QStringLiteral("locked"));
    m_dir->createFile(QStringLiteral("locked/inside.txt"), "i");
    QVERIFY(::chmod(path("locked").constData(), 0) == 0);
    // Another file system mounted inside, as root can.
    m_mount = std::make_unique<MountedImage>(*m_dir, QStringLiteral("mkfs.ext4"), 8);
    if (m_mount->isMounted())
        QFile(m_mount->filePath(QStringLiteral("on-the-mount.txt"))).open(QIODevice::WriteOnly);

    // The same file system mounted again inside, as root can: a bind mount
    // shows the device of the folder around it.
    m_dir->createDir(QStringLiteral("bound"));
    m_outside->createFile(QStringLiteral("bound-file.txt"), "theirs");
    m_bound = ::geteuid() == 0
              && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), m_outside->path(),
                                                             m_dir->filePath(QStringLiteral("bound"))}) == 0;

    WalkFolder(m_root, m_finds);
}

void FolderWalkTest::cleanupTestCase()
{
    ::chmod(path("locked").constData(), 0700);
    if (m_bound)
        QProcess::execute(QStringLiteral("umount"), {m_dir->filePath(QStringLiteral("bound"))});
    m_mount.reset();
    m_dir.reset();
}

void FolderWalkTest::eachPathFoundOrLeftOut_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("expected"); // "file", or the reason it was left out, or "absent"
    QTest::newRow("a file") << QByteArray("photos/a.jpg") << QStringLiteral("file");
    QTest::newRow("a file three folders down") << QByteArray("photos/2019/summer/b.jpg") << QStringLiteral("file");
    QTest::newRow("a hidden file") << QByteArray("photos/.hidden") << QStringLiteral("file");
    QTest::newRow("a second name of a file found") << QByteArray("photos/2019/a-again.jpg") << QStringLiteral("absent");
    QTest::newRow("a link to a file") << QByteArray("photos/link-to-file")
                                      << QStringLiteral("A symbolic link, not followed");
    QTest::newRow("a link to a folder") << QByteArray("photos/link-to-folder")
                                        << QStringLiteral("A symbolic link, not followed");
    QTest::newRow("a FIFO") << QByteArray("photos/fifo") << QStringLiteral("Not a regular file");
    QTest::newRow("another mount") << QByteArray("mnt") << QStringLiteral("On another file system (a mount), not entered");
    QTest::newRow("a file on another mount") << QByteArray("mnt/on-the-mount.txt") << QStringLiteral("absent");
    QTest::newRow("a bind mount of the same file system")
        << QByteArray("bound") << QStringLiteral("On another file system (a mount), not entered");
    QTest::newRow("a file on the bind mount") << QByteArray("bound/bound-file.txt") << QStringLiteral("absent");
    // Root reads any folder; anyone else is told why this one was not read.
    QTest::newRow("an unreadable folder's file")
        << QByteArray("locked/inside.txt") << (::geteuid() == 0 ? QStringLiteral("file") : QStringLiteral("absent"));
    QTest::newRow("an unreadable folder") << QByteArray("locked")
                                          << (::geteuid() == 0 ? QStringLiteral("folder") : QStringLiteral("error"));
}

void FolderWalkTest::eachPathFoundOrLeftOut()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, expected);
    if (name.startsWith("mnt") && !m_mount->isMounted())
        QSKIP(qPrintable(m_mount->skipReason()));
    if (name.startsWith("bound") && !m_bound)
        QSKIP("a bind mount needs root");
    const QByteArray whole = path(name.constData());
    const auto leftOut = std::find_if(m_finds.leftOut.begin(), m_finds.leftOut.end(),
                                      [&](const FolderFinds::LeftOut &left) { return left.path == whole; });
    const bool found = this->found(whole);
    if (expected == QLatin1String("file")) {
        QVERIFY(found);
    } else if (expected == QLatin1String("absent")) {
        QVERIFY(!found);
        QVERIFY(leftOut == m_finds.leftOut.end());
    } else if (expected == QLatin1String("folder")) {
        QVERIFY(folderPaths().contains(whole));
    } else if (expected == QLatin1String("error")) {
        QVERIFY(leftOut != m_finds.leftOut.end());
        QCOMPARE(leftOut->error, EACCES);
    } else {
        QVERIFY(!found);
        QVERIFY2(leftOut != m_finds.leftOut.end(), "not said to be left out");
        QCOMPARE(leftOut->reason, expected);
    }
}

void FolderWalkTest::foldersComeBeforeTheirInsides()
{
    const QByteArrayList folders = folderPaths();
    QCOMPARE(folders.first(), m_root);
    QVERIFY(folders.indexOf(path("photos")) < folders.indexOf(path("photos/2019")));
    QVERIFY(folders.indexOf(path("photos/2019")) < folders.indexOf(path("photos/2019/summer")));
    QVERIFY(folders.contains(path("photos/empty")));
    // a.jpg, b.jpg and .hidden; the locked folder's file as root; the
    // mounted image's file where there is one.
    const quint64 locked = ::geteuid() == 0 ? 1 : 0;
    const quint64 image = found(path("image")) ? 8 << 20 : 0;
    QCOMPARE(m_finds.totalBytes, 4 + 6 + 1 + locked + image);
}

// A walk given a path that is a link to a folder goes nowhere: it finds
// nothing outside, and says why.
// Each folder's files by name, as the listing shows them (case aside), and
// before those of the folders in it, which follow by name too.
void FolderWalkTest::filesComeInTheListingsOrder()
{
    TestDir dir;
    for (const char *name : {"b/z.txt", "b/a.txt", "A/x.txt", "c.txt", "B.txt", "a.txt"}) {
        const QString path = QString::fromLatin1(name);
        if (path.contains(u'/'))
            dir.createDir(path.section(u'/', 0, 0));
        dir.createFile(path, "x");
    }
    FolderFinds finds;
    WalkFolder(QFile::encodeName(dir.path()), finds);
    QStringList order;
    for (const ChosenFile &file : finds.files)
        order << QString::fromStdString(file.path).mid(dir.path().size() + 1);
    QCOMPARE(order, (QStringList{"a.txt", "B.txt", "c.txt", "A/x.txt", "b/a.txt", "b/z.txt"}));
}

void FolderWalkTest::aFolderSwappedForALinkIsNotFollowed()
{
    FolderFinds finds;
    WalkFolder(path("photos/link-to-folder"), finds);
    QVERIFY(finds.files.empty());
    QCOMPARE(finds.leftOut.size(), std::size_t(1));
    QCOMPARE(finds.leftOut.front().error, ENOTDIR);
}

// A folder inside is swapped for a link to a folder elsewhere after it was
// listed and before it is entered: nothing of elsewhere is chosen, neither
// by its own path nor under the walked one.
void FolderWalkTest::aFolderSwappedForALinkDuringTheWalk()
{
    TestDir tree;
    TestDir elsewhere;
    tree.createDir(QStringLiteral("x/sub"));
    tree.createFile(QStringLiteral("x/sub/mine.txt"), "mine");
    const QString decoy = elsewhere.createFile(QStringLiteral("mine.txt"), "someone else's");
    struct stat decoyStatus {};
    QVERIFY(::stat(QFile::encodeName(decoy).constData(), &decoyStatus) == 0);
    WalkWatch watch;
    watch.beforeEntering = [&](const QByteArray &folder) {
        if (!folder.endsWith("/sub"))
            return;
        QVERIFY(QDir(tree.filePath(QStringLiteral("x"))).rename(QStringLiteral("sub"), QStringLiteral("sub.old")));
        QVERIFY(QFile::link(elsewhere.path(), tree.filePath(QStringLiteral("x/sub"))));
    };
    FolderFinds finds;
    WalkFolder(QFile::encodeName(tree.filePath(QStringLiteral("x"))), finds, &watch);
    for (const ChosenFile &file : finds.files)
        QVERIFY2(file.inode != decoyStatus.st_ino || file.device != decoyStatus.st_dev, file.path.c_str());
    const QByteArray sub = QFile::encodeName(tree.filePath(QStringLiteral("x/sub")));
    QVERIFY(std::any_of(finds.leftOut.begin(), finds.leftOut.end(),
                        [&](const FolderFinds::LeftOut &left) { return left.path == sub && left.error != 0; }));
    QCOMPARE(readAll(decoy), QByteArray("someone else's"));
}


// A tree 16,000 folders deep, made and removed through descriptors (its
// paths are far longer than any path the system takes whole): walked with
// as many descriptors as the process may have, every level is either
// walked or left out with its reason, and nothing crashes.
void FolderWalkTest::aTreeDeeperThanTheCallStack()
{
    constexpr int Depth = 16000;
    rlimit limit{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit before = limit;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);

    TestDir dir;
    const QByteArray top = QFile::encodeName(dir.path());
    std::vector<int> levels{::open(top.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    QVERIFY(levels.back() >= 0);
    const auto makeFile = [](int folder, const char *name) {
        const int fd = ::openat(folder, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        return fd >= 0 && ::close(fd) == 0;
    };
    // Made with one descriptor at a time, as few as any limit allows.
    int made = 0;
    for (int folder = ::dup(levels.back()); made < Depth; ++made) {
        if (made == Depth / 2)
            QVERIFY(makeFile(folder, "middle.txt"));
        QCOMPARE(::mkdirat(folder, "d", 0700), 0);
        const int inner = ::openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        QVERIFY(inner >= 0);
        folder = inner;
        if (made == Depth - 1) {
            QVERIFY(makeFile(folder, "bottom.txt"));
            ::close(folder);
        }
    }

    FolderFinds finds;
    WalkFolder(top, finds);
    const std::size_t leftOut = finds.leftOut.size();
    // Every folder walked, or the first one out of reach told.
    QCOMPARE(finds.folders.size() + std::min<std::size_t>(leftOut, 1), std::size_t(Depth + 1));
    if (leftOut == 0) {
        QCOMPARE(finds.files.size(), std::size_t(2));
        QVERIFY(QByteArray::fromStdString(finds.files.back().path).endsWith("/d/bottom.txt"));
    } else {
        QCOMPARE(finds.leftOut.front().error, EMFILE);
    }
    for (const ChosenFolder &folder : finds.folders)
        QVERIFY(!folder.path.empty());

    // Taken apart from the bottom up, through descriptors.
    int folder = ::dup(levels.front());
    for (int i = 0; i < Depth; ++i) {
        const int inner = ::openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(inner >= 0);
        ::close(std::exchange(folder, inner));
    }
    QCOMPARE(::unlinkat(folder, "bottom.txt", 0), 0);
    for (int i = 0; i < Depth; ++i) {
        const int outer = ::openat(folder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(outer >= 0);
        ::close(std::exchange(folder, outer));
        ::unlinkat(folder, "middle.txt", 0);
        QCOMPARE(::unlinkat(folder, "d", AT_REMOVEDIR), 0);
    }
    ::close(folder);
    ::close(levels.front());
    ::setrlimit(RLIMIT_NOFILE, &before);
}

// A Btrfs subvolume inside the folder is no mount, yet another file
// system to the kernel (its own device number): it is left out as a mount
// is, and nothing in it is found.
void FolderWalkTest::aSubvolumeIsNotEntered()
{
    TestDir dir;
    MountedImage image(dir, QStringLiteral("mkfs.btrfs"), 128);
    if (!image.isMounted())
        QSKIP(qPrintable(image.skipReason()));
    const QString subvolume = image.filePath(QStringLiteral("snapshots"));
    QVERIFY(QProcess::execute(QStringLiteral("btrfs"), {QStringLiteral("-q"), QStringLiteral("subvolume"),
                                                        QStringLiteral("create"), subvolume}) == 0);
    QVERIFY(WriteDurably(subvolume + QStringLiteral("/inside.txt"), "kept apart"));
    QVERIFY(WriteDurably(image.filePath(QStringLiteral("beside.txt")), "found"));
    FolderFinds finds;
    WalkFolder(QFile::encodeName(image.mountPoint()), finds);
    QStringList files;
    for (const ChosenFile &file : finds.files)
        files << QString::fromStdString(file.path);
    QCOMPARE(files, QStringList{image.filePath(QStringLiteral("beside.txt"))});
    const auto leftOut = std::find_if(finds.leftOut.begin(), finds.leftOut.end(), [&](const FolderFinds::LeftOut &left) {
        return left.path == QFile::encodeName(subvolume);
    });
    QVERIFY2(leftOut != finds.leftOut.end(), "the subvolume was not said to be left out");
    QCOMPARE(leftOut->reason, QStringLiteral("On another file system (a mount), not entered"));
}

QTEST_GUILESS_MAIN(FolderWalkTest)
#include "folder_walk_test.moc"
