// The code page conversions: every character of both tables converts both ways, every
// byte and pair of bytes that stands for a character comes back as the same bytes, the
// undefined bytes stay undefined, and characters known by heart sit where they belong.
#include "CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string Utf8Of(char32_t codePoint)
{
    std::string text;
    AppendUtf8(text, codePoint);
    return text;
}

TEST(CodePage, EveryCharacterOfBothTablesRoundTrips)
{
    // For each page the loop walks every code point up to U+FFFF; an empty encoding means the page
    // has no bytes for it, so only characters the page holds are counted and checked four ways:
    // byte decode, UTF-8 to page, page to UTF-8, and the byte length.
    for (const CodePage page : kCodePages) {
        std::size_t characters = 0;
        for (char32_t codePoint = 0; codePoint <= 0xFFFF; ++codePoint) {
            const std::string bytes = EncodeCodePageCharacter(page, codePoint);
            if (bytes.empty()) continue;
            ++characters;
            const DecodedCharacter decoded = DecodeCodePageCharacter(page, bytes);
            ASSERT_TRUE(decoded.defined) << NumberOf(page) << " U+" << std::hex << static_cast<unsigned>(codePoint);
            ASSERT_EQ(decoded.codePoint, codePoint) << NumberOf(page);
            // The decoded length must equal the encoding's size, so the decoder takes exactly the
            // one or two bytes the encoder produced and never swallows a neighbour.
            ASSERT_EQ(decoded.length, bytes.size());
            const CodePageEncoding encoding = CodePageFromUtf8(page, Utf8Of(codePoint));
            ASSERT_TRUE(encoding.encoded);
            ASSERT_EQ(encoding.bytes, bytes);
            ASSERT_EQ(Utf8FromCodePage(page, bytes), Utf8Of(codePoint));
        }
        // 1252: every byte but its five undefined ones; 936: ASCII, the euro sign and GBK's pairs.
        if (page == CodePage::Western)
            EXPECT_EQ(characters, 251u);
        else
            EXPECT_GT(characters, 21000u);
    }
}

// Every one- and two-byte input is tried. A single-byte character is counted only where the second
// byte is 0, so each one is counted once rather than 256 times, while a pair is counted whenever
// the decoder takes both bytes.
TEST(CodePage, EveryDefinedByteSequenceComesBackAsItself)
{
    for (const CodePage page : kCodePages) {
        std::size_t sequences = 0;
        for (unsigned first = 0; first < 256; ++first) {
            for (unsigned second = 0; second < 256; ++second) {
                const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
                const DecodedCharacter decoded = DecodeCodePageCharacter(page, bytes);
                // Even undefined input must consume at least one byte, or a loop that decodes a
                // whole text would never advance.
                ASSERT_GE(decoded.length, 1u);
                if (!decoded.defined || (decoded.length == 1 && second > 0)) continue;
                ++sequences;
                ASSERT_EQ(EncodeCodePageCharacter(page, decoded.codePoint), bytes.substr(0, decoded.length))
                    << NumberOf(page) << " " << std::hex << first << " " << second;
            }
        }
        std::size_t characters = 0;
        for (char32_t codePoint = 0; codePoint <= 0xFFFF; ++codePoint)
            characters += EncodeCodePageCharacter(page, codePoint).empty() ? 0 : 1;
        // Each counted sequence encodes back to itself, so no two sequences decode to one
        // character; with the counts equal, every character the encoder knows is reached by
        // exactly one sequence.
        EXPECT_EQ(sequences, characters) << "each character has exactly one byte sequence";
    }
}

