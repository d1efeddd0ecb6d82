// SPDX-License-Identifier: GPL-3.0-or-later
// Installs the build into a temporary DESTDIR, as a package would, and
// checks what a desktop finds there with the ecosystem's own validators.
#include "ui/images/image_lists.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names the desktop entry, the icons, the metadata and the file managers' actions alike, so one
// changed id must change all of them together. The program, the manual pages and the Nautilus
// script go by the plain name purgix instead.
const QString Id = QStringLiteral("com.fernbeck.Purgix");

// What a command left behind. The status stays -1 unless the command ended by itself, so a test
// for status 0 also fails for a tool that is not installed, crashed or ran too long.
struct Run {
    int status = -1;
    QByteArray output;
};

// An empty environment means the child inherits the test's own. A filled one replaces it whole, so
// callers start from a copy of the system's and change that.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess process;
    // Validators may complain on either stream; merged, all of it reaches the failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // The wait gives up after two minutes and also fails when the program could not be started. A
    // crash is asked for separately, because the exit code means nothing then.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAll()};
}

} // namespace

// Qt Test calls initTestCase first, and if the installation fails there it runs none of the other
// tests. The rest read the one installed tree in m_root and leave it as it is, so their order does
// not matter.
class InstallTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void installsTheTree();
    void desktopEntryValidates();
    void metadataValidates();
    void manualPageRendersCleanly_data();
    void manualPageRendersCleanly();
    void programIsHardened();
    void iconsComeFromTheProgramsDrawing_data();
    void iconsComeFromTheProgramsDrawing();

private:
    // Maps a path below the prefix to its place in the temporary tree: bin/purgix becomes
    // usr/bin/purgix under m_root.
    QString installed(const QString &relative) const { return m_root.filePath(QStringLiteral("usr/") + relative); }

    // Deletes the installed tree when the test object goes.
    QTemporaryDir m_root;
};

void InstallTest::initTestCase()
{
    // Must come before the installation: a temporary folder that could not be made has an empty
    // path, and with an empty DESTDIR the files would go to the real /usr.
    QVERIFY(m_root.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DESTDIR"), m_root.path());
    // The prefix is the final /usr, and DESTDIR is put in front of it only while copying. Whatever
    // the build derives from the prefix is thus as in a package, while the files land under
    // m_root.
    const Run install = run(QStringLiteral(CMAKE_COMMAND),
                            {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"),
                             QStringLiteral("/usr")},
                            environment);
    QVERIFY2(install.status == 0, install.output.constData());
}

void InstallTest::installsTheTree()
{
    QStringList files;
    // Collects files alone, at any depth, relative to the root. Folders show only as parts of
    // their files' paths.
    QDirIterator it(m_root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(m_root.path()).relativeFilePath(it.next());
    // The iterator gives the file system's order, so both lists are sorted before they are
    // compared.
    files.sort();
    QStringList expected{
        QStringLiteral("usr/bin/purgix"),
        QStringLiteral("usr/share/applications/%1.desktop").arg(Id),
        QStringLiteral("usr/share/file-manager/actions/%1.desktop").arg(Id),
        QStringLiteral("usr/share/file-manager/actions/%1-free-space.desktop").arg(Id),
        QStringLiteral("usr/share/kio/servicemenus/%1-free-space.desktop").arg(Id),
        QStringLiteral("usr/share/nemo/actions/%1-free-space.nemo_action").arg(Id),
        QStringLiteral("usr/share/icons/hicolor/scalable/apps/%1.svg").arg(Id),
        QStringLiteral("usr/share/kio/servicemenus/%1.desktop").arg(Id),
        QStringLiteral("usr/share/kio/servicemenus/%1-several.desktop").arg(Id),
        QStringLiteral("usr/share/man/man1/purgix.1.gz"),
        QStringLiteral("usr/share/man/de/man1/purgix.1.gz"),
        QStringLiteral("usr/share/man/fr/man1/purgix.1.gz"),
        QStringLiteral("usr/share/metainfo/%1.metainfo.xml").arg(Id),
        QStringLiteral("usr/share/nemo/actions/%1.nemo_action").arg(Id),
        QStringLiteral("usr/share/nemo/actions/%1-several.nemo_action").arg(Id),
        QStringLiteral("usr/share/purgix/nautilus-script"),
    };
    // The first arg fills both places of %1, so size 16 gives hicolor/16x16/apps. These eight join
    // the sixteen paths above, 24 files in all.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(Id);
    expected.sort();
    // Compares whole lists, so an extra file fails as a missing one does. Whoever installs
    // something new must add it here.
    QCOMPARE(files, expected);
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/purgix"))).isExecutable());
}

void InstallTest::desktopEntryValidates()
{
    const QString entry = installed(QStringLiteral("share/applications/%1.desktop").arg(Id));
    const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
    // The validator can print warnings and still exit with 0, so its output has to be empty too.
    QVERIFY2(validate.status == 0 && validate.output.isEmpty(), validate.output.constData());
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    // The two dashes end the options, so a location that begins with a dash is still taken as a
    // file. %u passes one location at a time.
    QCOMPARE(desktop.value(QStringLiteral("Exec")).toString(), QStringLiteral("purgix -- %u"));
    // An icon name without folder or suffix is looked up in the icon theme, so it has to equal the
    // base name of the installed icons.
    QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), Id);
    // Desktops use this to match an open window to its entry, and so to its name and icon.
    QCOMPARE(desktop.value(QStringLiteral("StartupWMClass")).toString(), Id);
    QVERIFY2(!desktop.contains(QStringLiteral("MimeType")), "Purgix must never become a file's default application");
}

