// Writes the C++ source of the code page tables (CodePageTable.h) from the C library's
// iconv, run on the build machine: every byte and every pair of bytes is decoded, and a
// character enters the table only when iconv encodes it back to the very same bytes, so
// that every entry converts both ways. Bytes that iconv decodes to nothing stay unused.
// The pairs are written as steps between successive characters; the table from
// characters to bytes is not written at all, since the program sorts it from the others.
//
// usage: pellrow-codepages OUTPUT.cpp
#include "CodePageTable.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {
struct CodePageSource {
    unsigned number;
    const char* iconvName;
    bool pairs;
    std::uint8_t firstTrail;
    std::uint8_t lastTrail;
};

constexpr CodePageSource kCodePageSources[] = {
    {1252, "CP1252", false, 0, 0},
    {936, "CP936", true, 0x40, 0xFE},
};

class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Ready()) iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Ready() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing when iconv refuses any of it.
    std::optional<std::string> Convert(const std::string& input)
    {
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        std::string in = input;
        char output[16];
        char* inPointer = in.data();
        std::size_t inLeft = in.size();
        char* outPointer = output;
        std::size_t outLeft = sizeof output;
        if (iconv(m_handle, &inPointer, &inLeft, &outPointer, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return std::nullopt;
        if (iconv(m_handle, nullptr, nullptr, &outPointer, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
        return std::string(output, outPointer);
    }

private:
    iconv_t m_handle;
};

// One UTF-32LE character, or nothing when the text is not exactly one character.
std::optional<char32_t> OneCharacter(const std::optional<std::string>& utf32)
{
    if (!utf32 || utf32->size() != 4) return std::nullopt;
    char32_t codePoint = 0;
    for (int index = 3; index >= 0; --index) codePoint = codePoint << 8 | static_cast<unsigned char>((*utf32)[index]);
    return codePoint;
}

std::string Utf32Of(char32_t codePoint)
{
    std::string text(4, '\0');
    for (int index = 0; index < 4; ++index) text[index] = static_cast<char>(codePoint >> (8 * index) & 0xFF);
    return text;
}

struct CodePageTables {
    std::vector<char16_t> singleBytes = std::vector<char16_t>(256, kNoCharacter);
    std::vector<char16_t> pairs;   // by PairIndex
    std::set<char16_t> characters;  // every character entered, each for one sequence only
    std::size_t leftOut = 0;  // sequences iconv decodes but encodes otherwise
};

class CodePageBuilder {
public:
    CodePageBuilder(const CodePageSource& source, CodePageTables& tables)
        : m_source(source), m_tables(tables), m_decode("UTF-32LE", source.iconvName), m_encode(source.iconvName, "UTF-32LE")
    {
    }

    bool Build()
    {
        if (!m_decode.Ready() || !m_encode.Ready()) {
            std::fprintf(stderr, "pellrow-codepages: iconv knows no %s\n", m_source.iconvName);
            return false;
        }
        for (unsigned byte = 0; byte < 256; ++byte) {
            if (std::optional<char16_t> character = Enter(std::string(1, static_cast<char>(byte)), byte))
                m_tables.singleBytes[byte] = *character;
        }
        if (m_source.pairs) BuildPairs();
        return true;
    }

private:
    void BuildPairs()
    {
        m_tables.pairs.assign(kLeadCount * TrailCount(m_source.firstTrail, m_source.lastTrail), kNoCharacter);
        for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
            if (m_tables.singleBytes[lead] != kNoCharacter) continue;  // a character of its own, never a lead byte
            bool anyPair = false;
            for (unsigned trail = m_source.firstTrail; trail <= m_source.lastTrail; ++trail) {
                const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
                if (std::optional<char16_t> character = Enter(bytes, lead << 8 | trail)) {
                    m_tables.pairs[PairIndex(m_source.firstTrail, m_source.lastTrail, lead, trail)] = *character;
                    anyPair = true;
                }
            }
            if (anyPair) m_tables.singleBytes[lead] = kLeadByte;
        }
    }

    // The character the bytes stand for, entered as taken; nothing when they stand for
    // none, or for one that iconv would encode otherwise.
    std::optional<char16_t> Enter(const std::string& bytes, unsigned value)
    {
        const std::optional<char32_t> decoded = OneCharacter(m_decode.Convert(bytes));
        if (!decoded) return std::nullopt;
        if (*decoded == kLeadByte || *decoded > 0xFFFF || (*decoded == kNoCharacter && value != 0) ||
            m_encode.Convert(Utf32Of(*decoded)) != bytes || !m_tables.characters.insert(static_cast<char16_t>(*decoded)).second) {
            ++m_tables.leftOut;
            return std::nullopt;
        }
        return static_cast<char16_t>(*decoded);
    }

    const CodePageSource& m_source;
    CodePageTables& m_tables;
    Converter m_decode;
    Converter m_encode;
};

// Each character minus the one before it, so that runs of neighbouring characters become
// runs of small equal numbers; kNoCharacter stays where a pair stands for nothing.
std::vector<char16_t> StepsOf(const std::vector<char16_t>& pairs)
{
    std::vector<char16_t> steps(pairs.size(), kNoCharacter);
    char16_t previous = 0;
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        if (pairs[index] == kNoCharacter) continue;
        steps[index] = static_cast<char16_t>(pairs[index] - previous);
        previous = pairs[index];
    }
    return steps;
}

void WriteNumbers(std::FILE* out, const std::vector<char16_t>& numbers)
{
    for (std::size_t index = 0; index < numbers.size(); ++index)
        std::fprintf(out, "%s0x%04X,", index % 12 == 0 ? "\n    " : " ", static_cast<unsigned>(numbers[index]));
    std::fprintf(out, "\n");
}

void WriteCodePage(std::FILE* out, const CodePageSource& source, const CodePageTables& tables)
{
    const unsigned number = source.number;
    std::fprintf(out, "\n// %s: %zu characters", source.iconvName, tables.characters.size());
    if (tables.leftOut > 0) std::fprintf(out, "; %zu sequences left out that do not convert back", tables.leftOut);
    std::fprintf(out, ".\nconst char16_t kSingleBytes%u[256] = {", number);
    WriteNumbers(out, tables.singleBytes);
    std::fprintf(out, "};\n}  // namespace\n\nconst CodePageTable kCodePage%uTable = {%u, kSingleBytes%u, 0x%02X, 0x%02X, %s};\n\n"
                      "namespace {\n",
                 number, number, number, source.firstTrail, source.lastTrail, source.pairs ? "true" : "false");
}

// The pairs' steps as the bytes PairStepBytes gives: two per pair, the low one first.
std::string StepBytes(const CodePageTables& tables)
{
    std::string bytes;
    for (const char16_t step : StepsOf(tables.pairs)) {
        bytes += static_cast<char>(step & 0xFF);
        bytes += static_cast<char>(step >> 8);
    }
    return bytes;
}

// Writes through a temporary file, so that a failed run leaves no half-written output.
template <typename Write>
bool WriteFile(const char* path, const char* mode, Write write)
{
    const std::string temporary = std::string(path) + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), mode);
    if (out == nullptr) {
        std::perror(temporary.c_str());
        return false;
    }
    write(out);
    if (std::ferror(out) || std::fclose(out) != 0 || std::rename(temporary.c_str(), path) != 0) {
        std::perror(path);
        return false;
    }
    return true;
}
}  // namespace

