// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolBar>

class QToolButton;

namespace purgix {

// Toolbar1: five positions, counted from 1 with the separator: clear the
// delete list, wipe it, an 8-pixel gap, quit, help.
class Toolbar1 : public QToolBar {
    Q_OBJECT
public:
    static constexpr int ClearPosition = 1;
    static constexpr int WipePosition = 2;
    static constexpr int SeparatorPosition = 3;
    static constexpr int QuitPosition = 4;
    static constexpr int HelpPosition = 5;
    static constexpr int ButtonCount = 5;
    static constexpr QSize ButtonSize{29, 25};
    static constexpr int SeparatorWidth = 8;

    explicit Toolbar1(QWidget *parent = nullptr);

    // The button at `position`; null for the separator.
    QToolButton *button(int position) const;

Q_SIGNALS:
    void buttonClick(int position);

private:
    QToolButton *m_buttons[ButtonCount] = {};
};

} // namespace purgix
