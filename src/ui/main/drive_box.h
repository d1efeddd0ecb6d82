// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>
#include <QComboBox>

#include <functional>

namespace purgix {

// Drive1: a drop-down list of the drives (mount points). The list is read
// afresh each time it is opened, so file systems mounted or unmounted since
// are offered or gone.
class DriveBox : public QComboBox {
    Q_OBJECT
public:
    using DriveSource = std::function<QByteArrayList()>;

    // Offers the mounted drives of the running system.
    explicit DriveBox(QWidget *parent = nullptr);

    // Where the drives are read from from now on; reads them at once.
    void setDriveSource(DriveSource source);

    // Each drive by its mount point, bytes as on disk.
    QByteArrayList drives() const;
    QByteArray drive() const { return currentData().toByteArray(); }
    // Shows `drive`, one of the drives, as current without raising Change.
    void showDrive(const QByteArray &drive);

    void showPopup() override;

Q_SIGNALS:
    // The user picked a drive (the same one again counts too).
    void change(const QByteArray &drive);
    // The user asked, from the box's menu, for the free space of the drive
    // shown to be wiped.
    void freeSpaceChosen(const QByteArray &drive);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Reads the drives again; the drive shown stays shown, even if it went
    // away (choosing it then finds it unavailable).
    void readDrives();
    void selectShownItem();

    DriveSource m_source;
};

} // namespace purgix
