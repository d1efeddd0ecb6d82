// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window.h"
#include "platform/display_name.h"

#include "ui/toolkit/busy_pointer.h"
#include "platform/drives.h"
#include "platform/paths.h"
#include "platform/version.h"
#include "ui/images/image_lists.h"
#include "ui/info/help_window.h"
#include "ui/main/delete_list.h"
#include "ui/main/directory_box.h"
#include "ui/main/drive_box.h"
#include "ui/main/list_wipe.h"
#include "ui/main/listing.h"
#include "ui/main/main_toolbar.h"
#include "ui/main/main_window_layout.h"
#include "ui/main/status_line.h"
#include "ui/toolkit/design_units.h"
#include "ui/toolkit/translations.h"

#include <cmath>
#include "ui/toolkit/input_hold.h"
#include "ui/toolkit/message_boxes.h"
#include "ui/toolkit/progress_scale.h"
#include "ui/toolkit/wipe_texts.h"
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/announcer.h"
#include "ui/toolkit/pace.h"
#include "wipe/file_services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>
#include <QAction>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <memory>


namespace purgix {
MainWindow::MainWindow(MessageBoxes &boxes, QWidget *parent, const QByteArray &startDirectory)
    : MainWindow(boxes, SystemFileServices(), parent, startDirectory)
{
}

MainWindow::MainWindow(MessageBoxes &boxes, FileServices &files, QWidget *parent, const QByteArray &startDirectory)
    : QWidget(parent)
    , m_boxes(boxes)
    , m_files(files)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(ProgramIcon());
    const QRect design = TwipsRect(810, 900, 6915, 5565);
    move(design.topLeft());
    resize(design.size());
    fitToScreen();
    // The smallest size at which every control keeps a width and height.
    setMinimumSize(160, 175);

    createToolBar();
    createDeleteList();
    createBrowser();
    createStatusBar();
    // A translation longer than the design's texts: the window opens wide
    // enough for the line above each list, as far as the screen allows.
    const int textWidth = std::max(m_deleteListLabel->sizeHint().width(), m_listingLabel->sizeHint().width()) + 2;
    if (textWidth > width()) {
        resize(textWidth, height());
        fitToScreen();
    }
    setKeyboardOrder();
    // F1 opens Help, as in every desktop program, wherever the keyboard is
    // in the window: the toolbar's command, with its shortcut.
    QAction *help = m_toolbar->command(MainToolbar::HelpPosition);
    help->setShortcut(QKeySequence::HelpContents);
    addAction(help);
    // The main window's boxes open over it, as its dialogs.
    m_boxes.setOwnerWindow(this);
    load(startDirectory);
}

MainWindow::~MainWindow() = default;

void MainWindow::createToolBar()
{
    m_toolbar = new MainToolbar(this);
    m_toolbar->setAccessibleName(tr("Toolbar"));
    connect(m_toolbar, &MainToolbar::buttonClick, this, &MainWindow::toolbarButtonClick);
}

void MainWindow::createDeleteList()
{
    m_deleteListLabel = PlaceLabel(this, "Label1", QRect(),
                          tr("Files being deleted: (click a file to remove it from the list)"));
    m_deleteList = new DeleteList(this);
    // Named for what it is; the label a sighted person reads above it says
    // how to use it.
    m_deleteList->setAccessibleName(tr("Delete list"));
    m_deleteList->setAccessibleDescription(m_deleteListLabel->text());
    connect(m_deleteList, &DeleteList::entryChosen, this, &MainWindow::removeFromDeleteList);
    connect(m_deleteList, &DeleteList::earlierVersionsChosen, this, [this](const QByteArrayList &paths) {
        if (!wiping() && !m_workingBeside)
            putOnDeleteList(paths);
    });
}

