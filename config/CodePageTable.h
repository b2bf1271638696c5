// The conversion tables of one Windows code page, as the build's table generator writes
// them from the C library's iconv: nothing here is typed by hand. The pairs are kept as
// steps from one character to the next, which compress to less than half of what the
// characters themselves do (the browser page ships its module compressed); CodePage.cpp
// expands them at first use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr char16_t kNoCharacter = 0x0000;  // in singleBytes: the byte stands for nothing (except byte 0)
inline constexpr char16_t kLeadByte = 0xFFFF;     // in singleBytes: the byte begins a pair

inline constexpr std::uint8_t kFirstLead = 0x81;
inline constexpr std::uint8_t kLastLead = 0xFE;

struct CodePageTable {
    unsigned number;
    const char16_t* singleBytes;  // 256 entries, indexed by the byte
    std::uint8_t firstTrail;      // the pairs: lead bytes kFirstLead to kLastLead, trail bytes
    std::uint8_t lastTrail;       // firstTrail to lastTrail; none for a single-byte code page
    bool hasPairs;                // its pairs' steps are found by PairStepBytes
};

inline constexpr unsigned kLeadCount = kLastLead - kFirstLead + 1u;

constexpr unsigned TrailCount(std::uint8_t firstTrail, std::uint8_t lastTrail) { return lastTrail - firstTrail + 1u; }

// Where the pair of a lead byte and a trail byte sits: lead by lead, trail by trail.
constexpr std::size_t PairIndex(std::uint8_t firstTrail, std::uint8_t lastTrail, unsigned lead, unsigned trail)
{
    return static_cast<std::size_t>(lead - kFirstLead) * TrailCount(firstTrail, lastTrail) + (trail - firstTrail);
}

extern const CodePageTable kCodePage1252Table;
extern const CodePageTable kCodePage936Table;

// The steps of a code page's pairs: one 16-bit little-endian number per pair, in the order of
// PairIndex: kNoCharacter where the pair stands for nothing, otherwise its character minus
// that of the previous pair that stands for one (the first minus 0), modulo 0x10000. No step
// is 0, as no character has two pairs. They are kept apart from the tables above: programs
// link them compiled in (CodePagePairSteps.cpp, written by the generator), the browser page
// carries them beside its module and hands them over once it has read them. Empty for a code
// page without pairs, and in the browser page until then.
std::span<const std::uint8_t> PairStepBytes(unsigned number);

inline std::size_t PairStepBytesSize(const CodePageTable& table)
{
    return table.hasPairs ? std::size_t{kLeadCount} * TrailCount(table.firstTrail, table.lastTrail) * 2 : 0;
}
