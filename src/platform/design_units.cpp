/*
 * Converts design measurements in twips to whole pixels, and packed blue-green-red numbers to Qt
 * colours.
 */
#include "platform/design_units.h"

#include <cmath>

namespace purgix {

int Twips(int twips)
{
    // Rounds to the nearest pixel: 100 twips give 7.
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel));
}

QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

QColor BgrColor(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace purgix
