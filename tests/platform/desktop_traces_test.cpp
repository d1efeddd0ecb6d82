// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's thumbnails, trash records and recent-list entries of a
// wiped file go with it, and only its own.
#include "platform/desktop_traces.h"
#include "platform/recent_lists.h"
#include "platform/wipe_job.h"
#include "run_command.h"
#include "faulty_file_services.h"
#include "test_dir.h"
#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include <glib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace purgix;

namespace {

// Folders below a thumbnail cache: four sizes, and the one where a thumbnailer notes its failures.
// Planted in two caches, they make ten thumbnails of one file.
const char *const Sizes[] = {"normal", "large", "x-large", "xx-large", "fail/gnome-thumbnail-factory"};

// A thumbnail as thumbnailers write it: a PNG named by the MD5 of the
// location, saying in its text which location it shows.
QString writeThumbnail(const QString &folder, const QByteArray &named, const QByteArray &says)
{
    // The result is not looked at here; without the folder, saving the image fails and the empty
    // string returned below tells the caller.
    QDir().mkpath(folder);
    // The name comes from one location and the text from another parameter, so a test can write a
    // thumbnail whose name and text disagree.
    const QString path = folder + QLatin1Char('/')
                         + QString::fromLatin1(QCryptographicHash::hash(named, QCryptographicHash::Md5).toHex())
                         + QStringLiteral(".png");
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setText(QStringLiteral("Thumb::URI"), QString::fromLatin1(says));
    image.setText(QStringLiteral("Thumb::MTime"), QStringLiteral("1700000000"));
    return image.save(path, "PNG") ? path : QString();
}

} // namespace

// The tests share one home folder and run in the order declared here. What one leaves there the
// next one sees, so several clear up at their end or at their start.
class DesktopTracesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void locationsAsGlibWritesThem_data();
    void locationsAsGlibWritesThem();
    void readsWhatThumbnailersWrite_data();
    void readsWhatThumbnailersWrite();
    void wipedWithTheFile_data();
    void wipedWithTheFile();
    void trashRecordOf_data();
    void trashRecordOf();
    void aTrashRecordGoesWithItsFile();
    void theTrashesContents();
    void recentListsForgetTheFile();
    void aTraceThatStaysFailsNoFile();

private:
    TestDir m_home;
};

void DesktopTracesTest::initTestCase()
{
    // The user's caches, in a folder of the test's own.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // The tests plant their thumbnails below cache and their trash and recent lists below data.
    // Set before the first test, so nothing is looked up in the real user's folders.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/cache")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path() + QStringLiteral("/data")));
}

void DesktopTracesTest::locationsAsGlibWritesThem_data()
{
    // Names are bytes, not text, because a file name on Linux need not be valid UTF-8.
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("photo.jpg");
    QTest::newRow("blanks and percent") << QByteArray("my photo 100%.jpg");
    QTest::newRow("what paths keep") << QByteArray("a+b,c$d&e=f@g:h!i'j(k)l*m~n_o-p.q");
    QTest::newRow("what they escape") << QByteArray("x#y?z[1];{2}|\"<>^`\\");
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9.jpg");
    // A lone E9 byte is no valid UTF-8. Going through text could change it, and the location would
    // then be that of another file.
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9.jpg");
}

// What GLib's own tool says a file's location is, byte for byte.
void DesktopTracesTest::locationsAsGlibWritesThem()
{
    QFETCH(QByteArray, name);
    TestDir dir;
    // The name is appended as bytes after the folder has been encoded, so it reaches the system
    // call unchanged.
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    QFile file(QFile::decodeName(path));
    // The name as bytes: QFile would take it as text.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    ::close(fd);
    // The tool is given our location and asked for its own, so the file must exist. A wrong escape
    // shows either as a file not found or as a different answer.
    QProcess gio;
    gio.start(QStringLiteral("gio"), {QStringLiteral("info"), QStringLiteral("-a"), QStringLiteral("standard::name"),
                                      QString::fromLatin1(FileUri(path))});
    // Tells a missing tool from a wrong location, so that the message says what to install.
    if (!gio.waitForStarted())
        QFAIL("gio (libglib2.0-bin) is not installed; scripts/test installs it");
    QVERIFY(gio.waitForFinished());
    const QByteArray out = gio.readAllStandardOutput();
    // The line break in front ties the match to the start of a line, so "uri: " inside another
    // value is not taken.
    const qsizetype at = out.indexOf("\nuri: ");
    QVERIFY2(at >= 0, out.constData());
    // The searched text is 6 bytes long, so the location starts at at + 6 and ends before the next
    // line break. With at 20 and the break at 60, it is the 34 bytes from 26 on.
    QCOMPARE(out.mid(at + 6, out.indexOf('\n', at + 6) - at - 6), FileUri(path));
}

