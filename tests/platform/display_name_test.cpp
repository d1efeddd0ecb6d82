// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display_name.h"

#include <QTest>

using namespace purgix;

// Checks that DisplayName turns the raw bytes of a file name or path into text that can be read on
// one line and never stands for two different names. The table pairs input bytes with the exact
// text expected, and namesShowAs() runs once for each row. The last test instead compares a set of
// confusable names with one another, so it catches a clash that single rows would not show.
class DisplayNameTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesShowAs_data();
    void namesShowAs();
    void differentNamesNeverShowAlike();
};

void DisplayNameTest::namesShowAs_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");
    // Blanks inside a name stay as they are, even two in a row; only those at the edge of a path
    // component are escaped, as rows further down show.
    QTest::newRow("ASCII, blanks, punctuation") << QByteArray("my  file (2).txt") << QStringLiteral("my  file (2).txt");
    QTest::newRow("other scripts") << QByteArray("Ελληνικά 日本語 café.txt")
                                   << QStringLiteral("Ελληνικά 日本語 café.txt");
    QTest::newRow("outside the BMP") << QByteArray("\xF0\x9F\x98\x80.txt") << QStringLiteral("\U0001F600.txt");
    QTest::newRow("a byte that is not UTF-8") << QByteArray("caf\xe9.txt") << QStringLiteral("caf\\xE9.txt");
    // These two bytes would be an overlong spelling of '/', which UTF-8 forbids, so each is shown
    // as a bad byte and no slash appears.
    QTest::newRow("an overlong form") << QByteArray("\xC0\xAF") << QStringLiteral("\\xC0\\xAF");
    QTest::newRow("a cut sequence") << QByteArray("a\xE6\x97") << QStringLiteral("a\\xE6\\x97");
    QTest::newRow("newline") << QByteArray("first\nsecond.txt") << QStringLiteral("first\\nsecond.txt");
    QTest::newRow("carriage return") << QByteArray("cr\rname.txt") << QStringLiteral("cr\\rname.txt");
    QTest::newRow("tab") << QByteArray("a\tb") << QStringLiteral("a\\tb");
    QTest::newRow("trailing newline") << QByteArray("report\n") << QStringLiteral("report\\n");
    QTest::newRow("escape and DEL") << QByteArray("a\x1b\x7f") << QStringLiteral("a\\x1B\\x7F");
    // The literal is split because 'a' is a hex digit and would otherwise be read as part of the
    // \x01 escape.
    QTest::newRow("the first and the last C0 control") << QByteArray("\x01" "a\x1f") << QStringLiteral("\\x01a\\x1F");
    QTest::newRow("C1 control") << QByteArray("a\xC2\x85") << QStringLiteral("a\\u0085");
    // Drawn raw, the override would reverse what follows it, and the name would look like
    // "evilexe.txt".
    QTest::newRow("right-to-left override") << QByteArray("evil\xE2\x80\xAEtxt.exe")
                                            << QStringLiteral("evil\\u202Etxt.exe");
    QTest::newRow("zero-width space") << QByteArray("a\xE2\x80\x8B") << QStringLiteral("a\\u200B");
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBFx") << QStringLiteral("\\uFEFFx");
    // Many programs draw this character in place of a bad byte, so it is escaped although it is
    // valid.
    QTest::newRow("the replacement character itself") << QByteArray("caf\xEF\xBF\xBD.txt")
                                                      << QStringLiteral("caf\\uFFFD.txt");
    // The name is the four plain characters \xE9. Its backslash is doubled, or it would look the
    // same as the single bad byte 0xE9.
    QTest::newRow("a backslash that reads as an escape") << QByteArray("\\xE9") << QStringLiteral("\\\\xE9");
    // The first two backslashes shown are the name's own one, doubled; the third opens the escape
    // for the byte.
    QTest::newRow("a backslash before an escape") << QByteArray("a\\\xe9") << QStringLiteral("a\\\\\\xE9");
    // \T is no escape that DisplayName writes, so this backslash cannot mislead and stays single.
    QTest::newRow("a backslash that cannot") << QByteArray("C:\\Temp") << QStringLiteral("C:\\Temp");
    QTest::newRow("a path") << QByteArray("/home/me/a b") << QStringLiteral("/home/me/a b");
    QTest::newRow("a trailing blank") << QByteArray("/home/me/notes.txt ") << QStringLiteral("/home/me/notes.txt\\x20");
    QTest::newRow("leading blanks") << QByteArray("  notes.txt") << QStringLiteral("\\x20\\x20notes.txt");
    // The edge rule holds for each component of a path, so a blank just before a slash is escaped
    // too.
    QTest::newRow("a folder ending in a blank") << QByteArray("/home/me /a") << QStringLiteral("/home/me\\x20/a");
    // Every blank but the plain one looks like one: shown as its number.
    QTest::newRow("a no-break space at the end") << QByteArray("a\xC2\xA0") << QStringLiteral("a\\u00A0");
    QTest::newRow("a no-break space inside") << QByteArray("my\xC2\xA0" "file") << QStringLiteral("my\\u00A0file");
    QTest::newRow("an ideographic space") << QByteArray("a\xE3\x80\x80" "b") << QStringLiteral("a\\u3000b");
    // What draws nothing, by Unicode's own classes.
    QTest::newRow("a soft hyphen") << QByteArray("pay\xC2\xAD" "ment.txt") << QStringLiteral("pay\\u00ADment.txt");
    QTest::newRow("a word joiner") << QByteArray("pay\xE2\x81\xA0" "ment.txt") << QStringLiteral("pay\\u2060ment.txt");
    QTest::newRow("an Arabic letter mark") << QByteArray("pay\xD8\x9C" "ment.txt") << QStringLiteral("pay\\u061Cment.txt");
    QTest::newRow("a line separator") << QByteArray("pay\xE2\x80\xA8" "ment.txt") << QStringLiteral("pay\\u2028ment.txt");
    QTest::newRow("a paragraph separator") << QByteArray("a\xE2\x80\xA9" "b") << QStringLiteral("a\\u2029b");
    QTest::newRow("a variation selector") << QByteArray("a\xEF\xB8\x8F" "b") << QStringLiteral("a\\uFE0Fb");
    // F3 A0 84 80 decodes to U+E0100, which does not fit four digits and so takes the eight-digit
    // form.
    QTest::newRow("a supplementary variation selector") << QByteArray("a\xF3\xA0\x84\x80" "b")
                                                       << QStringLiteral("a\\U000E0100b");
    QTest::newRow("a tag character") << QByteArray("a\xF3\xA0\x80\x81" "b") << QStringLiteral("a\\U000E0001b");
    QTest::newRow("a Hangul filler") << QByteArray("a\xE3\x85\xA4" "b") << QStringLiteral("a\\u3164b");
    QTest::newRow("private use") << QByteArray("a\xEE\x80\x80" "b") << QStringLiteral("a\\uE000b");
    QTest::newRow("supplementary private use") << QByteArray("a\xF4\x8F\xBF\xBD" "b") << QStringLiteral("a\\U0010FFFDb");
    QTest::newRow("an unassigned code point") << QByteArray("a\xCD\xB8" "b") << QStringLiteral("a\\u0378b");
    QTest::newRow("a backslash before a long escape") << QByteArray("a\\U0001") << QStringLiteral("a\\\\U0001");
    QTest::newRow("a name of one blank") << QByteArray("/d/ /e") << QStringLiteral("/d/\\x20/e");
}

