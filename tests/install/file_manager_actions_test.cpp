// SPDX-License-Identifier: GPL-3.0-or-later
// Each file manager's "Wipe with Purgix", as installed, run on hostile
// names the way that file manager runs it, with a recording `purgix` first
// on the PATH: exactly the chosen files must arrive, each once.
#include "app/command_line.h"
#include "app/files_to_add.h"
#include "platform/handed_over_path.h"
#include "test_dir.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

using namespace purgix;

namespace {

const QString Id = QStringLiteral("com.fernbeck.Purgix");

// Names that file managers have mangled, each with the lookalike the mangled
// form would name, present beside it.
struct HostileName {
    const char *name;
    const char *lookalike;
};
const HostileName HostileNames[] = {
    {"100%f %F %u.txt", "100  .txt"},
    {"p%c.txt", "pLog.txt"},
    {"bad\xff\xfe.txt", "bad\xEF\xBF\xBD\xEF\xBF\xBD.txt"},
    {"a'b\"c $(touch pwned) `x` \\.txt", nullptr},
    {"-n", nullptr},
    {"new\nline.txt", "new"},
    {"#?&;=%41.txt", "A.txt"},
};

bool IsUtf8(const QByteArray &name)
{
    return QString::fromUtf8(name).toUtf8() == name;
}

// GLib's own quoting and splitting, which Nemo and Thunar use.
struct GLib {
    GLib()
    {
        void *library = ::dlopen("libglib-2.0.so.0", RTLD_NOW);
        if (!library)
            return;
        parseArgv = reinterpret_cast<decltype(parseArgv)>(::dlsym(library, "g_shell_parse_argv"));
        quote = reinterpret_cast<decltype(quote)>(::dlsym(library, "g_shell_quote"));
        free = reinterpret_cast<decltype(free)>(::dlsym(library, "g_free"));
        strfreev = reinterpret_cast<decltype(strfreev)>(::dlsym(library, "g_strfreev"));
    }
    QByteArrayList split(const QByteArray &commandLine) const
    {
        int argc = 0;
        char **argv = nullptr;
        if (!parseArgv(commandLine.constData(), &argc, &argv, nullptr))
            return {};
        QByteArrayList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << QByteArray(argv[i]);
        strfreev(argv);
        return arguments;
    }
    QByteArray shellQuote(const QByteArray &text) const
    {
        char *quoted = quote(text.constData());
        const QByteArray result(quoted);
        free(quoted);
        return result;
    }
    int (*parseArgv)(const char *, int *, char ***, void **) = nullptr;
    char *(*quote)(const char *) = nullptr;
    void (*free)(void *) = nullptr;
    void (*strfreev)(char **) = nullptr;
};

} // namespace

class FileManagerActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void actionFilesLoadInTheirReaders();
    void exactlyTheChosenFilesArrive_data();
    void exactlyTheChosenFilesArrive();

private:
    QString installed(const QString &relative) const { return m_root.filePath(QStringLiteral("usr/") + relative); }
    QByteArray uriOf(const QByteArray &path) const;
    // The key=value lines of an installed action file, as its reader takes
    // them (each key once in these files).
    QHash<QByteArray, QByteArray> entriesOf(const QString &relative) const;
    QProcessEnvironment environment() const;
    // What the recording `purgix` was given, sorted out as the program
    // sorts its arguments: the paths it would ask about or put on the list.
    QByteArrayList arrived(QString *refusals);

    void runCaja(const QByteArrayList &uris);
    void runNemo(const QByteArrayList &uris);
    void runNautilus(const QByteArrayList &uris, const QByteArrayList &lookalikes);
    void runThunar(const QByteArrayList &uris);
    void runDolphin(const QByteArrayList &paths);
    void runDetached(const QByteArrayList &argv, const QString &workingDirectory = QStringLiteral("/"));

    QTemporaryDir m_root;
    QTemporaryDir m_bin;
    std::optional<TestDir> m_files;
    GLib m_glib;
};

