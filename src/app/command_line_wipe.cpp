#include "app/command_line_wipe.h"

#include "app/exit_status.h"
#include "app/wait_window.h"
#include "platform/message_boxes.h"
#include "platform/window_painting.h"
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
    const QString shownPath = QFile::decodeName(path);
    const int answer = boxes.show(QStringLiteral("Do you really want to delete the file:\r") + shownPath,
                                  MessageStyle::YesNoQuestion, QStringLiteral("Confirm Deletion"));
    if (answer != MessageAnswer::Yes)
        return ExitStatus::Declined;

    WaitWindow wait;
    ShowPaintedNow(wait);

    switch (WipeFile(std::string(path.constData(), path.size()), {}, files)) {
    case WipeFailure::None:
        wait.hide();
        return ExitStatus::Done;
    case WipeFailure::Locate:
        boxes.show(QStringLiteral("Can't find the file ") + shownPath + QStringLiteral("\rExiting."),
                   MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    case WipeFailure::Destroy:
        boxes.show(QStringLiteral("Error deleting the file ") + shownPath + QStringLiteral("\rExiting."),
                   MessageStyle::Stop);
        return ExitStatus::WipeFailed;
    }
    return ExitStatus::WipeFailed;
}

} // namespace purgix
