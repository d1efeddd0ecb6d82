// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/info/about_window.h"

#include <QLine>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace purgix {

// The help window: how to use the main window, with a picture of the
// toolbar tied to the explanations by lines. Its Close button only hides
// it; "About Box" opens the About window.
class Help : public QWidget {
    Q_OBJECT
public:
    explicit Help(QWidget *parent = nullptr);

    // The About window while it is loaded.
    UserAbout *aboutWindow() const { return m_about; }

    // The seven lines from the pictured buttons to their explanations, in
    // a window `grown` times its design's size (GrowUntilTextsFit).
    static QList<QLine> ConnectingLines(double grown = 1.0);
    // The toolbar as the help shows it: its buttons, raised, and the gap,
    // `scale` times their size (the design's, grown).
    static QPixmap ToolbarPicture(double scale = 1.0);

Q_SIGNALS:
    // Closed (hidden): the keyboard should go back where it came from.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void showAbout();

    // How many times larger than designed its texts made it.
    double m_grown = 1.0;
    QPushButton *m_closeButton;
    QPushButton *m_aboutButton;
    QPointer<UserAbout> m_about;
};

} // namespace purgix
