// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QLabel;
class QWidget;

namespace purgix {

// Windows are designed in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;

int Twips(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// A colour written as &H00BBGGRR.
QColor BgrColor(quint32 bgr);

// A font as designed: family, size in points, weight and slant.
enum class FontStyle { Regular, Bold, BoldItalic };
QFont DesignFont(const QString &family, qreal pointSize, FontStyle style);

// The windows were designed around MS Sans Serif 8.25 and Arial: makes
// that the application's font, each name falling back to the closest
// metric-compatible family installed, so that texts fit their labels.
void UseDesignFonts();

// A label named `name` at `place` in `parent`; its text wraps when the place
// is more than one line high.
QLabel *PlaceLabel(QWidget *parent, const char *name, const QRect &place, const QString &text,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// Gives `window` the design's grey (&H00C0C0C0) as its background, whatever
// the desktop's theme, so that texts of fixed colours read as designed.
void UseDesignGrey(QWidget *window);

// Keeps the glyphs of a one-line label in a large italic font whole: the
// text sits on the label's bottom edge (its descenders inside it) and
// starts far enough in for a letter that leans left. Call once its font and
// text are set.
void KeepGlyphsWhole(QLabel *label);

// Gives `widget`'s text (foreground) the colour &H00BBGGRR.
void SetTextColour(QWidget *widget, quint32 bgr);

} // namespace purgix
