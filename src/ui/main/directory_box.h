// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/focus_frame.h"
#include "ui/toolkit/item_view_accessible.h"

#include <QTreeWidget>

#include <vector>

namespace purgix {

struct DirectoryEntry;

// Dir1: a directory list box. Its rows are the drive's root, each directory
// on the way down, the current directory (an open folder, highlighted) and
// the current directory's subdirectories (closed folders); each level is
// indented a little further, so names stay readable at depth, and a name
// wider than the box is reached by scrolling sideways. Paths are bytes, as
// on disk, so a directory whose name is not valid UTF-8 can be entered too.
//
// A click on a row, or Enter on it, moves there; the arrow keys only move
// the highlight. Its context menu (or Ctrl+A) offers the highlighted
// folder, with everything under it, for the delete list.
class DirectoryBox : public FocusFramed<QTreeWidget>, public ItemAction {
    Q_OBJECT
public:
    explicit DirectoryBox(QWidget *parent = nullptr);

    // Going into a row's directory, as Enter does.
    QString itemActionName() const override;
    void doItemAction(const QModelIndex &index) override;

    const QByteArray &path() const { return m_path; }
    // Makes `path`, under the drive root `root`, the current directory and
    // raises Change once. Returns false, changing nothing, when the
    // directory cannot be opened.
    bool setPath(const QByteArray &path, const QByteArray &root);

    // Shows the current directory's subdirectories as a read of it found
    // them (the listing reads the directory once for both), and scrolls so
    // that the current directory and as many of them as fit are in view.
    void showSubdirectories(const std::vector<DirectoryEntry> &subdirectories);

    // The path a row stands for.
    static QByteArray pathOf(const QTreeWidgetItem *row);

Q_SIGNALS:
    // The current directory changed, by setPath or by the user.
    void change();
    // The user asked for the folder at `path` and everything under it to go
    // on the delete list.
    void folderChosen(const QByteArray &path);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The rows are one line down, never folded: no branch marks.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    void moveTo(const QByteArray &path);
    void showWayDown();
    void scrollToCurrent();
    // Levels from the root to the current directory.
    int depth() const;
    // Indents the levels so that the current row stays in the first third
    // of the box, and makes the rows as wide as the box at least.
    void fitToBox();

    QByteArray m_root;
    QByteArray m_path;
    QTreeWidgetItem *m_current = nullptr;
};

} // namespace purgix