TEST(CodePage, KnownCharactersAndUndefinedBytes)
{
    const struct {
        CodePage page;
        const char* bytes;
        char32_t codePoint;
    } known[] = {
        {CodePage::Western, "\x80", 0x20AC},      {CodePage::Western, "\x8A", 0x0160},
        {CodePage::Western, "\x99", 0x2122},      {CodePage::Western, "\x9F", 0x0178},
        {CodePage::Western, "\xA0", 0x00A0},      {CodePage::Western, "\xE9", 0x00E9},
        {CodePage::Western, "A", 'A'},            {CodePage::ChineseSimplified, "\x80", 0x20AC},
        {CodePage::ChineseSimplified, "\xD6\xD0", 0x4E2D}, {CodePage::ChineseSimplified, "\xCE\xC4", 0x6587},
        {CodePage::ChineseSimplified, "\xB0\xA1", 0x554A}, {CodePage::ChineseSimplified, "\x81\x40", 0x4E02},
        {CodePage::ChineseSimplified, "\xA1\xA2", 0x3001}, {CodePage::ChineseSimplified, "\xA3\xC1", 0xFF21},
        {CodePage::ChineseSimplified, "\x81\x5C", 0x4E57},  // a pair whose trail byte is a backslash
        {CodePage::ChineseSimplified, "\xFE\x4F", 0xFA29},  // the last pair that stands for a character
    };
    // Each known character is checked both ways: the bytes decode to the code point, and the code
    // point encodes to exactly those bytes.
    for (const auto& character : known) {
        const DecodedCharacter decoded = DecodeCodePageCharacter(character.page, character.bytes);
        EXPECT_TRUE(decoded.defined) << character.bytes;
        EXPECT_EQ(decoded.codePoint, character.codePoint) << NumberOf(character.page) << " " << character.bytes;
        EXPECT_EQ(EncodeCodePageCharacter(character.page, character.codePoint), character.bytes);
    }
    // The one-byte string is built with an explicit length so that a zero byte is actually passed;
    // in 1252 it is a defined character.
    EXPECT_EQ(DecodeCodePageCharacter(CodePage::Western, std::string(1, '\0')).defined, true);

    const struct {
        CodePage page;
        std::string bytes;
        std::size_t length;  // how many bytes stand for nothing before the next character
    } undefined[] = {
        {CodePage::Western, "\x81", 1}, {CodePage::Western, "\x8D", 1},   {CodePage::Western, "\x8F", 1},
        {CodePage::Western, "\x90", 1}, {CodePage::Western, "\x9D", 1},   {CodePage::ChineseSimplified, "\xFF", 1},
        {CodePage::ChineseSimplified, "\xD6", 1},       // a lead byte at the end
        {CodePage::ChineseSimplified, "\xD6" "1", 1},   // a lead byte before a byte no pair ends with
        {CodePage::ChineseSimplified, "\xD6\x7F", 1},
        {CodePage::ChineseSimplified, "\xA1" "@", 1},   // an ASCII byte after a lead byte it makes no pair with
        {CodePage::ChineseSimplified, "\xAA\xA1", 2},   // the user-defined area
    };
    // Undefined input reports defined false and consumes only the given count. A lead byte that
    // makes no pair gives up one byte, so the byte after it is decoded afresh; a user-defined pair
    // gives up both. Whole-text conversion then fails with nullopt.
    for (const auto& bytes : undefined) {
        const DecodedCharacter decoded = DecodeCodePageCharacter(bytes.page, bytes.bytes);
        EXPECT_FALSE(decoded.defined) << NumberOf(bytes.page) << " " << std::hex << +static_cast<unsigned char>(bytes.bytes[0]);
        EXPECT_EQ(decoded.length, bytes.length);
        EXPECT_EQ(Utf8FromCodePage(bytes.page, bytes.bytes), std::nullopt);
    }
    // The same five values as code points must not encode in 1252, so an undefined byte's value
    // never slips through as that byte.
    for (const char32_t control : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(EncodeCodePageCharacter(CodePage::Western, control), "") << std::hex << static_cast<unsigned>(control);
}

TEST(CodePage, WholeTextsAndUtf8)
{
    // One text mixes ASCII, a double-byte pair and the single-byte euro sign in 936, all converted
    // in order.
    EXPECT_EQ(Utf8FromCodePage(CodePage::ChineseSimplified, "MMS \xD6\xD0\xCE\xC4 \x80"), "MMS \xE4\xB8\xAD\xE6\x96\x87 \xE2\x82\xAC");
    EXPECT_EQ(Utf8FromCodePage(CodePage::Western, "caf\xE9"), "caf\xC3\xA9");

    const CodePageEncoding chinese = CodePageFromUtf8(CodePage::ChineseSimplified, "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_TRUE(chinese.encoded);
    EXPECT_EQ(chinese.bytes, "\xD6\xD0\xCE\xC4");
    // The ASCII prefix converts, but U+4E2D has no byte in 1252. The result is not encoded, the
    // UTF-8 is still valid, and missing names the character that failed.
    const CodePageEncoding inWestern = CodePageFromUtf8(CodePage::Western, "ab\xE4\xB8\xAD");
    EXPECT_FALSE(inWestern.encoded);
    EXPECT_FALSE(inWestern.invalidUtf8);
    EXPECT_EQ(inWestern.missing, 0x4E2Du);
    // A code point above U+FFFF lies outside both tables, so even 936 reports it as missing.
    EXPECT_EQ(CodePageFromUtf8(CodePage::ChineseSimplified, "\xF0\x9F\x98\x80").missing, 0x1F600u);

    EXPECT_EQ(DecodeUtf8Character("\xF0\x9F\x98\x80").codePoint, 0x1F600u);
    EXPECT_EQ(Utf8Of(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8Of(0x7FF), "\xDF\xBF");
    // Stray continuation, overlong, surrogate, out-of-range, truncated and broken sequences each
    // decode as undefined after one byte. CodePageFromUtf8 then reports invalid UTF-8, not a
    // missing character.
    for (const char* invalid : {"\x80", "\xC0\x80", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80",
                                "\xE4\xB8", "\xE4" "a"}) {
        const DecodedCharacter decoded = DecodeUtf8Character(invalid);
        EXPECT_FALSE(decoded.defined) << invalid;
        EXPECT_EQ(decoded.length, 1u);
        EXPECT_TRUE(CodePageFromUtf8(CodePage::Western, invalid).invalidUtf8);
    }
    // Only the two supported page numbers map; any other number, such as 1251, gives nullopt.
    EXPECT_EQ(CodePageNumbered(936), CodePage::ChineseSimplified);
    EXPECT_EQ(CodePageNumbered(1252), CodePage::Western);
    EXPECT_EQ(CodePageNumbered(1251), std::nullopt);
}
}  // namespace