void FileManagerActionsTest::initTestCase()
{
    QVERIFY(m_root.isValid() && m_bin.isValid());
    QVERIFY2(m_glib.parseArgv && m_glib.quote, "GLib, which Qt itself uses, is not there");
    QProcess install;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), m_root.path());
    install.setProcessEnvironment(env);
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                                   QStringLiteral("--prefix"), QStringLiteral("/usr")});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());

    // Records its arguments (NUL after each) and its working directory, and
    // lets the file appear only once whole.
    QFile recorder(m_bin.filePath(QStringLiteral("purgix")));
    QVERIFY(recorder.open(QIODevice::WriteOnly));
    recorder.write("#!/bin/sh\n"
                   "{ pwd; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > \"$PURGIX_RECORD.part\"\n"
                   "mv \"$PURGIX_RECORD.part\" \"$PURGIX_RECORD\"\n");
    recorder.close();
    QVERIFY(recorder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                    | QFile::ExeOther));
}

void FileManagerActionsTest::init()
{
    m_files.emplace();
    QFile::remove(m_bin.filePath(QStringLiteral("record")));
    const QByteArray here = QFile::encodeName(m_files->path());
    for (const HostileName &hostile : HostileNames)
        for (const char *name : {hostile.name, hostile.lookalike})
            if (name)
                QVERIFY(::close(::open((here + '/' + name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)) == 0);
    // A folder handed over stands for the file in it.
    m_files->createDir(QStringLiteral("a folder"));
    m_files->createFile(QStringLiteral("a folder/inside.txt"), "inside");
}

QByteArray FileManagerActionsTest::uriOf(const QByteArray &path) const
{
    // As GLib writes it, for every GTK file manager. The path goes over as
    // bytes: an argument of QProcess is text, which cannot hold every name.
    QProcess gio;
    gio.start(QStringLiteral("xargs"), {QStringLiteral("-0"), QStringLiteral("gio"), QStringLiteral("info"),
                                        QStringLiteral("-a"), QStringLiteral("standard::name"), QStringLiteral("--")});
    gio.write(path + '\0');
    gio.closeWriteChannel();
    gio.waitForFinished();
    for (const QByteArray &line : gio.readAllStandardOutput().split('\n'))
        if (line.startsWith("uri: "))
            return line.mid(5);
    return {};
}

QHash<QByteArray, QByteArray> FileManagerActionsTest::entriesOf(const QString &relative) const
{
    QHash<QByteArray, QByteArray> entries;
    QFile file(installed(relative));
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !line.startsWith('#') && !line.startsWith('['))
            entries.insert(line.left(equals), line.mid(equals + 1));
    }
    return entries;
}

QProcessEnvironment FileManagerActionsTest::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), m_bin.path() + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("PURGIX_RECORD"), m_bin.filePath(QStringLiteral("record")));
    // The file managers' readers look only in the installed tree, never in
    // the user's own settings.
    env.insert(QStringLiteral("XDG_DATA_DIRS"), installed(QStringLiteral("share")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_bin.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_bin.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_bin.filePath(QStringLiteral("config-dirs")));
    return env;
}

QByteArrayList FileManagerActionsTest::arrived(QString *refusals)
{
    const QString record = m_bin.filePath(QStringLiteral("record"));
    [&] { QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000); }();
    if (!QFile::exists(record))
        return {};
    QFile file(record);
    file.open(QIODevice::ReadOnly);
    const QByteArray workingDirectory = file.readLine().chopped(1);
    QByteArrayList arguments = file.readAll().split('\0');
    arguments.removeLast();

    std::vector<const char *> argv{"purgix"};
    for (const QByteArray &argument : std::as_const(arguments))
        argv.push_back(argument.constData());
    const CommandLine commandLine = ParseCommandLine(int(argv.size()), argv.data());
    if (commandLine.action == CommandLine::Action::Add) {
        const FilesToAdd sorted = SortFilesToAdd(commandLine.files, workingDirectory);
        *refusals = sorted.leftOut.join(u'\n');
        return sorted.acceptedPaths();
    }
    const HandedOverPath handedOver = PathFromArgument(commandLine.path);
    *refusals = handedOver.refusal;
    if (QFileInfo(QFile::decodeName(handedOver.path)).isDir()) // taken as --add
        return SortFilesToAdd({handedOver.path}, workingDirectory).acceptedPaths();
    return handedOver.refusal.isEmpty() ? QByteArrayList{handedOver.path} : QByteArrayList{};
}

void FileManagerActionsTest::runDetached(const QByteArrayList &argv, const QString &workingDirectory)
{
    // Through xargs, which takes the words as bytes: an argument of
    // QProcess is text, which cannot hold every name.
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral("xargs"), {QStringLiteral("-0"), QStringLiteral("env"), QStringLiteral("--")});
    for (const QByteArray &word : argv)
        process.write(word + '\0');
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(20000));
}