void MainWindow::createBrowser()
{
    m_listingLabel = PlaceLabel(this, "Label2", QRect(),
                          tr("Click a file in the bottom file list to add it to the deletion list."));

    m_directoryBox = new DirectoryBox(this);
    m_directoryBox->setAccessibleName(tr("Directories"));
    m_driveBox = new DriveBox(this);
    m_driveBox->setAccessibleName(tr("Drive"));
    m_driveBox->setFixedHeight(Twips(315));
    connect(m_driveBox, &DriveBox::change, this, &MainWindow::onDriveChange);
    connect(m_driveBox, &DriveBox::freeSpaceChosen, this, [this](const QByteArray &drive) {
        if (!wiping() && !m_workingBeside)
            Q_EMIT freeSpaceChosen(drive);
    });
    connect(m_directoryBox, &DirectoryBox::folderChosen, this, [this](const QByteArray &path) {
        if (!wiping() && !m_workingBeside)
            Q_EMIT folderChosen(path);
    });

    m_listing = new ListingModel(this);
    m_listingView = new ListingView(this);
    m_listingView->setAccessibleName(tr("Files in this folder"));
    m_listingView->setAccessibleDescription(m_listingLabel->text());
    m_listingView->setModel(m_listing);
    connect(m_listingView, &ListingView::fileClicked, this, [this](int row) { addToDeleteList(row, true); });
    connect(m_listingView, &ListingView::fileDragged, this, [this](int row) { addToDeleteList(row, false); });
    connect(m_listingView, &ListingView::allFilesChosen, this, &MainWindow::addAllListedFiles);

    // Windowed controls lie over the labels, as the delete list's top edge
    // lies inside the band of the label above it.
    m_deleteListLabel->lower();
    m_listingLabel->lower();
}

void MainWindow::createStatusBar()
{
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setAccessibleName(tr("Status"));
    // The size grip is the window manager's business, not a control to read.
    m_statusBar->setSizeGripEnabled(false);
    m_statusText = new StatusLine(tr("Purgix Ready"), m_statusBar);
    m_statusBar->addWidget(m_statusText, 1);
    m_wipeProgress = new QProgressBar(m_statusBar);
    m_wipeProgress->setObjectName(QStringLiteral("WipeProgress"));
    m_wipeProgress->setAccessibleName(tr("Progress of the whole list"));
    m_wipeProgress->setRange(0, ProgressSteps);
    m_wipeProgress->setFixedWidth(120);
    m_wipeProgress->setMaximumHeight(statusBarHeight() - 4);
    m_statusBar->addPermanentWidget(m_wipeProgress);
    m_wipeProgress->hide();
    m_announcer = new Announcer(this);
    m_progressPace = new Pace(Announcer::MinimumGapMs, [this] { m_wipeProgress->setValue(m_progressValue); }, this);
}

