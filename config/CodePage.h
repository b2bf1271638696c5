// Texts of the record are bytes in the system's ANSI code page; this converts them to
// and from UTF-8 for Western (1252) and Chinese Simplified (936), with tables generated
// from iconv at build time. A byte the code page leaves undefined (1252's 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D; 936's 0xFF and its user-defined pairs) stands for no character:
// it is never mapped to a control character, so callers keep such bytes as bytes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class CodePage : unsigned { Western = 1252, ChineseSimplified = 936 };

inline constexpr std::array<CodePage, 2> kCodePages = {CodePage::Western, CodePage::ChineseSimplified};

// 1252 or 936; nothing for any other number.
std::optional<CodePage> CodePageNumbered(unsigned number);
inline unsigned NumberOf(CodePage codePage) { return static_cast<unsigned>(codePage); }

// One character at the start of a text. `length` is never 0 for a text that is not empty;
// when `defined` is false, those bytes stand for no character.
struct DecodedCharacter {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool defined = false;
};

DecodedCharacter DecodeCodePageCharacter(CodePage codePage, std::string_view bytes);
// The bytes of a character in the code page; empty when the code page has none for it.
std::string EncodeCodePageCharacter(CodePage codePage, char32_t codePoint);

// UTF-8: an invalid sequence (overlong, a surrogate, beyond U+10FFFF, cut short) is one
// undefined byte.
DecodedCharacter DecodeUtf8Character(std::string_view text);
void AppendUtf8(std::string& text, char32_t codePoint);

// A whole text decoded; nothing when any of its bytes stands for no character.
std::optional<std::string> Utf8FromCodePage(CodePage codePage, std::string_view bytes);

struct CodePageEncoding {
    std::string bytes;
    bool encoded = false;
    bool invalidUtf8 = false;  // when not encoded: the text is no UTF-8 ...
    char32_t missing = 0;      // ... or this character has no bytes in the code page
};

CodePageEncoding CodePageFromUtf8(CodePage codePage, std::string_view utf8);
