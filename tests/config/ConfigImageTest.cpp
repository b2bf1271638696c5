// The image builder and decoder against hand-written images.
#include "ConfigImage.h"
#include "ImageFixtures.h"
#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

Bytes Build(const SetupSettings& settings)
{
    const ConfigImage image = BuildConfigImage(settings);
    return Bytes(image.begin(), image.end());
}

SetupSettings AllSectionsOn()
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyCellular = settings.m_bModifyEmail = 1;
    settings.m_bModifyGps = settings.m_bModifySendTo = 1;
    return settings;
}

// The worked-example image is built once and shared by the tests below.
const Bytes kWorkedExampleImage = WorkedExampleImage();

const Bytes kEmptyConfigurationImage = FileImage({{0, Hex("4D 4D 53 00")}});

// All sections on, every text empty but the MMS port "8080", every switch 0.
Bytes PortOnlyImage()
{
    // Flags byte 0x1F turns on all five sections. Each directory entry from kHandDirectory points
    // at its slot with length 0, then the MMS port and the three switches are filled in.
    Bytes image = FileImage({{0, Hex("4D 4D 53 1F")}});
    for (const HandEntry& entry : kHandDirectory) {
        const Bytes bytes = EntryBytes(entry.slot, 0);
        std::copy(bytes.begin(), bytes.end(), image.begin() + entry.entry);
    }
    image[33] = 4;
    std::copy_n("8080", 4, image.begin() + 272);
    // The switch entries at 55, 67 and 91 get length 1, and their slots 512, 576 and 800 hold '0'
    // for the default choice.
    for (const std::size_t switchEntry : {55u, 67u, 91u}) image[switchEntry + 2] = 1;
    image[512] = image[576] = image[800] = '0';
    return image;
}

TEST(BuildConfigImage, MatchesHandWrittenImages)
{
    SetupSettings portOnly = AllSectionsOn();
    portOnly.m_strMmsPort = "8080";
    SetupSettings portOnlySectionsOff;
    portOnlySectionsOff.m_strMmsPort = "8080";

    struct Case {
        const char* name;
        SetupSettings settings;
        Bytes expected;
    };
    // In the last case, all sections are off but a port is typed. The MMS port is not written, yet
    // the entry at 91 points slot 800 with length 1 holding "0".
    const Case cases[] = {
        {"worked example", WorkedExample(), kWorkedExampleImage},
        {"defaults", SetupSettings{}, kEmptyConfigurationImage},
        {"every section on, nothing typed", AllSectionsOn(), kEmptyConfigurationImage},
        {"only the MMS port", portOnly, PortOnlyImage()},
        // Every section off but a text present: not the empty configuration.
        {"sections off", portOnlySectionsOff, FileImage({{0, Hex("4D 4D 53 00")}, {91, Hex("03 20 01")}, {800, Text("0")}})},
    };
    for (const Case& testCase : cases) EXPECT_EQ(Build(testCase.settings), testCase.expected) << testCase.name;
}

TEST(BuildConfigImage, EveryTextCountsAgainstTheEmptyConfiguration)
{
    // A form holding only a second e-mail recipient or only a GPS position is saved,
    // not dropped as the empty configuration.
    SetupSettings email2Only = AllSectionsOn();
    // The address is 15 characters, so the entry at 88 points slot 752 with length 15.
    email2Only.m_strEmail2 = "cam@example.org";
    const Bytes email2 = Build(email2Only);
    EXPECT_EQ(email2[3], 0x1F);
    EXPECT_EQ(Bytes(email2.begin() + 88, email2.begin() + 91), EntryBytes(752, 15));
    EXPECT_EQ(Bytes(email2.begin() + 752, email2.begin() + 767), Text("cam@example.org"));

    SetupSettings gpsOnly;
    gpsOnly.m_bModifyGps = 1;
    gpsOnly.m_strLatDegree = "45";
    const Bytes gps = Build(gpsOnly);
    EXPECT_EQ(gps[3], 0x08);
    EXPECT_EQ(Bytes(gps.begin() + 70, gps.begin() + 73), EntryBytes(592, 2));
    EXPECT_EQ(Bytes(gps.begin() + 592, gps.begin() + 594), Text("45"));
}

