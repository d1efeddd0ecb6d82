// SPDX-License-Identifier: GPL-3.0-or-later
#include "fill_pattern.h"
#include "test_dir.h"
#include "wipe/blank_fill.h"
#include "wipe/posix_file_services.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace purgix;

namespace {

// Real writes, cut short to at most `limit` bytes, with every request noted.
class ShortWrites : public PosixFileServices {
public:
    // The default lets each request through whole.
    std::size_t limit = SIZE_MAX;
    // Measured on what the caller asked for, before the cut, so a small limit does not hide an
    // oversized request.
    std::size_t largestRequest = 0;
    int calls = 0;

    // Behaves like a kernel that accepts part of a write: the caller gets success with a smaller
    // count and has to carry on from there. A request may have at most four pieces, the room in
    // the trimmed copy.
    int writeSome(int fd, const iovec *pieces, int count, std::size_t &written) override
    {
        ++calls;
        std::size_t requested = 0;
        for (int i = 0; i < count; ++i)
            requested += pieces[i].iov_len;
        largestRequest = std::max(largestRequest, requested);
        // Keep only the front of the request, up to the limit.
        std::array<iovec, 4> cut{};
        std::size_t left = limit;
        int kept = 0;
        // With a limit of 1000 and pieces of 700 and 500 bytes, the first is kept whole and the
        // second shortened to 300. The caller's own array is left untouched.
        for (int i = 0; i < count && left > 0; ++i) {
            cut[kept] = pieces[i];
            cut[kept].iov_len = std::min(left, pieces[i].iov_len);
            left -= cut[kept++].iov_len;
        }
        return PosixFileServices::writeSome(fd, cut.data(), kept, written);
    }
};

// Real writes, with every write-behind request noted in order; the waits
// may be made to fail.
class WriteBehindLog : public PosixFileServices {
public:
    QStringList calls;
    // Zero passes the wait on to the real call; another value is returned in its place, without
    // waiting.
    int settleError = 0;

    int startWriteOut(int fd, std::uint64_t offset, std::uint64_t length) override
    {
        // Shifting by 20 turns bytes into MiB, so 16777216 is logged as 16. A remainder below one
        // MiB would be lost from the log.
        calls << QStringLiteral("start %1+%2").arg(offset >> 20).arg(length >> 20);
        return PosixFileServices::startWriteOut(fd, offset, length);
    }
    int settleWritten(int fd, std::uint64_t offset, std::uint64_t length) override
    {
        calls << QStringLiteral("wait %1+%2").arg(offset >> 20).arg(length >> 20);
        return settleError != 0 ? settleError : PosixFileServices::settleWritten(fd, offset, length);
    }
};

} // namespace

class BlankFillTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizes_data();
    void sizes();
    void writesExactBytes_data();
    void writesExactBytes();
    void writeBehind_data();
    void writeBehind();
};

// A whole line is 32767 spaces plus \r\n, 32769 bytes. Shorter files get their own length in
// spaces plus the line end and count as 0 lines; longer ones are rounded up to whole lines.
void BlankFillTest::sizes_data()
{
    QTest::addColumn<quint64>("length");
    QTest::addColumn<quint64>("lines");
    QTest::addColumn<quint64>("written");

    QTest::newRow("empty") << quint64(0) << quint64(0) << quint64(2);
    QTest::newRow("one byte") << quint64(1) << quint64(0) << quint64(3);
    QTest::newRow("longest short line") << quint64(32766) << quint64(0) << quint64(32768);
    QTest::newRow("one whole line") << quint64(32767) << quint64(1) << quint64(32769);
    QTest::newRow("just over a line") << quint64(32768) << quint64(2) << quint64(65538);
    QTest::newRow("40000 rounds up") << quint64(40000) << quint64(2) << quint64(65538);
    // This row and the next lie on either side of one and a half lines (49150.5). Both give 2, so
    // the count is rounded up and not to the nearest.
    QTest::newRow("49150") << quint64(49150) << quint64(2) << quint64(65538);
    QTest::newRow("49151") << quint64(49151) << quint64(2) << quint64(65538);
    QTest::newRow("50000") << quint64(50000) << quint64(2) << quint64(65538);
    QTest::newRow("three lines exactly") << quint64(3 * 32767) << quint64(3) << quint64(3 * 32769);
    // Past the point where a 16-bit line count would overflow.
    QTest::newRow("32769 lines exactly") << quint64(32767) * 32769 << quint64(32769) << quint64(32769) * 32769;
    // One byte more than the row above, as 32767 * 32769 is 2^30 - 1, so one more line is needed.
    QTest::newRow("1 GiB") << (quint64(1) << 30) << quint64(32770) << quint64(32770) * 32769;
    // 163845 lines cover all but 5 bytes of this length, hence 163846. The length also exceeds 32
    // bits.
    QTest::newRow("5 GiB") << (quint64(5) << 30) << quint64(163846) << quint64(163846) * 32769;
}

