// The conversion tables of one Windows code page, as the build's table generator writes
// them from the C library's iconv: nothing here is typed by hand.
#pragma once

#include <cstddef>
#include <cstdint>

// A character of the code page and its bytes: one byte, or a lead byte times 256 plus
// a trail byte.
struct CodePageMapping {
    char16_t unicode;
    std::uint16_t bytes;
};

inline constexpr char16_t kNoCharacter = 0x0000;  // in singleBytes: the byte stands for nothing (except byte 0)
inline constexpr char16_t kLeadByte = 0xFFFF;     // in singleBytes: the byte begins a pair

struct CodePageTable {
    unsigned number;
    const char16_t* singleBytes;     // 256 entries, indexed by the byte
    std::uint8_t firstTrail;         // the pairs' table: lead bytes 0x81 to 0xFE, trail bytes
    std::uint8_t lastTrail;          // firstTrail to lastTrail; empty for a single-byte page
    const char16_t* pairs;           // kNoCharacter where a pair stands for nothing
    const CodePageMapping* fromUnicode;  // every character, ascending
    std::size_t fromUnicodeCount;
};

inline constexpr std::uint8_t kFirstLead = 0x81;
inline constexpr std::uint8_t kLastLead = 0xFE;

extern const CodePageTable kCodePage1252Table;
extern const CodePageTable kCodePage936Table;
