// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/design_units.h"

#include <QApplication>
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace purgix {

namespace {
// How much larger than designed the fonts are (the desktop's font beyond
// its usual size), and the windows with them (that, and a screen set to
// more dots an inch than 96).
double g_fontScale = 1.0;
double g_scale = 1.0;
} // namespace

double DesignScale()
{
    return g_scale;
}

int Twips(int twips)
{
    return static_cast<int>(std::lround(static_cast<double>(twips) / TwipsPerPixel * g_scale));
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
    font.setPointSizeF(pointSize * g_fontScale);
    font.setBold(style != FontStyle::Regular);
    font.setItalic(style == FontStyle::BoldItalic);
    return font;
}

void UseDesignFonts()
{
    QFont::insertSubstitutions(QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    // The design's 8.25 points were for a desktop whose font is 10 points
    // at 96 dots an inch. A larger desktop font makes every design font
    // larger in proportion; a screen of more dots an inch makes them more
    // pixels by itself. The windows grow with both, so that each text keeps
    // the room it was designed with (never below the design's own sizes).
    const QFont desktop = QApplication::font();
    const double desktopPoints = desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 72.0 / 96.0;
    g_fontScale = std::max(1.0, desktopPoints / 10.0);
    const QScreen *screen = QGuiApplication::primaryScreen();
    g_scale = g_fontScale * std::max(1.0, screen ? screen->logicalDotsPerInchY() / 96.0 : 1.0);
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
    // Fixed by the design, whatever the theme.
    widget->setProperty("designColours", true);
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

void KeepOnScreen(QWidget *window, QSize frame)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const int right = available.right() + 1 - window->width() - frame.width();
    const int bottom = available.bottom() + 1 - window->height() - frame.height();
    window->move(std::clamp(window->x(), available.left(), std::max(available.left(), right)),
                 std::clamp(window->y(), available.top(), std::max(available.top(), bottom)));
}

double GrowUntilTextsFit(QWidget *window)
{
    const auto needed = [window] {
        double need = 1.0;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // The design's own marks and names keep their places.
            if (label->text().isEmpty() || !label->isVisibleTo(window) || label->height() <= 0 || label->width() <= 0
                || label->property("designColours").toBool())
                continue;
            if (label->wordWrap()) {
                // Wider and taller by f, a wrapped text needs about 1/f of
                // the lines: it fits once f² covers what it lacks.
                const double lacking = double(label->heightForWidth(label->width())) / label->height();
                need = std::max(need, std::sqrt(lacking));
            } else {
                const QFontMetrics metrics(label->font());
                int widest = 0;
                for (const QString &line : label->text().split(u'\n'))
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                need = std::max(need, double(widest) / std::max(1, label->contentsRect().width()));
            }
        }
        // A button's text, with a little room either side of it.
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->isVisibleTo(window) && button->width() > 0 && !button->text().isEmpty()) {
                const int text = QFontMetrics(button->font()).horizontalAdvance(QString(button->text()).remove(u'&')) + 8;
                need = std::max(need, double(text) / button->width());
            }
        }
        return need;
    };
    double grown = 1.0;
    for (int round = 0; round < 4; ++round) {
        const double need = needed();
        if (need <= 1.0)
            break;
        // A little over, so that rounding to pixels leaves no text short.
        const double step = std::min(need * 1.02, 2.0);
        const auto scaled = [step](const QRect &rect) {
            return QRect(int(std::lround(rect.x() * step)), int(std::lround(rect.y() * step)),
                         int(std::lround(rect.width() * step)), int(std::lround(rect.height() * step)));
        };
        for (QWidget *child : window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                child->setGeometry(scaled(child->geometry()));
        }
        window->setFixedSize(scaled(QRect(QPoint(), window->size())).size());
        grown *= step;
    }
    // Grown, it still opens within the screen.
    if (grown > 1.0)
        KeepOnScreen(window);
    return grown;
}

void UseDesignGrey(QWidget *window)
{
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, BgrColor(DesignColour::Grey));
    // Its texts are the design's black on that grey, whatever the theme
    // gives other windows: a dark theme's light text would not read on it.
    colours.setColor(QPalette::WindowText, Qt::black);
    window->setPalette(colours);
    window->setAutoFillBackground(true);
}

} // namespace purgix
