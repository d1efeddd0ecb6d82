// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace purgix {

// The small "Please Wait" window of the command-line wipe, with the file's
// progress (both passes) under its text. While the wipe runs, a request to
// close it waits for the wipe's end, when the program ends anyway.
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    explicit WaitWindow(QWidget *parent = nullptr);

    // Bytes written of `total`, over both passes.
    void showProgress(quint64 done, quint64 total);
    void setWiping(bool wiping) { m_wiping = wiping; }
    // The wipe's end in words, in place of its text, and told to screen
    // readers: for a reader to speak before the program ends.
    void showEnd(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_message;
    QProgressBar *m_progress;
    bool m_wiping = false;
};

} // namespace purgix
