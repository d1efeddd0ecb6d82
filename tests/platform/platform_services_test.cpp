// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/busy_pointer.h"
#include "platform/command_line.h"
#include "platform/design_units.h"
#include "platform/message_boxes.h"
#include "platform/version.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

using namespace purgix;

// Checks the small helpers between the program and the desktop: command line, version texts,
// message boxes, wait cursor and unit conversion. The command line and box style tests take their
// cases from a table in the matching _data method, and the others state theirs inline. The box
// tests let PrepareMessageBox fill a QMessageBox and then read its properties back, with
// DisplayedText as the measure of what the user should read. The long path test goes further,
// shows the box and measures the label that was laid out, so it needs a platform on which windows
// can be exposed.
class PlatformServicesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void argumentText_data();
    void argumentText();
    void parseCommandLine_data();
    void parseCommandLine();
    void versionComesFromTheBuild();
    void messageBoxStyles_data();
    void messageBoxStyles();
    void loneCarriageReturnBreaksTheLine();
    void longPathsShowWholeInBoxes_data();
    void longPathsShowWholeInBoxes();
    void busyPointerIsBalanced();
    void twips();
};

void PlatformServicesTest::argumentText_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("none") << QList<QByteArray>{} << QByteArray();
    QTest::newRow("one path") << QList<QByteArray>{"/tmp/a.txt"} << QByteArray("/tmp/a.txt");
    QTest::newRow("one argument with blanks, kept whole")
        << QList<QByteArray>{"/tmp/my  file.txt"} << QByteArray("/tmp/my  file.txt");
    // A path with a blank, typed without quotes, arrives as two arguments, and joining them gives
    // the path back.
    QTest::newRow("several joined by one blank") << QList<QByteArray>{"/tmp/my", "file"} << QByteArray("/tmp/my file");
    QTest::newRow("quotes kept") << QList<QByteArray>{"\"/tmp/a\""} << QByteArray("\"/tmp/a\"");
    // E9 alone is not valid UTF-8. It passes because arguments stay bytes throughout and are never
    // decoded to text.
    QTest::newRow("bytes kept") << QList<QByteArray>{"/tmp/caf\xe9"} << QByteArray("/tmp/caf\xe9");
}

void PlatformServicesTest::argumentText()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, text);
    // The first entry stands for the program's name and must not show up in the result. The
    // pointers borrow from the arguments list, which has to outlive argv, and no null pointer ends
    // the array, so the callee has to go by the count.
    std::vector<const char *> argv{"purgix"};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    QCOMPARE(ArgumentText(int(argv.size()), argv.data()), text);
}

void PlatformServicesTest::parseCommandLine_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QList<QByteArray>>("files"); // for --add
    const int run = int(CommandLine::Action::Run);
    const int add = int(CommandLine::Action::Add);
    QTest::newRow("none: the main window") << QList<QByteArray>{} << run << QByteArray() << QList<QByteArray>{};
    QTest::newRow("a path") << QList<QByteArray>{"/tmp/a b"} << run << QByteArray("/tmp/a b") << QList<QByteArray>{};
    QTest::newRow("--help") << QList<QByteArray>{"--help"} << int(CommandLine::Action::Help) << QByteArray() << QList<QByteArray>{};
    QTest::newRow("--version") << QList<QByteArray>{"--version"} << int(CommandLine::Action::Version) << QByteArray() << QList<QByteArray>{};
    // The -- ends the options and is dropped itself, so what follows is a path even if it looks
    // like an option.
    QTest::newRow("-- --help: a file named so") << QList<QByteArray>{"--", "--help"} << run << QByteArray("--help") << QList<QByteArray>{};
    QTest::newRow("-- with several") << QList<QByteArray>{"--", "my", "file"} << run << QByteArray("my file") << QList<QByteArray>{};
    QTest::newRow("-- alone: the main window") << QList<QByteArray>{"--"} << run << QByteArray() << QList<QByteArray>{};
    // --help is an option only when it stands alone. With a second argument both are joined into a
    // path, as for any unquoted name with a blank.
    QTest::newRow("--help among others is a path") << QList<QByteArray>{"--help", "me"} << run
                                                   << QByteArray("--help me") << QList<QByteArray>{};
    // An unknown word with a dash is no error but a path.
    QTest::newRow("a dash first is a path") << QList<QByteArray>{"-style"} << run << QByteArray("-style") << QList<QByteArray>{};
    QTest::newRow("-h") << QList<QByteArray>{"-h"} << int(CommandLine::Action::Help) << QByteArray() << QList<QByteArray>{};
    QTest::newRow("-- -h: a file named so") << QList<QByteArray>{"--", "-h"} << run << QByteArray("-h")
                                           << QList<QByteArray>{};
    // Unlike a run, --add does not join its arguments. Order and duplicates survive: "b c" is
    // given twice and listed twice.
    QTest::newRow("--add: each argument one file, in order")
        << QList<QByteArray>{"--add", "b c", "a", "b c"} << add << QByteArray() << QList<QByteArray>{"b c", "a", "b c"};
    // Only the first -- is dropped; the second --add is then a file's name.
    QTest::newRow("--add --: options after it are files")
        << QList<QByteArray>{"--add", "--", "-h", "--add"} << add << QByteArray() << QList<QByteArray>{"-h", "--add"};
    // The action stays Add even with nothing to add, so the caller can tell this from a plain
    // start.
    QTest::newRow("--add alone: the main window, empty list") << QList<QByteArray>{"--add"} << add << QByteArray()
                                                             << QList<QByteArray>{};
    QTest::newRow("-- --add: a file named so") << QList<QByteArray>{"--", "--add"} << run << QByteArray("--add")
                                               << QList<QByteArray>{};
}

