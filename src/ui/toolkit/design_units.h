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

// Twips to pixels, grown by DesignScale.
int Twips(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// A colour written as &H00BBGGRR.
QColor BgrColor(quint32 bgr);

// A font as designed: family, size in points, weight and slant.
enum class FontStyle { Regular, Bold, BoldItalic };
QFont DesignFont(const QString &family, qreal pointSize, FontStyle style);

// How many times larger than designed the windows are drawn: 1, or more
// where the desktop's font is larger than usual (UseDesignFonts).
double DesignScale();

// The windows were designed around MS Sans Serif 8.25 and Arial: makes
// that the application's font, each name falling back to the closest
// metric-compatible family installed, so that texts fit their labels. A
// desktop font larger than 10 points makes the design's fonts, and the
// windows with them (DesignScale), larger in proportion.
void UseDesignFonts();

// A label named `name` at `place` in `parent`; its text wraps when the place
// is more than one line high.
QLabel *PlaceLabel(QWidget *parent, const char *name, const QRect &place, const QString &text,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

// The design's colours, as the BGR numbers it gives them.
namespace DesignColour {
constexpr quint32 Grey = 0x00C0C0C0;      // windows, buttons, the listing
constexpr quint32 DarkGrey = 0x00808080;  // shadows, the splash mark
constexpr quint32 LightGrey = 0x00E0E0E0; // the splash name, the help mark
} // namespace DesignColour

// Gives `window` the design's grey as its background and black as its
// texts' colour, whatever the desktop's theme, so that texts of fixed
// colours read as designed.
void UseDesignGrey(QWidget *window);

// Sets up a window of fixed design size: its object name, title, and its
// place and size in twips.
void PlaceWindow(QWidget *window, const char *name, const QString &title, const QRect &designTwips);

// Moves `window` so that it, and a frame `frame` larger than it, lie
// within the free part of its screen.
void KeepOnScreen(QWidget *window, QSize frame = {});

// The design's places were measured for its English texts: a longer
// translation would be cut. Grows the fixed-size `window` and every control
// in it together, in proportion, until each text fits its place (a wrapped
// one its height, a one-line one its width, each button its text);
// returns how many times larger it made them (1: all fitted already).
double GrowUntilTextsFit(QWidget *window);

// Keeps the glyphs of a one-line label in a large italic font whole: the
// text sits on the label's bottom edge (its descenders inside it) and
// starts far enough in for a letter that leans left. Call once its font and
// text are set.
void KeepGlyphsWhole(QLabel *label);

// Gives `widget`'s text (foreground) the colour &H00BBGGRR.
void SetTextColour(QWidget *widget, quint32 bgr);

} // namespace purgix
