// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/listing.h"

#include "ui/toolkit/design_units.h"
#include "ui/images/image_lists.h"
#include "ui/main/listing_names.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <QMouseEvent>

namespace purgix {

// Shows the files of one directory as icons with names and turns mouse and keyboard input into
// signals that carry a row number. The model keeps the entries last filled in, and the delegate
// asks it for each name and icon while painting. Those rows count only until the next fill or
// clear. The grid, the size hint and the painting all take their line height from one function, so
// a change there moves them together.
ListingModel::ListingModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_icon(PagePicture())
{
}

void ListingModel::clear()
{
    // The entries change between the two reset calls, so that the view drops its old indexes
    // before it asks for rows again.
    beginResetModel();
    m_files = DirectoryReader();
    endResetModel();
}

void ListingModel::fill(const DirectoryReader &files)
{
    beginResetModel();
    m_files = files;
    endResetModel();
}

int ListingModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is an entry, and entries have no children.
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
    : FocusFramed<QListView>(parent)
{
    setObjectName(QStringLiteral("ListView2"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setDragEnabled(false);
    setUniformItemSizes(true);
    setItemDelegate(new ListingDelegate(this));
    setIconSize(QSize(32, 32));
    // Room for the icon and two lines of the name.
    setGridSize(QSize(ListingDelegate::textWidth() + 8,
                      qMax(64, 32 + ListingDelegate::IconGap + 2 * ListingDelegate::lineHeight(font()) + 8)));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Black on light grey.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, BgrColor(DesignColour::Grey));
    colours.setColor(QPalette::Text, BgrColor(0x00000000));
    setPalette(colours);
}

int ListingDelegate::textWidth()
{
    return int(std::lround(72 * DesignScale()));
}

QStringList ListingDelegate::linesFor(const QModelIndex &index, const QFont &font)
{
    return ListingNameLines(index.data(Qt::DisplayRole).toString(), font, textWidth());
}

int ListingDelegate::lineHeight(const QFont &font)
{
    // A line holds its letters whole, descenders included, even where the
    // font's leading is negative or the screen's scale rounds its metrics.
    const QFontMetricsF metrics(font);
    // The extra pixel is spare room: ascent 11.2 and descent 3.1 with a line spacing of 14 give
    // 14.3, rounded up to 15, then 16.
    return int(std::ceil(std::max(metrics.lineSpacing(), metrics.ascent() + metrics.descent()))) + 1;
}

QSize ListingDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // Every item holds its icon and two lines, so that all fit one grid.
    return {textWidth() + 2 * TextMargin, option.decorationSize.height() + IconGap + 2 * lineHeight(option.font) + TextMargin};
}

void ListingDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const bool selected = item.state & QStyle::State_Selected;
    const QRect iconRect(item.rect.left() + (item.rect.width() - item.decorationSize.width()) / 2, item.rect.top(),
                         item.decorationSize.width(), item.decorationSize.height());
    item.icon.paint(painter, iconRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);

    const QStringList lines = linesFor(index, item.font);
    const QFontMetrics metrics(item.font);
    int widest = 0;
    for (const QString &line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const int lineStep = lineHeight(item.font);
    // The highlight is centred around the widest line: 60 pixels of text in an item 80 wide give a
    // box from 8 to 72. QRect's bottom is its last row of pixels, hence the + 1.
    const QRect textRect(item.rect.left() + (item.rect.width() - widest) / 2 - TextMargin / 2,
                         iconRect.bottom() + 1 + IconGap, widest + TextMargin, int(lines.size()) * lineStep);
    painter->save();
    painter->setFont(item.font);
    if (selected)
        painter->fillRect(textRect, item.palette.brush(QPalette::Highlight));
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // Line by line, each on its own baseline, so that a line's descenders
    // lie inside its own height.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int x = item.rect.left() + (item.rect.width() - metrics.horizontalAdvance(lines[i])) / 2;
        painter->drawText(QPoint(x, textRect.top() + int(i) * lineStep + metrics.ascent()), lines[i]);
    }
    if (item.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // The qualified assignment copies only the common part, such as state and palette, and
        // leaves the type of the focus option as it is.
        focus.QStyleOption::operator=(item);
        focus.rect = textRect;
        item.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, item.widget);
    }
    painter->restore();
}

int ListingView::rowAt(const QPoint &position) const
{
    const QModelIndex index = indexAt(position);
    return index.isValid() ? index.row() : -1;
}

// Only a left press on a file sets a pressed row; with -1, moves and the release report nothing.
// The pressed row counts as passed from the start, so that small moves inside it do not begin a
// drag.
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
        // The pressed file is reported late, once another row is reached, since until then the
        // press could still be a click. Pressing on row 2 and passing 3, 4 and 3 again reports 2,
        // 3, 4.
        Q_EMIT fileDragged(m_pressedRow);
    }
    m_passed.insert(row);
    Q_EMIT fileDragged(row);
}

void ListingView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    // The press is over before the signal goes out, so a slot that runs an event loop of its own
    // finds no pressed row. A release on another row, or after a drag, is no click.
    const int pressed = std::exchange(m_pressedRow, -1);
    if (event->button() == Qt::LeftButton && !m_dragging && pressed >= 0
        && rowAt(event->position().toPoint()) == pressed)
        Q_EMIT fileClicked(pressed);
    m_dragging = false;
}

QString ListingView::itemActionName() const
{
    return tr("Add to the delete list");
}

void ListingView::doItemAction(const QModelIndex &index)
{
    Q_EMIT fileClicked(index.row());
}

void ListingView::keyPressEvent(QKeyEvent *event)
{
    // Handled here and not passed on, so the base class does not act on the same key. Without a
    // current entry the key takes the normal path.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        doItemAction(currentIndex());
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        Q_EMIT allFilesChosen();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace purgix
