// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/toolbar1.h"

#include "ui/images/image_lists.h"

#include <QLayout>
#include <QToolButton>

namespace purgix {
namespace {

// Builds a fixed icon toolbar from a table, one button for each row. A click leaves as buttonClick
// with the row's position, counted from 1, and button() finds the same button again by that
// number.
struct ButtonDesign {
    int position;
    int image; // in ImageList1
    const char *toolTip;
    const char *description;
};

// Buttons stand on the bar in the order of these rows; the position only numbers them.
constexpr ButtonDesign Buttons[] = {
    {Toolbar1::ClearPosition, 2, "Remove all files from delete list", "dffl"},
    {Toolbar1::WipePosition, 3, "Delete files in list", "dfil"},
    {Toolbar1::QuitPosition, 4, "Quit", "q"},
    {Toolbar1::HelpPosition, 5, "Help!", "Help"},
};

} // namespace

Toolbar1::Toolbar1(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);

    for (const ButtonDesign &design : Buttons) {
        // The gap is added just before the Quit button, so it sets that row and those after it
        // apart.
        if (design.position == QuitPosition) {
            auto *gap = new QWidget(this);
            gap->setFixedSize(SeparatorWidth, ButtonSize.height());
            addWidget(gap);
        }
        auto *button = new QToolButton(this);
        button->setIcon(QIcon(ImageList1(design.image)));
        button->setFixedSize(ButtonSize);
        button->setAutoRaise(true);
        button->setToolTip(QLatin1String(design.toolTip));
        button->setAccessibleName(QLatin1String(design.toolTip));
        button->setAccessibleDescription(QLatin1String(design.description));
        // Reachable with Tab, pressed with Space, like any other button.
        button->setFocusPolicy(Qt::TabFocus);
        // Captured by value, so each button keeps its own number after the loop has ended.
        const int position = design.position;
        connect(button, &QToolButton::clicked, this, [this, position] { Q_EMIT buttonClick(position); });
        addWidget(button);
        // Position 1 goes to slot 0, so each row needs a position of its own from 1 to
        // ButtonCount.
        m_buttons[position - 1] = button;
    }
}

QToolButton *Toolbar1::button(int position) const
{
    // Any position outside 1 to ButtonCount gives nullptr, which callers must expect.
    return position >= 1 && position <= ButtonCount ? m_buttons[position - 1] : nullptr;
}

} // namespace purgix