// A PNG chunk: its length, type and data (the check sum is not read).
static QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    // The length counts the data alone, most significant byte first. "Thumb::MTime", a zero byte
    // and "17" are 12 + 1 + 2 = 15 bytes, written as 00 00 00 0f.
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(data.size()), bytes.data());
    // The check sum's four bytes must be there even though they are zero, or the next chunk would
    // start at the wrong place.
    return bytes + type + data + QByteArray(4, '\0');
}

void DesktopTracesTest::readsWhatThumbnailersWrite_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("says");
    const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Filler of the length a PNG header has. Its values do not matter here, as the image itself is
    // not decoded.
    const QByteArray header = chunk("IHDR", QByteArray(13, '\1'));
    const QByteArray uri("file:///home/me/letter%20to%20bank.jpg");
    // Keyword, zero byte, text. The time comes first, so the reader has to step over a text chunk
    // with another keyword.
    QTest::newRow("tEXt, as GdkPixbuf writes it")
        << png + header + chunk("tEXt", QByteArray("Thumb::MTime") + '\0' + "17") + chunk("tEXt", QByteArray("Thumb::URI") + '\0' + uri) + chunk("IEND", {}) << uri;
    // The five zero bytes end the keyword, say "not compressed", give the compression method, and
    // end an empty language and an empty translated keyword.
    QTest::newRow("iTXt, not compressed") << png + header + chunk("iTXt", QByteArray("Thumb::URI") + QByteArray(5, '\0') + uri) + chunk("IEND", {}) << uri;
    QTest::newRow("no Thumb::URI") << png + header + chunk("tEXt", QByteArray("Thumb::MTime") + '\0' + "17") + chunk("IEND", {}) << QByteArray();
    // The keyword and a location are there but the PNG signature is not, so nothing may be read
    // from it.
    QTest::newRow("no PNG") << QByteArray("Thumb::URI") + '\0' + uri << QByteArray();
    // The length says 0x7f000000 bytes, about two billion, and the file ends after the type. The
    // size 8 is given because the literal has zero bytes, at which the text would otherwise end.
    QTest::newRow("a chunk longer than the file") << png + QByteArray("\x7f\0\0\0tEXt", 8) << QByteArray();
}

void DesktopTracesTest::readsWhatThumbnailersWrite()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, says);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("t.png"), file);
    // The name t.png is no hash of anything, so the answer has to come from the text inside.
    QCOMPARE(ThumbnailUri(QFile::encodeName(path)), says);
}

void DesktopTracesTest::wipedWithTheFile_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("plain") << QByteArray("letter.jpg");
    QTest::newRow("blanks and percent") << QByteArray("letter to bank 100%.jpg");
    QTest::newRow("not UTF-8") << QByteArray("caf\xe9.jpg");
    QTest::newRow("in a folder") << QByteArray("album/2024/summer.jpg");
}

// Every size and the failures' folder, in both caches: all gone with the
// file. A thumbnail of a look-alike name, and one under the file's hash
// that says it shows another file, stay as they were.
void DesktopTracesTest::wipedWithTheFile()
{
    QFETCH(QByteArray, name);
    TestDir dir;
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    // Makes everything up to the last slash: for album/2024/summer.jpg both folders, for a plain
    // name just the test's own.
    QVERIFY(QDir().mkpath(QFile::decodeName(path.left(path.lastIndexOf('/')))));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "the photo", 9), ssize_t(9));
    ::close(fd);
    const QByteArray uri = FileUri(path);
    QStringList its, others;
    // Two roots, the cache folder of today and the older one directly in the home folder. Each
    // gets five thumbnails of the file and one of its look-alike.
    for (const QString &root : {m_home.path() + QStringLiteral("/cache/thumbnails"), m_home.path() + QStringLiteral("/.thumbnails")}) {
        for (const char *size : Sizes)
            its << writeThumbnail(root + QLatin1Char('/') + QLatin1String(size), uri, uri);
        // One character more gives another hash, so this one differs from the file's in both name
        // and text.
        others << writeThumbnail(root + QStringLiteral("/large"), uri + "~", uri + "~");
    }
    // Named as this file's, but of another: left alone.
    others << writeThumbnail(m_home.path() + QStringLiteral("/cache/thumbnails/fail/other-program"), uri,
                             FileUri(path + ".bak"));
    // A thumbnail that could not be written is an empty string here. Unchecked, it would later
    // count as wiped.
    QVERIFY(!its.contains(QString()) && !others.contains(QString()));

    WipeJob job({ChooseFile(path.toStdString())}, SystemFileServices());
    // Connected before the job starts, so the signal cannot be missed. The same order is kept in
    // the tests below.
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(job.exitStatus(), 0);
    QVERIFY(!QFileInfo::exists(QFile::decodeName(path)));
    for (const QString &thumbnail : std::as_const(its))
        QVERIFY2(!QFileInfo::exists(thumbnail), qPrintable(thumbnail));
    for (const QString &thumbnail : std::as_const(others))
        QVERIFY2(QFileInfo::exists(thumbnail), qPrintable(thumbnail));
    // The home folder is shared by all rows, so what had to stay is cleared away for the next one.
    for (const QString &thumbnail : std::as_const(others))
        QFile::remove(thumbnail);
}

