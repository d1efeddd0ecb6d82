// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace purgix {

// Loads the translations for the user's language, as the program starts:
// Qt's own (its buttons' Yes and No), Purgix's (built into the program),
// and hands the engine's texts to them. English is the design's texts, as
// written; a language without a translation stays English.
void InstallTranslations();

// `text` of `context` for `count` things: "%n files" in the user's
// language, the form for that number. English's forms come from a
// translation of their own, which is there from the moment the
// application object is made (tests included). Its arguments are
// QCoreApplication::translate's, so that lupdate reads it as that
// (tools/update-translations).
QString Plural(const char *context, const char *text, const char *disambiguation, qint64 count);

// `text` of `context` in the user's language, for what the program prints
// before its application object exists (its usage, why it could not
// start): the language read from the environment as the application reads
// it. Once the application object is there, its translators answer.
QString TranslateEarly(const char *context, const char *text);

} // namespace purgix
