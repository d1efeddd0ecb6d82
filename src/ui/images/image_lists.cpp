// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/images/image_lists.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace purgix {
namespace {

// Each picture is drawn on a 16-unit grid and scaled to its size.
template <typename Draw>
void drawScaled(QPainter &painter, qreal size, Draw draw)
{
    // The painter may belong to the caller, as in DrawProgramIcon, so its transform, pen, brush
    // and hints are put back afterwards. The drawing functions can then change them freely.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale with the shapes: at size 48 the factor is 3, so a 0.8 outline comes out 2.4
    // pixels wide.
    painter.scale(size / 16.0, size / 16.0);
    draw(painter);
    painter.restore();
}

template <typename Draw>
QPixmap drawn(int size, Draw draw)
{
    QPixmap pixmap(size, size);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawScaled(painter, size, draw);
    return pixmap;
}

void arrow(QPainter &p, bool downRight)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    if (!downRight) {
        // The half turn is about the origin and alone would throw the arrow off the grid. With the
        // shift, (x, y) lands on (16 - x, 16 - y): the tip at (14, 14) goes to (2, 2).
        p.translate(16, 16);
        p.rotate(180);
    }
    // A shaft from the upper left, its head in the lower right corner.
    QPainterPath path;
    path.moveTo(2, 4);
    path.lineTo(4, 2);
    path.lineTo(11, 9);
    path.lineTo(13, 7);
    path.lineTo(14, 14);
    path.lineTo(7, 13);
    path.lineTo(9, 11);
    path.closeSubpath();
    p.drawPath(path);
}

void toilet(QPainter &p)
{
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 1.5, 5, 7));           // cistern
    // Overlaps the cistern by one unit and is painted after it, so the bowl hides the cistern's
    // lower edge there.
    p.drawRoundedRect(QRectF(4, 7.5, 10, 4), 2, 2); // bowl
    p.drawRect(QRectF(6, 11.5, 5, 3));           // foot
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(QRectF(3, 2.5, 1.5, 1));          // handle
}

// Leaves its own pen and brush set, so a caller must choose a new pen before drawing on top. The
// one-unit margin leaves room for the outer half of the outline.
void disc(QPainter &p, const QColor &colour)
{
    p.setPen(QPen(colour.darker(150), 0.8));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 14, 14));
}

void redX(QPainter &p)
{
    disc(p, QColor(220, 0, 0));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
}

void greenQuestion(QPainter &p)
{
    disc(p, QColor(0, 150, 0));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    // A pixel size follows the painter's scale, so the glyph keeps its proportion to the disc; a
    // point size would also depend on the screen's resolution.
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
}

void filingCabinet(QPainter &p)
{
    p.setPen(QPen(QColor(64, 64, 64), 0.8));
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(QRectF(3, 1, 10, 14));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(4, 2, 8, 5.5));
    p.drawRect(QRectF(4, 8.5, 8, 5.5));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(7, 4, 2, 1));
    p.drawRect(QRectF(7, 10.5, 2, 1));
}

void page(QPainter &p)
{
    p.setPen(QPen(Qt::black, 0.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1, 11, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    // Inset by 0.25, half the outline's width, so that the strip meets the outline without
    // covering it.
    p.drawRect(QRectF(2.75, 1.25, 10.5, 2.5));
}

void wasteBin(QPainter &p)
{
    p.setPen(QPen(QColor(64, 64, 64), 0.8));
    p.setBrush(QColor(150, 150, 150));
    QPainterPath body;
    body.moveTo(3, 4);
    body.lineTo(13, 4);
    body.lineTo(11.5, 15);
    body.lineTo(4.5, 15);
    body.closeSubpath();
    p.drawPath(body);
    p.drawRect(QRectF(2, 2.5, 12, 1.5)); // rim
    p.setPen(QPen(QColor(100, 100, 100), 0.6));
    for (qreal x : {6.0, 8.0, 10.0})
        p.drawLine(QPointF(x, 5.5), QPointF(x, 13.5));
}

double Luminance(const QColor &colour)
{
    const auto linear = [](qreal c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

constexpr double PictureContrast = 3.0;

} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPixmap StandingOut(const QPixmap &picture, const QColor &ground)
{
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const auto opaque = [&image](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qAlpha(image.pixel(x, y)) > 128;
    };
    // The outline's colours as drawn on the ground, the median of them.
    QList<double> outline;
    QList<QPoint> rim;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!opaque(x, y)) {
                if (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1))
                    rim << QPoint(x, y);
                continue;
            }
            if (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1))
                continue;
            const QColor pixel = QColor::fromRgba(image.pixel(x, y));
            const qreal a = pixel.alphaF();
            outline << ContrastRatio(QColor::fromRgbF(pixel.redF() * a + ground.redF() * (1 - a),
                                                      pixel.greenF() * a + ground.greenF() * (1 - a),
                                                      pixel.blueF() * a + ground.blueF() * (1 - a)),
                                     ground);
        }
    }
    if (outline.isEmpty())
        return picture;
    std::sort(outline.begin(), outline.end());
    if (outline[outline.size() / 2] >= PictureContrast)
        return picture;
    const QColor edge = ContrastRatio(Qt::white, ground) >= ContrastRatio(Qt::black, ground) ? QColor(Qt::white)
                                                                                               : QColor(Qt::black);
    for (const QPoint &at : rim)
        image.setPixel(at, edge.rgba());
    // Where the picture reaches its square's edge there is no room beside
    // it: its own outermost pixels take the rim's colour there.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool atEdge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            if (atEdge && opaque(x, y))
                image.setPixel(x, y, edge.rgba());
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

// Paints a new pixmap at each call, so code that needs one often should keep the result.
QPixmap Picture(SmallPicture which)
{
    switch (which) {
    case SmallPicture::ArrowUpLeft: return drawn(16, [](QPainter &p) { arrow(p, false); });
    case SmallPicture::ArrowDownRight: return drawn(16, [](QPainter &p) { arrow(p, true); });
    case SmallPicture::Toilet: return drawn(16, toilet);
    case SmallPicture::RedCross: return drawn(16, redX);
    case SmallPicture::GreenQuestion: return drawn(16, greenQuestion);
    case SmallPicture::FilingCabinet: return drawn(16, filingCabinet);
    }
    // Reached only with a value that is none of the enumerators; the pixmap is then null.
    return {};
}

QPixmap PagePicture()
{
    return drawn(32, page);
}

void DrawProgramIcon(QPainter &painter, qreal size)
{
    drawScaled(painter, size, wasteBin);
}

QIcon ProgramIcon()
{
    QIcon icon;
    // Each size is drawn from the shapes, not resampled from another, so edges stay sharp.
    for (const int size : {16, 32, 48, 64})
        icon.addPixmap(drawn(size, wasteBin));
    return icon;
}

} // namespace purgix