void DesktopTracesTest::trashRecordOf_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("record");
    // The home trash lies under XDG_DATA_HOME, which initTestCase pointed at data in the test's
    // home.
    const QByteArray home = QFile::encodeName(m_home.path()) + "/data/Trash";
    const QByteArray uid = QByteArray::number(::getuid());
    // Any number but the user's own will do to name a trash that is not theirs.
    const QByteArray other = QByteArray::number(::getuid() + 1);
    QTest::newRow("the home trash") << home + "/files/report.txt" << home + "/info/report.txt.trashinfo";
    // A record belongs to what was trashed as a whole. Here that is album, so the photo inside it
    // has none of its own.
    QTest::newRow("inside a trashed folder") << home + "/files/album/a.jpg" << QByteArray();
    QTest::newRow("the trash's own records") << home + "/info/report.txt.trashinfo" << QByteArray();
    QTest::newRow("a drive's .Trash-UID") << "/media/stick/.Trash-" + uid + "/files/x" << "/media/stick/.Trash-" + uid + "/info/x.trashinfo";
    QTest::newRow("a drive's .Trash/UID") << "/media/stick/.Trash/" + uid + "/files/x" << "/media/stick/.Trash/" + uid + "/info/x.trashinfo";
    QTest::newRow("another user's trash") << "/media/stick/.Trash-" + other + "/files/x" << QByteArray();
    // A parent named files is not enough; the folders above it must be those of a trash.
    QTest::newRow("a folder named files") << QByteArray("/home/me/files/x") << QByteArray();
}

void DesktopTracesTest::trashRecordOf()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, record);
    // An empty result means there is no record. The test creates none of these files, so the
    // answer has to follow from the path.
    QCOMPARE(TrashRecordOf(path), record);
}

