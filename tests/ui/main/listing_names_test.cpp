// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/listing.h"
#include "ui/main/listing_names.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

using namespace purgix;

class ListingNamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lines_data();
    void lines();
    void neverHalfACharacterAtAnyWidth();
};

void ListingNamesTest::lines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shape"); // whole, wrapped, elided, or split (wrapped or elided: as the fonts have it)

    QTest::newRow("short") << "small.txt" << "whole";
    QTest::newRow("two words") << "quarterly report.odt" << "wrapped";
    QTest::newRow("one long word") << "file_000001_backup.txt" << "wrapped";
    QTest::newRow("long, with words") << "Quarterly report final version 3 with comments.odt" << "elided";
    QTest::newRow("long, one word") << "a_very_long_file_name_number_000001.tar.gz" << "elided";
    // Characters outside the BMP are two UTF-16 units: never cut between
    // them. How wide they are depends on the fonts the machine has (a glyph
    // of their own, or a box): wrapped or elided, they stay whole.
    QTest::newRow("30 emoji") << QString(QString::fromUcs4(U"\U0001F600").repeated(30) + QStringLiteral(".txt"))
                              << "split";
    QTest::newRow("letters outside the BMP, one word")
        << QString(QString::fromUcs4(U"\U0001D400\U0001D401\U0001D402").repeated(12) + QStringLiteral(".txt")) << "split";
}

void ListingNamesTest::lines()
{
    QFETCH(QString, name);
    QFETCH(QString, shape);
    // The font and width the listing draws with.
    const ListingView view;
    const QFont font = view.font();
    const QFontMetrics metrics(font);
    const int width = ListingDelegate::textWidth();

    const QStringList lines = ListingNameLines(name, font, width);
    QVERIFY(lines.size() == 1 || lines.size() == 2);
    for (const QString &line : lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        QVERIFY2(QStringView(line).isValidUtf16(), "a line holds half a character");
    }
    if (shape == QLatin1String("split"))
        shape = lines.value(1).startsWith(QChar(0x2026)) ? QStringLiteral("elided") : QStringLiteral("wrapped");
    if (shape == QLatin1String("whole")) {
        QCOMPARE(lines, QStringList{name});
    } else if (shape == QLatin1String("wrapped")) {
        QCOMPARE(lines.size(), 2);
        QCOMPARE(QString(lines.join(QString())).remove(u' '), QString(name).remove(u' '));
    } else {
        QCOMPARE(lines.size(), 2);
        QVERIFY(name.startsWith(lines[0]));
        QVERIFY(lines[0].size() >= 5);
        QVERIFY(lines[1].startsWith(QChar(0x2026)));
        const QString end = lines[1].mid(1);
        QVERIFY(name.endsWith(end));
        QVERIFY2(end.contains(name.mid(name.indexOf(u'.'))), "the extension stays visible");
    }
}

// Wherever a name is cut (wrapped or elided), a character outside the BMP
// stays whole: a sweep over widths meets every place a cut can fall.
void ListingNamesTest::neverHalfACharacterAtAnyWidth()
{
    const ListingView view;
    const QFont font = view.font();
    const QStringList names{QString::fromUcs4(U"\U0001F600").repeated(30) + QStringLiteral(".txt"),
                            QStringLiteral("x") + QString::fromUcs4(U"\U0001D400\U0001D401").repeated(20) + QStringLiteral(".txt")};
    for (const QString &name : names) {
        for (int width = 20; width <= ListingDelegate::textWidth(); ++width) {
            for (const QString &line : ListingNameLines(name, font, width))
                QVERIFY2(QStringView(line).isValidUtf16(), qPrintable(QStringLiteral("at %1 pixels").arg(width)));
        }
    }
}

QTEST_MAIN(ListingNamesTest)
#include "listing_names_test.moc"
