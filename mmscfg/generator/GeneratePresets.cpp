// The preset generator, run at build time on the build machine: reads the providers' XML
// and writes the C++ source of the preset table that mmscfg compiles in.
// Usage: mmscfg-presets XML VERSION OUTPUT.cpp
#include "PresetSource.h"

#include <cstdio>
#include <map>
#include <string>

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

class Pool {
public:
    std::uint32_t Add(const std::string& text)
    {
        const auto [place, added] = m_offsets.emplace(text, m_size);
        if (added) {
            m_source += "    " + Literal(text + '\0') + "\n";
            m_size += static_cast<std::uint32_t>(text.size() + 1);
        }
        return place->second;
    }
    const std::string& source() const { return m_source; }

private:
    std::map<std::string, std::uint32_t> m_offsets;
    std::string m_source;
    std::uint32_t m_size = 0;
};

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: mmscfg-presets XML VERSION OUTPUT.cpp\n");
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
    std::string rows;
    for (const PresetRecord& preset : source.presets) {
        // One text at a time, so that the pool keeps the order of the data.
        rows += "    {" + std::to_string(pool.Add(preset.country));
        rows += ", " + std::to_string(pool.Add(preset.countryName));
        rows += ", " + std::to_string(pool.Add(preset.provider));
        rows += ", " + std::to_string(pool.Add(Joined(preset.refusals))) + ", {";
        for (std::size_t column = 0; column < preset.values.size(); ++column)
            rows += (column ? ", " : "") + std::to_string(pool.Add(preset.values[column]));
        rows += std::string("}, ") + (preset.hasMms ? "true" : "false") + ", " + (preset.hasData ? "true" : "false") + "},\n";
    }
    const std::string out = "// Written by mmscfg-presets from the providers' XML whenever it or the generator changes.\n"
                            "#include \"PresetData.h\"\n\n"
                            "const char kPresetDataVersion[] = " + Literal(argv[2]) + ";\n\n"
                            "const char kPresetPool[] =\n" + pool.source() + "    ;\n\n"
                            "const PresetRow kPresetRows[] = {\n" + rows + "};\n\n"
                            "const std::size_t kPresetRowCount = " + std::to_string(source.presets.size()) + ";\n";
    std::FILE* file = std::fopen(argv[3], "wb");
    bool written = file != nullptr && std::fwrite(out.data(), 1, out.size(), file) == out.size();
    if (file != nullptr && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "mmscfg-presets: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