// Writes the tables, the pairs' steps compiled in, and the same steps as a file of bytes
// (which the browser page carries beside its module).
int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pellrow-codepages TABLES.cpp PAIR_STEPS.cpp PAIR_STEPS.bin\n");
        return 2;
    }
    std::vector<CodePageTables> codePageTables(std::size(kCodePageSources));
    for (std::size_t index = 0; index < std::size(kCodePageSources); ++index)
        if (!CodePageBuilder(kCodePageSources[index], codePageTables[index]).Build()) return 1;
    const bool tablesWritten = WriteFile(argv[1], "w", [&](std::FILE* out) {
        std::fprintf(out, "// Written by pellrow-codepages from the build machine's iconv; do not edit.\n"
                          "#include \"CodePageTable.h\"\n\nnamespace {\n");
        for (std::size_t index = 0; index < std::size(kCodePageSources); ++index) WriteCodePage(out, kCodePageSources[index], codePageTables[index]);
        std::fprintf(out, "}  // namespace\n");
    });
    if (!tablesWritten) return 1;
    std::string pagesWithPairs;
    const bool stepsWritten = WriteFile(argv[2], "w", [&](std::FILE* out) {
        std::fprintf(out, "// Written by pellrow-codepages from the build machine's iconv; do not edit.\n"
                          "#include \"CodePageTable.h\"\n\nnamespace {\n");
        for (std::size_t index = 0; index < std::size(kCodePageSources); ++index) {
            if (!kCodePageSources[index].pairs) continue;
            const std::string bytes = StepBytes(codePageTables[index]);
            std::fprintf(out, "const std::uint8_t kPairSteps%u[%zu] = {", kCodePageSources[index].number, bytes.size());
            for (std::size_t at = 0; at < bytes.size(); ++at)
                std::fprintf(out, "%s%u,", at % 24 == 0 ? "\n    " : " ", static_cast<unsigned char>(bytes[at]));
            std::fprintf(out, "\n};\n");
            pagesWithPairs += "    if (number == " + std::to_string(kCodePageSources[index].number) + ") return kPairSteps" +
                              std::to_string(kCodePageSources[index].number) + ";\n";
        }
        std::fprintf(out, "}  // namespace\n\nstd::span<const std::uint8_t> PairStepBytes(unsigned number)\n{\n%s"
                          "    return {};\n}\n",
                     pagesWithPairs.c_str());
    });
    if (!stepsWritten) return 1;
    // The browser page carries the steps of the one code page with pairs.
    const auto withPairs = std::find_if(std::begin(kCodePageSources), std::end(kCodePageSources), [](const CodePageSource& source) { return source.pairs; });
    const std::string bytes = StepBytes(codePageTables[static_cast<std::size_t>(withPairs - std::begin(kCodePageSources))]);
    return WriteFile(argv[3], "wb", [&](std::FILE* out) { std::fwrite(bytes.data(), 1, bytes.size(), out); }) ? 0 : 1;
}
