/*
 * Computes the keyed digest: the key seeds four state words, each little-endian eight-byte word of
 * input goes in through two rounds, and four more rounds finish it. The result depends only on key
 * and bytes, so one RandomDigestKey must be kept for every digest that is compared.
 */
#include "Digest.h"

#include <random>

namespace {
std::uint64_t RotatedLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

struct SipState {
    std::uint64_t v0, v1, v2, v3;

    void Round()
    {
        v0 += v1;
        v1 = RotatedLeft(v1, 13) ^ v0;
        v0 = RotatedLeft(v0, 32);
        v2 += v3;
        v3 = RotatedLeft(v3, 16) ^ v2;
        v0 += v3;
        v3 = RotatedLeft(v3, 21) ^ v0;
        v2 += v1;
        v1 = RotatedLeft(v1, 17) ^ v2;
        v2 = RotatedLeft(v2, 32);
    }

    void Take(std::uint64_t word)
    {
        v3 ^= word;
        Round();
        Round();
        v0 ^= word;
    }
};

// Up to eight bytes as a little-endian word, whatever the machine's order.
std::uint64_t Word(std::string_view bytes)
{
    std::uint64_t word = 0;
    for (std::size_t index = 0; index < bytes.size(); ++index)
        word |= std::uint64_t{static_cast<unsigned char>(bytes[index])} << (8 * index);
    return word;
}
}  // namespace

DigestKey RandomDigestKey()
{
    std::random_device source;
    const auto draw = [&source] { return (std::uint64_t{source()} << 32) ^ source(); };
    DigestKey key;
    key.first = draw();
    key.second = draw();
    return key;
}

std::uint64_t Digest(const DigestKey& key, std::string_view bytes)
{
    SipState state{key.first ^ 0x736f6d6570736575, key.second ^ 0x646f72616e646f6d, key.first ^ 0x6c7967656e657261,
                   key.second ^ 0x7465646279746573};
    const std::size_t whole = bytes.size() - bytes.size() % 8;
    for (std::size_t index = 0; index < whole; index += 8) state.Take(Word(bytes.substr(index, 8)));
    // The last word holds the 0 to 7 leftover bytes and the length modulo 256 in its top byte: 11
    // bytes give one whole word, then bytes 8 to 10 with 11 on top; empty input gives just the
    // word 0.
    state.Take(Word(bytes.substr(whole)) | (std::uint64_t{bytes.size() & 0xFF} << 56));
    state.v2 ^= 0xFF;
    for (int round = 0; round < 4; ++round) state.Round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}
