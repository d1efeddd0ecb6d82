#pragma once

#include <QColor>
#include <QRect>

namespace purgix {

// Windows are designed in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;

int Twips(int twips);
QRect TwipsRect(int left, int top, int width, int height);

// A colour written as &H00BBGGRR.
QColor BgrColor(quint32 bgr);

} // namespace purgix
