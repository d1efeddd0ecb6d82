// SPDX-License-Identifier: GPL-3.0-or-later
// Which stretches pass 1 overwrites, and how the blocks are judged after it.
#include "wipe/blank_fill.h"
#include "wipe/overwrite_plan.h"

#include <QTest>

#include <linux/fiemap.h>

using namespace purgix;

// Feeds hand-made extent lists and data stretches to the functions that plan and judge an
// overwrite, and compares their answers with a table, touching no disk. Qt runs each slot once per
// row of the slot named like it with _data; a row's values pass through QTest's type-erased
// columns and are fetched by column name. The vectors can travel that way because they are
// declared as metatypes here, outside any namespace and ahead of their first use as a column.
Q_DECLARE_METATYPE(std::vector<purgix::Extent>)
Q_DECLARE_METATYPE(std::vector<purgix::Region>)

namespace {

constexpr std::uint64_t KiB = 1024;
constexpr std::uint64_t MiB = 1024 * KiB;
constexpr std::uint32_t Unwritten = FIEMAP_EXTENT_UNWRITTEN;
constexpr std::uint32_t Shared = FIEMAP_EXTENT_SHARED;

// An extent at a made-up place: unless told otherwise it lies 100 MiB further on the disk than in
// the file, so neighbours in the file are neighbours on the disk too. For example, extent(1 MiB, 1
// MiB) starts at 101 MiB. A physical of 0 means this default, so a row cannot ask for disk offset
// 0.
Extent extent(std::uint64_t logical, std::uint64_t length, std::uint32_t flags = 0, std::uint64_t physical = 0)
{
    return Extent{logical, physical == 0 ? 100 * MiB + logical : physical, length, flags};
}

} // namespace

class OverwritePlanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromExtents_data();
    void fromExtents();
    void fromData_data();
    void fromData();
    void afterFill_data();
    void afterFill();
    void warning_data();
    void warning();
};

void OverwritePlanTest::fromExtents_data()
{
    QTest::addColumn<std::vector<Extent>>("extents");
    // A column accepts only its exact type, and std::uint64_t may be a different type from quint64
    // of the same width; hence the quint64(...) casts in the rows.
    QTest::addColumn<quint64>("length");
    QTest::addColumn<std::vector<Region>>("regions");
    const std::uint64_t three = 3 * MiB;
    // A Region is a begin and an end, not a length. The last one ends at FillSize(length), where
    // the fill ends, rather than at the file's length.
    QTest::newRow("written") << std::vector{extent(0, three)} << quint64(three) << std::vector{Region{0, FillSize(three)}};
    // The unwritten middle is kept, and the three touching extents come back as one region.
    QTest::newRow("unwritten, reads as zeros")
        << std::vector{extent(0, 1 * MiB), extent(1 * MiB, 1 * MiB, Unwritten), extent(2 * MiB, 1 * MiB)}
        << quint64(three) << std::vector{Region{0, FillSize(three)}};
    QTest::newRow("a true hole stays")
        << std::vector{extent(0, 1 * MiB), extent(2 * MiB, 1 * MiB)} << quint64(three)
        << std::vector{Region{0, 1 * MiB}, Region{2 * MiB, FillSize(three)}};
    // 3 MiB written and 5 MiB preallocated: the region runs to the end of the allocation at 8 MiB,
    // past the fill for the length.
    QTest::newRow("preallocated past the end")
        << std::vector{extent(0, three), extent(three, 5 * MiB, Unwritten)} << quint64(three)
        << std::vector{Region{0, 8 * MiB}};
    // With 4 KiB blocks, 1000 bytes end in the first block, but the extent goes on to 64 KiB, so
    // all of it is covered.
    QTest::newRow("preallocated in the last extent")
        << std::vector{extent(0, 64 * KiB)} << quint64(1000) << std::vector{Region{0, 64 * KiB}};
    // Here the extent ends with the block holding the last byte. That is no preallocation, so the
    // region stops where the fill does.
    QTest::newRow("the rest of the last block")
        << std::vector{extent(0, 4 * KiB)} << quint64(1000) << std::vector{Region{0, FillSize(1000)}};
    QTest::newRow("shared blocks are the file's too")
        << std::vector{extent(0, three, Shared)} << quint64(three) << std::vector{Region{0, FillSize(three)}};
    // Even an empty file gets a fill of 2 bytes.
    QTest::newRow("empty") << std::vector<Extent>{} << quint64(0) << std::vector{Region{0, 2}};
    QTest::newRow("empty, preallocated") << std::vector{extent(0, 1 * MiB, Unwritten)} << quint64(0)
                                         << std::vector{Region{0, 1 * MiB}};
    QTest::newRow("all hole") << std::vector<Extent>{} << quint64(three) << std::vector<Region>{};
}

void OverwritePlanTest::fromExtents()
{
    QFETCH(std::vector<Extent>, extents);
    QFETCH(quint64, length);
    QFETCH(std::vector<Region>, regions);
    // The last argument is the block size that tells the rest of a last block from preallocation.
    // A mismatch names the row but does not print the regions.
    QVERIFY(RegionsFromExtents(extents, length, 4 * KiB) == regions);
}

