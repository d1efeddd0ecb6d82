// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/design_units.h"

#include <QApplication>
#include <QLabel>

#include <cmath>

namespace purgix {

// Turns the design's measures, colours and fonts into Qt's, and applies them to windows and
// labels. Twips become whole pixels first, and every placement helper that takes twips goes
// through that conversion; PlaceLabel takes a rectangle already in pixels. The colour helpers
// change one palette role and leave the widget's others as they were.
int Twips(int twips)
{
    // Rounds to the nearest pixel instead of cutting off: 20 twips give 1, 25 give 2, and -120
    // give -8.
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    // Position and size are rounded separately, so a right edge may differ by a pixel from its own
    // rounding: left 20 and width 20 end at 1 + 1 = 2, while 40 twips alone give 3.
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

QColor BgrColor(quint32 bgr)
{
    // Red is the lowest byte, the reverse of Qt's own RGB numbers: 0x00FF0000 is blue. The top
    // byte is ignored.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont DesignFont(const QString &family, qreal pointSize, FontStyle style)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    // BoldItalic counts as bold too.
    font.setBold(style != FontStyle::Regular);
    font.setItalic(style == FontStyle::BoldItalic);
    return font;
}

void UseDesignFonts()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QApplication::setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25, FontStyle::Regular));
}

QLabel *PlaceLabel(QWidget *parent, const char *name, const QRect &place, const QString &text,
                   Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    // A label one line high keeps its text on that line, growing to the right
    // where the font here is a little wider than the one it was designed with.
    const bool oneLine = place.height() < 2 * label->fontMetrics().height();
    label->setWordWrap(!oneLine);
    // With a font 13 pixels high, a place 17 high is below 26 and counts as one line; only its
    // width may grow, never shrink.
    if (oneLine && label->sizeHint().width() > place.width())
        label->resize(label->sizeHint().width(), place.height());
    return label;
}

void SetTextColour(QWidget *widget, quint32 bgr)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, BgrColor(bgr));
    widget->setPalette(colours);
}

} // namespace purgix

namespace purgix {

void KeepGlyphsWhole(QLabel *label)
{
    // Replaces any alignment set before, so a later setAlignment would undo it.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // The left edge is negative when the ink starts before the origin: -3 gives a margin of 3,
    // while 2 gives none.
    const int overhang = -qMin(0, label->fontMetrics().tightBoundingRect(label->text()).left());
    label->setContentsMargins(overhang, 0, 0, 0);
}

void PlaceWindow(QWidget *window, const char *name, const QString &title, const QRect &designTwips)
{
    window->setObjectName(QLatin1String(name));
    window->setWindowTitle(title);
    const QRect design = TwipsRect(designTwips.x(), designTwips.y(), designTwips.width(), designTwips.height());
    window->move(design.topLeft());
    // Fixes minimum and maximum size alike, so the user can't resize the window: 5565 by 1995
    // twips become 371 by 133 pixels.
    window->setFixedSize(design.size());
}

void UseDesignGrey(QWidget *window)
{
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, BgrColor(DesignColour::Grey));
    window->setPalette(colours);
    window->setAutoFillBackground(true);
}

} // namespace purgix
