// The preset generator, run at build time on the build machine: reads the providers' XML
// and writes the one preset table twice, from the same rows and pool: as the C++ source
// that mmscfg compiles in, and as the binary file (PresetBinary.h) that the page carries.
// Usage: mmscfg-presets XML VERSION OUTPUT.cpp OUTPUT.bin
#include "PresetBinary.h"
#include "PresetSource.h"

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {
// Each byte outside plain printable ASCII as a three-digit octal escape, which can never
// swallow the character after it.
std::string Literal(const std::string& text)
{
    std::string out = "\"";
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 0x20 && byte < 0x7F && character != '"' && character != '\\') {
            out += character;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        }
    }
    return out + "\"";
}

// The texts of every row, each kept once, in the order they are first added.
class Pool {
public:
    std::uint32_t Add(const std::string& text)
    {
        const auto [place, added] = m_offsets.emplace(text, static_cast<std::uint32_t>(m_bytes.size()));
        if (added) m_bytes += text + '\0';
        return place->second;
    }
    const std::string& bytes() const { return m_bytes; }

private:
    std::map<std::string, std::uint32_t> m_offsets;
    std::string m_bytes;
};

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

// The C++ source of the table: the pool as one literal line per text, then the rows.
std::string TableSource(const std::vector<PresetRow>& rows, const std::string& pool, const std::string& version)
{
    std::string texts;
    for (std::size_t start = 0; start < pool.size();) {
        const std::size_t end = pool.find('\0', start) + 1;
        texts += "    " + Literal(pool.substr(start, end - start)) + "\n";
        start = end;
    }
    std::string lines;
    for (const PresetRow& row : rows) {
        lines += "    {" + std::to_string(row.country) + ", " + std::to_string(row.countryName) + ", " +
                 std::to_string(row.provider) + ", " + std::to_string(row.refusal) + ", {";
        for (std::size_t column = 0; column < row.values.size(); ++column)
            lines += (column ? ", " : "") + std::to_string(row.values[column]);
        lines += std::string("}, ") + (row.hasMms ? "true" : "false") + ", " + (row.hasData ? "true" : "false") + "},\n";
    }
    return "// Written by mmscfg-presets from the providers' XML whenever it or the generator changes.\n"
           "#include \"PresetData.h\"\n\n"
           "const char kPresetDataVersion[] = " + Literal(version) + ";\n\n"
           "const char kPresetPool[] =\n" + texts + "    ;\n\n"
           "const PresetRow kPresetRows[] = {\n" + lines + "};\n\n"
           "const std::size_t kPresetRowCount = " + std::to_string(rows.size()) + ";\n";
}

bool WriteFile(const char* path, std::string_view bytes)
{
    std::FILE* file = std::fopen(path, "wb");
    bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (file != nullptr && std::fclose(file) != 0) written = false;
    if (!written) std::fprintf(stderr, "mmscfg-presets: cannot write %s\n", path);
    return written;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: mmscfg-presets XML VERSION OUTPUT.cpp OUTPUT.bin\n");
        return 2;
    }
    const PresetSource source = ReadPresetFile(argv[1]);
    if (!source.problem.empty() || source.presets.empty()) {
        std::fprintf(stderr, "mmscfg-presets: %s: %s\n", argv[1],
                     source.problem.empty() ? "no providers" : source.problem.c_str());
        return 1;
    }
    Pool pool;
    pool.Add("");
    std::vector<PresetRow> rows;
    for (const PresetRecord& preset : source.presets) {
        // One text at a time, so that the pool keeps the order of the data.
        PresetRow& row = rows.emplace_back();
        row.country = pool.Add(preset.country);
        row.countryName = pool.Add(preset.countryName);
        row.provider = pool.Add(preset.provider);
        row.refusal = pool.Add(Joined(preset.refusals));
        for (std::size_t column = 0; column < preset.values.size(); ++column) row.values[column] = pool.Add(preset.values[column]);
        row.hasMms = preset.hasMms;
        row.hasData = preset.hasData;
    }
    const std::string version = argv[2];
    const std::vector<std::uint8_t> binary = WritePresetBinary(rows, pool.bytes(), version);
    const bool written = WriteFile(argv[3], TableSource(rows, pool.bytes(), version)) &&
                         WriteFile(argv[4], std::string_view(reinterpret_cast<const char*>(binary.data()), binary.size()));
    return written ? 0 : 1;
}
