// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/command_line_wipe.h"
#include "app/exit_status.h"
#include "app/files_to_add.h"
#include "app/folder_adding.h"
#include "app/free_space_wipe.h"
#include "app/folder_search.h"
#include "app/list_filling.h"
#include "ui/start/splash_window.h"
#include "platform/display_name.h"
#include "platform/handed_over_path.h"
#include "platform/paths.h"
#include "ui/main/main_window.h"
#include "ui/toolkit/message_boxes.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace purgix {

Startup::Startup(MessageBoxes &boxes, QByteArray argument, QObject *parent)
    : QObject(parent)
    , m_boxes(boxes)
    , m_argument(std::move(argument))
{
}

Startup::~Startup() = default;

namespace {

// A folder itself, not a link to one.
bool isFolder(const QByteArray &path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::optional<int> Startup::start()
{
    m_splash = std::make_unique<SplashWindow>();
    if (!m_argument.isEmpty()) {
        m_splash.reset();
        const HandedOverPath handedOver = PathFromArgument(m_argument);
        if (!handedOver.refusal.isEmpty()) {
            m_boxes.show(tr("Can't find the file %1\rExiting.\r%2").arg(DisplayName(m_argument), handedOver.refusal),
                         MessageStyle::Stop);
            return ExitStatus::WipeFailed;
        }
        // A folder (itself, not a link to one) stands for the files in it:
        // they go onto the main window's list, as with --add, to be
        // checked before anything is wiped.
        if (isFolder(handedOver.path)) {
            startWithFiles({m_argument});
            return std::nullopt;
        }
        m_commandLineWipe = std::make_unique<CommandLineWipe>(handedOver.path, m_boxes);
        if (const auto status = m_commandLineWipe->start())
            return status;
        connect(m_commandLineWipe.get(), &CommandLineWipe::finished, this,
                [](int status) { QCoreApplication::exit(status); });
        return std::nullopt;
    }
    connect(m_splash.get(), &SplashWindow::timerElapsed, this, &Startup::handOver);
    // A window manager that closes the splash anyway only brings the main
    // window sooner.
    connect(m_splash.get(), &SplashWindow::closedEarly, this, &Startup::handOver, Qt::QueuedConnection);
    m_splash->show();
    return std::nullopt;
}

void Startup::startWithFiles(const QByteArrayList &files)
{
    // Until the main window shows, the only windows are boxes and the
    // search's: closing them must not end the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Files alone are sorted out at once; a folder may hold a million, so
    // it is walked beside a window that tells how many were found so far
    // and can be cancelled.
    const bool anyFolder = std::any_of(files.begin(), files.end(), [](const QByteArray &argument) {
        const HandedOverPath handedOver = PathFromArgumentIn(argument, CurrentDirectory());
        return handedOver.refusal.isEmpty() && isFolder(handedOver.path);
    });
    if (!anyFolder) {
        showMainWindowWith(SortFilesToAdd(files, CurrentDirectory()));
        return;
    }
    m_folderSearch = std::make_unique<FolderSearch>(files, CurrentDirectory());
    connect(m_folderSearch.get(), &FolderSearch::finished, this, [this] {
        FilesToAdd found = m_folderSearch->takeFound();
        // Gone once the signal that brought us here has returned.
        m_folderSearch.release()->deleteLater();
        if (found.cancelled)
            QCoreApplication::exit(ExitStatus::Declined);
        else
            showMainWindowWith(std::move(found));
    });
    m_folderSearch->start();
}

void Startup::showMainWindowWith(FilesToAdd sorted)
{
    if (const QString found = FoundText(sorted); !found.isEmpty())
        m_boxes.show(found, MessageStyle::Ok);
    // The window opens where the files are, as a file manager that hands
    // them over expects, whatever its own working directory.
    QByteArray folder;
    if (!sorted.chosen.empty()) {
        folder = FolderOf(QByteArray::fromStdString(sorted.chosen.front().path));
    }
    makeMainWindow(folder);
    m_mainWindow->setReportsLeftFiles(true);
    m_mainWindow->rememberFolders(sorted.folders);
    if (qsizetype(sorted.chosen.size()) <= ListFilling::SliceSize) {
        m_mainWindow->putOnDeleteList(std::move(sorted.chosen));
        showMainWindow();
        return;
    }
    // A long list goes on a slice at a time; the window shows once it holds
    // them all. Cancelled, the program ends with nothing wiped.
    m_listFilling = std::make_unique<ListFilling>(*m_mainWindow, std::move(sorted));
    connect(m_listFilling.get(), &ListFilling::finished, this, [this](bool cancelled) {
        m_listFilling.release()->deleteLater();
        if (cancelled) {
            QCoreApplication::exit(ExitStatus::Declined);
            return;
        }
        showMainWindow();
    });
    m_listFilling->start();
}

void Startup::showMainWindow()
{
    m_mainWindow->show();
    // The keyboard goes to it, with or without a window manager.
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
    // From now on closing it ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(true);
    Q_EMIT mainWindowShown();
}

void Startup::handOver()
{
    if (m_mainWindow)
        return;
    // The splash window is unloaded once its signal has been delivered.
    m_splash.release()->deleteLater();
    makeMainWindow({});
    showMainWindow();
}

void Startup::makeMainWindow(const QByteArray &folder)
{
    m_mainWindow = std::make_unique<MainWindow>(m_boxes, nullptr, folder);
    connect(m_mainWindow.get(), &MainWindow::folderChosen, this, &Startup::addFolder);
    connect(m_mainWindow.get(), &MainWindow::freeSpaceChosen, this, &Startup::wipeFreeSpace);
}

void Startup::wipeFreeSpace(const QByteArray &root)
{
    if (m_freeSpaceWipe || m_folderAdding)
        return;
    m_mainWindow->setWorkingBeside(true);
    m_freeSpaceWipe = std::make_unique<FreeSpaceWipe>(root, m_boxes);
    const auto end = [this] {
        m_mainWindow->setWorkingBeside(false);
        m_mainWindow->refreshListing();
        // Gone once the signal that brought us here has returned.
        m_freeSpaceWipe.release()->deleteLater();
    };
    if (m_freeSpaceWipe->start()) {
        end();
        return;
    }
    connect(m_freeSpaceWipe.get(), &FreeSpaceWipe::finished, this, end);
}

void Startup::addFolder(const QByteArray &path)
{
    if (m_folderAdding)
        return;
    m_folderAdding = std::make_unique<FolderAdding>(*m_mainWindow, m_boxes, path);
    connect(m_folderAdding.get(), &FolderAdding::finished, this,
            [this] { m_folderAdding.release()->deleteLater(); });
    m_folderAdding->start();
}

} // namespace purgix
