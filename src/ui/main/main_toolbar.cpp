// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_toolbar.h"

#include "ui/images/image_lists.h"
#include "ui/toolkit/accessibility.h"
#include "ui/toolkit/quiet_tool_tip.h"

#include <QAction>
#include <QLayout>
#include <QToolButton>

namespace purgix {
namespace {

struct ButtonDesign {
    int position;
    SmallPicture picture;
    const char *toolTip;
    const char *description;
};

constexpr ButtonDesign Buttons[] = {
    {MainToolbar::ClearPosition, SmallPicture::ArrowDownRight, QT_TRANSLATE_NOOP("purgix::MainToolbar", "Remove all files from delete list"), "dffl"},
    {MainToolbar::WipePosition, SmallPicture::Toilet, QT_TRANSLATE_NOOP("purgix::MainToolbar", "Delete files in list"), "dfil"},
    {MainToolbar::QuitPosition, SmallPicture::RedCross, QT_TRANSLATE_NOOP("purgix::MainToolbar", "Quit"), "q"},
    {MainToolbar::HelpPosition, SmallPicture::GreenQuestion, QT_TRANSLATE_NOOP("purgix::MainToolbar", "Help!"), "Help"},
};

} // namespace

MainToolbar::MainToolbar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(0);

    for (const ButtonDesign &design : Buttons) {
        if (design.position == QuitPosition) {
            auto *gap = new QWidget(this);
            gap->setFixedSize(SeparatorWidth, ButtonSize.height());
            addWidget(gap);
            MarkDecorative(gap);
        }
        auto *button = new QToolButton(this);
        // Drawn to stand out on the toolbar's ground, light or dark.
        button->setIcon(QIcon(StandingOut(Picture(design.picture), palette().color(QPalette::Button))));
        button->setFixedSize(ButtonSize);
        button->setAutoRaise(true);
        const QString toolTip = tr(design.toolTip);
        SetQuietToolTip(button, toolTip);
        button->setAccessibleName(toolTip);
        // The design's customisation codes ("dffl") are no words to read out.
        button->setAccessibleDescription(QString());
        button->setProperty("designDescription", QLatin1String(design.description));
        // Reachable with Tab, pressed with Space, like any other button.
        button->setFocusPolicy(Qt::TabFocus);
        const int position = design.position;
        // Not the button's default action: it would make the action's text
        // the button's tool tip, which screen readers read as its
        // description.
        auto *command = new QAction(button->icon(), toolTip, this);
        command->setObjectName(QLatin1String(design.description));
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        connect(command, &QAction::enabledChanged, button, &QWidget::setEnabled);
        connect(command, &QAction::triggered, this, [this, position] { Q_EMIT buttonClick(position); });
        addWidget(button);
        m_buttons[position - 1] = button;
        m_commands[position - 1] = command;
    }
    // The button that would show buttons cut off by a narrow window is
    // never needed: the window is never narrower than its buttons.
    if (auto *extension = findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button")))
        MarkDecorative(extension);
}

QToolButton *MainToolbar::button(int position) const
{
    return position >= 1 && position <= ButtonCount ? m_buttons[position - 1] : nullptr;
}

QAction *MainToolbar::command(int position) const
{
    return position >= 1 && position <= ButtonCount ? m_commands[position - 1] : nullptr;
}

QList<QAction *> MainToolbar::commands() const
{
    QList<QAction *> all;
    for (QAction *each : m_commands) {
        if (each)
            all.append(each);
    }
    return all;
}

void MainToolbar::setCommandsEnabled(bool enabled)
{
    for (QAction *each : commands())
        each->setEnabled(enabled);
}

} // namespace purgix