void MainWindow::setKeyboardOrder()
{
    QWidget *previous = nullptr;
    for (int position = 1; position <= MainToolbar::ButtonCount; ++position) {
        if (QWidget *button = m_toolbar->button(position)) {
            if (previous)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }
    QWidget::setTabOrder(previous, m_deleteList);
    QWidget::setTabOrder(m_deleteList, m_driveBox);
    QWidget::setTabOrder(m_driveBox, m_directoryBox);
    QWidget::setTabOrder(m_directoryBox, m_listingView);
}

void MainWindow::load(const QByteArray &startDirectory)
{
    setWindowTitle(tr("Purgix %1 for Windows 95").arg(VersionText()));
    layoutMainWindow();

    QByteArray start = startDirectory.isEmpty() ? CurrentDirectory() : startDirectory;
    if (start.isEmpty() || !IsDirectory(start))
        start = "/";
    const QByteArray drive = DriveOf(start, m_driveBox->drives());
    m_driveBox->showDrive(drive);
    m_directoryBox->setPath(start, QFile::encodeName(drive));
    m_lastVisited.insert(drive, m_directoryBox->path());
    ListDirectory(tr("Welcome to Purgix!"));
    // From here on, every change of directory lists it.
    connect(m_directoryBox, &DirectoryBox::change, this, &MainWindow::onDirectoryChange);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutMainWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (wiping()) {
        // Never half-way through a file: the wipe closes the window at its end.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever else is open.
    if (m_reportsLeftFiles && m_confirmedFileLeft)
        QCoreApplication::exit(2);
    else
        QCoreApplication::quit();
}

void MainWindow::fitToScreen()
{
    // Never larger than the screen it opens on, frame and all, nor partly
    // off it: a small screen at a large scale shows every control.
    const QScreen *shownOn = screen();
    if (!shownOn)
        return;
    const QSize frame(16, 48);
    resize(size().boundedTo(shownOn->availableGeometry().size() - frame));
    KeepOnScreen(this, frame);
}

int MainWindow::statusBarHeight()
{
    // A line of the status text, growing with the design's font.
    return int(std::lround(StatusBarHeight * DesignScale()));
}

void MainWindow::layoutMainWindow()
{
    // The toolbar and the status bar are docked to the top and bottom edges.
    m_toolbar->setGeometry(0, 0, width(), ToolbarHeight);
    m_statusBar->setGeometry(0, height() - statusBarHeight(), width(), statusBarHeight());

    const MainWindowLayout layout = LayoutMainWindow(width(), height(), m_statusBar->y(), DesignScale());
    m_deleteListLabel->setGeometry(layout.label1);
    m_deleteList->setGeometry(layout.listView1);
    m_listingLabel->setGeometry(layout.label2);
    m_listingView->setGeometry(layout.listView2);
    m_directoryBox->setGeometry(layout.dir1);
    m_driveBox->setGeometry(QRect(layout.drive1, QSize(layout.drive1Width, m_driveBox->height())));
}

QString MainWindow::statusText() const
{
    return m_statusText->fullText();
}

void MainWindow::setStatusText(const QString &text)
{
    m_statusText->setFullText(text);
    Q_EMIT statusTextChanged(text);
}

void MainWindow::ListDirectory(const QString &finalStatus)
{
    setStatusText(tr("Please wait, checking integrity of files..."));
    m_listing->clear();
    {
        BusyPointer busy;
        repaint();
        m_directoryReader.setPath(m_directoryBox->path());
        showListing();
    }
    // A directory that cannot be read lists as empty, but says why.
    if (const int error = m_directoryReader.readError())
        setStatusText(tr("Can't read this directory: %1").arg(ErrorWords(error)));
    else
        setStatusText(finalStatus);
}

void MainWindow::refreshListing()
{
    // The current directory may be gone (wiped with a folder put on the
    // list): the nearest one above it that is still there is shown instead,
    // and its change lists it.
    const QByteArray current = m_directoryBox->path();
    if (!IsDirectory(current)) {
        const QByteArray root = DriveOf(current, m_driveBox->drives());
        QByteArray nearest = current;
        while (nearest != root && nearest.size() > 1 && !IsDirectory(nearest))
            nearest = FolderOf(nearest);
        if (nearest != current && m_directoryBox->setPath(nearest, root))
            return;
    }
    m_directoryReader.refresh();
    showListing();
}

void MainWindow::showListing()
{
    // One read of the directory serves the listing and the directory box.
    m_listing->fill(m_directoryReader);
    m_directoryBox->showSubdirectories(m_directoryReader.subdirectories());
}

void MainWindow::toolbarButtonClick(int position)
{
    // While the list is wiped the toolbar takes no command, however it is
    // pressed: mouse, keyboard, a screen reader's action or a script; the
    // same while a folder is being put on the list.
    if (wiping() || m_workingBeside)
        return;
    switch (position) {
    case MainToolbar::ClearPosition:
        m_deleteList->clearList();
        m_folders.clear();
        break;
    case MainToolbar::WipePosition:
        runListWipe();
        break;
    case MainToolbar::QuitPosition:
        close();
        break;
    case MainToolbar::HelpPosition:
        // The keyboard comes back where Help was asked for (F1 anywhere in
        // the window, or the toolbar's button).
        if (QWidget *focused = focusWidget(); focused && (!m_help || !m_help->isVisible()))
            m_focusBeforeHelp = focused;
        if (!m_help) {
            m_help = std::make_unique<Help>();
            // Once it is gone from the screen: taken back before, the
            // focus would go with it.
            connect(
                m_help.get(), &Help::closed, this,
                [this] {
                    if (m_help->isVisible()) // opened again meanwhile
                        return;
                    activateWindow();
                    QWidget *back = m_focusBeforeHelp ? m_focusBeforeHelp.data()
                                                      : m_toolbar->button(MainToolbar::HelpPosition);
                    back->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        }
        // Brought back to the front even when it was minimised.
        m_help->setWindowState(m_help->windowState() & ~Qt::WindowMinimized);
        m_help->show();
        m_help->raise();
        // The keyboard goes with it: Escape closes it at once.
        m_help->activateWindow();
        break;
    }
}

void MainWindow::runListWipe()
{
    auto wipe = std::make_unique<ListWipe>(*m_deleteList, m_boxes, m_files, listWipeWindow());
    wipe->setFoldersToRemove(m_folders);
    connect(wipe.get(), &ListWipe::finished, this, &MainWindow::onListWipeFinished);
    // The window stays alive for the window system but takes no user input
    // until the wipe is over; a close request, whenever it comes, is held.
    m_listWipe = std::move(wipe);
    m_focusBeforeWipe = focusWidget();
    setControlsTakeInput(false);
    SetWindowBusy(this, true);
    m_inputHold = std::make_unique<InputHold>();
    m_boxes.setBlockingOtherWindows(false);
    if (!m_listWipe->start())
        onListWipeFinished();
}

void MainWindow::onListWipeFinished()
{
    m_confirmedFileLeft = m_confirmedFileLeft || m_listWipe->anyFailed();
    if (m_listWipe->ran())
        m_folders.clear();
    m_boxes.setBlockingOtherWindows(true);
    m_inputHold.reset();
    setControlsTakeInput(true);
    SetWindowBusy(this, false);
    // The keyboard back where it was, with or without a window manager.
    activateWindow();
    if (m_focusBeforeWipe && m_focusBeforeWipe->isEnabled())
        m_focusBeforeWipe->setFocus(Qt::OtherFocusReason);
    // Deleted once the signal that brought us here has returned.
    m_listWipe.release()->deleteLater();
    Q_EMIT listWipeFinished();
    if (std::exchange(m_closeRequested, false))
        close();
}

void MainWindow::setWorkingBeside(bool working)
{
    QWidget *askedFrom = m_driveBox->hasFocus() ? static_cast<QWidget *>(m_driveBox) : m_directoryBox;
    if (working)
        m_focusBeforeWork = askedFrom;
    m_workingBeside = working;
    setControlsTakeInput(!working);
    m_directoryBox->setEnabled(!working);
    m_driveBox->setEnabled(!working);
    SetWindowBusy(this, working);
    // The keyboard back where the work was asked for, with or without a
    // window manager to make this window active again after a box.
    if (!working && m_focusBeforeWork) {
        activateWindow();
        m_focusBeforeWork->setFocus(Qt::OtherFocusReason);
    }
}

void MainWindow::setControlsTakeInput(bool take)
{
    // Disabled, the toolbar's buttons and the lists say so to the keyboard,
    // the mouse and screen readers alike; the boxes and the status bar keep
    // working.
    m_toolbar->setCommandsEnabled(take);
    m_deleteList->setEnabled(take);
    m_listingView->setEnabled(take);
}

ListWipeWindow MainWindow::listWipeWindow()
{
    // The window thread stays in its event loop during the wipe: each text
    // and value is drawn with the next paint, however many files a second
    // go by.
    ListWipeWindow window;
    window.showStatus = [this](const QString &text, Announcer::Weight weight, const QString &spoken) {
        setStatusText(text);
        m_announcer->announce(spoken.isEmpty() ? text : spoken, weight);
    };
    window.statusText = [this] { return statusText(); };
    window.showProgress = [this](quint64 done, quint64 total) {
        m_wipeProgress->setVisible(total != 0);
        if (total == 0) {
            m_progressPace->drop();
            return;
        }
        // Each value is told to screen readers: no more than two a second,
        // the newest.
        m_progressValue = ProgressValue(done, total);
        m_progressPace->request();
    };
    window.settleProgress = [this] { m_progressPace->settle();
    };
    window.refreshListing = [this] { refreshListing(); };
    return window;
}

void MainWindow::onDirectoryChange()
{
    m_lastVisited.insert(DriveOf(m_directoryBox->path(), m_driveBox->drives()), m_directoryBox->path());
    ListDirectory(tr("Purgix Ready"));
}

void MainWindow::onDriveChange(const QByteArray &drive)
{
    const QByteArray &root = drive;
    const QByteArray last = m_lastVisited.value(drive, root);
    if (m_directoryBox->setPath(last, root) || (last != root && m_directoryBox->setPath(root, root)))
        return;
    // The drive box keeps showing the drive that failed; nothing else changes.
    m_boxes.show(tr("That drive is unavailible.  Choose another one."), MessageStyle::Ok);
}

void MainWindow::addToDeleteList(int row, bool reportDuplicate)
{
    if (wiping())
        return;
    // The file the path names now is what the user chose; the wipe checks
    // that the path still leads to it.
    ChosenFile chosen = ChooseFile(JoinPath(m_directoryBox->path(), m_listing->nativeName(row)).toStdString(), m_files);
    // During a drag a box would break the drag: a file already listed is passed over.
    if (m_deleteList->holds(chosen)) {
        if (reportDuplicate)
            m_boxes.show(tr("That file is already in the delete list."), MessageStyle::Ok);
        return;
    }
    const QString name = fileNameOf(chosen);
    if (m_deleteList->add(std::move(chosen)))
        m_announcer->announce(tr("%1 added to the delete list").arg(name));
}

QString MainWindow::fileNameOf(const ChosenFile &chosen)
{
    const QByteArray path = QByteArray::fromStdString(chosen.path);
    return DisplayName(path.mid(path.lastIndexOf('/') + 1));
}

void MainWindow::addAllListedFiles()
{
    if (wiping())
        return;
    // Those on the list already are passed over without a box, as in a drag.
    QByteArrayList paths;
    for (int row = 0; row < m_listing->rowCount(); ++row)
        paths << JoinPath(m_directoryBox->path(), m_listing->nativeName(row));
    putOnDeleteList(paths);
}

void MainWindow::putOnDeleteList(const QByteArray &path)
{
    putOnDeleteList(QByteArrayList{path});
}

void MainWindow::rememberFolders(const std::vector<ChosenFolder> &folders)
{
    m_folders.insert(m_folders.end(), folders.begin(), folders.end());
}

void MainWindow::putOnDeleteList(const QByteArrayList &paths)
{
    std::vector<std::string> native;
    native.reserve(std::size_t(paths.size()));
    for (const QByteArray &path : paths)
        native.push_back(path.toStdString());
    putOnDeleteList(ChooseFiles(native, m_files));
}

void MainWindow::putOnDeleteList(std::vector<ChosenFile> chosen)
{
    const QString first = chosen.size() == 1 ? fileNameOf(chosen.front()) : QString();
    const std::size_t added = m_deleteList->add(std::move(chosen));
    if (added == 1 && !first.isEmpty())
        m_announcer->announce(tr("%1 added to the delete list").arg(first));
    else if (added > 0)
        m_announcer->announce(Plural("purgix::MainWindow", "%Ln files added to the delete list", nullptr, qint64(added)));
}

void MainWindow::removeFromDeleteList(int row)
{
    if (wiping() || row < 0 || row >= m_deleteList->count())
        return;
    const QString name = fileNameOf(m_deleteList->entryFile(row + 1));
    m_deleteList->removeEntry(row);
    // The keyboard stays in the list, on the entry that took the removed
    // one's place (or the one before it at the end), read out as such.
    if (const int left = m_deleteList->count(); left > 0)
        m_deleteList->setCurrentIndex(m_deleteList->model()->index(std::min(row, left - 1), 0));
    m_announcer->announce(tr("%1 removed from the delete list").arg(name));
}

} // namespace purgix