void InstallTest::metadataValidates()
{
    // Without the network the result depends on the file alone, not on whether the links in it
    // answer.
    const Run validate = run(QStringLiteral("appstreamcli"),
                             {QStringLiteral("validate"), QStringLiteral("--no-net"),
                              installed(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(Id))});
    QVERIFY2(validate.status == 0, validate.output.constData());
}

void InstallTest::manualPageRendersCleanly_data()
{
    QTest::addColumn<QString>("language"); // a locale's name
    QTest::addColumn<QString>("place"); // where man finds the page
    QTest::addColumn<QStringList>("sections");

    // The sections stand in the page's own order, because the test compares them as a list.
    QTest::newRow("English") << "C.UTF-8" << "man1"
                             << QStringList{"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
                                            "FREE SPACE", "WHAT IT DOES NOT PROMISE", "FILES", "SEE ALSO"};
    QTest::newRow("German") << "de_DE.UTF-8" << "de/man1"
                            << QStringList{"NAME", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN", "RÜCKGABEWERT",
                                           "FREIER SPEICHER", "WAS ES NICHT VERSPRICHT", "DATEIEN", "SIEHE AUCH"};
    QTest::newRow("French") << "fr_FR.UTF-8" << "fr/man1"
                            << QStringList{"NOM", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "CODE DE RETOUR",
                                           "ESPACE LIBRE", "CE QU'IL NE PROMET PAS", "FICHIERS", "VOIR AUSSI"};
}

// `man purgix` in each language finds that language's page, which renders
// without a warning, has its sections in its own words, is of the English
// page's version and names every option the English page names: a
// translation left behind shows here.
void InstallTest::manualPageRendersCleanly()
{
    QFETCH(QString, language);
    QFETCH(QString, place);
    QFETCH(QStringList, sections);

    // The language's locale made for this test alone (man looks for pages
    // in the language it could set), so no system locale is needed.
    QTemporaryDir locales;
    // Cuts the character set off: de_DE.UTF-8 becomes de_DE, the name of the locale source that
    // localedef reads.
    const QString name = language.section(u'.', 0, 0);
    // C.UTF-8 is used as the system has it. The others are compiled into the temporary folder
    // under their full name, where LOCPATH lets man find them.
    if (language != QLatin1String("C.UTF-8")) {
        const Run made = run(QStringLiteral("localedef"),
                             {QStringLiteral("-i"), name, QStringLiteral("-f"), QStringLiteral("UTF-8"),
                              locales.filePath(language)});
        QVERIFY2(made.status == 0, made.output.constData());
    }
    // Returns what man wrote to its error stream and the page. A failed exit puts a text of its
    // own in place of the errors, so comparing the first part with nothing catches failure and
    // warnings at once.
    const auto man = [&](const QString &locale, const QStringList &arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Replaces the search path, so a page already installed on the system cannot be found in
        // place of the one under test.
        environment.insert(QStringLiteral("MANPATH"), m_root.filePath(QStringLiteral("usr/share/man")));
        environment.insert(QStringLiteral("LOCPATH"), locales.path());
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        environment.insert(QStringLiteral("LC_ALL"), locale);
        // LANGUAGE would take precedence over LC_ALL in the choice of language, so a developer's
        // own setting must not reach man.
        environment.remove(QStringLiteral("LANGUAGE"));
        // Not done through run(), which merges the two streams; here the warnings must stay apart
        // from the page.
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("man"), arguments + QStringList{QStringLiteral("purgix")});
        process.waitForFinished(60000);
        return std::pair{process.exitCode() == 0 ? process.readAllStandardError() : QByteArray("man failed"),
                         QString::fromUtf8(process.readAllStandardOutput())};
    };
    // With -w man prints the path of the page it would show, which proves the lookup by language
    // before any text is read.
    const auto [lookupWarnings, found] = man(language, {QStringLiteral("-w")});
    QCOMPARE(lookupWarnings, QByteArray());
    QCOMPARE(found.trimmed(), installed(QStringLiteral("share/man/%1/purgix.1.gz").arg(place)));
    const auto [warnings, text] = man(language, {QStringLiteral("--warnings")});
    QCOMPARE(warnings, QByteArray());
    QStringList headings;
    for (const QString &line : text.split(u'\n')) {
        // A heading starts in the first column and has no small letters. Body text is indented,
        // the header line starts with PURGIX, and the footer drops out because "Purgix" differs
        // from its upper case.
        if (!line.isEmpty() && !line.front().isSpace() && line.toUpper() == line && !line.startsWith(u"PURGIX"))
            headings << line;
    }
    QCOMPARE(headings, sections);

    const auto [englishWarnings, english] = man(QStringLiteral("C.UTF-8"), {});
    // Trimming takes off the line breaks at the end; otherwise the last piece would be empty and
    // the comparison would hold for any two pages.
    const auto lastLine = [](const QString &page) { return page.trimmed().split(u'\n').last(); };
    QCOMPARE(lastLine(text), lastLine(english)); // "Purgix 3.6   2026-12-13   PURGIX(1)"
    // One or two dashes and a small letter, at the start or after a blank, a round or a square
    // bracket. So "[--free-space" gives --free-space, while the dash inside a hyphenated word is
    // passed over.
    const QRegularExpression option(QStringLiteral("(?<![^\\s(\\[])--?[a-z][a-z-]*"));
    QSet<QString> options, englishOptions;
    for (const QRegularExpressionMatch &match : option.globalMatch(text))
        options << match.captured();
    for (const QRegularExpressionMatch &match : option.globalMatch(english))
        englishOptions << match.captured();
    // Guards the check below: if the pattern found nothing in the English page, no option could be
    // missing and the test would pass without testing.
    QVERIFY(englishOptions.contains(QStringLiteral("--free-space")));
    const QSet<QString> missing = englishOptions - options;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.begin(), missing.end()).join(u' ')));
}

