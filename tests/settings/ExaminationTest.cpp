// Examination of hand-made images: clean files give no warning, and each kind of damage
// the camera may misread gives its own warning and no other.
#include "Examination.h"
#include "SettingsTesting.h"

#include <gtest/gtest.h>

namespace {

// Passes the whole vector's size as the file length, so a case that cuts or lengthens the bytes
// also changes the length the examination judges.
Examination Examine(const Bytes& bytes) { return ExamineConfigImage(bytes, bytes.size()); }

TEST(Examination, ReadsTheWorkedExample)
{
    const Examination examination = Examine(WorkedExampleImage());
    ASSERT_TRUE(examination.isConfigFile);
    EXPECT_FALSE(examination.isEmptyConfiguration);
    // Flags 0x09 sets the bits 0x01 and 0x08, which come back as the first and fourth of the five
    // section states; the other three sections stay off.
    EXPECT_EQ(examination.flags, 0x09);
    EXPECT_EQ(examination.sectionsOn, (SectionStates{true, false, false, true, false}));
    EXPECT_TRUE(examination.warnings.empty());
    // A report exists for every directory entry, written or not, so entries are found by position:
    // the entry for mms.apn sits at 16, each entry takes three bytes, and entry 25 sits at 91.
    ASSERT_EQ(examination.entries.size(), kDirectoryEntryCount);

    const EntryReport& apn = examination.entries[0];
    // An entry's three bytes give a two-byte offset and a one-byte length. In the patches below,
    // 00 70 05 puts a value of 5 bytes at 112, and 04 20 20 puts one of 32 bytes at 1056.
    EXPECT_EQ(apn.entry.offset, 112);
    EXPECT_EQ(apn.entry.length, 3);
    EXPECT_EQ(apn.text, "abc");
    EXPECT_TRUE(apn.used);
    const EntryReport& cellApn = examination.entries[6];
    // Entry 6 lies in a section the flags leave off and was never written, so neither mark is set
    // for it.
    EXPECT_FALSE(cellApn.written);
    EXPECT_FALSE(cellApn.used);
    EXPECT_EQ(examination.entries[13].choice, 1);   // W
    EXPECT_EQ(examination.entries[14].text, "113");
    // Cellular Data is used here with the flags at 0x09. The next test shows that a file with
    // flags 0 carries it as well.
    EXPECT_EQ(examination.entries[25].choice, 1);   // cellular data off
    EXPECT_TRUE(examination.entries[25].used);
}

TEST(Examination, NamesTheEmptyConfiguration)
{
    // Only the header is set, ending in flags 0, and every other byte is left as FileImage makes
    // it. The examination calls this the empty configuration, with no entry used.
    const Examination examination = Examine(FileImage({{0, Hex("4D 4D 53 00")}}));
    ASSERT_TRUE(examination.isConfigFile);
    EXPECT_TRUE(examination.isEmptyConfiguration);
    EXPECT_TRUE(examination.warnings.empty());
    // Streams the entry's qualified key, so a failure names the entry counted as used.
    for (const EntryReport& report : examination.entries) EXPECT_FALSE(report.used) << QualifiedKey(*report.field);

    // Flags 0 with Cellular Data written is an ordinary file that ticks no section.
    const Examination dataOnly = Examine(FileImage({{0, Hex("4D 4D 53 00")}, {91, Hex("03 20 01")}, {800, Text("0")}}));
    // Writing entry 25 (at 91: one byte at 800) is enough to make the file an ordinary one even
    // with flags 0.
    EXPECT_FALSE(dataOnly.isEmptyConfiguration);
    EXPECT_TRUE(dataOnly.warnings.empty());
}

TEST(Examination, RefusesWhatIsNoConfigurationFile)
{
    const Bytes worked = WorkedExampleImage();
    // Replacing the header's text makes the image no configuration file at all.
    EXPECT_FALSE(Examine(Patched(worked, {{0, Text("MMX")}})).isConfigFile);
    // 94 bytes reach the end of entry 25, which sits at 91 to 93. One byte fewer cuts it and the
    // image is refused, while 94 is accepted though every value lies beyond the end.
    EXPECT_FALSE(Examine(Bytes(worked.begin(), worked.begin() + 93)).isConfigFile);
    EXPECT_TRUE(Examine(Bytes(worked.begin(), worked.begin() + 94)).isConfigFile);
}

TEST(Examination, WarnsOfWhatTheCameraMayMisread)
{
    const Bytes worked = WorkedExampleImage();
    Bytes shorter(worked.begin(), worked.end() - 1);
    Bytes longer = worked;
    longer.push_back(0xFF);
    // The worked file is 1071 bytes, as the first two cases' warnings show. Cutting it at 600
    // loses the values at 608, 624 and 800, while earlier values stay whole.
    Bytes truncated(worked.begin(), worked.begin() + 600);  // the last two GPS texts and Cellular Data are gone

    const struct {
        const char* name;
        Bytes image;
        std::vector<std::string> warnings;  // each the start of one warning, in order
    } cases[] = {
        {"one byte short", shorter, {"the file is 1070 bytes; the camera expects 1071"}},
        {"one byte long", longer, {"the file is 1072 bytes; the camera expects 1071"}},
        {"stray flag bits", Patched(worked, {{3, Hex("A9")}}), {"flags 0xA9: the bits 0xA0 belong to no section"}},
        {"cut short",
         truncated,
         {"the file is 600 bytes",
          "gps.lat_minute: bytes 608 to 609 lie beyond the end of the file (600 bytes)",
          "gps.lat_second: bytes 624 to 625 lie beyond the end of the file (600 bytes)",
          "cellular_data: bytes 800 to 800 lie beyond the end of the file (600 bytes)"}},
        {"entry pointing past the end", Patched(worked, {{16, Hex("04 20 20")}}),
         {"mms.apn: bytes 1056 to 1087 lie beyond the end of the file (1071 bytes)",
          "mms.apn: bytes 1056 to 1087 run outside its slot (112 to 143)",
          "mms.apn: cut by the byte 0xFF at offset 1056: the camera reads 0 of 32 bytes"}},
        // A value already warned of is not checked for its shape as well.
        {"value beyond its slot's room", Patched(worked, {{25, Hex("00 C0 21")}, {192, Text(std::string(33, 'm'))}}),
         {"mms.mmsc: bytes 192 to 224 run outside its slot (192 to 223)", "mms.mmsc: 33 bytes, at most 32"}},
        {"values that overlap", Patched(worked, {{19, Hex("00 71 02")}}),
         {"mms.user_name: bytes 113 to 114 run outside its slot (144 to 175)",
          "mms.apn (112 to 114) and mms.user_name (113 to 114) overlap"}},
        {"a value cut by 0xFF", Patched(worked, {{16, Hex("00 70 05")}}),
         {"mms.apn: cut by the byte 0xFF at offset 115: the camera reads 3 of 5 bytes"}},
        {"a value cut by 0x00", Patched(worked, {{113, Hex("00")}}),
         {"mms.apn: cut by the byte 0x00 at offset 113: the camera reads 1 of 3 bytes"}},
        {"over the form's limit", Patched(worked, {{31, Hex("01 10 05")}, {272, Text("80808")}}),
         {"mms.port: 5 bytes, at most 4"}},
        {"a coordinate out of range", Patched(worked, {{592, Text("95")}}), {"gps.lat_degree: Can't greater than 90"}},
        {"a letter in a coordinate", Patched(worked, {{544, Text("1x")}}), {"gps.lon_minute: digits only (0 to 9)"}},
        {"a switch of neither button", Patched(worked, {{512, Text("X")}}),
         {"gps.lon_side: the byte 0x58 selects neither E nor W"}},
        {"a switch as a raw byte", Patched(worked, {{800, Hex("01")}}),
         {"cellular_data: the byte 0x01 instead of \"1\"; the form reads it as off, the camera may not"}},
        {"an entry of a ticked section never written", Patched(worked, {{28, Hex("FF FF FF")}}),
         {"mms.proxy: entry never written (FF FF FF), yet the file carries it"}},
        {"a port of 0", Patched(worked, {{272, Text("00")}}), {"mms.port: should be a port number from 1 to 65535"}},
        {"an MMSC that is no URL", Patched(worked, {{25, Hex("00 C0 03")}, {192, Text("mms")}}),
         {"mms.mmsc: should be an http:// URL with a host"}},
        // What the reader skips is no concern: damage in a section that is off.
        {"damage in a section that is off", Patched(worked, {{34, Hex("04 20 30")}, {43, Hex("00 00 05")}}), {}},
    };
    // Each case must still be a configuration file and give exactly its listed warnings, in order.
    // rfind at position 0 only tests that each warning starts with the expected text, so a warning
    // may say more after it.
    for (const auto& testCase : cases) {
        const Examination examination = Examine(testCase.image);
        ASSERT_TRUE(examination.isConfigFile) << testCase.name;
        // On a count mismatch, the first warning produced is printed beside the case's name.
        ASSERT_EQ(examination.warnings.size(), testCase.warnings.size()) << testCase.name << ": "
            << (examination.warnings.empty() ? "" : examination.warnings.front());
        for (std::size_t index = 0; index < testCase.warnings.size(); ++index)
            EXPECT_EQ(examination.warnings[index].rfind(testCase.warnings[index], 0), 0u)
                << testCase.name << ": " << examination.warnings[index];
    }
}

// In Chinese the same warnings keep the keys, offsets and bytes as they stand, the words
// in their own order, and a value's shape is said by the check's word.
TEST(Examination, WarnsInChinese)
{
    const Bytes worked = WorkedExampleImage();
    const struct {
        const char* name;
        Bytes image;
        std::string warning;
    } cases[] = {
        {"cut by 0x00", Patched(worked, {{113, Hex("00")}}),
         "mms.apn：在偏移 113 处被字节 0x00 截断：相机只读到 3 个字节中的 1 个"},
        {"values that overlap", Patched(worked, {{19, Hex("00 71 02")}}),
         "mms.user_name：字节 113 到 114 超出了它的位置（144 到 175）"},
        {"a port of 0", Patched(worked, {{272, Text("00")}}), "mms.port：彩信代理端口应是 1 到 65535 之间的数字。"},
        {"a coordinate out of range", Patched(worked, {{592, Text("95")}}), "gps.lat_degree：范围是 0 到 89"},
    };
    for (const auto& testCase : cases) {
        // The third argument picks the wording. Offsets, keys and bytes in the expected texts are
        // the same numbers as in the English cases.
        const Examination examination =
            ExamineConfigImage(testCase.image, testCase.image.size(), GuideWording(Language::ChineseSimplified));
        ASSERT_FALSE(examination.warnings.empty()) << testCase.name;
        // Unlike the English test, the first warning is compared whole, to the last character.
        EXPECT_EQ(examination.warnings.front(), testCase.warning) << testCase.name;
    }
    const Bytes shorter(worked.begin(), worked.end() - 1);
    // A file one byte short gives only the length warning, checked here in full.
    EXPECT_EQ(ExamineConfigImage(shorter, shorter.size(), GuideWording(Language::ChineseSimplified)).warnings.front(),
              "文件有 1070 个字节；相机要求 1071 个");
}

}  // namespace