// A file and a folder wiped in the trash take the trash's records of where
// they came from with them; another file's record stays.
void DesktopTracesTest::aTrashRecordGoesWithItsFile()
{
    const QString trash = m_home.path() + QStringLiteral("/data/Trash");
    QVERIFY(QDir().mkpath(trash + QStringLiteral("/files/album")) && QDir().mkpath(trash + QStringLiteral("/info")));
    // True only if the file could be opened and took every byte.
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // All three records carry this same text, even that of kept.txt. Which record goes is thus
    // decided by its file name, not by the path written in it.
    const QByteArray info("[Trash Info]\nPath=/home/me/letter-to-lawyer.pdf\nDeletionDate=2027-01-04T10:00:00\n");
    QVERIFY(write(trash + QStringLiteral("/files/letter-to-lawyer.pdf"), "the letter"));
    QVERIFY(write(trash + QStringLiteral("/files/album/a.jpg"), "a photo"));
    for (const char *name : {"letter-to-lawyer.pdf", "album", "kept.txt"})
        QVERIFY(write(trash + QStringLiteral("/info/") + QLatin1String(name) + QStringLiteral(".trashinfo"), info));
    QVERIFY(write(trash + QStringLiteral("/files/kept.txt"), "kept"));

    const QByteArray album = QFile::encodeName(trash + QStringLiteral("/files/album"));
    // Device and inode pin down the folder that was chosen, apart from its path, and go with it
    // into ChosenFolder.
    struct stat st {};
    QCOMPARE(::stat(album.constData(), &st), 0);
    WipeJob job({ChooseFile(QFile::encodeName(trash + QStringLiteral("/files/letter-to-lawyer.pdf")).toStdString()),
                 ChooseFile((album + "/a.jpg").toStdString())},
                SystemFileServices());
    // The photo in the folder is on the job's list, the folder itself is not. Told before the
    // start, the job removes it as well, and its record album.trashinfo has to follow.
    job.setFoldersToRemove({ChosenFolder{album.toStdString(), st.st_dev, st.st_ino}});
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(job.exitStatus(), 0);
    // The whole listings are compared, hence an entry too few fails just as one too many.
    QCOMPARE(QDir(trash + QStringLiteral("/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"kept.txt"});
    QCOMPARE(QDir(trash + QStringLiteral("/info")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"kept.txt.trashinfo"});
}

// What `purgix --trash` puts on the list: each entry of the trash's files/,
// hidden ones too, and its cache of folder sizes; not its records, which go
// with their entries, nor the folders themselves.
void DesktopTracesTest::theTrashesContents()
{
    const QString trash = m_home.path() + QStringLiteral("/data/Trash");
    QDir(trash).removeRecursively(); // what the tests before left
    QVERIFY(QDir().mkpath(trash + QStringLiteral("/files/folder")) && QDir().mkpath(trash + QStringLiteral("/info")));
    // inner.txt must not turn up by itself, since the folder stands for it. The record in info
    // must not turn up either.
    for (const char *name : {"/files/a.txt", "/files/.hidden", "/files/folder/inner.txt", "/info/a.txt.trashinfo",
                             "/directorysizes"}) {
        QFile file(trash + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QByteArrayList ours;
    for (const QByteArray &path : TrashContents()) {
        // Other trashes, such as one on a drive of the machine, may be in the answer too. Those
        // are left out, and the rest is cut down to the part below this trash.
        if (path.startsWith(QFile::encodeName(trash)))
            ours << path.mid(trash.size());
    }
    // The order of the entries is not part of what is tested.
    std::sort(ours.begin(), ours.end());
    QCOMPARE(ours, (QByteArrayList{"/directorysizes", "/files/.hidden", "/files/a.txt", "/files/folder"}));
    QVERIFY(QDir(trash).removeRecursively());
}

namespace {

// The <bookmark> element of `uri` in a list as GLib writes it.
QByteArray bookmarkOf(const QByteArray &list, const QByteArray &uri)
{
    // The closing quote is part of the search, so a location that merely begins with this one does
    // not match.
    const qsizetype start = list.indexOf("<bookmark href=\"" + uri + "\"");
    // Not found stays -1 and ends as an empty result, which a caller must rule out before it
    // compares two of them.
    const qsizetype end = start < 0 ? -1 : list.indexOf("</bookmark>", start);
    return end < 0 ? QByteArray() : list.mid(start, end - start);
}

} // namespace

// GTK's list, as GLib writes it for GTK, loses the wiped files' entries and
// nothing else; the bytes it had are gone from the disk's files. KDE's
// entry of the file (one file each) is wiped, another's stays.
void DesktopTracesTest::recentListsForgetTheFile()
{
    const QByteArray wiped = QFile::encodeName(m_home.createFile(QStringLiteral("letter to bank.txt"), "the letter"));
    const QByteArray kept = QFile::encodeName(m_home.createFile(QStringLiteral("kept.txt"), "kept"));
    // The folder data is there already, made by the trash tests that run before; GLib writes the
    // list but makes no folder for it.
    const QByteArray list = QFile::encodeName(m_home.path() + QStringLiteral("/data/recently-used.xbel"));
    {
        // The pointer frees the list when the block ends, also when the check inside it returns
        // early.
        const std::unique_ptr<GBookmarkFile, void (*)(GBookmarkFile *)> bookmarks(g_bookmark_file_new(),
                                                                                g_bookmark_file_free);
        // The wiped file's entry stands between two others, so cutting too much on either side
        // would show. The last path is of a file the test does not create, and its entry must stay
        // nevertheless.
        for (const QByteArray &path : {kept, wiped, QByteArray("/elsewhere/other.pdf")}) {
            const QByteArray uri = FileUri(path);
            g_bookmark_file_set_mime_type(bookmarks.get(), uri.constData(), "text/plain");
            g_bookmark_file_add_application(bookmarks.get(), uri.constData(), "gedit", "gedit %u");
        }
        QVERIFY(g_bookmark_file_to_file(bookmarks.get(), list.constData(), nullptr));
    }
    QFile listFile(QFile::decodeName(list));
    QVERIFY(listFile.open(QIODevice::ReadOnly));
    // Kept for comparing the remaining entries byte for byte after the job.
    const QByteArray before = listFile.readAll();
    listFile.close();
    const QString kde = m_home.path() + QStringLiteral("/data/RecentDocuments");
    QVERIFY(QDir().mkpath(kde));
    const auto writeEntry = [&](const QString &name, const QByteArray &url) {
        QFile entry(kde + QLatin1Char('/') + name);
        return entry.open(QIODevice::WriteOnly)
               && entry.write("[Desktop Entry]\nIcon=text-plain\nName=" + name.toUtf8() + "\nType=Link\nURL[$e]=" + url
                              + "\nX-KDE-LastOpenedWith=kate\n")
                      > 0;
    };
    // KDE writes the home folder as $HOME, which the $e in the key says to expand, and a blank as
    // \s. So "letter to bank.txt" stands there as "letter\sto\sbank.txt", not as a file location
    // with %20.
    QByteArray homeRelative = wiped;
    homeRelative.replace(QFile::encodeName(m_home.path()), "$HOME");
    // Makes sure the replacement took place; otherwise the entry would hold a plain path and this
    // form would go untested.
    QVERIFY(homeRelative.startsWith("$HOME"));
    QVERIFY(writeEntry(QStringLiteral("letter to bank.txt.desktop"), homeRelative.replace(" ", "\\s")));
    // This one has a plain file location, so the reader meets both ways of writing it.
    QVERIFY(writeEntry(QStringLiteral("kept.txt.desktop"), FileUri(kept)));

    WipeJob job({ChooseFile(wiped.toStdString())}, SystemFileServices());
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(job.exitStatus(), 0);

    QVERIFY(listFile.open(QIODevice::ReadOnly));
    const QByteArray after = listFile.readAll();
    QVERIFY2(!after.contains("letter%20to%20bank"), after.constData());
    for (const QByteArray &path : {kept, QByteArray("/elsewhere/other.pdf")}) {
        // Two missing entries would compare equal, so the entry is first shown to have been there.
        QVERIFY(!bookmarkOf(before, FileUri(path)).isEmpty());
        QCOMPARE(bookmarkOf(after, FileUri(path)), bookmarkOf(before, FileUri(path)));
    }
    // The star and the hidden files are for copies: a temporary or backup file left beside the
    // list would still hold the wiped name.
    QCOMPARE(QDir(m_home.path() + QStringLiteral("/data")).entryList({QStringLiteral("recently-used.xbel*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("recently-used.xbel")});
    QCOMPARE(QDir(kde).entryList(QDir::Files), QStringList{QStringLiteral("kept.txt.desktop")});
}

// A thumbnail that cannot be wiped (its removal refused) fails no file: the
// file is wiped, the job ends well, and the thumbnail is named, with why,
// for the one box at the end.
void DesktopTracesTest::aTraceThatStaysFailsNoFile()
{
    const QByteArray path = QFile::encodeName(m_home.createFile(QStringLiteral("photo.jpg"), "the photo"));
    const QString thumbnail =
        writeThumbnail(m_home.path() + QStringLiteral("/cache/thumbnails/large"), FileUri(path), FileUri(path));
    QVERIFY(!thumbnail.isEmpty());
    FaultyFileServices files;
    files.failStep = FaultStep::Remove;
    // The count runs over removals, so it depends on how many the file itself takes. Were that
    // number to change, the refusal would strike the file or a later step instead of the
    // thumbnail.
    files.failOn = 3; // the file's two passes go; the thumbnail's first removal is refused
    files.error = EPERM;
    WipeJob job({ChooseFile(path.toStdString())}, files);
    QSignalSpy finished(&job, &WipeJob::finished);
    QVERIFY(job.start());
    QVERIFY(finished.wait(30000));
    QCOMPARE(job.exitStatus(), 0);
    QVERIFY(!QFileInfo::exists(QFile::decodeName(path)));
    // Checked before front() is used, which must not be called on an empty list.
    QCOMPARE(job.tracesLeft().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(job.tracesLeft().front().first), thumbnail);
    // The reason kept is the very error that was injected, not a general failure.
    QCOMPARE(job.tracesLeft().front().second.error, EPERM);
    QFile::remove(thumbnail);
}

// No GUI is needed: QImage works without one, and the jobs' signals need just an event loop.
QTEST_GUILESS_MAIN(DesktopTracesTest)
#include "desktop_traces_test.moc"
