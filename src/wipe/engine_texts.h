// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>

// Marks a text for the translation tools without using it; the engine has
// no translator of its own.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace purgix {

// A text the engine gives people, in their language where the program has
// a translation for it (SetEngineTranslator), else as written; each of
// `arguments` in place of %1, %2 … in one pass, so an argument that holds
// "%2" stays as it is. Each call's text is marked with
// QT_TRANSLATE_NOOP("purgix::EngineTexts", "…").
std::string EngineText(const char *text, std::initializer_list<std::string> arguments = {});

// Where the engine's texts are translated: set once, as the program
// starts, before any wipe; called from any thread.
using EngineTranslator = std::string (*)(const char *text);
void SetEngineTranslator(EngineTranslator translate);

} // namespace purgix
