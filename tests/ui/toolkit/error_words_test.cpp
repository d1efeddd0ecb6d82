// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons every box shows, in the user's language whatever the
// locale's encoding: a French Latin-1 session reads "accordée", not a
// replacement character.
#include "app/files_to_add.h"
#include "ui/toolkit/wipe_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

using namespace purgix;

class ErrorWordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordsOfALatin1LocaleArriveWhole();
};

void ErrorWordsTest::wordsOfALatin1LocaleArriveWhole()
{
    QTemporaryDir locales;
    QVERIFY(locales.isValid());
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("fr_FR"), QStringLiteral("-f"),
                                                  QStringLiteral("ISO-8859-1"),
                                                  locales.filePath(QStringLiteral("fr_FR.ISO-8859-1"))});
    QVERIFY(localedef.waitForFinished(60000));
    QVERIFY2(localedef.exitCode() == 0, localedef.readAllStandardError().constData());

    // A folder nobody may search: looking into it is refused with EACCES.
    const QString closed = locales.filePath(QStringLiteral("closed"));
    QVERIFY(QDir().mkdir(closed));
    QVERIFY(QFile::setPermissions(closed, {}));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOCPATH"), locales.path());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("fr_FR.ISO-8859-1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--words"), closed + QStringLiteral("/x")});
    QVERIFY(child.waitForFinished(30000));
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    QVERIFY(lines.size() >= 2);
    // As the failure boxes show it, and as the --add box's reasons do.
    for (const QByteArray &line : lines.mid(0, 2)) {
        const QString words = QString::fromUtf8(line);
        QVERIFY2(words.contains(QStringLiteral("accordée")), line.constData());
        QCOMPARE(words.toUtf8(), line); // valid UTF-8
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv); // takes the locale from the environment
    if (argc == 3 && qstrcmp(argv[1], "--words") == 0) {
        std::printf("%s\n", ErrorWords(EACCES).toUtf8().constData());
        // Root searches any folder: looked into as nobody instead.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        const FilesToAdd sorted = SortFilesToAdd({QByteArray(argv[2])}, "/");
        std::printf("%s\n", sorted.leftOut.value(0).section(QStringLiteral(": "), 1).toUtf8().constData());
        return 0;
    }
    ErrorWordsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "error_words_test.moc"
