// JSON strings and values for show --json, escaped to ASCII.
#include "JsonWriter.h"

#include <cstdio>

namespace mmscfg {
std::string JsonString(std::string_view text, bool utf8)
{
    std::string out = "\"";
    const auto appendEscape = [&out](unsigned unit) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", unit);
        out += escape;
    };
    while (!text.empty()) {
        DecodedCharacter character{static_cast<unsigned char>(text[0]), 1, true};
        if (utf8) character = DecodeUtf8Character(text);
        text.remove_prefix(character.length);
        const char32_t codePoint = character.defined ? character.codePoint : 0xFFFD;
        if (codePoint == '"' || codePoint == '\\') {
            out += '\\';
            out += static_cast<char>(codePoint);
        } else if (codePoint >= 0x20 && codePoint < 0x7F) {
            out += static_cast<char>(codePoint);
        } else if (codePoint > 0xFFFF) {
            appendEscape(0xD800 + ((codePoint - 0x10000) >> 10));
            appendEscape(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            appendEscape(codePoint);
        }
    }
    return out + "\"";
}

std::string JsonValue(const std::string& text, const std::optional<CodePage>& codePage)
{
    if (!codePage) return JsonString(text);
    const std::optional<std::string> decoded = Utf8FromCodePage(*codePage, text);
    // On failure a second member follows the string, so the caller must be writing a JSON object.
    return decoded ? JsonString(*decoded, true) : JsonString(text) + ", \"decoded\": false";
}
}  // namespace mmscfg
