// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/directory_reader.h"
#include "wipe/folder_removal.h"
#include "wipe/wipe_file.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace purgix {

class Announcer;
class Pace;
class DeleteList;
class InputHold;
class ListWipe;
class DirectoryBox;
class DriveBox;
class FileServices;
class Help;
class ListingModel;
class ListingView;
class MessageBoxes;
class StatusLine;
class MainToolbar;
struct ListWipeWindow;

// The main window: the toolbar, the delete list, the drive and directory
// boxes, the listing of the current directory and the status bar.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // Starts in `startDirectory`, or else in the process's working
    // directory; wipes through `files`.
    explicit MainWindow(MessageBoxes &boxes, QWidget *parent = nullptr, const QByteArray &startDirectory = {});
    MainWindow(MessageBoxes &boxes, FileServices &files, QWidget *parent = nullptr,
               const QByteArray &startDirectory = {});
    ~MainWindow() override;

    static constexpr int ToolbarHeight = 29;
    static constexpr int StatusBarHeight = 19;
    // StatusBarHeight, grown with the design's font.
    static int statusBarHeight();

    // Fills the listing from the directory box's directory, then shows
    // `finalStatus` in the status bar.
    void ListDirectory(const QString &finalStatus);

    // Reads the current directory again and lists it, without status texts.
    void refreshListing();

    // Puts the file at `path` (bytes, a whole path) on the delete list, as a
    // click on it in the listing would.
    void putOnDeleteList(const QByteArray &path);
    // The same for many files at once, the last one scrolled into view.
    void putOnDeleteList(const QByteArrayList &paths);
    // The same for files already chosen (looked up when they were found).
    void putOnDeleteList(std::vector<ChosenFile> chosen);
    // Every file of the listing onto the delete list (Ctrl+A in it).
    void addAllListedFiles();
    // Folders whose files were put on the list as a whole: removed after
    // the list wipe if they are empty by then. Forgotten when the list is
    // cleared or wiped.
    void rememberFolders(const std::vector<ChosenFolder> &folders);

    // The toolbar's command at `position`, from 1.
    void toolbarButtonClick(int position);

    QString statusText() const;
    void setStatusText(const QString &text);

    DriveBox *driveBox() const { return m_driveBox; }
    DirectoryBox *directoryBox() const { return m_directoryBox; }
    ListingView *listingView() const { return m_listingView; }
    ListingModel *listing() const { return m_listing; }
    DeleteList *deleteList() const { return m_deleteList; }
    MainToolbar *toolbar() const { return m_toolbar; }
    // The help window, once the Help button has loaded it.
    Help *helpWindow() const { return m_help.get(); }
    QStatusBar *statusBar() const { return m_statusBar; }
    // The whole list wipe's progress, at the right of the status bar.
    QProgressBar *wipeProgress() const { return m_wipeProgress; }
    // What screen readers are told of the wipe and of the lists' changes.
    Announcer *announcer() const { return m_announcer; }
    QLabel *deleteListLabel() const { return m_deleteListLabel; }
    QLabel *listingLabel() const { return m_listingLabel; }

    // Whether the delete list is being wiped.
    bool wiping() const { return m_listWipe != nullptr; }

    // While other work the window asked for runs (a folder asked for by
    // folderChosen searched and put on the list, a drive's free space
    // wiped), the window takes no other command.
    void setWorkingBeside(bool working);
    bool workingBeside() const { return m_workingBeside; }

    // For a window opened with files to check (`purgix --add`): closing it
    // ends the program with status 2 when a file the user confirmed for
    // wiping was left (its failure box shown), so that a script can tell.
    void setReportsLeftFiles(bool reports) { m_reportsLeftFiles = reports; }

Q_SIGNALS:
    void statusTextChanged(const QString &text);
    // The wipe of the delete list is over, its last box answered.
    void listWipeFinished();
    // The user asked for the folder at `path` with everything under it to
    // go on the delete list (from the directory box). The program walks it
    // as for `purgix --add`, then calls putOnDeleteList and rememberFolders.
    void folderChosen(const QByteArray &path);
    // The user asked for the free space of the drive at `root` to be wiped
    // (from the drive box's menu); the program runs that, as
    // `purgix --free-space` does, calling setWorkingBeside around it.
    void freeSpaceChosen(const QByteArray &root);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolBar();
    void createDeleteList();
    void createBrowser();
    void createStatusBar();
    void setKeyboardOrder();
    void layoutMainWindow();
    void fitToScreen();
    void load(const QByteArray &startDirectory);

    void runListWipe();
    void onListWipeFinished();
    void setControlsTakeInput(bool take);
    ListWipeWindow listWipeWindow();
    void showListing();

    void onDirectoryChange();
    void onDriveChange(const QByteArray &drive);
    void addToDeleteList(int row, bool reportDuplicate);
    void removeFromDeleteList(int row);
    // The name of a chosen file's last part, as shown.
    static QString fileNameOf(const ChosenFile &chosen);

    MessageBoxes &m_boxes;
    FileServices &m_files;
    MainToolbar *m_toolbar = nullptr;
    QLabel *m_deleteListLabel = nullptr;
    DeleteList *m_deleteList = nullptr;
    QLabel *m_listingLabel = nullptr;
    DriveBox *m_driveBox = nullptr;
    DirectoryBox *m_directoryBox = nullptr;
    ListingModel *m_listing = nullptr;
    ListingView *m_listingView = nullptr;
    QStatusBar *m_statusBar = nullptr;
    StatusLine *m_statusText = nullptr;
    QProgressBar *m_wipeProgress = nullptr;
    Announcer *m_announcer = nullptr;
    // The progress bar moves as often as messages are told.
    Pace *m_progressPace = nullptr;
    int m_progressValue = 0;
    DirectoryReader m_directoryReader;
    // The directory last visited on each drive in this run.
    QHash<QByteArray, QByteArray> m_lastVisited;
    std::unique_ptr<Help> m_help;
    QPointer<QWidget> m_focusBeforeHelp; // where the keyboard goes back to
    // The wipe of the delete list while it runs, and the input it holds.
    std::unique_ptr<ListWipe> m_listWipe;
    std::vector<ChosenFolder> m_folders;
    std::unique_ptr<InputHold> m_inputHold;
    // Where the keyboard was when the wipe began: it goes back there.
    QPointer<QWidget> m_focusBeforeWipe;
    QPointer<QWidget> m_focusBeforeWork;
    // A close asked for during a wipe waits for the wipe's end.
    bool m_closeRequested = false;
    bool m_reportsLeftFiles = false;
    bool m_confirmedFileLeft = false;
    bool m_workingBeside = false;
};

} // namespace purgix