void DisplayNameTest::namesShowAs()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QCOMPARE(DisplayName(name), shown);
}

// Pairs that file managers and terminals have shown alike.
void DisplayNameTest::differentNamesNeverShowAlike()
{
    // The names must differ from one another, as a repeated entry would clash with itself. A real
    // tab and a typed backslash with 't' are one such pair: they show as a\tb and a\\tb.
    const QByteArrayList names{
        "caf\xe9.txt",        "caf\xe8.txt",          "caf\xEF\xBF\xBD.txt", "caf\\xE9.txt", "caf\\\\xE9.txt",
        "caf\\\xe9.txt",      "first\nsecond.txt",    "first\\nsecond.txt",  "first",        "report\n",
        "report",             "cr\rname.txt",         "crname.txt",          "a\tb",         "a\\tb",
        "evil\xE2\x80\xAEtxt.exe", "eviltxt.exe",     "a\\",                 "a\\\\",        "a\\\\\\",
        "\\u202E",            "\xE2\x80\xAE",         "\\\\u202E",
    };
    // Maps each text already shown to the name behind it; finding a text here again means two
    // names look alike.
    QHash<QString, QByteArray> seen;
    for (const QByteArray &name : names) {
        const QString shown = DisplayName(name);
        QVERIFY2(!seen.contains(shown), qPrintable(QStringLiteral("%1 shows as another name does").arg(shown)));
        seen.insert(shown, name);
        QVERIFY(shown.toUtf8() == QString::fromUtf8(shown.toUtf8()).toUtf8()); // valid text
    }
}

QTEST_GUILESS_MAIN(DisplayNameTest)
#include "display_name_test.moc"
