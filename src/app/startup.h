// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QObject>

#include <memory>
#include <optional>

namespace purgix {

class CommandLineWipe;
class FolderAdding;
class FreeSpaceWipe;
class FolderSearch;
class ListFilling;
struct FilesToAdd;
class MainWindow;
class MessageBoxes;
class SplashWindow;

// Decides between the command-line wipe and an interactive session, and
// hands over from the splash window to the main window.
class Startup : public QObject {
    Q_OBJECT
public:
    Startup(MessageBoxes &boxes, QByteArray argument, QObject *parent = nullptr);
    ~Startup() override;

    // With an argument (a path, or a file: location): starts the command-
    // line wipe without ever showing the splash window. Returns the exit
    // status when that is done at once (refused, answered No); else the
    // event loop goes on and ends with the wipe's status. An argument that
    // names no file of this computer is refused in a box. Without one: shows the
    // splash window and returns nothing; the event loop goes on from there.
    std::optional<int> start();

    // For `purgix --add`: sorts out `files`, names those left out in one
    // box, then opens the main window (no splash) in the first one's folder
    // with the others on its delete list, in order. Folders are walked
    // beside a window that can cancel the search, which ends the program
    // (status 1) with nothing put on the list; mainWindowShown then comes
    // later.
    void startWithFiles(const QByteArrayList &files);
    FolderSearch *folderSearch() const { return m_folderSearch.get(); }

    SplashWindow *splash() const { return m_splash.get(); }
    CommandLineWipe *commandLineWipe() const { return m_commandLineWipe.get(); }
    MainWindow *mainWindow() const { return m_mainWindow.get(); }
    // A folder the user chose in the main window, while it is put on the list.
    FolderAdding *folderAdding() const { return m_folderAdding.get(); }
    // A drive's free space wiped from the main window, while it runs.
    FreeSpaceWipe *freeSpaceWipe() const { return m_freeSpaceWipe.get(); }

Q_SIGNALS:
    void mainWindowShown();

private:
    void handOver();
    void showMainWindowWith(FilesToAdd sorted);
    // Shows the main window with the keyboard, once it holds its files.
    void showMainWindow();
    void makeMainWindow(const QByteArray &folder);
    void addFolder(const QByteArray &path);
    void wipeFreeSpace(const QByteArray &root);

    MessageBoxes &m_boxes;
    const QByteArray m_argument;
    std::unique_ptr<SplashWindow> m_splash;
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<CommandLineWipe> m_commandLineWipe;
    std::unique_ptr<FolderSearch> m_folderSearch;
    std::unique_ptr<ListFilling> m_listFilling;
    std::unique_ptr<FolderAdding> m_folderAdding;
    std::unique_ptr<FreeSpaceWipe> m_freeSpaceWipe;
};

} // namespace purgix
