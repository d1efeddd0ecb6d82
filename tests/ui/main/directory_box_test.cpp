// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window_fixture.h"
#include "scripted_message_boxes.h"
#include "drawn_texts.h"
#include "test_dir.h"
#include "ui/main/delete_list.h"
#include "ui/main/directory_box.h"
#include "ui/main/drive_box.h"
#include "ui/main/main_window.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

using namespace purgix;

namespace {

// Drives the main window with simulated clicks, path changes and drive choices over a temporary
// tree, and compares the rows, the status line and the drive list with what lies on disk. The
// window is opened for each test with a drive source that returns the test's own list, so changing
// that list stands for mounting and unmounting. Directories are created before the path is set,
// because the box shows the tree as it was at the last path change. The row lists run from the top
// down, so a row's index equals its depth as far as the current directory.
QList<QTreeWidgetItem *> rowsOf(QTreeWidget *box)
{
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator it(box); *it; ++it)
        rows << *it;
    return rows;
}

// Column 0 holds the shown name, which for the first row is the drive's whole path.
QStringList textsOf(const QList<QTreeWidgetItem *> &rows)
{
    QStringList texts;
    for (const QTreeWidgetItem *row : rows)
        texts << row->text(0);
    return texts;
}

bool inView(QTreeWidget *box, QTreeWidgetItem *row)
{
    // The rectangle is in viewport coordinates, so 0 is the upper edge. An item with no place in
    // the view, such as one under a collapsed parent, gives an invalid rectangle and counts as out
    // of view.
    const QRect rect = box->visualItemRect(row);
    return rect.isValid() && rect.top() >= 0 && rect.bottom() <= box->viewport()->height();
}

} // namespace

// The directory box and the drive box of the main window, at its design
// size, browsing a temporary tree offered as a drive of its own.
class DirectoryBoxTest : public MainWindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Qt Test calls the slot with the _data suffix first, then runs the test once for each row it
    // added, with init() and cleanup() around each run.
    void rowsOfTheWayDown_data();
    void rowsOfTheWayDown();
    void rowsAreReadAfreshOnEveryChange();
    void directoryNamedInOtherBytesCanBeEntered();
    void unreadableDirectorySaysWhy();
    void driveListIsReadAtEachOpening();

private:
    // Paths are handed over and compared as native bytes, since a file name need not be valid
    // text.
    QByteArray root() const { return QFile::encodeName(m_dir->path()); }
    void goTo(const QString &relative);

    // The drive source set in init() returns this list as it stands, so an entry added or removed
    // here is seen the next time the source is asked.
    QByteArrayList m_drives;
};

void DirectoryBoxTest::init()
{
    makeDirectory();
    // The order matters: index 0 is "/", which driveListIsReadAtEachOpening() later picks as the
    // other drive.
    m_drives = QByteArrayList{"/", QFile::encodeName(m_dir->path())};
    // The inner lambda captures this and not a copy of the list, so later changes to m_drives
    // reach the drive box.
    openMainWindow([this](MainWindow &window) { window.driveBox()->setDriveSource([this] { return m_drives; }); });
}

void DirectoryBoxTest::cleanup()
{
    closeMainWindow();
}

void DirectoryBoxTest::goTo(const QString &relative)
{
    QVERIFY(m_form->directoryBox()->setPath(m_dir->nativePath(relative), root()));
}

void DirectoryBoxTest::rowsOfTheWayDown_data()
{
    // Depth counts the directories below the drive's root, and the second column those created in
    // the current one. Thus 6 and 3 give 1 + 6 + 3 = 10 rows, with the current directory at index
    // 6.
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("subdirectories");
    QTest::addColumn<int>("subdirectoriesInView");

    QTest::newRow("the drive's root") << 0 << 2 << 2;
    QTest::newRow("six levels down") << 6 << 3 << 3;
    QTest::newRow("six levels down, many below") << 6 << 40 << -1; // as many as fit, not all
    QTest::newRow("a directory with none below") << 2 << 0 << 0;
    QTest::newRow("twelve levels down") << 12 << 3 << 3;
    QTest::newRow("thirty levels down") << 30 << 3 << 3;
}

