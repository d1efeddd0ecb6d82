// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>
#include <optional>

namespace purgix {

class FileServices;
class MessageBoxes;
class WaitWindow;
class WipeJob;

// The command-line wipe: asks about the one file named by `path` (bytes,
// used unchanged), then wipes it as a job while the wait window is up,
// reporting a failure by phase.
class CommandLineWipe : public QObject {
    Q_OBJECT
public:
    CommandLineWipe(QByteArray path, MessageBoxes &boxes, QObject *parent = nullptr);
    CommandLineWipe(QByteArray path, MessageBoxes &boxes, FileServices &files, QObject *parent = nullptr);
    ~CommandLineWipe() override;

    // Looks, then asks. Returns the exit status when the program is done
    // without a wipe (the path names nothing that can be wiped, the answer
    // was No, too few descriptors are left); otherwise the wipe has started
    // and finished() follows.
    std::optional<int> start();

    // With a screen reader running, how long the wait window says how the
    // wipe ended before the program ends: for the reader to speak it.
    static constexpr int SpokenEndMs = 2500;

    WaitWindow *waitWindow() const { return m_wait.get(); }

Q_SIGNALS:
    void finished(int exitStatus);

private:
    std::optional<int> refuseWithoutDescriptors(const QString &shownPath);

    const QByteArray m_path;
    MessageBoxes &m_boxes;
    FileServices &m_files;
    std::unique_ptr<WaitWindow> m_wait;
    std::unique_ptr<WipeJob> m_job;
    bool m_secondPass = false;
};

} // namespace purgix