void BlankFillTest::sizes()
{
    QFETCH(quint64, length);
    QFETCH(quint64, lines);
    QFETCH(quint64, written);
    QCOMPARE(FillLineCount(length), lines);
    QCOMPARE(FillSize(length), written);
    // A fill shorter than the file would leave old bytes at its end.
    QVERIFY(FillSize(length) >= length);
}

void BlankFillTest::writesExactBytes_data()
{
    QTest::addColumn<quint64>("length");
    QTest::addColumn<int>("writeLimit");

    QTest::newRow("empty") << quint64(0) << INT_MAX;
    QTest::newRow("short line") << quint64(100) << INT_MAX;
    // The 32768 bytes of this fill need at least 33 writes of 1000, so the writer must resume in
    // the middle of the spaces.
    QTest::newRow("short line, cut writes") << quint64(32766) << 1000;
    QTest::newRow("one line") << quint64(32767) << INT_MAX;
    // Five bytes past 40 lines make 41 lines, 1343529 bytes.
    QTest::newRow("many lines") << quint64(40 * 32767 + 5) << INT_MAX;
    QTest::newRow("many lines, cut writes") << quint64(7 * 32767) << 12345;
}

void BlankFillTest::writesExactBytes()
{
    QFETCH(quint64, length);
    QFETCH(int, writeLimit);

    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("fill"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    ShortWrites files;
    files.limit = std::size_t(writeLimit);
    const int error = WriteBlankFill(files, fd, length);
    ::close(fd);

    QCOMPARE(error, 0);
    QVERIFY(readAll(path) == ExpectedFill(length));
    // A request may not exceed one line with its end, whatever the length of the file.
    QVERIFY(files.largestRequest <= FillLineBytes);
    // The sum rounds up: 41 lines are 1343529 bytes, or 41 blocks of 32768 and 41 bytes over, so
    // 42 calls. Cut writes need more calls, so they are not counted here.
    if (writeLimit == INT_MAX) // whole writes: one per 32 KiB of the stream
        QCOMPARE(quint64(files.calls), (FillSize(length) + 32767) / 32768);
}

void BlankFillTest::writeBehind_data()
{
    QTest::addColumn<int>("settleError");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("calls"); // offsets and lengths in MiB
    // 40 MiB: each window is sent out as soon as it is full, and the one
    // before it waited for, never the one just sent.
    const QStringList all{"start 0+16", "start 16+16", "wait 0+16"};
    QTest::newRow("windows in order") << 0 << 0 << all;
    // EINVAL from the wait is taken as "not supported here", and the fill still succeeds.
    QTest::newRow("wait not offered") << EINVAL << 0 << all;
    // The wait is where a failed disk write comes to light, so EIO has to reach the caller.
    QTest::newRow("write error found by the wait") << EIO << EIO << all;
}

void BlankFillTest::writeBehind()
{
    QFETCH(int, settleError);
    QFETCH(int, error);
    QFETCH(QStringList, calls);
    TestDir dir;
    const QString path = dir.createFile(QStringLiteral("f"));
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    QVERIFY(fd >= 0);
    WriteBehindLog files;
    files.settleError = settleError;
    // The fill for 40 MiB is 1281 lines, 41977089 bytes. Two windows of 16 MiB fill up; the
    // remaining 8 MiB or so make no full window, so no third start is logged.
    const FillOutcome outcome = WriteFill(files, fd, FillRange{40 << 20, 0, FillSize(40 << 20)});
    ::close(fd);
    QCOMPARE(outcome.error, error);
    QCOMPARE(files.calls, calls);
    // After an error the end position is left unchecked.
    if (error == 0)
        QCOMPARE(outcome.end, FillSize(40 << 20));
}

QTEST_GUILESS_MAIN(BlankFillTest)
#include "blank_fill_test.moc"
