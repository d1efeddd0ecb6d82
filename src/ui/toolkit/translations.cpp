// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/toolkit/translations.h"

#include "wipe/engine_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <limits>

namespace purgix {
namespace {

// Translators live as long as the program.
QTranslator *Translator(QObject *owner)
{
    return new QTranslator(owner);
}

// Purgix's own translation for `locale`, or none: English is the source,
// so only the other languages have a file (in the program's resources).
QTranslator *OwnTranslation(const QLocale &locale, QObject *owner)
{
    QTranslator *own = Translator(owner);
    if (own->load(locale, QStringLiteral("purgix"), QStringLiteral("_"), QStringLiteral(":/i18n"))
        && own->language() != QLatin1String("en"))
        return own;
    delete own;
    return nullptr;
}

// The English forms of plural texts ("1 file", "2 files"): installed first,
// so every other language's translator is asked before it.
void InstallEnglishForms()
{
    QTranslator *english = Translator(QCoreApplication::instance());
    if (english->load(QStringLiteral(":/i18n/purgix_en.qm")))
        QCoreApplication::installTranslator(english);
}

std::string TranslateEngineText(const char *text)
{
    return QCoreApplication::translate("purgix::EngineTexts", text).toStdString();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallEnglishForms)

void InstallTranslations()
{
    // Called again (a test trying each language), it puts the new
    // language's translators in place of the last one's.
    static QPointer<QTranslator> qt, own;
    for (QPointer<QTranslator> *installed : {&qt, &own}) {
        if (*installed) {
            QCoreApplication::removeTranslator(*installed);
            delete installed->data();
        }
    }
    const QLocale locale;
    QCoreApplication *application = QCoreApplication::instance();
    qt = Translator(application);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt.data();
    own = OwnTranslation(locale, application);
    if (own)
        QCoreApplication::installTranslator(own);
    SetEngineTranslator(TranslateEngineText);
}

QString Plural(const char *context, const char *text, const char *disambiguation, qint64 count)
{
    return QCoreApplication::translate(context, text, disambiguation,
                                       int(std::min<qint64>(count, std::numeric_limits<int>::max())));
}

QString TranslateEarly(const char *context, const char *text)
{
    if (QCoreApplication::instance())
        return QCoreApplication::translate(context, text);
    // Made once and kept to the end: a program prints little before its
    // window, and nothing of this is ever taken back.
    static const QTranslator *const early = OwnTranslation(QLocale(), nullptr);
    const QString translated = early ? early->translate(context, text) : QString();
    return translated.isEmpty() ? QString::fromUtf8(text) : translated;
}

} // namespace purgix