// Caja runs its actions through the library that caja-actions-run uses.
void FileManagerActionsTest::runCaja(const QByteArrayList &uris)
{
    QByteArrayList argv{"caja-actions-run", "-i", Id.toUtf8()};
    for (const QByteArray &uri : uris)
        argv << "-t" << uri;
    runDetached(argv, m_files->path());
}

// Nemo puts each URI in place of %U, quoted as Quote= says, and runs the
// line through GLib's shell-like splitting, from its own working directory.
void FileManagerActionsTest::runNemo(const QByteArrayList &uris)
{
    const QHash<QByteArray, QByteArray> action =
        entriesOf(uris.size() == 1 ? QStringLiteral("share/nemo/actions/%1.nemo_action").arg(Id)
                                   : QStringLiteral("share/nemo/actions/%1-several.nemo_action").arg(Id));
    QCOMPARE(action.value("Selection"), uris.size() == 1 ? QByteArray("s") : QByteArray("m"));
    QByteArray exec = action.value("Exec");
    const QByteArray quote = action.value("Quote");
    const QByteArray mark = quote == "double" ? "\"" : quote == "single" ? "'" : "";
    QByteArrayList quoted;
    for (const QByteArray &uri : uris)
        quoted << mark + uri + mark;
    QVERIFY(exec.contains("%U"));
    exec.replace("%U", quoted.join(' '));
    const QByteArrayList argv = m_glib.split(exec);
    QVERIFY2(!argv.isEmpty(), exec.constData());
    runDetached(argv);
}

// Nautilus runs the script with the names it rewrote as arguments and the
// exact locations in its environment.
void FileManagerActionsTest::runNautilus(const QByteArrayList &uris, const QByteArrayList &lookalikes)
{
    QProcess script;
    QProcessEnvironment env = environment();
    QByteArray selected;
    for (const QByteArray &uri : uris)
        selected += uri + '\n';
    env.insert(QStringLiteral("NAUTILUS_SCRIPT_SELECTED_URIS"), QString::fromUtf8(selected));
    script.setProcessEnvironment(env);
    script.setWorkingDirectory(m_files->path());
    QStringList arguments;
    for (const QByteArray &lookalike : lookalikes)
        arguments << QFile::decodeName(lookalike);
    script.start(installed(QStringLiteral("share/purgix/nautilus-script")), arguments);
    QVERIFY(script.waitForFinished(20000));
}

