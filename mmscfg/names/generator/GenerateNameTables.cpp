// Writes the C++ source of the folder-name tables (NameTables.h) from UnicodeData.txt and
// CaseFolding.txt, run on the build machine: for each character, its full case folding
// (statuses C and F) with the canonical decompositions applied before and after, so that
// the program composes a name's caseless form with one lookup a character.
//
// usage: pellrow-nametables UnicodeData.txt CaseFolding.txt OUTPUT.cpp
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
using Sequence = std::vector<char32_t>;

struct Character {
    std::string category;
    int combiningClass = 0;
    Sequence decomposition;  // canonical only
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream stream(line);
    while (std::getline(stream, field, ';')) {
        const std::size_t first = field.find_first_not_of(' ');
        const std::size_t last = field.find_last_not_of(' ');
        fields.push_back(first == std::string::npos ? std::string() : field.substr(first, last - first + 1));
    }
    return fields;
}

Sequence CodePoints(const std::string& text)
{
    Sequence sequence;
    std::istringstream stream(text);
    std::string word;
    while (stream >> word) sequence.push_back(static_cast<char32_t>(std::stoul(word, nullptr, 16)));
    return sequence;
}

std::map<char32_t, Character> g_characters;
std::map<char32_t, Sequence> g_folding;

void Decompose(char32_t codePoint, Sequence& out)
{
    const auto found = g_characters.find(codePoint);
    if (found == g_characters.end() || found->second.decomposition.empty()) {
        out.push_back(codePoint);
        return;
    }
    for (const char32_t part : found->second.decomposition) Decompose(part, out);
}

Sequence CaselessForm(char32_t codePoint)
{
    Sequence decomposed;
    Decompose(codePoint, decomposed);
    Sequence result;
    for (const char32_t part : decomposed) {
        const auto folded = g_folding.find(part);
        if (folded == g_folding.end()) {
            result.push_back(part);
            continue;
        }
        for (const char32_t piece : folded->second) Decompose(piece, result);
    }
    return result;
}

bool Invisible(const std::string& category)
{
    return category == "Cc" || category == "Cf" || category == "Zl" || category == "Zp";
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: pellrow-nametables UnicodeData.txt CaseFolding.txt OUTPUT.cpp\n");
        return 2;
    }
    std::ifstream data(argv[1]);
    std::ifstream folding(argv[2]);
    if (!data || !folding) {
        std::fprintf(stderr, "pellrow-nametables: cannot read %s or %s\n", argv[1], argv[2]);
        return 1;
    }
    std::map<char32_t, std::string> rangeStarts;  // "<..., First>" rows
    for (std::string line; std::getline(data, line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() < 6) continue;
        const char32_t codePoint = static_cast<char32_t>(std::stoul(fields[0], nullptr, 16));
        Character character;
        character.category = fields[2];
        character.combiningClass = std::stoi(fields[3]);
        if (!fields[5].empty() && fields[5][0] != '<') character.decomposition = CodePoints(fields[5]);
        g_characters[codePoint] = character;
    }
    for (std::string line; std::getline(folding, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = Fields(line);
        if (fields.size() < 3 || (fields[1] != "C" && fields[1] != "F")) continue;
        g_folding[static_cast<char32_t>(std::stoul(fields[0], nullptr, 16))] = CodePoints(fields[2]);
    }

    std::ostringstream rows;
    std::ostringstream pool;
    std::size_t poolSize = 0;
    std::size_t rowCount = 0;
    for (const auto& [codePoint, character] : g_characters) {
        const Sequence form = CaselessForm(codePoint);
        if (form == Sequence{codePoint}) continue;
        rows << "    {0x" << std::hex << static_cast<unsigned long>(codePoint) << std::dec << ", " << poolSize << ", "
             << form.size() << "},\n";
        for (const char32_t part : form) pool << "0x" << std::hex << static_cast<unsigned long>(part) << std::dec << ",";
        pool << "\n";
        poolSize += form.size();
        ++rowCount;
    }
    std::ostringstream classes;
    std::ostringstream invisible;
    char32_t classFirst = 0;
    char32_t previous = 0;
    int previousClass = 0;
    char32_t invisibleFirst = 0;
    bool previousInvisible = false;
    const auto closeClass = [&] {
        if (previousClass != 0)
            classes << "    {0x" << std::hex << static_cast<unsigned long>(classFirst) << ", 0x"
                    << static_cast<unsigned long>(previous) << std::dec << ", " << previousClass << "},\n";
    };
    const auto closeInvisible = [&] {
        if (previousInvisible)
            invisible << "    {0x" << std::hex << static_cast<unsigned long>(invisibleFirst) << ", 0x"
                      << static_cast<unsigned long>(previous) << std::dec << "},\n";
    };
    for (const auto& [codePoint, character] : g_characters) {
        const bool adjacent = codePoint == previous + 1;
        if (!adjacent || character.combiningClass != previousClass) {
            closeClass();
            classFirst = codePoint;
        }
        const bool isInvisible = Invisible(character.category);
        if (!adjacent || isInvisible != previousInvisible) {
            closeInvisible();
            invisibleFirst = codePoint;
        }
        previous = codePoint;
        previousClass = character.combiningClass;
        previousInvisible = isInvisible;
    }
    closeClass();
    closeInvisible();

    std::ofstream out(argv[3]);
    out << "// Written by pellrow-nametables from the Unicode Character Database; do not edit.\n"
           "#include \"NameTables.h\"\n\nnamespace {\n"
           "constexpr NameFoldingRow kRows[] = {\n" << rows.str() << "};\n"
           "constexpr char32_t kPool[] = {\n" << pool.str() << "};\n"
           "constexpr CombiningClassRange kClasses[] = {\n" << classes.str() << "};\n"
           "constexpr CodePointRange kInvisible[] = {\n" << invisible.str() << "};\n"
           "static_assert(sizeof kPool / sizeof kPool[0] < 65536, \"the pool's offsets are 16 bits\");\n"
           "}  // namespace\n\n"
           "std::span<const NameFoldingRow> NameFoldingRows() { return kRows; }\n"
           "std::span<const char32_t> NameFoldingPool() { return kPool; }\n"
           "std::span<const CombiningClassRange> CombiningClassRanges() { return kClasses; }\n"
           "std::span<const CodePointRange> InvisibleRanges() { return kInvisible; }\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "pellrow-nametables: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("pellrow-nametables: %zu characters fold or decompose, %zu in the pool\n", rowCount, poolSize);
    return 0;
}