void PlatformServicesTest::parseCommandLine()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(int, action);
    QFETCH(QByteArray, path);
    QFETCH(QList<QByteArray>, files);
    std::vector<const char *> argv{"purgix"};
    for (const QByteArray &argument : arguments)
        argv.push_back(argument.constData());
    const CommandLine parsed = ParseCommandLine(int(argv.size()), argv.data());
    QCOMPARE(int(parsed.action), action);
    // Compared in each case, so a run also has to leave files empty and --add has to leave path
    // empty.
    QCOMPARE(parsed.path, path);
    QCOMPARE(parsed.files, files);
}

void PlatformServicesTest::versionComesFromTheBuild()
{
    // The expected texts are written out, so a new version number has to be entered here as well.
    QCOMPARE(VersionText(), QStringLiteral("3.6"));
    QCOMPARE(VersionCaption(), QStringLiteral("Version 3.6 for Windows 95"));
    QCOMPARE(ApplicationId(), QStringLiteral("com.fernbeck.Purgix"));
}

void PlatformServicesTest::messageBoxStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("yesNo");

    QTest::newRow("0: OK, no icon") << 0 << int(QMessageBox::NoIcon) << false;
    QTest::newRow("16: stop") << 16 << int(QMessageBox::Critical) << false;
    // The style is a sum, as in the Windows MessageBox call: 32 for the question icon plus 4 for
    // Yes and No makes 36.
    QTest::newRow("36: Yes/No, question") << 36 << int(QMessageBox::Question) << true;
    QTest::newRow("48: exclamation") << 48 << int(QMessageBox::Warning) << false;
}

