#include "ui/main/drive_box.h"

namespace purgix {

DriveBox::DriveBox(QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(QStringLiteral("Drive1"));
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT change(itemText(index)); });
}

void DriveBox::setDrives(const QStringList &drives)
{
    const QSignalBlocker quiet(this);
    clear();
    addItems(drives);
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

} // namespace purgix