TEST(BuildConfigImage, EachValueChangesOnlyItsOwnEntryAndSlot)
{
    SetupSettings baseline = AllSectionsOn();
    // With every text at "x", changing one to "yz" must change its length byte from 1 to 2 and its
    // first two slot bytes. Setting a choice to 1 must change only its slot byte to '1'. Any other
    // differing byte fails the test.
    for (const ConfigValue* value : kConfigValues)
        if (value->kind == ValueKind::Text) baseline.*value->text = "x";
    const Bytes before = Build(baseline);

    for (std::size_t index = 0; index < kConfigValues.size(); ++index) {
        const ConfigValue& value = *kConfigValues[index];
        // kHandDirectory is in the same order as kConfigValues, so one index pairs each value with
        // its hand-written entry and slot.
        const HandEntry& hand = kHandDirectory[index];
        SetupSettings changed = baseline;
        std::set<std::size_t> allowed;
        if (value.kind == ValueKind::Text) {
            changed.*value.text = "yz";
            allowed = {hand.entry + 2, hand.slot, hand.slot + 1};
        } else {
            changed.*value.choice = 1;
            allowed = {hand.slot};
        }
        const Bytes after = Build(changed);
        for (std::size_t offset = 0; offset < after.size(); ++offset) {
            if (after[offset] != before[offset]) {
                EXPECT_TRUE(allowed.count(offset)) << value.name << " changed byte " << offset;
            }
        }
        if (value.kind == ValueKind::Text) {
            EXPECT_EQ(after[hand.entry + 2], 2) << value.name;
            EXPECT_EQ(after[hand.slot], 'y') << value.name;
            EXPECT_EQ(after[hand.slot + 1], 'z') << value.name;
        } else {
            EXPECT_EQ(after[hand.slot], '1') << value.name;
        }
    }
}

TEST(BuildConfigImage, ValuesNeverRunPastTheirRoom)
{
    SetupSettings settings = AllSectionsOn();
    // The port fills its 16 bytes exactly, and the cellular APN's slot starts at 288 = 272 + 16. A
    // single byte of overrun would show in "next".
    settings.m_strMmsPort = std::string(16, 'p');           // exactly its room
    settings.m_strCellApn = "next";                          // the slot right after it
    settings.m_strMmsc = std::string(39, 'c');              // over its 32-byte room
    settings.m_strMmsProxy = "10.0.0.1";
    const Bytes image = Build(settings);

    EXPECT_EQ(Bytes(image.begin() + 31, image.begin() + 34), EntryBytes(272, 16));
    EXPECT_EQ(Bytes(image.begin() + 272, image.begin() + 288), Text(std::string(16, 'p')));
    EXPECT_EQ(Bytes(image.begin() + 288, image.begin() + 292), Text("next"));
    // The MMSC's entry records 32, not 39, and the proxy at 224 = 192 + 32 is intact, so an
    // overlong text is cut to its room.
    EXPECT_EQ(Bytes(image.begin() + 25, image.begin() + 28), EntryBytes(192, 32));
    EXPECT_EQ(Bytes(image.begin() + 192, image.begin() + 224), Text(std::string(32, 'c')));
    EXPECT_EQ(Bytes(image.begin() + 224, image.begin() + 232), Text("10.0.0.1"));
}

