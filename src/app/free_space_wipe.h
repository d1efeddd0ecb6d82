// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/background_work.h"
#include "wipe/free_space.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

class QProgressDialog;

namespace purgix {

class MessageBoxes;

// `purgix --free-space PATH`: asks once, then overwrites the free space of
// the drive holding PATH beside a window that shows the bytes written and
// the time left and can cancel; says how it ended in a box. The fill runs
// on a worker thread; the session ending (a signal, or the display going
// away while the program ends) cancels it, and what it made is removed
// either way.
class FreeSpaceWipe : public QObject {
    Q_OBJECT
public:
    FreeSpaceWipe(QByteArray argument, MessageBoxes &boxes, QObject *parent = nullptr);
    // Cancels a fill still running and waits for it to clean up.
    ~FreeSpaceWipe() override;

    // Returns the exit status when it ends at once (refused, declined);
    // else the event loop goes on and finished() brings the status.
    std::optional<int> start();
    void cancel() { m_watch.cancelled = true; }
    QProgressDialog *progressWindow() const { return m_window.get(); }

Q_SIGNALS:
    void finished(int status);

private:
    // Finds the folder to fill and the mount point's path; a refusal's words
    // when there is none.
    QString findPlace(const QByteArray &path);
    QString question() const;
    // Cancel, Escape or the window's close.
    void cancelFromWindow();
    void showProgress();
    void onDone();

    const QByteArray m_argument;
    MessageBoxes &m_boxes;
    QString m_shownPath;
    QByteArray m_mountPoint;
    QByteArray m_fillPlace; // the folder the fill's own folder goes in
    int m_folder = -1; // where the fill goes
    FreeSpaceLook m_look;
    FreeSpaceLeftovers m_leftovers; // of a run stopped at once, named in the question
    FreeSpaceWatch m_watch;
    FreeSpaceOutcome m_outcome; // written by the worker before it reports its end
    std::unique_ptr<QProgressDialog> m_window;
    QTimer m_tick;
    QElapsedTimer m_clock;
    // What a screen reader was last told of the progress, and when.
    static constexpr qint64 SpokenProgressMs = 10000;
    int m_spokenQuarter = 0;
    QElapsedTimer m_sinceSpoken;
    bool m_sessionEnded = false;
    BackgroundWork m_work;
};

} // namespace purgix
