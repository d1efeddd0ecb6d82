// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/form1.h"

#include "platform/busy_pointer.h"
#include "platform/design_units.h"
#include "platform/drives.h"
#include "platform/input_hold.h"
#include "platform/message_boxes.h"
#include "platform/paths.h"
#include "platform/version.h"
#include "ui/images/image_lists.h"
#include "ui/info/help_window.h"
#include "ui/main/delete_list.h"
#include "ui/main/directory_box.h"
#include "ui/main/drive_box.h"
#include "ui/main/list_wipe.h"
#include "ui/main/listing.h"
#include "ui/main/main_window_layout.h"
#include "ui/main/status_line.h"
#include "ui/main/toolbar1.h"
#include "wipe/file_services.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolButton>

#include <cstring>
#include <memory>

namespace purgix {
namespace {

// The wipe's progress bar counts in thousandths: bytes would overflow it.
constexpr int ProgressSteps = 1000;

} // namespace

Form1::Form1(MessageBoxes &boxes, QWidget *parent)
    : Form1(boxes, SystemFileServices(), parent)
{
}

Form1::Form1(MessageBoxes &boxes, FileServices &files, QWidget *parent)
    : QWidget(parent)
    , m_boxes(boxes)
    , m_files(files)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(ProgramIcon());
    const QRect design = TwipsRect(810, 900, 6915, 5565);
    move(design.topLeft());
    resize(design.size());
    // The smallest size at which every control keeps a width and height.
    setMinimumSize(160, 175);

    createToolBar();
    createDeleteList();
    createBrowser();
    createStatusBar();
    setTabOrder();
    // The main window's boxes open over it, as its dialogs.
    m_boxes.setOwnerWindow(this);
    load();
}

Form1::~Form1() = default;

void Form1::createToolBar()
{
    m_toolbar1 = new Toolbar1(this);
    connect(m_toolbar1, &Toolbar1::buttonClick, this, &Form1::toolbar1ButtonClick);
}

void Form1::createDeleteList()
{
    m_label1 = PlaceLabel(this, "Label1", QRect(),
                          QStringLiteral("Files being deleted: (click a file to remove it from the list)"));
    m_listView1 = new DeleteList(this);
    connect(m_listView1, &DeleteList::entryChosen, this, &Form1::removeFromDeleteList);
}

void Form1::createBrowser()
{
    m_label2 = PlaceLabel(this, "Label2", QRect(),
                          QStringLiteral("Click a file in the bottom file list to add it to the deletion list."));

    m_dir1 = new DirectoryBox(this);
    m_drive1 = new DriveBox(this);
    m_drive1->setFixedHeight(Twips(315));
    connect(m_drive1, &DriveBox::change, this, &Form1::onDrive1Change);

    m_listing = new ListingModel(this);
    m_listView2 = new ListingView(this);
    m_listView2->setModel(m_listing);
    connect(m_listView2, &ListingView::fileClicked, this, [this](int row) { addToDeleteList(row, true); });
    connect(m_listView2, &ListingView::fileDragged, this, [this](int row) { addToDeleteList(row, false); });

    // Windowed controls lie over the labels, as the delete list's top edge
    // lies inside the band of the label above it.
    m_label1->lower();
    m_label2->lower();
}

void Form1::createStatusBar()
{
    m_statusBar1 = new QStatusBar(this);
    m_statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusText = new StatusLine(QStringLiteral("Purgix Ready"), m_statusBar1);
    m_statusBar1->addWidget(m_statusText, 1);
    m_wipeProgress = new QProgressBar(m_statusBar1);
    m_wipeProgress->setObjectName(QStringLiteral("WipeProgress"));
    m_wipeProgress->setRange(0, ProgressSteps);
    m_wipeProgress->setFixedWidth(120);
    m_wipeProgress->setMaximumHeight(StatusBarHeight - 4);
    m_statusBar1->addPermanentWidget(m_wipeProgress);
    m_wipeProgress->hide();
}

void Form1::setTabOrder()
{
    QWidget *previous = nullptr;
    for (int position = 1; position <= Toolbar1::ButtonCount; ++position) {
        if (QWidget *button = m_toolbar1->button(position)) {
            if (previous)
                QWidget::setTabOrder(previous, button);
            previous = button;
        }
    }
    QWidget::setTabOrder(previous, m_listView1);
    QWidget::setTabOrder(m_listView1, m_drive1);
    QWidget::setTabOrder(m_drive1, m_dir1);
    QWidget::setTabOrder(m_dir1, m_listView2);
}

