// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_message_boxes.h"

#include <QTest>

int ScriptedMessageBoxes::present(const QString &text, int style, const QString &title, const QString &details)
{
    const AskedBox box{text, style, title, details};
    asked.append(box);
    // Runs before `answers` is read, so the hook can still queue the reply to this very box.
    if (onAsk)
        onAsk(box);
    if (!answers.isEmpty())
        return answers.takeFirst();
    // Only the style's low byte picks the default; higher bits are ignored.
    return (style & 0xFF) == purgix::MessageStyle::YesNoQuestion ? purgix::MessageAnswer::No : purgix::MessageAnswer::Ok;
}

char *toString(const AskedBox &box)
{
    QString shown = box.text;
    // Printed raw, a carriage return could make a terminal overwrite the line.
    shown.replace(u'\r', QStringLiteral("\\r"));
    return QTest::toString(QStringLiteral("[\"%1\", %2, \"%3\"]").arg(shown).arg(box.style).arg(box.title));
}
