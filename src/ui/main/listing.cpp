#include "ui/main/listing.h"

#include "platform/design_units.h"
#include "ui/images/image_lists.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace purgix {

ListingModel::ListingModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_icon(ImageList2(1))
{
}

void ListingModel::clear()
{
    beginResetModel();
    m_files = FileListBox();
    endResetModel();
}

void ListingModel::fill(const FileListBox &files)
{
    beginResetModel();
    m_files = files;
    endResetModel();
}

int ListingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_files.count();
}

QVariant ListingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_files.count())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return m_files.name(index.row());
    case Qt::DecorationRole: return m_icon;
    default: return {};
    }
}

ListingView::ListingView(QWidget *parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("ListView2"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setDragEnabled(false);
    setUniformItemSizes(true);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setIconSize(QSize(32, 32));
    setGridSize(QSize(80, 64));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Black on light grey.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, BgrColor(0x00C0C0C0));
    colours.setColor(QPalette::Text, BgrColor(0x00000000));
    setPalette(colours);
}

int ListingView::rowAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() ? index.row() : -1;
}

void ListingView::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    m_dragging = false;
    m_passed.clear();
    m_pressedRow = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : -1;
    if (m_pressedRow >= 0)
        m_passed.insert(m_pressedRow);
}

void ListingView::mouseMoveEvent(QMouseEvent *event)
{
    QListView::mouseMoveEvent(event);
    if (!(event->buttons() & Qt::LeftButton) || m_pressedRow < 0)
        return;
    const int row = rowAt(event->position().toPoint());
    if (row < 0 || m_passed.contains(row))
        return;
    if (!m_dragging) {
        m_dragging = true;
        Q_EMIT fileDragged(m_pressedRow);
    }
    m_passed.insert(row);
    Q_EMIT fileDragged(row);
}

void ListingView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    const int pressed = std::exchange(m_pressedRow, -1);
    if (event->button() == Qt::LeftButton && !m_dragging && pressed >= 0
        && rowAt(event->position().toPoint()) == pressed)
        Q_EMIT fileClicked(pressed);
    m_dragging = false;
}

void ListingView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        Q_EMIT fileClicked(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace purgix
