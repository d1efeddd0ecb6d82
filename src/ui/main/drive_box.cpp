// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/drive_box.h"

#include "platform/display_name.h"
#include "platform/drives.h"
#include "ui/toolkit/accessibility.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QItemSelectionModel>

namespace purgix {

DriveBox::DriveBox(QWidget *parent)
    : QComboBox(parent)
    , m_source(MountedDrives)
{
    setObjectName(QStringLiteral("Drive1"));
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT change(itemData(index).toByteArray()); });
    readDrives();
}

// The drive shown is the selected item of the list the box drops down, as
// a screen reader reads the list, open or not.
void DriveBox::selectShownItem()
{
    if (currentIndex() < 0)
        return;
    const QModelIndex shown = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    view()->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
}

void DriveBox::setDriveSource(DriveSource source)
{
    m_source = std::move(source);
    readDrives();
}

void DriveBox::readDrives()
{
    const QSignalBlocker quiet(this);
    const QByteArray shown = drive();
    QByteArrayList drives = m_source();
    if (!shown.isEmpty() && !drives.contains(shown))
        drives.append(shown);
    clear();
    // Each drive by its path; shown as every name is, so that a mount point
    // with an odd name cannot pass for another.
    for (const QByteArray &path : std::as_const(drives))
        addItem(DisplayName(path), path);
    setCurrentIndex(findData(shown));
    selectShownItem();
}

QByteArrayList DriveBox::drives() const
{
    QByteArrayList all;
    for (int i = 0; i < count(); ++i)
        all << itemData(i).toByteArray();
    return all;
}

void DriveBox::showDrive(const QByteArray &drive)
{
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(findData(drive));
    }
    selectShownItem();
}

void DriveBox::contextMenuEvent(QContextMenuEvent *event)
{
    // By the mouse, or the menu key while the box has the keyboard.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("DriveMenu"));
    QAction *wipe = menu.addAction(tr("Wipe free space of this drive..."));
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center());
    if (ExecHeardMenu(menu, at) == wipe && !drive().isEmpty())
        Q_EMIT freeSpaceChosen(drive());
}

void DriveBox::showPopup()
{
    readDrives();
    QComboBox::showPopup();
}

} // namespace purgix