TEST(BuildConfigImage, SwitchWithNoSelectionIsTheSlotsHighByte)
{
    SetupSettings settings = WorkedExample();
    // Out-of-range choices are stored as their slot's high byte: 512 >> 8 = 2, 576 >> 8 = 2 and
    // 800 >> 8 = 3, while the entries at 55 and 91 still record length 1.
    settings.m_nLonSide = -1;
    settings.m_nLatSide = 255;
    settings.m_nCellularData = 7;
    const Bytes image = Build(settings);
    EXPECT_EQ(image[512], 0x02);
    EXPECT_EQ(image[576], 0x02);
    EXPECT_EQ(image[800], 0x03);
    EXPECT_EQ(image[57], 1);
    EXPECT_EQ(image[93], 1);

    SetupSettings loaded;
    DecodeConfigImage(image, loaded);
    EXPECT_EQ(loaded.m_nLonSide, 2);  // neither "E" nor "W"
    EXPECT_EQ(loaded.m_nCellularData, 3);
}

TEST(BuildConfigImage, SavingIsRepeatable)
{
    // Building twice from equal records gives equal bytes, so nothing in the image varies between
    // saves.
    EXPECT_EQ(Build(WorkedExample()), Build(WorkedExample()));
}

// A record the form has been showing before a load: every text set, so that what the
// decoder leaves alone is visible.
SetupSettings FormBeforeLoad()
{
    // Every text becomes "old " plus its name, so any text the decoder leaves alone shows up by
    // name in a failed comparison.
    SetupSettings settings;
    for (const ConfigValue* value : kConfigValues)
        if (value->kind == ValueKind::Text) settings.*value->text = std::string("old ") + value->name;
    settings.m_nLonSide = settings.m_nLatSide = settings.m_nCellularData = 0;
    return settings;
}

TEST(DecodeConfigImage, WorkedExample)
{
    SetupSettings settings = FormBeforeLoad();
    const DecodeOutcome outcome = DecodeConfigImage(kWorkedExampleImage, settings);
    ASSERT_TRUE(outcome.isConfigFile);
    EXPECT_EQ(outcome.sectionsOn, (SectionStates{true, false, false, true, false}));

    SetupSettings expected = FormBeforeLoad();
    expected.m_bModifyMms = expected.m_bModifyGps = 1;
    expected.m_strMmsApn = "abc";
    expected.m_strMmsPort = "80";
    // Texts of a section the file flags on are replaced even when the file holds them empty.
    // Cellular, e-mail and send-to texts keep their old values because their flags are off.
    expected.m_strMmsUserName = expected.m_strMmsPassword = expected.m_strMmsc = expected.m_strMmsProxy = "";
    expected.m_nLonSide = 1;
    expected.m_strLonDegree = "113";
    expected.m_strLonMinute = "15";
    expected.m_strLonSecond = "20";
    expected.m_nLatSide = 0;
    expected.m_strLatDegree = "22";
    expected.m_strLatMinute = "33";
    expected.m_strLatSecond = "44";
    expected.m_nCellularData = 1;
    EXPECT_EQ(settings, expected);
}

TEST(DecodeConfigImage, EmptyConfigurationKeepsTheFormsTexts)
{
    SetupSettings settings = FormBeforeLoad();
    settings.m_bModifyMms = settings.m_bModifyGps = 1;
    // A header-only file carries flags 0, so the section switches set before the load are cleared
    // while every text is kept.
    const DecodeOutcome outcome = DecodeConfigImage(kEmptyConfigurationImage, settings);
    ASSERT_TRUE(outcome.isConfigFile);
    SetupSettings expected = FormBeforeLoad();
    expected.m_nCellularData = 255;  // neither "ON" nor "OFF"
    EXPECT_EQ(settings, expected);
}

