// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/main/main_toolbar.h"
#include "ui/main/main_window_layout.h"
#include "x_session.h"

#include <QPoint>
#include <QString>

// Where a person clicks in the main window at its first size.
namespace MainWindowPlaces {

inline const QString Title = QStringLiteral("Purgix 3.6 for Windows 95");
// What a screen reader calls the delete list.
inline const QString DeleteListName = QStringLiteral("Delete list");

// The n-th file of the listing, from 0.
inline QPoint listedFile(int n = 0)
{
    const purgix::MainWindowLayout layout = purgix::LayoutMainWindow(461, 371, 371 - 19);
    return layout.listView2.topLeft() + QPoint(40 + 80 * n, 24);
}

// The toolbar button at `position`: buttons side by side from the left, the
// separator narrower.
inline QPoint toolbarButton(int position)
{
    using purgix::MainToolbar;
    int x = 0;
    for (int p = 1; p < position; ++p)
        x += p == MainToolbar::SeparatorPosition ? MainToolbar::SeparatorWidth : MainToolbar::ButtonSize.width();
    return QPoint(x + MainToolbar::ButtonSize.width() / 2, MainToolbar::ButtonSize.height() / 2);
}

// Clicks at `at` in `window` and waits until the program has handled it.
inline void clickAt(const QString &window, const QPoint &at)
{
    XSession::xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                       QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    XSession::waitUntilAnswering(window);
}

} // namespace MainWindowPlaces
