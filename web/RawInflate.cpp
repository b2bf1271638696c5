// A DEFLATE decoder small enough to travel in the page beside what it inflates. Most
// symbols are decoded with one look-up in a table indexed by the stream's next ten bits,
// which a block fills with a thousand stores; the rare longer codes by counting. The tables
// live in the module's memory, so the decoder needs no allocator and no runtime.
#include "RawInflate.h"

#include <array>

namespace {

constexpr int kLongestCode = 15;
constexpr int kFastBits = 10;
constexpr int kLiteralLengthSymbols = 288;
constexpr int kDistanceSymbols = 32;
constexpr int kCodeLengthSymbols = 19;
constexpr int kEndOfBlock = 256;

constexpr std::array<std::uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                    31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtraBits{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                      33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtraBits{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block lists the lengths of the code-length code.
constexpr std::array<std::uint8_t, kCodeLengthSymbols> kCodeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                        11, 4,  12, 3, 13, 2, 14, 1, 15};

// The stream's bits, least significant first. Past the end it reads zeros and counts them,
// so a cut stream is found once a symbol has used a bit that was not there.
class BitReader {
public:
    BitReader(const std::uint8_t* at, std::size_t size) : m_at(at), m_end(at + size) {}

    std::uint32_t Peek()
    {
        while (m_count <= 56) {
            if (m_at < m_end)
                m_bits |= static_cast<std::uint64_t>(*m_at++) << m_count;
            else
                m_padding += 8;
            m_count += 8;
        }
        return static_cast<std::uint32_t>(m_bits);
    }

    void Drop(int count)
    {
        m_bits >>= count;
        m_count -= count;
    }

    std::uint32_t Take(int count)
    {
        const std::uint32_t value = Peek() & ((1u << count) - 1);
        Drop(count);
        return value;
    }

    // Whole bytes follow: the rest of the byte in hand is dropped.
    void AlignToByte() { Drop(m_count % 8); }

    bool Overrun() const { return m_count < m_padding; }

private:
    const std::uint8_t* m_at;
    const std::uint8_t* m_end;
    std::uint64_t m_bits = 0;
    int m_count = 0;
    int m_padding = 0;
};

// A canonical Huffman code: its symbols in code order with the number of codes of each
// length, and a look-up table for the codes of up to kFastBits bits (entry = symbol << 4 |
// code length, indexed by the next kFastBits bits of the stream; 0 where a longer code or
// none starts with those bits).
struct DecodeTable {
    std::array<std::uint16_t, 1u << kFastBits> fast{};
    std::array<std::uint16_t, kLongestCode + 1> counts{};
    std::array<std::uint16_t, kLiteralLengthSymbols> symbols{};
};

// The code that gives `lengths[symbol]` bits to each symbol (0: not used). A code that
// gives out more codes than its lengths allow is refused; one that gives out fewer is
// kept, and its unused bits are refused where a symbol would start.
bool BuildTable(DecodeTable& table, const std::uint8_t* lengths, int symbols)
{
    table.counts.fill(0);
    for (int symbol = 0; symbol < symbols; ++symbol)
        ++table.counts[lengths[symbol]];
    table.counts[0] = 0;
    int unused = 1;
    std::array<std::uint16_t, kLongestCode + 2> offsets{};
    std::array<std::uint32_t, kLongestCode + 1> nextCode{};
    std::uint32_t code = 0;
    for (int length = 1; length <= kLongestCode; ++length) {
        unused = unused * 2 - table.counts[length];
        if (unused < 0) return false;
        offsets[length + 1] = static_cast<std::uint16_t>(offsets[length] + table.counts[length]);
        code = (code + table.counts[length - 1]) << 1;
        nextCode[length] = code;
    }
    table.fast.fill(0);
    for (int symbol = 0; symbol < symbols; ++symbol) {
        const int length = lengths[symbol];
        if (length == 0) continue;
        table.symbols[offsets[length]++] = static_cast<std::uint16_t>(symbol);
        const std::uint32_t symbolCode = nextCode[length]++;
        if (length > kFastBits) continue;
        // The stream sends a code's first bit first, so the table is indexed by it reversed.
        std::uint32_t reversed = 0;
        for (int bit = 0; bit < length; ++bit)
            reversed = reversed << 1 | (symbolCode >> bit & 1);
        for (std::uint32_t index = reversed; index < table.fast.size(); index += 1u << length)
            table.fast[index] = static_cast<std::uint16_t>(symbol << 4 | length);
    }
    return true;
}

// The next symbol of the code, or -1 where the bits begin no code of it. A code longer than
// the look-up table's index (a rare symbol, by the way Huffman codes are made) is found by
// walking the lengths: the codes of one length are consecutive numbers.
int DecodeSymbol(BitReader& reader, const DecodeTable& table)
{
    const std::uint32_t bits = reader.Peek();
    const std::uint16_t entry = table.fast[bits & ((1u << kFastBits) - 1)];
    if (entry != 0) {
        reader.Drop(entry & 15);
        return entry >> 4;
    }
    int code = 0;
    int first = 0;
    int index = 0;
    for (int length = 1; length <= kLongestCode; ++length) {
        code |= static_cast<int>(bits >> (length - 1) & 1);
        const int count = table.counts[length];
        if (code - count < first) {
            reader.Drop(length);
            return table.symbols[index + code - first];
        }
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return -1;
}

DecodeTable literalLengthTable;
DecodeTable distanceTable;
DecodeTable codeLengthTable;

// The two codes a dynamic block's header describes.
bool ReadDynamicCodes(BitReader& reader)
{
    const int literalLengthSymbols = static_cast<int>(reader.Take(5)) + 257;
    const int distanceSymbols = static_cast<int>(reader.Take(5)) + 1;
    const int codeLengthSymbols = static_cast<int>(reader.Take(4)) + 4;
    if (literalLengthSymbols > 286 || distanceSymbols > 30) return false;
    std::array<std::uint8_t, kCodeLengthSymbols> codeLengthLengths{};
    for (int index = 0; index < codeLengthSymbols; ++index)
        codeLengthLengths[kCodeLengthOrder[index]] = static_cast<std::uint8_t>(reader.Take(3));
    if (!BuildTable(codeLengthTable, codeLengthLengths.data(), kCodeLengthSymbols)) return false;

    // Both codes' lengths run on as one list: a repeat may cross from one into the other.
    std::array<std::uint8_t, kLiteralLengthSymbols + kDistanceSymbols> lengths{};
    const int listed = literalLengthSymbols + distanceSymbols;
    for (int index = 0; index < listed;) {
        const int symbol = DecodeSymbol(reader, codeLengthTable);
        if (symbol < 0 || reader.Overrun()) return false;
        if (symbol < 16) {
            lengths[index++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t repeated = 0;
        int times = 0;
        if (symbol == 16) {
            if (index == 0) return false;
            repeated = lengths[index - 1];
            times = 3 + static_cast<int>(reader.Take(2));
        } else if (symbol == 17) {
            times = 3 + static_cast<int>(reader.Take(3));
        } else {
            times = 11 + static_cast<int>(reader.Take(7));
        }
        if (times > listed - index) return false;
        for (; times > 0; --times)
            lengths[index++] = repeated;
    }
    if (reader.Overrun() || lengths[kEndOfBlock] == 0) return false;
    return BuildTable(literalLengthTable, lengths.data(), literalLengthSymbols) &&
           BuildTable(distanceTable, lengths.data() + literalLengthSymbols, distanceSymbols);
}

void UseFixedCodes()
{
    std::array<std::uint8_t, kLiteralLengthSymbols> literalLengths{};
    for (int symbol = 0; symbol < kLiteralLengthSymbols; ++symbol)
        literalLengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    std::array<std::uint8_t, kDistanceSymbols> distanceLengths{};
    distanceLengths.fill(5);
    BuildTable(literalLengthTable, literalLengths.data(), kLiteralLengthSymbols);
    BuildTable(distanceTable, distanceLengths.data(), kDistanceSymbols);
}

}  // namespace

long InflateRaw(const std::uint8_t* packed, std::size_t packedSize, std::uint8_t* out, std::size_t outSize)
{
    BitReader reader(packed, packedSize);
    std::size_t written = 0;
    for (bool last = false; !last;) {
        last = reader.Take(1) == 1;
        const std::uint32_t type = reader.Take(2);
        if (type == 0) {
            reader.AlignToByte();
            const std::uint32_t length = reader.Take(16);
            if ((reader.Take(16) ^ 0xFFFFu) != length || length > outSize - written) return -1;
            for (std::uint32_t index = 0; index < length; ++index)
                out[written++] = static_cast<std::uint8_t>(reader.Take(8));
            if (reader.Overrun()) return -1;
            continue;
        }
        if (type == 1)
            UseFixedCodes();
        else if (type != 2 || !ReadDynamicCodes(reader))
            return -1;
        for (;;) {
            const int symbol = DecodeSymbol(reader, literalLengthTable);
            if (symbol < 0 || reader.Overrun()) return -1;
            if (symbol < kEndOfBlock) {
                if (written == outSize) return -1;
                out[written++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            if (symbol == kEndOfBlock) break;
            const int lengthIndex = symbol - kEndOfBlock - 1;
            if (lengthIndex >= static_cast<int>(kLengthBase.size())) return -1;
            const std::size_t length = kLengthBase[lengthIndex] + reader.Take(kLengthExtraBits[lengthIndex]);
            const int distanceIndex = DecodeSymbol(reader, distanceTable);
            if (distanceIndex < 0 || distanceIndex >= static_cast<int>(kDistanceBase.size())) return -1;
            const std::size_t distance = kDistanceBase[distanceIndex] + reader.Take(kDistanceExtraBits[distanceIndex]);
            if (reader.Overrun() || distance > written || length > outSize - written) return -1;
            // Byte by byte: a copy may overlap what it writes (a run of one byte repeated).
            for (std::size_t index = 0; index < length; ++index, ++written)
                out[written] = out[written - distance];
        }
    }
    return static_cast<long>(written);
}
