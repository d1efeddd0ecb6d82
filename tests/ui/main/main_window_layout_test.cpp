// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/main_window_layout.h"

#include <QTest>

using namespace purgix;

// Checks LayoutMainWindow() without opening a window, in two ways: layout() compares whole
// rectangles with worked numbers for four client sizes, and proportionsHold() checks how the
// rectangles relate to each other over a grid of widths and heights. Both take the status bar as
// 19 pixels high and pass its top as the third argument.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void proportionsHold_data();
    void proportionsHold();
};

void MainWindowLayoutTest::layout_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<QRect>("listView1");
    QTest::addColumn<QRect>("label2");
    QTest::addColumn<QRect>("listView2");
    QTest::addColumn<QRect>("dir1");
    QTest::addColumn<QPoint>("drive1");
    QTest::addColumn<int>("drive1Width");

    // 461 x 371, status bar at 352: SH / 2.5 = 148.4.
    QTest::newRow("design size") << QSize(461, 371) << QRect(1, 45, 459, 148) << QRect(0, 194, 461, 15)
                                 << QRect(154, 208, 303, 142) << QRect(0, 208, 150, 118) << QPoint(0, 326) << 149;
    // 600 x 900, status bar at 881: SH / 2.5 = 360.
    QTest::newRow("tall") << QSize(600, 900) << QRect(1, 45, 598, 360) << QRect(0, 406, 600, 15)
                          << QRect(200, 420, 396, 459) << QRect(0, 420, 196, 435) << QPoint(0, 855) << 195;
    // 1200 x 300, status bar at 281: SH / 2.5 = 120.
    QTest::newRow("wide") << QSize(1200, 300) << QRect(1, 45, 1198, 120) << QRect(0, 166, 1200, 15)
                          << QRect(400, 180, 796, 99) << QRect(0, 180, 396, 75) << QPoint(0, 255) << 395;
    // Too short for the directory box: its height stops at 0.
    QTest::newRow("too short") << QSize(300, 150) << QRect(1, 45, 298, 60) << QRect(0, 106, 300, 15)
                               << QRect(100, 120, 196, 9) << QRect(0, 120, 96, 0) << QPoint(0, 105) << 95;
}

void MainWindowLayoutTest::layout()
{
    QFETCH(QSize, client);
    QFETCH(QRect, listView1);
    QFETCH(QRect, label2);
    QFETCH(QRect, listView2);
    QFETCH(QRect, dir1);
    QFETCH(QPoint, drive1);
    QFETCH(int, drive1Width);

    // The lower list ends 2 pixels above the status bar: at 461 x 371 the bar starts at 371 - 19 =
    // 352, and 208 + 142 = 350.
    const MainWindowLayout layout = LayoutMainWindow(client.width(), client.height(), client.height() - 19);
    QCOMPARE(layout.label1, QRect(0, 32, client.width(), 20));
    QCOMPARE(layout.listView1, listView1);
    QCOMPARE(layout.label2, label2);
    QCOMPARE(layout.listView2, listView2);
    QCOMPARE(layout.dir1, dir1);
    QCOMPARE(layout.drive1, drive1);
    QCOMPARE(layout.drive1Width, drive1Width);
}

void MainWindowLayoutTest::proportionsHold_data()
{
    // Nine sizes, none so short that the directory box stops at 0, which would break the sum
    // checked for dir1.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    for (int width : {300, 461, 999})
        for (int height : {371, 500, 1000})
            QTest::addRow("%dx%d", width, height) << width << height;
}

void MainWindowLayoutTest::proportionsHold()
{
    QFETCH(int, width);
    QFETCH(int, height);
    const int sbt = height - 19;
    const MainWindowLayout layout = LayoutMainWindow(width, height, sbt);
    // Rounding to a whole pixel may cost half of one: 461 / 3 = 153.67 gives 154, off by 0.33.
    QVERIFY(qAbs(layout.listView2.left() - width / 3.0) <= 0.5);
    // Top plus height, since QRect::bottom() is one less than that. The pixel of slack is for
    // rounding.
    QVERIFY(qAbs(layout.listView2.top() + layout.listView2.height() - (sbt - 2)) <= 1);
    QVERIFY(qAbs(layout.dir1.top() + layout.dir1.height() - (sbt - 26)) <= 1);
    QCOMPARE(layout.drive1.y(), sbt - 26);
    // One pixel separates the upper list from its label below: 45 + 148 + 1 = 194.
    QCOMPARE(layout.label2.top(), layout.listView1.top() + layout.listView1.height() + 1);
}

QTEST_GUILESS_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"
