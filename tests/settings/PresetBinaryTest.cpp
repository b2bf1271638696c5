// The preset table's binary file: the generated file read back equals the compiled table,
// a small hand-written file is what the writer writes and what the reader reads, and every
// cut or altered form of it is refused whole (the sanitizers catch a read past the end).
#include "PresetBinary.h"
#include "Presets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

// One row of one provider that carries MMS and data, its MMS APN "apn.ad", and the version "v1".
const std::vector<std::uint8_t> kOneRowTable = {
    'P', 'R', 'S', '1',
    0x01, 0x00, 0x00, 0x00,  // one row
    0x1F, 0x00, 0x00, 0x00,  // 31 bytes of texts
    0x1C, 0x00, 0x00, 0x00,  // the version at 28
    // the row: country 1, its name 4, provider 12, no refusal, the MMS APN at 21, the other values empty
    0x01, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x15, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,
    0x03, 0x00, 0x00, 0x00,  // MMS and data
    0x00, 'A', 'D', 0x00, 'A', 'n', 'd', 'o', 'r', 'r', 'a', 0x00, 'M', 'o', 'b', 'i', 'l', 'a', 'n', 'd', 0x00,
    'a', 'p', 'n', '.', 'a', 'd', 0x00, 'v', '1', 0x00};
// A row starts right after the 16-byte header (magic, row count, text size, version offset) and
// takes 56 bytes: four text offsets, nine value offsets, then the flag word. So +8 is the
// provider, +48 the last value and +52 the flags.
constexpr std::size_t kRowAt = 16;

// Puts a row's offsets in one vector, named texts first and then the values, so one comparison
// covers them all.
std::vector<std::uint32_t> TextOffsets(const PresetRow& row)
{
    std::vector<std::uint32_t> offsets = {row.country, row.countryName, row.provider, row.refusal};
    offsets.insert(offsets.end(), row.values.begin(), row.values.end());
    return offsets;
}

TEST(PresetBinary, WritesAndReadsTheHandWrittenTable)
{
    // The length 28 is needed because the pool holds NULs; without it the string would stop at its
    // first byte and be empty. Offset 0 is that leading NUL, which is why refusal 0 and the unset
    // values read as empty texts.
    const std::string pool("\0AD\0Andorra\0Mobiland\0apn.ad\0", 28);
    PresetRow row{1, 4, 12, 0, {21}, true, true};
    // The writer appends the version after the 28-byte pool. That puts "v1" at 28 and makes the
    // text area 31 bytes, as the header says.
    EXPECT_EQ(WritePresetBinary({&row, 1}, pool, "v1"), kOneRowTable);

    const PresetBinary read = ReadPresetBinary(kOneRowTable);
    ASSERT_EQ(read.problem, "");
    ASSERT_EQ(read.rows.size(), 1u);
    // A row's offsets are added to table.pool to reach each NUL-ended text.
    const PresetTable table = read.View();
    EXPECT_EQ(table.version, "v1");
    EXPECT_STREQ(table.pool + table.rows[0].provider, "Mobiland");
    EXPECT_STREQ(table.pool + table.rows[0].values[0], "apn.ad");
    EXPECT_STREQ(table.pool + table.rows[0].values[1], "");
    EXPECT_TRUE(table.rows[0].hasMms && table.rows[0].hasData);
}

TEST(PresetBinary, RefusesEveryCutOfTheTable)
{
    // Every prefix from 0 to 102 bytes, the empty one included, must be refused and leave no row
    // behind, so a cut file never yields part of a table.
    for (std::size_t size = 0; size < kOneRowTable.size(); ++size) {
        const PresetBinary read = ReadPresetBinary(std::span(kOneRowTable).first(size));
        EXPECT_NE(read.problem, "") << size << " bytes";
        EXPECT_TRUE(read.rows.empty());
    }
}

TEST(PresetBinary, RefusesAlteredTables)
{
    // setWord stores a 32-bit word low byte first, as the table stores its counts and offsets.
    const auto setWord = [](std::size_t offset, std::uint32_t word) {
        return [=](std::vector<std::uint8_t>& bytes) {
            for (int index = 0; index < 4; ++index) bytes[offset + index] = static_cast<std::uint8_t>(word >> (8 * index));
        };
    };
    // Each expected problem is matched as a substring. The sizes follow 16 + 56 × rows + text
    // bytes: two rows give 16 + 112 + 31 = 159, and 0xFFFFFFFF rows give 240518168567, a total the
    // message shows was reckoned wider than 32 bits.
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> alter;
        const char* problem;
    } cases[] = {
        {"a foreign header", [](auto& bytes) { bytes[3] = '2'; }, "foreign header"},
        {"a byte more", [](auto& bytes) { bytes.push_back(0); }, "104 bytes where its header gives 103"},
        {"two rows", setWord(4, 2), "103 bytes where its header gives 159"},
        {"rows beyond any size", setWord(4, 0xFFFFFFFF), "where its header gives 240518168567"},
        {"texts longer", setWord(8, 32), "where its header gives 104"},
        {"texts without their last NUL", [](auto& bytes) { bytes.back() = '!'; }, "do not end with a NUL"},
        {"the version outside", setWord(12, 31), "the version lies outside"},
        {"a provider outside", setWord(kRowAt + 8, 31), "row 1 points outside"},
        {"the last value outside", setWord(kRowAt + 48, 0x80000000), "row 1 points outside"},
        {"an unknown flag", setWord(kRowAt + 52, 4), "unknown flags"},
    };
    // Each case alters its own copy of the table.
    for (const auto& test : cases) {
        std::vector<std::uint8_t> bytes = kOneRowTable;
        test.alter(bytes);
        const PresetBinary read = ReadPresetBinary(bytes);
        EXPECT_NE(read.problem.find(test.problem), std::string::npos) << test.what << ": " << read.problem;
        EXPECT_TRUE(read.rows.empty()) << test.what;
    }
    std::vector<std::uint8_t> foreign = kOneRowTable;
    foreign[3] = '2';
    // The language argument changes only the wording of the problem; the same foreign header is
    // still refused.
    EXPECT_EQ(ReadPresetBinary(foreign, Language::ChineseSimplified).problem, "页面中的运营商数据已损坏：文件头不对");
}

TEST(PresetBinary, GeneratedFileHoldsTheCompiledTable)
{
    // If the file cannot be opened, the vector is empty, and empty input is refused. The first
    // assertion then fails instead of comparing nothing.
    std::ifstream file(PELLROW_PRESET_BINARY, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const PresetBinary read = ReadPresetBinary(bytes);
    ASSERT_EQ(read.problem, "");
    const PresetTable table = read.View();
    EXPECT_EQ(table.version, PresetDataVersion());
    ASSERT_EQ(table.rows.size(), PresetRows().size());
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
        const PresetRow& compiled = PresetRows()[index];
        const PresetRow& adopted = table.rows[index];
        // Offsets must match one for one before the texts are compared. Each text is then read
        // both from the file's pool and through PresetText.
        ASSERT_EQ(TextOffsets(adopted), TextOffsets(compiled)) << index;
        for (const std::uint32_t offset : TextOffsets(adopted))
            EXPECT_EQ(std::string_view(table.pool + offset), PresetText(offset)) << index;
        EXPECT_EQ(std::pair(adopted.hasMms, adopted.hasData), std::pair(compiled.hasMms, compiled.hasData)) << index;
    }
}

}  // namespace
