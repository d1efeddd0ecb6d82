// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/focus_frame.h"
#include "ui/toolkit/item_view_accessible.h"

#include "platform/directory_reader.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QListView>
#include <QSet>
#include <QStyledItemDelegate>

namespace purgix {

// The entries of the listing: row r holds the file list box's entry r, with
// the large icon of a listed file.
class ListingModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ListingModel(QObject *parent = nullptr);

    void clear();
    void fill(const DirectoryReader &files);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    QString name(int row) const { return m_files.name(row); }
    QByteArray nativeName(int row) const { return m_files.nativeName(row); }

private:
    DirectoryReader m_files;
    QIcon m_icon;
};

// Draws a listed file's name whole in up to two lines under its icon, or
// elided in the middle so that its start and its extension both show.
class ListingDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The width the name's lines may take: the design's 72 pixels, grown
    // with the fonts (DesignScale) so that a larger font shows as much of
    // a name.
    static int textWidth();
    static constexpr int TextMargin = 4;
    static constexpr int IconGap = 3;
    // The height each line of a name takes in `font`.
    static int lineHeight(const QFont &font);

    using QStyledItemDelegate::QStyledItemDelegate;

    // The lines drawn for the name at `index`, in `font`.
    static QStringList linesFor(const QModelIndex &index, const QFont &font);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// ListView2: the directory listing in large icons. A click (or Enter) on a
// file reports it; dragging with the button held reports each file passed,
// the first one included, once.
class ListingView : public FocusFramed<QListView>, public ItemAction {
    Q_OBJECT
public:
    explicit ListingView(QWidget *parent = nullptr);

    QString itemActionName() const override;
    void doItemAction(const QModelIndex &index) override;

Q_SIGNALS:
    void fileClicked(int row);
    void fileDragged(int row);
    // Ctrl+A (select all): every file listed, as if each were clicked.
    void allFilesChosen();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int rowAt(const QPoint &position) const;

    int m_pressedRow = -1;
    bool m_dragging = false;
    QSet<int> m_passed;
};

} // namespace purgix
