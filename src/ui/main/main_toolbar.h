// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/toolbar_design.h"

#include <QToolBar>

class QAction;
class QToolButton;

namespace purgix {

// MainToolbar: five positions, counted from 1 with the separator: clear the
// delete list, wipe it, an 8-pixel gap, quit, help. Each command is an
// action its button triggers: disabled, the button says so to the mouse,
// the keyboard and screen readers alike, and a shortcut meets the same
// refusal.
class MainToolbar : public QToolBar {
    Q_OBJECT
public:
    static constexpr int ClearPosition = 1;
    static constexpr int WipePosition = 2;
    static constexpr int SeparatorPosition = 3;
    static constexpr int QuitPosition = 4;
    static constexpr int HelpPosition = 5;
    static constexpr int ButtonCount = 5;
    static constexpr QSize ButtonSize = ToolbarDesign::ButtonSize;
    static constexpr int SeparatorWidth = ToolbarDesign::SeparatorWidth;

    explicit MainToolbar(QWidget *parent = nullptr);

    // The button at `position`, and the command it triggers; null for the
    // separator.
    QToolButton *button(int position) const;
    QAction *command(int position) const;
    QList<QAction *> commands() const;
    // Every command at once: off while the list is wiped.
    void setCommandsEnabled(bool enabled);

Q_SIGNALS:
    void buttonClick(int position);

private:
    QToolButton *m_buttons[ButtonCount] = {};
    QAction *m_commands[ButtonCount] = {};
};

} // namespace purgix
