// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/listing_names.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace purgix {
namespace {

// Splits a file's name into the one or two lines drawn under its icon. A name that fits is
// returned as it is; otherwise a text layout wraps it, and only when that needs a third line are a
// start and an end cut out by measuring.
constexpr QChar Ellipsis(0x2026);

// Returns up to maxLines + 1 lines: the extra one tells the caller that the name does not fit.
QStringList wrapped(const QString &name, const QFont &font, int width, int maxLines)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(name, font);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The line holds no text until its width is set, so this comes before its start and length
        // are read.
        line.setLineWidth(width);
        lines << name.mid(line.textStart(), line.textLength()).trimmed();
        if (lines.size() > maxLines)
            break;
    }
    layout.endLayout();
    return lines;
}

// The longest start (or end) of `text` no wider than `width`; widths grow
// with length, so a binary search finds it.
qsizetype fitting(const QString &text, const QFontMetrics &metrics, int width, bool fromStart)
{
    // A length of `fits` fits and one of `tooLong` does not. With 10 characters of which 6 fit,
    // the pair goes (0, 11), (5, 11), (5, 8), (6, 8), (6, 7).
    qsizetype fits = 0, tooLong = text.size() + 1;
    while (tooLong - fits > 1) {
        const qsizetype middle = (fits + tooLong) / 2;
        const QString part = fromStart ? text.left(middle) : text.right(middle);
        (metrics.horizontalAdvance(part) <= width ? fits : tooLong) = middle;
    }
    // Never half of a character outside the BMP (a surrogate pair).
    const qsizetype cut = fromStart ? fits : text.size() - fits;
    if (fits > 0 && cut > 0 && cut < text.size() && text[cut].isLowSurrogate())
        --fits;
    return fits;
}

} // namespace

QStringList ListingNameLines(const QString &name, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(name) <= width)
        return {name};
    const QStringList lines = wrapped(name, font, width, 2);
    if (lines.size() <= 2)
        return lines;
    const QString first = name.left(fitting(name, metrics, width, true));
    const QString rest = name.mid(first.size());
    // Taken from what follows the first line, so no character shows twice.
    const QString last = rest.right(fitting(rest, metrics, width - metrics.horizontalAdvance(Ellipsis), false));
    return {first, Ellipsis + last};
}

} // namespace purgix
