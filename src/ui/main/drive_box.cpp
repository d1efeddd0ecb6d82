// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/drive_box.h"

#include "platform/drives.h"

namespace purgix {

DriveBox::DriveBox(QWidget *parent)
    : QComboBox(parent)
    , m_source(MountedDrives)
{
    setObjectName(QStringLiteral("Drive1"));
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT change(itemText(index)); });
    readDrives();
}

void DriveBox::setDriveSource(DriveSource source)
{
    m_source = std::move(source);
    readDrives();
}

void DriveBox::readDrives()
{
    const QSignalBlocker quiet(this);
    const QString shown = currentText();
    QStringList drives = m_source();
    if (!shown.isEmpty() && !drives.contains(shown))
        drives.append(shown);
    clear();
    addItems(drives);
    setCurrentIndex(findText(shown));
}

QStringList DriveBox::drives() const
{
    QStringList all;
    for (int i = 0; i < count(); ++i)
        all << itemText(i);
    return all;
}

void DriveBox::showDrive(const QString &drive)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findText(drive));
}

void DriveBox::showPopup()
{
    readDrives();
    QComboBox::showPopup();
}

} // namespace purgix