void DirectoryBoxTest::rowsOfTheWayDown()
{
    QFETCH(int, depth);
    QFETCH(int, subdirectories);
    QFETCH(int, subdirectoriesInView);

    QStringList way;
    for (int level = 1; level <= depth; ++level)
        way << QStringLiteral("level %1 with a longer name").arg(level);
    // At depth 0 there is no way down and "." names the root itself, so the paths built from it
    // below need no case of their own.
    const QString current = way.isEmpty() ? QStringLiteral(".") : way.join(u'/');
    m_dir->createDir(current);
    // Siblings along the way are not rows.
    if (depth > 0)
        m_dir->createDir(QStringLiteral("sibling of level 1"));
    QStringList below;
    // Three subdirectories are called "asub 00", "Bsub 01" and "asub 02". Sorted without regard to
    // case, "Bsub 01" comes last; by character code it would come first. The mixed case tells the
    // two orders apart.
    for (int i = 0; i < subdirectories; ++i)
        below << QStringLiteral("%1sub %2").arg(i % 2 ? "B" : "a").arg(i, 2, 10, QLatin1Char('0'));
    for (const QString &name : below)
        m_dir->createDir(current + u'/' + name);
    // A plain file must get no row, which the exact comparison of the rows below proves.
    m_dir->createFile(current + QStringLiteral("/a file"));
    below.sort(Qt::CaseInsensitive);

    DirectoryBox *box = m_form->directoryBox();
    goTo(current);

    const QList<QTreeWidgetItem *> rows = rowsOf(box);
    QCOMPARE(textsOf(rows), QStringList{m_dir->path()} + way + below);
    QTreeWidgetItem *currentRow = rows[depth];
    QCOMPARE(box->currentItem(), currentRow);
    QVERIFY(currentRow->isSelected());
    // cleanPath() drops the "/." that the path ends in at depth 0.
    QCOMPARE(currentRow->toolTip(0), QDir::cleanPath(m_dir->filePath(current)));
    // Each level a little further in, so the name stays readable at depth:
    // the current row starts within the first third of the box, and its
    // name and those below it are not cut short.
    for (int level = 1; level < rows.size(); ++level) {
        const int step = box->visualItemRect(rows[level]).left() - box->visualItemRect(rows[level - 1]).left();
        QVERIFY2(step >= 0 && step <= 10, qPrintable(QString::number(step)));
    }
    QVERIFY(box->visualItemRect(currentRow).left() <= 10 * depth);
    QVERIFY2(box->visualItemRect(currentRow).left() <= box->viewport()->width() / 3,
             qPrintable(QString::number(box->visualItemRect(currentRow).left())));
    QVERIFY(box->visualItemRect(currentRow).right() >= box->viewport()->width() - 1); // highlighted to the edge
    // Every row drawn readable: whole, or given way in its middle with a
    // mark, never clipped.
    auto *style = new DrawnTexts;
    // QWidget::setStyle() takes no ownership, so the box is made the parent and deletes the style.
    style->setParent(box);
    box->setStyle(style);
    // repaint() paints at once, where update() would only ask for it, so the drawn texts can be
    // checked on the next line.
    box->viewport()->repaint();
    QVERIFY(!style->drawn.isEmpty());
    for (const DrawnTexts::Drawn &row : std::as_const(style->drawn)) {
        QVERIFY2(box->fontMetrics().horizontalAdvance(row.text) <= row.room, qPrintable(row.text));
        QVERIFY2(row.rect.right() < box->viewport()->width(), qPrintable(row.text)); // not cut by the box's edge
        QVERIFY2(textsOf(rows).contains(row.text) || row.text.contains(QStringLiteral("…")), qPrintable(row.text));
    }

    // In view at the design size: the current directory, then as many of
    // its subdirectories as fit.
    QVERIFY(inView(box, currentRow));
    if (depth > 0)
        QVERIFY2(inView(box, rows[depth - 1]), "the row above the current directory scrolled out");
    // Counting stops at the first row out of view, so only the unbroken run right below the
    // current directory counts.
    int shown = 0;
    for (int i = depth + 1; i < rows.size() && inView(box, rows[i]); ++i)
        ++shown;
    if (subdirectoriesInView >= 0) {
        QCOMPARE(shown, subdirectoriesInView);
    } else {
        QVERIFY(shown >= 3);
        QVERIFY(!inView(box, rows.last()));
        // Only the row above it: nothing else wastes the room.
        QCOMPARE(box->visualItemRect(rows[depth - 1]).top(), 0);
    }
}

void DirectoryBoxTest::rowsAreReadAfreshOnEveryChange()
{
    m_dir->createDir(QStringLiteral("top/old"));
    goTo(QStringLiteral("top"));
    // Rows 0 and 1 are the drive's root and "top" itself, so mid(2) leaves the subdirectories.
    QCOMPARE(textsOf(rowsOf(m_form->directoryBox())).mid(2), QStringList{"old"});

    m_dir->createDir(QStringLiteral("top/new"));
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("top"))).rmdir(QStringLiteral("old")));
    QCOMPARE(textsOf(rowsOf(m_form->directoryBox())).mid(2), QStringList{"old"}); // until the path changes

    // Stepping into the new directory and back changes the path twice, after which the removed
    // directory must be gone and the new one shown.
    goTo(QStringLiteral("top/new"));
    goTo(QStringLiteral("top"));
    QCOMPARE(textsOf(rowsOf(m_form->directoryBox())).mid(2), QStringList{"new"});
}