// Thunar puts each URI, quoted by GLib, in place of %U and runs the line
// with the shell.
void FileManagerActionsTest::runThunar(const QByteArrayList &uris)
{
    const QByteArray command = "purgix --add -- %U";
    QFile readme(QStringLiteral(SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QVERIFY2(readme.readAll().contains("`" + command + "`"), "the README gives Thunar another command");
    QByteArrayList quoted;
    for (const QByteArray &uri : uris)
        quoted << m_glib.shellQuote(uri);
    runDetached({"/bin/sh", "-c", QByteArray(command).replace("%U", quoted.join(' '))}, m_files->path());
}

// Dolphin and Konqueror keep each local file as text and pass its path.
void FileManagerActionsTest::runDolphin(const QByteArrayList &paths)
{
    const QByteArray exec =
        entriesOf(paths.size() == 1 ? QStringLiteral("share/kio/servicemenus/%1.desktop").arg(Id)
                                    : QStringLiteral("share/kio/servicemenus/%1-several.desktop").arg(Id))
            .value("Exec");
    QByteArrayList argv;
    for (const QByteArray &word : exec.split(' ')) {
        if (word == "%u" || word == "%U") {
            for (const QByteArray &path : paths)
                argv << QFile::encodeName(QFile::decodeName(path));
        } else {
            argv << word;
        }
    }
    runDetached(argv, m_files->path());
}

void FileManagerActionsTest::actionFilesLoadInTheirReaders()
{
    QProcess validate;
    validate.start(QStringLiteral("desktop-file-validate"),
                   {installed(QStringLiteral("share/applications/%1.desktop").arg(Id))});
    QVERIFY(validate.waitForFinished());
    QCOMPARE(validate.readAll(), QByteArray());
    QCOMPARE(validate.exitCode(), 0);

    // Caja's library reads the action, both its profiles, or nothing.
    QProcess print;
    print.setProcessEnvironment(environment());
    print.start(QStringLiteral("caja-actions-print"), {QStringLiteral("-i"), Id});
    QVERIFY(print.waitForFinished());
    const QByteArray printed = print.readAllStandardOutput();
    QVERIFY2(print.exitCode() == 0, print.readAllStandardError().constData());
    for (const char *line : {"SelectionCount==1", "SelectionCount=>1", "Exec=purgix -- %u", "Exec=purgix --add -- %U"})
        QVERIFY2(printed.contains(line), line);
    // A scheme line makes Caja itself crash on a name that is not UTF-8.
    QVERIFY(!printed.contains("Schemes="));

    // The free-space action, on one folder.
    QProcess freeSpace;
    freeSpace.setProcessEnvironment(environment());
    freeSpace.start(QStringLiteral("caja-actions-print"), {QStringLiteral("-i"), Id + QStringLiteral("-free-space")});
    QVERIFY(freeSpace.waitForFinished());
    const QByteArray action = freeSpace.readAllStandardOutput();
    QVERIFY2(freeSpace.exitCode() == 0, freeSpace.readAllStandardError().constData());
    for (const char *line : {"SelectionCount==1", "Exec=purgix --free-space -- %u", "MimeTypes=inode/directory;"})
        QVERIFY2(action.contains(line), line);
    QVERIFY(!action.contains("Schemes="));
}

void FileManagerActionsTest::exactlyTheChosenFilesArrive_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<QByteArrayList>("names");
    QByteArrayList all;
    for (const HostileName &hostile : HostileNames)
        all << hostile.name;
    for (const char *manager : {"Caja", "Nemo", "Nautilus", "Thunar", "Dolphin"}) {
        for (const HostileName &hostile : HostileNames)
            QTest::addRow("%s: %s", manager, QByteArray(hostile.name).toPercentEncoding().constData())
                << QString::fromLatin1(manager) << QByteArrayList{hostile.name};
        QTest::addRow("%s: all at once", manager) << QString::fromLatin1(manager) << all;
        QTest::addRow("%s: a folder", manager) << QString::fromLatin1(manager) << QByteArrayList{"a folder"};
        QTest::addRow("%s: a folder and a file", manager)
            << QString::fromLatin1(manager) << QByteArrayList{"a folder", HostileNames[0].name};
    }
}

void FileManagerActionsTest::exactlyTheChosenFilesArrive()
{
    QFETCH(QString, manager);
    QFETCH(QByteArrayList, names);
    const QByteArray here = QFile::encodeName(m_files->path());
    QByteArrayList paths;
    QByteArrayList uris;
    QByteArrayList lookalikes;
    for (const QByteArray &name : names) {
        paths << here + '/' + name;
        uris << uriOf(paths.back());
        QVERIFY2(!uris.back().isEmpty(), paths.back().constData());
        for (const HostileName &hostile : HostileNames)
            if (name == hostile.name && hostile.lookalike)
                lookalikes << here + '/' + hostile.lookalike;
    }

    if (manager == QLatin1String("Caja"))
        runCaja(uris);
    else if (manager == QLatin1String("Nemo"))
        runNemo(uris);
    else if (manager == QLatin1String("Nautilus"))
        runNautilus(uris, lookalikes);
    else if (manager == QLatin1String("Thunar"))
        runThunar(uris);
    else
        runDolphin(paths);

    QString refusals;
    const QByteArrayList got = arrived(&refusals);
    QByteArrayList expected = paths;
    for (QByteArray &path : expected) {
        if (path.endsWith("/a folder"))
            path += "/inside.txt";
    }
    if (manager == QLatin1String("Dolphin")) {
        // Its text cannot hold a name that is not UTF-8: that one arrives
        // as its lookalike, which is then refused rather than taken.
        expected.removeIf([](const QByteArray &path) { return !IsUtf8(path); });
        QCOMPARE(refusals.contains(QStringLiteral("reads the same")), expected.size() != paths.size());
    } else {
        QCOMPARE(refusals, QString());
    }
    QCOMPARE(got, expected);
    QVERIFY(!QFile::exists(m_files->filePath(QStringLiteral("pwned"))));
}

QTEST_GUILESS_MAIN(FileManagerActionsTest)
#include "file_manager_actions_test.moc"
