// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/info/help_window.h"

#include "ui/toolkit/design_units.h"
#include "ui/images/image_lists.h"
#include "ui/toolkit/toolbar_design.h"
#include "ui/toolkit/accessibility.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStyleOptionButton>

#include <cmath>
#include <optional>

namespace purgix {
namespace {

} // namespace

Help::Help(QWidget *parent)
    // A tool window of a fixed size with no control box: nothing to
    // minimise, grow or shade, and only its own Close button closes it.
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_closeButton(new QPushButton(tr("Close"), this))
    , m_aboutButton(new QPushButton(tr("About Box"), this))
{
    PlaceWindow(this, "Help", tr("Purgix Help"), QRect(1620, 1560, 5910, 4035));
    UseDesignGrey(this);

    PlaceLabel(this, "Label2", TwipsRect(120, 120, 5655, 855),
             tr("Using the Disk, Directory and File boxes, find the files you want to delete.  Click on "
                            "them to add them to the delete list.  If you drag your mouse across several files, they "
                            "will all be added.  Click on a file in the delete list to remove it from the list "
                            "(cancel its deletion)."));
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(TwipsRect(120, 1080, 1950, 465));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceLabel(this, "Label4", TwipsRect(2160, 1080, 3735, 495),
             tr("When you are done selecting files to put on the list, you must use the toolbar (shown to "
                            "the left)."));
    PlaceLabel(this, "Label5", TwipsRect(1680, 1800, 1335, 255), tr("Exits the program."));
    PlaceLabel(this, "Label6", TwipsRect(1680, 2040, 2535, 255), tr("Deletes the files in the delete list."));
    PlaceLabel(this, "Label7", TwipsRect(1680, 2280, 2655, 495),
             tr("Remove all files from the delete list (cancel their deletion)."));
    PlaceLabel(this, "Label9", TwipsRect(120, 2760, 5655, 495),
               tr("To put a whole folder on the list, right-click it in the Directory box, or press "
                              "Ctrl+A there."));
    QLabel *label8 = PlaceLabel(this, "Label8", TwipsRect(0, 3255, 5895, 255),
                              tr("For further information, click on About Box below."));
    label8->setFrameStyle(QFrame::Box | QFrame::Plain);
    label8->setAlignment(Qt::AlignCenter);
    QLabel *mark = PlaceLabel(this, "Label1", TwipsRect(0, 3615, 855, 375), QStringLiteral("px"));
    mark->setFont(DesignFont(QStringLiteral("Arial"), 18, FontStyle::BoldItalic));
    mark->setWordWrap(false);
    KeepGlyphsWhole(mark);
    MarkDecorative(mark);
    SetTextColour(mark, DesignColour::LightGrey);

    m_aboutButton->setObjectName(QStringLiteral("Command2"));
    m_aboutButton->setGeometry(TwipsRect(3600, 3615, 1095, 375));
    connect(m_aboutButton, &QPushButton::clicked, this, &Help::showAbout);
    m_closeButton->setObjectName(QStringLiteral("Command1"));
    m_closeButton->setGeometry(TwipsRect(4800, 3615, 1095, 375));
    m_closeButton->setDefault(true);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // A translation longer than the design's texts: the window grows, the
    // picture of the toolbar with it.
    m_grown = GrowUntilTextsFit(this);
    picture->setPixmap(ToolbarPicture(DesignScale() * m_grown));
    // Escape closes it as the Close button does, wherever the focus is in it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

QList<QLine> Help::ConnectingLines(double grown)
{
    const auto at = [grown](int twips) { return int(std::lround(Twips(twips) * grown)); };
    const auto line = [&at](int x1, int y1, int x2, int y2) { return QLine(at(x1), at(y1), at(x2), at(y2)); };
    return {
        line(2160, 1560, 5880, 1560), // the rule under the toolbar sentence
        line(1440, 1560, 1440, 1920), line(1440, 1920, 1560, 1920), // quit
        line(840, 1560, 840, 2160),   line(840, 2160, 1560, 2160),   // wipe
        line(360, 1560, 360, 2400),   line(360, 2400, 1560, 2400),   // clear
    };
}

QPixmap Help::ToolbarPicture(double scale)
{
    constexpr QSize button = ToolbarDesign::ButtonSize;
    constexpr int gap = ToolbarDesign::SeparatorWidth;
    QPixmap picture(int(std::lround(126 * scale)), int(std::lround(27 * scale)));
    picture.fill(BgrColor(DesignColour::Grey));
    QPainter painter(&picture);
    painter.scale(scale, scale);
    int x = 1;
    // The toolbar's pictures in its order; none stands for its gap.
    const std::optional<SmallPicture> pictures[] = {SmallPicture::ArrowDownRight, SmallPicture::Toilet, std::nullopt,
                                                    SmallPicture::RedCross, SmallPicture::GreenQuestion};
    for (const std::optional<SmallPicture> &image : pictures) {
        if (!image) {
            x += gap;
            continue;
        }
        const QRect face(QPoint(x, 1), button);
        // A raised button: light top and left edges, dark bottom and right.
        painter.fillRect(face, BgrColor(DesignColour::Grey));
        painter.setPen(Qt::white);
        painter.drawLine(face.topLeft(), face.topRight());
        painter.drawLine(face.topLeft(), face.bottomLeft());
        painter.setPen(BgrColor(DesignColour::DarkGrey));
        painter.drawLine(face.bottomLeft(), face.bottomRight());
        painter.drawLine(face.topRight(), face.bottomRight());
        painter.drawPixmap(face.x() + (button.width() - 16) / 2, face.y() + (button.height() - 16) / 2,
                           Picture(*image));
        x += button.width();
    }
    return picture;
}

void Help::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawLines(ConnectingLines(m_grown));
}

void Help::closeEvent(QCloseEvent *event)
{
    // Closing only hides it (it is never deleted on close): the next Help
    // shows the same window. Accepted, so that it never holds up the end of
    // the program when Quit asks every window to close.
    QWidget::closeEvent(event);
    Q_EMIT closed();
}


void Help::showAbout()
{
    if (!m_about) {
        m_about = new UserAbout(this);
        // Closed, it gives the keyboard back to this window's About button,
        // with or without a window manager to do it.
        connect(m_about, &QObject::destroyed, this, [this] {
            if (!isVisible())
                return;
            activateWindow();
            m_aboutButton->setFocus(Qt::OtherFocusReason);
        });
    }
    m_about->show();
    m_about->raise();
    // The keyboard goes with it, with or without a window manager.
    m_about->activateWindow();
}

} // namespace purgix
