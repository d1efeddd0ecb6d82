// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folder_search.h"

#include "platform/program_end.h"
#include "ui/start/progress_window.h"
#include "ui/toolkit/translations.h"
#include "ui/toolkit/wipe_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

namespace purgix {
namespace {

QString Looking()
{
    return QCoreApplication::translate("purgix::FolderSearch", "Looking for the files to put on the delete list...");
}

} // namespace

FolderSearch::FolderSearch(QByteArrayList arguments, QByteArray workingDirectory, QObject *parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_workingDirectory(std::move(workingDirectory))
    , m_work(QStringLiteral("search"))
{
    connect(&m_work, &BackgroundWork::done, this, &FolderSearch::onDone);
}

FolderSearch::~FolderSearch()
{
    cancel();
    m_work.wait();
    ProgramEnd::release(this);
}

void FolderSearch::start()
{
    m_window = MakeProgressWindow(Looking(), 0, "search");
    connect(m_window.get(), &QProgressDialog::canceled, this, &FolderSearch::cancel);
    m_tick.setInterval(100);
    connect(&m_tick, &QTimer::timeout, this, &FolderSearch::showCount);
    m_tick.start();
    // The program ending past its event loop: the search stops before the
    // objects it writes go.
    ProgramEnd::holdWhileRunning(this, [this] {
        cancel();
        m_work.wait();
        return std::optional<int>();
    });
    m_work.start([this] { m_sorted = SortFilesToAdd(m_arguments, m_workingDirectory, &m_watch); });
}

void FolderSearch::showCount()
{
    const qsizetype found = m_watch.filesFound.load();
    m_window->setLabelText(Looking() + QLatin1Char('\n') + Plural("purgix::FolderSearch", "%Ln files found", nullptr, found));
    // Keeps the busy bar moving and the window's own timing going.
    m_window->setValue(0);
}

void FolderSearch::onDone()
{
    ProgramEnd::release(this);
    m_tick.stop();
    // Gone, not hidden: its own timer would show it again later.
    m_window.reset();
    Q_EMIT finished(m_sorted);
}

} // namespace purgix