void DirectoryBoxTest::directoryNamedInOtherBytesCanBeEntered()
{
    // A lone byte 0xE9 is not valid UTF-8, so in a UTF-8 locale this name would not survive the
    // way through QString and back. The directory and its file are therefore made from raw bytes
    // with mkdir() and fopen().
    const QByteArray native = root() + "/caf\xe9";
    QVERIFY(::mkdir(native.constData(), 0700) == 0);
    std::FILE *f = std::fopen((native + "/inside.txt").constData(), "w");
    QVERIFY(f);
    std::fclose(f);
    goTo(QStringLiteral("."));

    DirectoryBox *box = m_form->directoryBox();
    QTreeWidgetItem *row = nullptr;
    for (QTreeWidgetItem *candidate : rowsOf(box))
        if (DirectoryBox::pathOf(candidate) == native)
            row = candidate;
    QVERIFY(row);
    // Only the readable start is compared, as the look of the last byte depends on how it is
    // decoded.
    QVERIFY(row->text(0).startsWith(QStringLiteral("caf")));
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(row).center());
    QCOMPARE(box->path(), native);
    QCOMPARE(ListedNames(*m_form), QStringList{"inside.txt"});

    // Return puts the one listed file on the delete list. Its key there must still hold the
    // original bytes, as the decoded name might lead to no file.
    m_form->listingView()->setCurrentIndex(m_form->listing()->index(0, 0));
    QTest::keyClick(m_form->listingView(), Qt::Key_Return);
    QCOMPARE(m_form->deleteList()->entryKey(1), native + "/inside.txt");
}

void DirectoryBoxTest::unreadableDirectorySaysWhy()
{
    m_dir->createDir(QStringLiteral("gone"));
    m_dir->createFile(QStringLiteral("gone/file"));
    goTo(QStringLiteral("."));
    DirectoryBox *box = m_form->directoryBox();
    // "gone" is the only subdirectory of the root, so its row is the last.
    QTreeWidgetItem *row = rowsOf(box).last();
    QCOMPARE(row->text(0), QStringLiteral("gone"));
    // Removed after it was shown, as another program might.
    QVERIFY(QDir(m_dir->filePath(QStringLiteral("gone"))).removeRecursively());

    // The row is still there because the tree has not been read again. The click makes the
    // vanished directory current all the same, with an empty listing and the system's reason in
    // the status line.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(row).center());
    QCOMPARE(box->path(), m_dir->nativePath(QStringLiteral("gone")));
    QCOMPARE(m_form->listing()->rowCount(), 0);
    QCOMPARE(m_form->statusText(), QStringLiteral("Can't read this directory: ") + QString::fromLocal8Bit(strerror(ENOENT)));

    if (::geteuid() == 0)
        return; // root reads a directory whatever its mode
    m_dir->createDir(QStringLiteral("locked"));
    // Write and search permission without read: the directory may be entered but not listed, which
    // gives EACCES instead of ENOENT.
    QFile::setPermissions(m_dir->filePath(QStringLiteral("locked")), QFile::WriteOwner | QFile::ExeOwner);
    goTo(QStringLiteral("locked"));
    QCOMPARE(m_form->statusText(), QStringLiteral("Can't read this directory: ") + QString::fromLocal8Bit(strerror(EACCES)));
}

void DirectoryBoxTest::driveListIsReadAtEachOpening()
{
    DriveBox *drives = m_form->driveBox();
    const QString stick = m_dir->createDir(QStringLiteral("stick"));
    // Creating the directory adds no drive by itself; the list changes only with what the source
    // returns.
    QCOMPARE(drives->drives(), m_drives);

    m_drives << QFile::encodeName(stick); // mounted since
    drives->showPopup();
    QCOMPARE(drives->drives(), m_drives);
    drives->hidePopup();

    // The stick is chosen, then goes away: it stays shown, and choosing it
    // again finds it unavailable.
    drives->setCurrentIndex(drives->findText(stick));
    Q_EMIT drives->activated(drives->currentIndex());
    QCOMPARE(m_form->directoryBox()->path(), QFile::encodeName(stick));
    m_drives.removeLast();
    QVERIFY(QDir(stick).removeRecursively());
    drives->showPopup();
    drives->hidePopup();
    QCOMPARE(drives->drive(), QFile::encodeName(stick));
    Q_EMIT drives->activated(drives->currentIndex());
    // The whole list of boxes is compared, so this also proves that the first choice, while the
    // stick was there, brought up none.
    QCOMPARE(m_boxes->asked, (QList<AskedBox>{{QStringLiteral("That drive is unavailible.  Choose another one."), MessageStyle::Ok,
                                                QStringLiteral("Purgix")}}));
    QCOMPARE(m_form->directoryBox()->path(), QFile::encodeName(stick)); // nothing else changed

    // Once another is chosen, the stick is gone from the list.
    drives->setCurrentIndex(0);
    Q_EMIT drives->activated(0);
    drives->showPopup();
    drives->hidePopup();
    QCOMPARE(drives->drives(), m_drives);
}

// Q_OBJECT is used in a .cpp file here, so moc's output has to be included after the class.
QTEST_MAIN(DirectoryBoxTest)
#include "directory_box_test.moc"
