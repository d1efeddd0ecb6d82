#include "app/command_line_wipe.h"

#include "app/exit_status.h"
#include "app/wait_window.h"
#include "platform/message_boxes.h"
#include "platform/window_painting.h"
#include "platform/wipe_texts.h"
#include "wipe/file_services.h"
#include "wipe/wipe_file.h"

#include <QFile>

#include <string>

namespace purgix {

int RunCommandLineWipe(const QByteArray &path, MessageBoxes &boxes)
{
    return RunCommandLineWipe(path, boxes, SystemFileServices());
}

int RunCommandLineWipe(const QByteArray &path, MessageBoxes &boxes, FileServices &files)
{
    const std::string enginePath(path.constData(), path.size());
    const QString shownPath = QFile::decodeName(path);
    QString question = QStringLiteral("Do you really want to delete the file:\r") + shownPath;
    const std::string copyKeeping = files.copyKeepingFileSystems({enginePath}).front();
    if (!copyKeeping.empty())
        question += CopyWarningForFile(QString::fromStdString(copyKeeping));
    if (boxes.show(question, MessageStyle::YesNoQuestion, QStringLiteral("Confirm Deletion")) != MessageAnswer::Yes)
        return ExitStatus::Declined;

    WaitWindow wait;
    ShowPaintedNow(wait);

    const WipeResult result = WipeFile(enginePath, {}, files);
    switch (result.failure) {
    case WipeFailure::None:
        wait.hide();
        return ExitStatus::Done;
    case WipeFailure::Locate:
        boxes.show(WithReason(QStringLiteral("Can't find the file ") + shownPath + QStringLiteral("\rExiting."), result),
                   MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    case WipeFailure::Destroy:
        boxes.show(
            WithReason(QStringLiteral("Error deleting the file ") + shownPath + QStringLiteral("\rExiting."), result),
            MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    return ExitStatus::WipeFailed;
}

} // namespace purgix
