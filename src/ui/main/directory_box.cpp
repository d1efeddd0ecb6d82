// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/directory_box.h"
#include "platform/display_name.h"

#include "platform/directory_reader.h"
#include "platform/paths.h"

#include "ui/toolkit/accessibility.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>

namespace purgix {
namespace {

constexpr int PathRole = Qt::UserRole;
// Each level's indent: small, so that names stay readable six levels down;
// smaller still far down, down to none (the levels then overlap), so that
// the current directory's row never starts further in than a third of the
// box.
constexpr int LevelIndent = 9;

QTreeWidgetItem *addRow(QTreeWidgetItem *parent, QTreeWidget *box, const QString &text, const QByteArray &path,
                        const QIcon &icon)
{
    auto *row = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(box, {text});
    row->setData(0, PathRole, path);
    row->setIcon(0, icon);
    row->setToolTip(0, DisplayName(path));
    return row;
}

// The path without "." and ".." parts and repeated separators; bytes kept.
QByteArray cleanPath(const QByteArray &path)
{
    QByteArrayList parts;
    for (const QByteArray &part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == ".." && !parts.isEmpty())
            parts.removeLast();
        else if (part != "..")
            parts.append(part);
    }
    return '/' + parts.join('/');
}

} // namespace

DirectoryBox::DirectoryBox(QWidget *parent)
    : FocusFramed<QTreeWidget>(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(LevelIndent);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // As wide as the box: a name too long for its row gives way in its
    // middle, with a mark, so that every row stays readable and rows that
    // share a long start still tell apart; the tooltip holds the whole path.
    header()->setStretchLastSection(true);
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *row) { moveTo(pathOf(row)); });
}

QByteArray DirectoryBox::pathOf(const QTreeWidgetItem *row)
{
    return row->data(0, PathRole).toByteArray();
}

bool DirectoryBox::setPath(const QByteArray &path, const QByteArray &root)
{
    const QByteArray target = cleanPath(path);
    if (!IsDirectory(target))
        return false;
    m_root = root;
    m_path = target;
    showWayDown();
    Q_EMIT change();
    return true;
}

void DirectoryBox::moveTo(const QByteArray &path)
{
    if (path == m_path)
        return;
    m_path = path;
    showWayDown();
    Q_EMIT change();
}

void DirectoryBox::showWayDown()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QTreeWidgetItem *row = addRow(nullptr, this, DisplayName(m_root), m_root, open);
    QByteArray below = m_path.startsWith(m_root) ? m_path.mid(m_root.size()) : m_path;
    for (const QByteArray &name : below.split('/')) {
        if (name.isEmpty())
            continue;
        row->setExpanded(true);
        row = addRow(row, this, DisplayName(name), JoinPath(pathOf(row), name), open);
    }
    m_current = row;
    setCurrentItem(row);
    // Heard as the keyboard enters the box: the folder it stands in.
    setAccessibleDescription(tr("In %1").arg(DisplayName(m_path)));
    fitToBox();
}

int DirectoryBox::depth() const
{
    int levels = 0;
    for (const QTreeWidgetItem *row = m_current; row && row->parent(); row = row->parent())
        ++levels;
    return levels;
}

void DirectoryBox::fitToBox()
{
    const int levels = depth();
    const int indent = levels == 0 ? LevelIndent : (viewport()->width() / 3) / levels;
    setIndentation(qBound(0, indent, LevelIndent));
}

void DirectoryBox::showSubdirectories(const std::vector<DirectoryEntry> &subdirectories)
{
    if (!m_current)
        return;
    qDeleteAll(m_current->takeChildren());
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const DirectoryEntry &entry : subdirectories)
        addRow(m_current, this, entry.name, JoinPath(m_path, entry.nativeName), closed);
    m_current->setExpanded(true);
    fitToBox();
    scrollToCurrent();
}

void DirectoryBox::scrollToCurrent()
{
    // The row above the current directory at the top: the way back stays in
    // sight, and the most room is left for the way on.
    if (m_current)
        scrollToItem(m_current->parent() ? m_current->parent() : m_current, QAbstractItemView::PositionAtTop);
    horizontalScrollBar()->setValue(0);
}

void DirectoryBox::resizeEvent(QResizeEvent *event)
{
    QTreeWidget::resizeEvent(event);
    fitToBox();
    scrollToCurrent();
}

QString DirectoryBox::itemActionName() const
{
    return tr("Open");
}

void DirectoryBox::doItemAction(const QModelIndex &index)
{
    if (QTreeWidgetItem *row = itemFromIndex(index))
        moveTo(pathOf(row));
}

void DirectoryBox::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        moveTo(pathOf(currentItem()));
        return;
    }
    // As Ctrl+A in the listing puts the files of a folder on the list, here
    // it puts the highlighted folder with everything under it.
    if (event->matches(QKeySequence::SelectAll) && currentItem()) {
        Q_EMIT folderChosen(pathOf(currentItem()));
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void DirectoryBox::contextMenuEvent(QContextMenuEvent *event)
{
    // The row under the pointer, or from the keyboard (the menu key) the
    // highlighted one; the menu names the folder it acts on.
    QTreeWidgetItem *row = event->reason() == QContextMenuEvent::Mouse ? itemAt(event->pos()) : currentItem();
    if (!row)
        row = m_current;
    if (!row)
        return;
    const QByteArray path = pathOf(row);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DirectoryMenu"));
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    QAction *put = menu.addAction(tr("Put \"%1\" and everything in it on the delete list")
                                      .arg(DisplayName(name.isEmpty() ? path : name)));
    put->setShortcut(QKeySequence::SelectAll);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : viewport()->mapToGlobal(visualItemRect(row).center());
    if (ExecHeardMenu(menu, at) == put)
        Q_EMIT folderChosen(path);
}

} // namespace purgix
