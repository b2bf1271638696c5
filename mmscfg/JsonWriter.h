// JSON strings for show --json: ASCII throughout, so any console shows them.
#pragma once

#include "CodePage.h"

#include <optional>
#include <string>
#include <string_view>

namespace mmscfg {
// A JSON string, ASCII throughout. Without `utf8`, bytes from 0x80 up stand for the code
// points U+0080 to U+00FF, so the raw bytes can be had back; with it, the characters of
// the UTF-8 text are written.
std::string JsonString(std::string_view text, bool utf8 = false);
// A text value decoded in the code page when every byte of it decodes; otherwise its
// bytes as JSON writes them without one, marked "decoded": false.
std::string JsonValue(const std::string& text, const std::optional<CodePage>& codePage);
}  // namespace mmscfg
