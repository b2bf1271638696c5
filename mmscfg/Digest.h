// A keyed 64-bit digest (SipHash-2-4) for telling pieces of a table apart without keeping
// them: with a key drawn at random for each run, no table can be written so that two
// different pieces share a digest more often than chance has them do.
#pragma once

#include <cstdint>
#include <string_view>

struct DigestKey {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
};

// A key from the system's random source.
DigestKey RandomDigestKey();

std::uint64_t Digest(const DigestKey& key, std::string_view bytes);
