// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/files_to_add.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QProgressDialog;

namespace purgix {

class MainWindow;

// Puts a long run of found files on the main window's delete list a slice
// at a time, each slice its own turn of the event loop, under a small
// window that counts them and can cancel: a folder of a million files
// never leaves the program unanswering.
class ListFilling : public QObject {
    Q_OBJECT
public:
    // Files up to this many go on at once, with no window.
    static constexpr qsizetype SliceSize = 5000;

    ListFilling(MainWindow &window, FilesToAdd sorted, QObject *parent = nullptr);
    ~ListFilling() override;

    void start();
    QProgressDialog *progressWindow() const { return m_window.get(); }

Q_SIGNALS:
    // Every file is on the list, or the filling was cancelled (and the
    // list holds only part of them).
    void finished(bool cancelled);

private:
    void putNextSlice();

    MainWindow &m_mainWindow;
    // Each slice is moved out of it onto the list.
    FilesToAdd m_sorted;
    qsizetype m_next = 0;
    std::unique_ptr<QProgressDialog> m_window;
    QTimer m_slices;
};

} // namespace purgix