TEST(DecodeConfigImage, FlagsChooseTheSectionsRead)
{
    // Flags 0x05 (MMS and e-mail) with the upper bits set, which the reader ignores.
    SetupSettings source = AllSectionsOn();
    for (const ConfigValue* value : kConfigValues)
        if (value->kind == ValueKind::Text) source.*value->text = "9";
    source.m_nLonSide = source.m_nLatSide = 1;
    Bytes image = Build(source);
    // Byte 3 is the flags byte. 0xE5 keeps the low bits 0x05 and sets three upper bits, which must
    // not turn any section on.
    image[3] = 0xE5;

    SetupSettings settings = FormBeforeLoad();
    DecodeConfigImage(image, settings);
    EXPECT_EQ(settings.m_bModifyMms, 1);
    EXPECT_EQ(settings.m_bModifyEmail, 1);
    EXPECT_EQ(settings.m_bModifyCellular, 0);
    EXPECT_EQ(settings.m_bModifyGps, 0);
    EXPECT_EQ(settings.m_bModifySendTo, 0);
    EXPECT_EQ(settings.m_strMmsc, "9");
    EXPECT_EQ(settings.m_strMailPassword, "9");
    EXPECT_EQ(settings.m_strCellApn, "old m_strCellApn");
    EXPECT_EQ(settings.m_strLatDegree, "old m_strLatDegree");
    // The GPS section is off, so the longitude side keeps the form's 0 rather than the source's 1.
    EXPECT_EQ(settings.m_nLonSide, 0);
    EXPECT_EQ(settings.m_strEmail2, "old m_strEmail2");
    // The cellular-data switch is read from its entry whatever the flags, as the
    // empty-configuration and stray-switch cases also show; here the built image holds '0'.
    EXPECT_EQ(settings.m_nCellularData, 0);
}

TEST(DecodeConfigImage, ReadsValuesWhereTheDirectoryPoints)
{
    struct Case {
        const char* name;
        Bytes image;
        std::string apn;
        std::string lonDegree;
        int cellularData;
    };
    // The directory is followed wherever it points. A text ends at its length, a 0xFF byte or a
    // zero byte, whichever comes first, and a slot beyond the usual image is still read from a
    // longer file. A GPS text of length 0 reads as "0" while the MMS APN reads as "".
    const Case cases[] = {
        {"text cut by 0xFF before its length",
         FileImage({{0, Hex("4D 4D 53 01")}, {16, EntryBytes(112, 5)}, {112, Text("ab")}, {91, EntryBytes(800, 1)}, {800, Text("0")}}),
         "ab", "old m_strLonDegree", 0},
        {"text cut by a zero byte",
         FileImage({{0, Hex("4D 4D 53 01")}, {16, EntryBytes(112, 5)}, {112, Hex("61 00 62 63 64")}}),
         "a", "old m_strLonDegree", 255},
        {"value elsewhere in the file",
         FileImage({{0, Hex("4D 4D 53 01")}, {16, EntryBytes(900, 3)}, {900, Text("xyz")}, {91, EntryBytes(1000, 1)}, {1000, Hex("01")}}),
         "xyz", "old m_strLonDegree", 1},
        {"value beyond byte 1071 of a longer file",
         ImageOf(2000, {{0, Hex("4D 4D 53 01")}, {16, EntryBytes(1500, 2)}, {1500, Text("zz")}}),
         "zz", "old m_strLonDegree", 255},
        {"GPS text of length 0 reads as 0",
         FileImage({{0, Hex("4D 4D 53 09")}, {16, EntryBytes(112, 0)}, {58, EntryBytes(528, 0)}}),
         "", "0", 255},
        {"never-written entries read as nothing",
         FileImage({{0, Hex("4D 4D 53 09")}}),
         "", "", 255},
        {"stray switch byte",
         FileImage({{0, Hex("4D 4D 53 00")}, {91, EntryBytes(800, 1)}, {800, Hex("41")}}),
         "old m_strMmsApn", "old m_strLonDegree", 0x41},
    };
    for (const Case& testCase : cases) {
        SetupSettings settings = FormBeforeLoad();
        // Every case keeps the magic, so each image is accepted however odd its entries.
        ASSERT_TRUE(DecodeConfigImage(testCase.image, settings).isConfigFile) << testCase.name;
        EXPECT_EQ(settings.m_strMmsApn, testCase.apn) << testCase.name;
        EXPECT_EQ(settings.m_strLonDegree, testCase.lonDegree) << testCase.name;
        EXPECT_EQ(settings.m_nCellularData, testCase.cellularData) << testCase.name;
    }
}