void PlatformServicesTest::messageBoxStyles()
{
    QFETCH(int, style);
    QFETCH(int, icon);
    QFETCH(bool, yesNo);

    QMessageBox box;
    PrepareMessageBox(box, QStringLiteral("<b>not markup</b>"), style, ApplicationTitle);
    QCOMPARE(int(box.icon()), icon);
    QCOMPARE(box.windowTitle(), QStringLiteral("Purgix"));
    // File names go into these texts, and as plain text a name such as <b>x</b> is shown as it is,
    // not taken for markup.
    QCOMPARE(box.textFormat(), Qt::PlainText);
    if (yesNo) {
        QCOMPARE(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // Enter answers Yes, while Escape or closing the box answers No.
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::Yes));
        QCOMPARE(box.escapeButton(), box.button(QMessageBox::No));
    } else {
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

void PlatformServicesTest::loneCarriageReturnBreaksTheLine()
{
    const QString text = QStringLiteral("Can't find the file /a b\rExiting.");
    QCOMPARE(DisplayedText(text), QStringLiteral("Can't find the file /a b\nExiting."));
    // A carriage return that already has its line feed is left alone, otherwise one break would
    // become two.
    QCOMPARE(DisplayedText(QStringLiteral("one\r\ntwo")), QStringLiteral("one\r\ntwo"));
    QMessageBox box;
    PrepareMessageBox(box, text, MessageStyle::Stop, QStringLiteral("T"));
    // The box's text may hold zero-width spaces (U+200B) as places to break a line. They are taken
    // out before comparing, as they are not part of the message.
    QCOMPARE(box.text().remove(QChar(0x200B)), QStringLiteral("Can't find the file /a b\nExiting."));
}

void PlatformServicesTest::longPathsShowWholeInBoxes_data()
{
    QTest::addColumn<QString>("path");
    // 36 characters four times over give 144, before the last name is added.
    const QString deep = QStringLiteral("/home/someone/projects/archive/2026/").repeated(4);
    QTest::newRow("blanks") << deep + QStringLiteral("my secret notes from the meeting with the bank.txt");
    // A run of 200 letters offers no blank to wrap at, so word wrapping alone would let it run out
    // of the label.
    QTest::newRow("no blanks") << deep + QStringLiteral("nospace/") + QString(200, u'x') + QStringLiteral("_end.txt");
    QTest::newRow("200-character last name") << QStringLiteral("/tmp/") + QString(196, u'y') + QStringLiteral(".txt");
}

// However long the path, every line of the box's text fits its width, the
// last name is on screen to its end, and the box fits a 1024 x 768 screen;
// what is read aloud is the text itself.
void PlatformServicesTest::longPathsShowWholeInBoxes()
{
    QFETCH(QString, path);
    const QString text = QStringLiteral("Do you really want to delete the file:\r") + path;
    QMessageBox box;
    PrepareMessageBox(box, text, MessageStyle::YesNoQuestion, QStringLiteral("Confirm Deletion"));
    box.show();
    // The box gets its final size when shown, so the measurements below would mean little before
    // this.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // This is the object name Qt itself gives the label inside a QMessageBox. The check below
    // stops the test if a Qt release names it otherwise.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    // A screen reader gets the message without the zero-width spaces, which could split words when
    // read aloud.
    QCOMPARE(label->accessibleName(), DisplayedText(text));
    QCOMPARE(box.text().remove(QChar(0x200B)), DisplayedText(text));
    QVERIFY(box.width() <= 1024 && box.height() <= 768);

    // The label's own layout of its text, line by line.
    QTextLayout layout(label->text(), label->font());
    QTextOption option;
    // Wraps as the label does. A stretch without a break point then stays on one line and shows up
    // as too wide.
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const qreal width = label->contentsRect().width();
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A line has no text assigned until its width is set, so this comes before measuring it
        // and before creating the next one.
        line.setLineWidth(width);
        // Half a pixel of slack absorbs fractional text widths.
        QVERIFY2(line.naturalTextWidth() <= width + 0.5,
                 qPrintable(QStringLiteral("line %1 is %2 px wide, the label %3").arg(lines).arg(line.naturalTextWidth()).arg(width)));
        ++lines;
    }
    layout.endLayout();
    // The carriage return after the question forces a second line even for a short path.
    QVERIFY(lines >= 2);
    // A label lower than its lines would cut off the end of the path, the very part that tells
    // files apart.
    QVERIFY(label->height() >= lines * label->fontMetrics().lineSpacing());
    QVERIFY(label->geometry().right() <= box.rect().right());
}

void PlatformServicesTest::busyPointerIsBalanced()
{
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        // The inner block ends this object's life, and its destructor has to take the wait cursor
        // away again.
        BusyPointer busy;
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

void PlatformServicesTest::twips()
{
    // A pixel is 15 twips: 810 / 15 = 54, 900 / 15 = 60, 6915 / 15 = 461 and 5565 / 15 = 371, for
    // left, top, width and height.
    QCOMPARE(TwipsRect(810, 900, 6915, 5565), QRect(54, 60, 461, 371));
    QCOMPARE(Twips(-120), -8);
    QCOMPARE(BgrColor(0x00C0C0C0), QColor(192, 192, 192));
    // Blue is in the high byte and red in the low one, so 0x112233 has red 0x33, green 0x22 and
    // blue 0x11. The grey above is the same either way round and could not reveal a swap.
    QCOMPARE(BgrColor(0x00112233), QColor(0x33, 0x22, 0x11));
}

// Message boxes are widgets and need the QApplication that this macro creates here.
QTEST_MAIN(PlatformServicesTest)
#include "platform_services_test.moc"
