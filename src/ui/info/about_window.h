// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace purgix {

// The About window: the product name and version, and how to reach the
// maker. Closing it unloads it, so the next opening loads it afresh.
class UserAbout : public QWidget {
    Q_OBJECT
public:
    explicit UserAbout(QWidget *parent = nullptr);
};

} // namespace purgix
