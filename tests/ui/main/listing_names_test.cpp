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
};

void ListingNamesTest::lines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shape"); // whole, wrapped or elided

    QTest::newRow("short") << "small.txt" << "whole";
    QTest::newRow("two words") << "quarterly report.odt" << "wrapped";
    QTest::newRow("one long word") << "file_000001_backup.txt" << "wrapped";
    QTest::newRow("long, with words") << "Quarterly report final version 3 with comments.odt" << "elided";
    QTest::newRow("long, one word") << "a_very_long_file_name_number_000001.tar.gz" << "elided";
    // Characters outside the BMP are two UTF-16 units: never cut between them.
    QTest::newRow("30 emoji") << QString(QString::fromUcs4(U"\U0001F600").repeated(30) + QStringLiteral(".txt"))
                              << "elided";
}

void ListingNamesTest::lines()
{
    QFETCH(QString, name);
    QFETCH(QString, shape);
    // The font and width the listing draws with.
    const ListingView view;
    const QFont font = view.font();
    const QFontMetrics metrics(font);
    const int width = ListingDelegate::TextWidth;

    const QStringList lines = ListingNameLines(name, font, width);
    QVERIFY(lines.size() == 1 || lines.size() == 2);
    for (const QString &line : lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        QVERIFY2(QStringView(line).isValidUtf16(), "a line holds half a character");
    }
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

QTEST_MAIN(ListingNamesTest)
#include "listing_names_test.moc"