// Built with Debian's hardening: every symbol bound at start, a stack
// protector, the checked forms of the C library's string and print calls,
// and a position-independent executable.
void InstallTest::programIsHardened()
{
    const QString program = installed(QStringLiteral("bin/purgix"));
    const Run dynamic = run(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), program});
    // Both words come from the flags of the dynamic section: the first for binding at start, the
    // second for a position-independent executable.
    QVERIFY2(dynamic.output.contains("BIND_NOW") && dynamic.output.contains("PIE"), dynamic.output.constData());
    const Run symbols = run(QStringLiteral("readelf"), {QStringLiteral("--dyn-syms"), QStringLiteral("--wide"), program});
    QVERIFY(symbols.output.contains("__stack_chk_fail"));
    // Matches names such as __printf_chk followed by the @ of their version. __stack_chk_fail does
    // not match, since its _chk is not followed by @, so this is independent of the check above.
    QVERIFY(QRegularExpression(QStringLiteral("__\\w+_chk@")).match(QString::fromLatin1(symbols.output)).hasMatch());
    QVERIFY2(!symbols.output.contains(BUILD_DIR), "the build tree's path is inside the program");
}

void InstallTest::iconsComeFromTheProgramsDrawing_data()
{
    QTest::addColumn<int>("size");
    // One row for each size, so a failure names the size it belongs to.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << size;
}

void InstallTest::iconsComeFromTheProgramsDrawing()
{
    QFETCH(int, size);
    const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(Id)));
    // An image that could not be loaded has size 0 by 0, so this also catches a missing or broken
    // file.
    QCOMPARE(icon.size(), QSize(size, size));
    int opaque = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            opaque += qAlpha(icon.pixel(x, y)) > 0;
    // More than a quarter of the pixels must show at least faintly: at size 16, more than 64 of
    // 256.
    QVERIFY2(opaque > size * size / 4, "the icon is blank");
    // The window icon is the same drawing at the sizes it carries.
    if (size == 16 || size == 32 || size == 48 || size == 64) {
        // Images of different pixel formats do not compare equal, so both are brought to the same
        // one first.
        const QImage window = purgix::ProgramIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(window, icon.convertToFormat(QImage::Format_ARGB32));
    }
    QFile svg(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(Id)));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray scalable = svg.readAll();
    QVERIFY(scalable.contains("<svg") && scalable.contains("viewBox=\"0 0 16 16\"") && scalable.contains("<path"));
}

// Needs the full application object rather than the one without a GUI, because the window icon is
// drawn into a pixmap.
QTEST_MAIN(InstallTest)
#include "install_test.moc"
