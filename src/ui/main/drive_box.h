#pragma once

#include <QComboBox>

namespace purgix {

// Drive1: a drop-down list of the drives (mount points).
class DriveBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveBox(QWidget *parent = nullptr);

    void setDrives(const QStringList &drives);
    QStringList drives() const;
    QString drive() const { return currentText(); }
    // Shows `drive`, one of the drives, as current without raising Change.
    void showDrive(const QString &drive);

Q_SIGNALS:
    // The user picked a drive (the same one again counts too).
    void change(const QString &drive);
};

} // namespace purgix
