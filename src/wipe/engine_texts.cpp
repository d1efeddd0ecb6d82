// SPDX-License-Identifier: GPL-3.0-or-later
#include "wipe/engine_texts.h"

#include <atomic>

namespace purgix {
namespace {

std::atomic<EngineTranslator> g_translate{nullptr};

} // namespace

void SetEngineTranslator(EngineTranslator translate)
{
    g_translate.store(translate);
}

std::string EngineText(const char *text, std::initializer_list<std::string> arguments)
{
    const EngineTranslator translate = g_translate.load();
    const std::string pattern = translate ? translate(text) : std::string(text);
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t index = std::size_t(pattern[i + 1] - '1');
            if (index < arguments.size()) {
                result += arguments.begin()[index];
                ++i;
                continue;
            }
        }
        result += pattern[i];
    }
    return result;
}

} // namespace purgix