void Form1::load()
{
    setWindowTitle(QStringLiteral("Purgix ") + VersionText() + QStringLiteral(" for Windows 95"));
    layoutMainWindow();

    QByteArray start = CurrentDirectory();
    if (start.isEmpty() || !IsDirectory(start))
        start = "/";
    const QString drive = DriveOf(QFile::decodeName(start), m_drive1->drives());
    m_drive1->showDrive(drive);
    m_dir1->setPath(start, QFile::encodeName(drive));
    m_lastVisited.insert(drive, m_dir1->path());
    ListDirectory(QStringLiteral("Welcome to Purgix!"));
    // From here on, every change of directory lists it.
    connect(m_dir1, &DirectoryBox::change, this, &Form1::onDir1Change);
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutMainWindow();
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (m_wiping) {
        // Never half-way through a file: the wipe closes the window at its end.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever else is open.
    QCoreApplication::quit();
}

void Form1::layoutMainWindow()
{
    // The toolbar and the status bar are docked to the top and bottom edges.
    m_toolbar1->setGeometry(0, 0, width(), ToolbarHeight);
    m_statusBar1->setGeometry(0, height() - StatusBarHeight, width(), StatusBarHeight);

    const MainWindowLayout layout = LayoutMainWindow(width(), height(), m_statusBar1->y());
    m_label1->setGeometry(layout.label1);
    m_listView1->setGeometry(layout.listView1);
    m_label2->setGeometry(layout.label2);
    m_listView2->setGeometry(layout.listView2);
    m_dir1->setGeometry(layout.dir1);
    m_drive1->setGeometry(QRect(layout.drive1, QSize(layout.drive1Width, m_drive1->height())));
}

QString Form1::statusText() const
{
    return m_statusText->fullText();
}

void Form1::setStatusText(const QString &text)
{
    m_statusText->setFullText(text);
    Q_EMIT statusTextChanged(text);
}

void Form1::ListDirectory(const QString &finalStatus)
{
    setStatusText(QStringLiteral("Please wait, checking integrity of files..."));
    m_listing->clear();
    {
        BusyPointer busy;
        repaint();
        m_file1.setPath(m_dir1->path());
        showListing();
    }
    // A directory that cannot be read lists as empty, but says why.
    if (const int error = m_file1.readError())
        setStatusText(QStringLiteral("Can't read this directory: ") + QString::fromLocal8Bit(std::strerror(error)));
    else
        setStatusText(finalStatus);
}

void Form1::refreshListing()
{
    m_file1.refresh();
    showListing();
}

void Form1::showListing()
{
    // One read of the directory serves the listing and the directory box.
    m_listing->fill(m_file1);
    m_dir1->showSubdirectories(m_file1.subdirectories());
}

void Form1::toolbar1ButtonClick(int position)
{
    switch (position) {
    case Toolbar1::ClearPosition:
        m_listView1->clearList();
        break;
    case Toolbar1::WipePosition:
        runListWipe();
        break;
    case Toolbar1::QuitPosition:
        close();
        break;
    case Toolbar1::HelpPosition:
        if (!m_help)
            m_help = std::make_unique<Help>();
        m_help->show();
        m_help->raise();
        // The keyboard goes with it: Escape closes it at once.
        m_help->activateWindow();
        break;
    }
}

void Form1::runListWipe()
{
    // The window stays alive for the window system but takes no user input
    // until the wipe is over; a close request, whenever it comes, is held.
    m_wiping = true;
    {
        InputHold hold;
        m_boxes.setBlockingOtherWindows(false);
        RunListWipe(*m_listView1, m_boxes, m_files, listWipeWindow());
        m_boxes.setBlockingOtherWindows(true);
    }
    m_wiping = false;
    if (std::exchange(m_closeRequested, false))
        close();
}

ListWipeWindow Form1::listWipeWindow()
{
    // The window thread stays in its event loop during the wipe: each text
    // and value is drawn with the next paint, however many files a second
    // go by.
    ListWipeWindow window;
    window.showStatus = [this](const QString &text) { setStatusText(text); };
    window.showProgress = [this](quint64 done, quint64 total) {
        m_wipeProgress->setVisible(total != 0);
        if (total != 0)
            m_wipeProgress->setValue(int(done * ProgressSteps / total));
    };
    window.refreshListing = [this] { refreshListing(); };
    return window;
}

void Form1::onDir1Change()
{
    m_lastVisited.insert(DriveOf(QFile::decodeName(m_dir1->path()), m_drive1->drives()), m_dir1->path());
    ListDirectory(QStringLiteral("Purgix Ready"));
}

void Form1::onDrive1Change(const QString &drive)
{
    const QByteArray root = QFile::encodeName(drive);
    const QByteArray last = m_lastVisited.value(drive, root);
    if (m_dir1->setPath(last, root) || (last != root && m_dir1->setPath(root, root)))
        return;
    // The drive box keeps showing the drive that failed; nothing else changes.
    m_boxes.show(QStringLiteral("That drive is unavailible.  Choose another one."), MessageStyle::Ok);
}

void Form1::addToDeleteList(int row, bool reportDuplicate)
{
    const QByteArray key = JoinPath(m_dir1->path(), m_listing->nativeName(row));
    // During a drag a box would break the drag: a file already listed is passed over.
    if (m_listView1->contains(key)) {
        if (reportDuplicate)
            m_boxes.show(QStringLiteral("That file is already in the delete list."), MessageStyle::Ok);
        return;
    }
    putOnDeleteList(key);
}

void Form1::putOnDeleteList(const QByteArray &path)
{
    // The file the path names now is what the user chose; the wipe checks
    // that the path still leads to it.
    m_listView1->add(QFile::decodeName(path), path, ChooseFile(path.toStdString(), m_files));
}

void Form1::removeFromDeleteList(QListWidgetItem *entry)
{
    m_listView1->removeKey(DeleteList::keyOf(entry));
}

} // namespace purgix