TEST(DecodeConfigImage, RefusesWhatIsNotAConfigurationFile)
{
    const Bytes worked = kWorkedExampleImage;
    Bytes wrongMagic = worked;
    wrongMagic[2] = 'X';
    // An empty input, two bytes, 93 bytes, a wrong magic and lower-case letters are all refused.
    // The last entry starts at 91, so the directory needs 91 + 3 = 94 bytes.
    const Bytes cases[] = {
        {},
        Text("MM"),
        Bytes(worked.begin(), worked.begin() + 93),  // one byte short of the whole directory
        wrongMagic,
        Text("mms"),
    };
    for (const Bytes& bytes : cases) {
        SetupSettings settings = FormBeforeLoad();
        EXPECT_FALSE(DecodeConfigImage(bytes, settings).isConfigFile) << bytes.size() << " bytes";
        // A refused file leaves every field of the record as it was.
        EXPECT_EQ(settings, FormBeforeLoad());
    }
}

TEST(DecodeConfigImage, ShortFileGivesOnlyTheBytesItHolds)
{
    // The worked example cut inside the "113" of the longitude degrees: the values before
    // the cut are whole, that one keeps what the file holds, and the later ones are empty.
    const Bytes cut(kWorkedExampleImage.begin(), kWorkedExampleImage.begin() + 530);
    SetupSettings settings = FormBeforeLoad();
    ASSERT_TRUE(DecodeConfigImage(cut, settings).isConfigFile);
    EXPECT_EQ(settings.m_strMmsApn, "abc");
    EXPECT_EQ(settings.m_nLonSide, 1);
    // The longitude degrees' slot is 528 and the cut is at 530, so only its first two bytes, "11",
    // survive.
    EXPECT_EQ(settings.m_strLonDegree, "11");
    EXPECT_EQ(settings.m_strLonMinute, "");
    // The latitude side's slot at 576 and the cellular slot at 800 lie past the cut, so both read
    // as having no selection.
    EXPECT_EQ(settings.m_nLatSide, 255);
    EXPECT_EQ(settings.m_nCellularData, 255);

    // Exactly the 94 bytes of the directory are accepted, and with no slot bytes every text reads
    // empty.
    const Bytes directoryOnly(kWorkedExampleImage.begin(), kWorkedExampleImage.begin() + 94);
    SetupSettings bare = FormBeforeLoad();
    ASSERT_TRUE(DecodeConfigImage(directoryOnly, bare).isConfigFile);
    EXPECT_EQ(bare.m_strMmsApn, "");
    EXPECT_EQ(bare.m_strLonDegree, "");
}

TEST(ConfigImage, RecordsSurviveTheRoundTrip)
{
    SetupSettings full = AllSectionsOn();
    for (const ConfigValue* value : kConfigValues)
        if (value->kind == ValueKind::Text) full.*value->text = std::string(value->formLimit, 'a' + value->row);
    full.m_nLonSide = full.m_nCellularData = 1;

    SetupSettings national = AllSectionsOn();
    // The bytes of a double-byte code page are stored and read back unchanged, with no conversion.
    national.m_strMmsApn = "\xB2\xE2\xCA\xD4";  // two characters in a double-byte code page
    national.m_strEmail1 = "\x80\xFE~";
    national.m_strLatSecond = "07";

    SetupSettings partial = WorkedExample();
    partial.m_bModifySendTo = 1;
    partial.m_strPhone1 = "8613800000000";

    // Each record is built, decoded into a default record and compared, adjusted as the comment
    // below explains.
    for (const SetupSettings& original : {full, national, partial}) {
        SetupSettings loaded;
        DecodeConfigImage(Build(original), loaded);
        SetupSettings expected = original;
        // An empty GPS text is stored with length 0, which reads back as "0".
        for (const ConfigValue* value : kConfigValues)
            if (value->zeroWhenEmpty && IsSectionOn(original, Section::Gps) && (expected.*value->text).empty())
                expected.*value->text = "0";
        EXPECT_EQ(loaded, expected);
    }
}

}  // namespace