void OverwritePlanTest::fromData_data()
{
    QTest::addColumn<std::vector<Region>>("data"); // as seeking for data found it, fill tail included
    QTest::addColumn<quint64>("length");
    QTest::addColumn<quint64>("blocks"); // 512-byte units
    QTest::addColumn<std::vector<Region>>("regions");
    const std::uint64_t three = 3 * MiB;
    const std::vector sparse{Region{0, 1 * MiB}, Region{2 * MiB, FillSize(three)}};
    // 4096 units of 512 bytes are 2 MiB, just what the two stretches cover within the file's
    // length, so the hole between them is left alone.
    QTest::newRow("accounts for every block") << sparse << quint64(three) << quint64(4096) << sparse;
    // Unwritten blocks read as holes: the data found falls short of the blocks held.
    QTest::newRow("blocks beyond the data found")
        << sparse << quint64(three) << quint64(6144) << std::vector{Region{0, FillSize(three)}};
    QTest::newRow("a partial last block")
        << std::vector{Region{0, FillSize(1000)}} << quint64(1000) << quint64(8) << std::vector{Region{0, FillSize(1000)}};
    QTest::newRow("cannot tell: all data")
        << std::vector{Region{0, FillSize(three)}} << quint64(three) << quint64(0) << std::vector{Region{0, FillSize(three)}};
    // 8 units are 4 KiB held with no data found to explain them, so the whole file is covered.
    QTest::newRow("no data, blocks held")
        << std::vector<Region>{} << quint64(three) << quint64(8) << std::vector{Region{0, FillSize(three)}};
    QTest::newRow("no data, no blocks") << std::vector<Region>{} << quint64(three) << quint64(0) << std::vector<Region>{};
}

void OverwritePlanTest::fromData()
{
    QFETCH(std::vector<Region>, data);
    QFETCH(quint64, length);
    QFETCH(quint64, blocks);
    QFETCH(std::vector<Region>, regions);
    QVERIFY(RegionsFromData(data, length, blocks) == regions);
}

void OverwritePlanTest::afterFill_data()
{
    QTest::addColumn<std::vector<Extent>>("before");
    QTest::addColumn<std::vector<Extent>>("after");
    QTest::addColumn<BlocksAfterFill>("verdict");
    // Both extents together lie at 100 to 102 MiB on the disk; the rows below are measured against
    // that.
    const std::vector before{extent(0, 1 * MiB), extent(1 * MiB, 1 * MiB, Unwritten)};
    // The 64 KiB the file gained at its end do not count against it: what it held before is still
    // where it was.
    QTest::newRow("in place, unwritten now written")
        << before << std::vector{extent(0, 2 * MiB), extent(2 * MiB, 64 * KiB)} << BlocksAfterFill::InPlace;
    // The borders moved from 1 MiB to 512 KiB, yet the same 2 MiB of disk are covered, so places
    // are compared and not the extents one by one.
    QTest::newRow("in place, split differently")
        << before << std::vector{extent(0, 512 * KiB), extent(512 * KiB, 1536 * KiB)} << BlocksAfterFill::InPlace;
    // The second MiB was at 101 MiB and is now at 900 MiB.
    QTest::newRow("written elsewhere")
        << before << std::vector{extent(0, 1 * MiB), extent(1 * MiB, 1 * MiB, 0, 900 * MiB)} << BlocksAfterFill::Moved;
    // The second MiB has no extent afterwards, which is a different verdict from having one
    // elsewhere.
    QTest::newRow("punched") << before << std::vector{extent(0, 1 * MiB)} << BlocksAfterFill::Released;
    QTest::newRow("truncated") << before << std::vector<Extent>{} << BlocksAfterFill::Released;
    // With the unknown flag the earlier place says nothing, so a differing one afterwards is not
    // taken for a move.
    QTest::newRow("place unknown before")
        << std::vector{extent(0, 1 * MiB, FIEMAP_EXTENT_UNKNOWN)} << std::vector{extent(0, 1 * MiB, 0, 900 * MiB)}
        << BlocksAfterFill::InPlace;
}

void OverwritePlanTest::afterFill()
{
    QFETCH(std::vector<Extent>, before);
    QFETCH(std::vector<Extent>, after);
    QFETCH(BlocksAfterFill, verdict);
    QCOMPARE(CompareExtents(before, after), verdict);
}

void OverwritePlanTest::warning_data()
{
    QTest::addColumn<std::vector<Extent>>("extents");
    QTest::addColumn<QString>("warning");
    // Neither unwritten nor last is a reason to warn; the expected text is then empty.
    QTest::newRow("plain") << std::vector{extent(0, MiB), extent(MiB, MiB, Unwritten | FIEMAP_EXTENT_LAST)} << "";
    // The flag is on the second extent alone, so looking at the first would not be enough.
    QTest::newRow("one extent shared") << std::vector{extent(0, MiB), extent(MiB, MiB, Shared)} << "shared blocks";
    QTest::newRow("inline") << std::vector{extent(0, 60, FIEMAP_EXTENT_DATA_INLINE | FIEMAP_EXTENT_NOT_ALIGNED)}
                            << "inline data";
    QTest::newRow("tail-packed") << std::vector{extent(0, 60, FIEMAP_EXTENT_DATA_TAIL)} << "tail-packed data";
    QTest::newRow("compressed") << std::vector{extent(0, MiB, FIEMAP_EXTENT_ENCODED)} << "encoded data";
    QTest::newRow("encrypted") << std::vector{extent(0, MiB, FIEMAP_EXTENT_DATA_ENCRYPTED)} << "encrypted data";
}

void OverwritePlanTest::warning()
{
    QFETCH(std::vector<Extent>, extents);
    QFETCH(QString, warning);
    QCOMPARE(QString::fromStdString(ExtentWarning(extents)), warning);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// must be seen before it.
QTEST_GUILESS_MAIN(OverwritePlanTest)
#include "overwrite_plan_test.moc"
