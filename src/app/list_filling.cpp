// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/list_filling.h"

#include "ui/start/progress_window.h"
#include "ui/main/main_window.h"

#include <QProgressDialog>

namespace purgix {

ListFilling::ListFilling(MainWindow &window, FilesToAdd sorted, QObject *parent)
    : QObject(parent)
    , m_mainWindow(window)
    , m_sorted(std::move(sorted))
{
}

ListFilling::~ListFilling() = default;

void ListFilling::start()
{
    const auto total = qsizetype(m_sorted.chosen.size());
    if (total > SliceSize) {
        m_window = MakeProgressWindow(tr("Putting the files on the delete list..."), int(total), "filling");
        connect(m_window.get(), &QProgressDialog::canceled, this, [this] {
            m_slices.stop();
            m_window->hide();
            Q_EMIT finished(true);
        });
    }
    m_slices.setInterval(0);
    connect(&m_slices, &QTimer::timeout, this, &ListFilling::putNextSlice);
    m_slices.start();
}

void ListFilling::putNextSlice()
{
    const auto total = qsizetype(m_sorted.chosen.size());
    // The last slice may be short: 12000 files go as 5000, 5000 and 2000.
    const qsizetype count = std::min(SliceSize, total - m_next);
    const auto first = m_sorted.chosen.begin() + m_next;
    // Moved-from entries stay in the vector, so its size, and with it the total, holds until the
    // end.
    m_mainWindow.putOnDeleteList(
        std::vector<ChosenFile>(std::make_move_iterator(first), std::make_move_iterator(first + count)));
    m_next += count;
    if (m_window)
        m_window->setValue(int(m_next));
    if (m_next < total)
        return;
    m_slices.stop();
    // Swapping with an empty vector releases the storage now, which clear() need not do.
    std::vector<ChosenFile>().swap(m_sorted.chosen);
    // Gone, not hidden: its own timer would show it again later.
    m_window.reset();
    Q_EMIT finished(false);
}

} // namespace purgix
