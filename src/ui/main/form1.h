// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/file_list_box.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidgetItem;
class QProgressBar;
class QStatusBar;

namespace purgix {

class DeleteList;
class DirectoryBox;
class DriveBox;
class FileServices;
class Help;
class ListingModel;
class ListingView;
class MessageBoxes;
class StatusLine;
class Toolbar1;
struct ListWipeWindow;

// The main window: the toolbar, the delete list, the drive and directory
// boxes, the listing of the current directory and the status bar.
class Form1 : public QWidget {
    Q_OBJECT
public:
    // Starts in the process's working directory; wipes through `files`.
    explicit Form1(MessageBoxes &boxes, QWidget *parent = nullptr);
    Form1(MessageBoxes &boxes, FileServices &files, QWidget *parent = nullptr);
    ~Form1() override;

    static constexpr int ToolbarHeight = 29;
    static constexpr int StatusBarHeight = 19;

    // Fills the listing from the directory box's directory, then shows
    // `finalStatus` in the status bar.
    void ListDirectory(const QString &finalStatus);

    // Reads the current directory again and lists it, without status texts.
    void refreshListing();

    // Puts the file at `path` (bytes, a whole path) on the delete list, as a
    // click on it in the listing would.
    void putOnDeleteList(const QByteArray &path);

    // The toolbar's command at `position`, from 1.
    void toolbar1ButtonClick(int position);

    QString statusText() const;
    void setStatusText(const QString &text);

    DriveBox *drive1() const { return m_drive1; }
    DirectoryBox *dir1() const { return m_dir1; }
    ListingView *listView2() const { return m_listView2; }
    ListingModel *listing() const { return m_listing; }
    DeleteList *listView1() const { return m_listView1; }
    Toolbar1 *toolbar1() const { return m_toolbar1; }
    // The help window, once the Help button has loaded it.
    Help *helpWindow() const { return m_help.get(); }
    QStatusBar *statusBar1() const { return m_statusBar1; }
    // The whole list wipe's progress, at the right of the status bar.
    QProgressBar *wipeProgress() const { return m_wipeProgress; }
    QLabel *label1() const { return m_label1; }
    QLabel *label2() const { return m_label2; }

Q_SIGNALS:
    void statusTextChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createToolBar();
    void createDeleteList();
    void createBrowser();
    void createStatusBar();
    void setTabOrder();
    void layoutMainWindow();
    void load();

    void runListWipe();
    ListWipeWindow listWipeWindow();
    void showListing();

    void onDir1Change();
    void onDrive1Change(const QString &drive);
    void addToDeleteList(int row, bool reportDuplicate);
    void removeFromDeleteList(QListWidgetItem *entry);

    MessageBoxes &m_boxes;
    FileServices &m_files;
    Toolbar1 *m_toolbar1 = nullptr;
    QLabel *m_label1 = nullptr;
    DeleteList *m_listView1 = nullptr;
    QLabel *m_label2 = nullptr;
    DriveBox *m_drive1 = nullptr;
    DirectoryBox *m_dir1 = nullptr;
    ListingModel *m_listing = nullptr;
    ListingView *m_listView2 = nullptr;
    QStatusBar *m_statusBar1 = nullptr;
    StatusLine *m_statusText = nullptr;
    QProgressBar *m_wipeProgress = nullptr;
    FileListBox m_file1;
    // The directory last visited on each drive in this run.
    QHash<QString, QByteArray> m_lastVisited;
    std::unique_ptr<Help> m_help;
    // A close asked for during a wipe waits for the wipe's end.
    bool m_wiping = false;
    bool m_closeRequested = false;
};

} // namespace purgix
