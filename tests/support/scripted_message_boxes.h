// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/toolkit/message_boxes.h"

#include <QList>
#include <QString>

#include <functional>

// One box as it was asked for.
struct AskedBox {
    AskedBox(QString text = {}, int style = 0, QString title = {}, QString details = {})
        : text(std::move(text)), style(style), title(std::move(title)), details(std::move(details))
    {
    }

    QString text;
    int style = 0;
    QString title;
    QString details; // behind the box's details button

    bool operator==(const AskedBox &) const = default;
};

// Records every box and answers from a script instead of opening a window.
// An empty script answers OK boxes with OK and questions with No, the answer
// that changes nothing.
class ScriptedMessageBoxes : public purgix::MessageBoxes {
public:
    QList<AskedBox> asked;
    QList<int> answers;
    // Runs as each box is asked, to look at the screen behind it.
    std::function<void(const AskedBox &)> onAsk;

protected:
    int present(const QString &text, int style, const QString &title, const QString &details) override;
};

char *toString(const AskedBox &box);
