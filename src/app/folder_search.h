// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/files_to_add.h"
#include "platform/background_work.h"
#include "platform/folder_walk.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QProgressDialog;

namespace purgix {

// The files `purgix --add` was given, sorted out on a worker thread while a
// small window says how many files the folders held so far, with a Cancel
// button: a folder of a million files keeps the program answering.
class FolderSearch : public QObject {
    Q_OBJECT
public:
    FolderSearch(QByteArrayList arguments, QByteArray workingDirectory, QObject *parent = nullptr);
    // Cancels a search still running and waits for its worker.
    ~FolderSearch() override;

    void start();
    void cancel() { m_watch.cancelled = true; }
    // What was found, handed over (once the search is over).
    FilesToAdd takeFound() { return std::move(m_sorted); }
    // The window that shows the search, once it has been up long enough
    // to be worth showing.
    QProgressDialog *progressWindow() const { return m_window.get(); }

Q_SIGNALS:
    // The search is over, or was cancelled (sorted.cancelled).
    void finished(const purgix::FilesToAdd &sorted);

private:
    void showCount();
    void onDone();

    const QByteArrayList m_arguments;
    const QByteArray m_workingDirectory;
    WalkWatch m_watch;
    FilesToAdd m_sorted; // written by the worker before it reports its end
    std::unique_ptr<QProgressDialog> m_window;
    QTimer m_tick;
    BackgroundWork m_work;
};

} // namespace purgix
