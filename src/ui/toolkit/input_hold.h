// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace purgix {

// For as long as it lives, mouse, key and touch input aimed at the program's
// windows is dropped, except in message boxes, while the window
// system's other events (uncovering, the window manager's close request and
// ping) still go through. Input that arrived meanwhile is dropped when it
// ends, never acted on late.
class InputHold : public QObject {
    Q_OBJECT
public:
    InputHold();
    ~InputHold() override;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override;
};

} // namespace purgix
