// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_name.h"

#include "platform/confusable_names.h"

#include <QList>

namespace purgix {
namespace {

// The length of the valid UTF-8 sequence at `i`, or 0.
int Utf8SequenceLength(const QByteArray &bytes, qsizetype i)
{
    const auto byte = [&](qsizetype at) { return at < bytes.size() ? uchar(bytes[at]) : 0; };
    const uchar lead = byte(i);
    const auto continuation = [&](qsizetype at) { return (byte(at) & 0xC0) == 0x80; };
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const uchar second = byte(i + 1);
        // No overlong forms, no surrogates.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F))
            return 0;
        return continuation(i + 1) && continuation(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const uchar second = byte(i + 1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return 0;
        return continuation(i + 1) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

// Whether `c` draws nothing, or may draw as another character, by
// Unicode's own data as Qt carries it: format characters (soft hyphen,
// joiners, marks of direction, the word joiner, tags, the byte order mark),
// line and paragraph separators, every blank but the plain one, private use,
// surrogates and unassigned code points. Beside them the few the standard
// calls default-ignorable though it classes them as letters or marks (the
// Hangul fillers, the combining grapheme joiner, the Mongolian and
// Khmer ones), the variation selectors, which change how the character
// before them draws, and the replacement character, which stands for bytes.
bool Hidden(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_PrivateUse:
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return true;
    case QChar::Separator_Space:
        return c != ' ';
    default:
        break;
    }
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) || (c >= 0x180B && c <= 0x180F)
           || c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x3164 || c == 0xFFA0
           || c == 0xFFFD;
}

QString Hex(uint value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

// The escape for the character `c`, or an empty string when it shows as
// itself.
QString EscapeOf(char32_t c, NameLook look)
{
    switch (c) {
    case '\n': return QStringLiteral("\\n");
    case '\r': return QStringLiteral("\\r");
    case '\t': return QStringLiteral("\\t");
    default: break;
    }
    if (c < 0x20 || c == 0x7F)
        return QStringLiteral("\\x") + Hex(uint(c), 2);
    if ((c >= 0x80 && c <= 0x9F) || Hidden(c) || (look == NameLook::TellingApart && c >= 0x80 && LooksLikeAnother(c)))
        return c > 0xFFFF ? QStringLiteral("\\U") + Hex(uint(c), 8) : QStringLiteral("\\u") + Hex(uint(c), 4);
    return {};
}

} // namespace

QString DisplayName(const QByteArray &bytes, NameLook look)
{
    // Each piece of the text, marked when it is a backslash of the name.
    struct Piece {
        QString text;
        bool backslash = false;
        char32_t blank = 0; // a blank of the name, shown as itself so far
    };
    QList<Piece> pieces;
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = Utf8SequenceLength(bytes, i);
        if (length == 0) {
            pieces.append({QStringLiteral("\\x") + Hex(uchar(bytes[i]), 2), false, 0});
            ++i;
            continue;
        }
        // Decoded here: Qt's decoder drops a byte order mark at the start.
        char32_t c = length == 1 ? uchar(bytes[i]) : uchar(bytes[i]) & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (uchar(bytes[i + k]) & 0x3F);
        const QString text = QString::fromUcs4(&c, 1);
        i += length;
        if (c == '\\') {
            pieces.append({text, true, 0});
            continue;
        }
        const QString escape = EscapeOf(c, look);
        pieces.append({escape.isEmpty() ? text : escape, false, c == ' ' ? c : 0});
    }
    // A blank at either end of a name is shown as an escape: "a " and "a"
    // would look alike, and a leading blank is easily overlooked.
    for (qsizetype start = 0; start < pieces.size();) {
        qsizetype end = start;
        while (end < pieces.size() && pieces[end].text != QLatin1String("/"))
            ++end;
        for (qsizetype p = start; p < end && pieces[p].blank; ++p)
            pieces[p].text = QStringLiteral("\\x") + Hex(uint(pieces[p].blank), 2);
        for (qsizetype p = end - 1; p >= start && pieces[p].blank && !pieces[p].text.startsWith(u'\\'); --p)
            pieces[p].text = QStringLiteral("\\x") + Hex(uint(pieces[p].blank), 2);
        start = end + 1;
    }
    QString shown;
    shown.reserve(bytes.size());
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        shown += pieces[p].text;
        if (!pieces[p].backslash || p + 1 == pieces.size())
            continue;
        // Doubled where what follows could be read with it as an escape.
        const QChar next = pieces[p + 1].text.front();
        if (QStringLiteral("xuUnrt\\").contains(next))
            shown += QLatin1Char('\\');
    }
    return shown;
}

} // namespace purgix
