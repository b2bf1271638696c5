// The settings file: what the reader refuses (with file, line and key, never the value),
// and records that survive being written and read back, awkward bytes included.
#include "SettingsTesting.h"
#include "SettingsText.h"

#include <gtest/gtest.h>

namespace {

// Checks every section switch and every entry in kConfigValues, reading the text member or the
// choice member by the entry's kind; it uses EXPECT rather than ASSERT, so all of a case's
// differences are reported, each tagged with the case name.
void ExpectSameRecord(const SetupSettings& actual, const SetupSettings& expected, const std::string& name)
{
    for (const Section section : kSections)
        EXPECT_EQ(SectionSwitch(actual, section), SectionSwitch(expected, section))
            << name << ": section " << SectionIndex(section);
    for (const ConfigValue* value : kConfigValues) {
        if (value->kind == ValueKind::Text)
            EXPECT_EQ(actual.*value->text, expected.*value->text) << name << ": " << value->name;
        else
            EXPECT_EQ(actual.*value->choice, expected.*value->choice) << name << ": " << value->name;
    }
}

// The file name "s.txt" is the one every expected problem below starts with; a problem fails the
// test but does not stop it, and the parsed document is still applied onto a default-constructed
// record.
SetupSettings ReadBack(const std::string& text)
{
    const SettingsReading reading = ReadSettingsText(text, "s.txt");
    EXPECT_TRUE(reading.problems.empty()) << (reading.problems.empty() ? "" : reading.problems.front());
    SetupSettings settings;
    ApplySettings(reading.document, settings);
    return settings;
}

// Fills each text field to exactly its formLimit, with '1' for digit-only fields so that the
// digits rule still passes and 'x' for the rest; every section is ticked so that every field is
// written, which shows the length check accepts the limit itself.
SetupSettings EveryTextAtItsLimit()
{
    SetupSettings settings;
    for (const Section section : kSections) SectionSwitch(settings, section) = 1;
    for (const SettingsField& field : kSettingsFields) {
        if (field.value->kind == ValueKind::Text)
            settings.*field.value->text = std::string(field.value->formLimit, field.digitsOnly ? '1' : 'x');
    }
    return settings;
}

// Values a bare key = value line could not carry as they are: leading and trailing blanks, quotes
// and backslashes, the comment and section characters, a byte above 0x7F, a control byte, and CR
// LF inside a single value.
SetupSettings AwkwardBytes()
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyEmail = settings.m_bModifySendTo = 1;
    settings.m_strMmsApn = " leading blank";
    settings.m_strMmsUserName = "trailing tab\t";
    settings.m_strMmsc = "\"quoted\" \\ back";
    settings.m_strMmsPassword = "p#ss;=[x]";
    settings.m_strSmtpServer = "back\\slash";
    settings.m_strOutgoingMail = "caf\xE9@example.org";
    // CR LF here sits inside one value, while ReadsWhatEditorsAndPeopleWrite shows that the same
    // pair ends a line in the file, so the value only survives if the writer escapes it.
    settings.m_strEmail1 = "one@example.org\r\ntwo@example.org";
    settings.m_strEmail2 = "bell\x07";
    return settings;
}

// Sets both coordinate sides and cellular data to kNoSelection, which the reader's refusal
// wordings ("on, off or none", "E, W or none") show is a choice it accepts; one latitude degree is
// set so the GPS section is not entirely empty.
SetupSettings NoButtonSelected()
{
    SetupSettings settings;
    settings.m_bModifyGps = 1;
    settings.m_nLonSide = settings.m_nLatSide = settings.m_nCellularData = kNoSelection;
    settings.m_strLatDegree = "45";
    return settings;
}

TEST(SettingsText, RecordsSurviveWritingAndReading)
{
    // Only the top-level cellular_data choice differs from a default record, so this case checks
    // the one value that stands before any section.
    SetupSettings nothingTicked;
    nothingTicked.m_nCellularData = 1;
    const struct {
        const char* name;
        SetupSettings settings;
    } cases[] = {
        {"worked example", WorkedExample()},
        {"every text at its limit", EveryTextAtItsLimit()},
        {"awkward bytes", AwkwardBytes()},
        {"no button selected", NoButtonSelected()},
        {"no section ticked", nothingTicked},
    };
    // Each record is written with passwords revealed (true); written with false, non-empty
    // passwords would come back empty, as HidesPasswordsUnlessRevealed shows.
    for (const auto& testCase : cases)
        ExpectSameRecord(ReadBack(WriteSettingsText(testCase.settings, true)), testCase.settings, testCase.name);
}

TEST(SettingsText, ReadsTheWorkedExampleAsWritten)
{
    // The hand-written text and WorkedExample() must describe the same record, so this test keeps
    // the two fixtures in step.
    ExpectSameRecord(ReadBack(kWorkedExampleSettings), WorkedExample(), "worked example");
}

TEST(SettingsText, ReadsWhatEditorsAndPeopleWrite)
{
    // A byte order mark, CR LF, comments, blanks, any case in names and words, an empty
    // section that still ticks its box, and a quoted value with every escape.
    const std::string text = "\xEF\xBB\xBF# comment\r\n; another\r\n  Cellular_Data = OFF  \r\n[ MMS ]\r\n"
                             "APN=abc\r\nmmsc = \"\\\\\\\"\\n\\r\\t\\x41\"\r\n\r\n[email]\r\n[GPS]\r\nlon_side = w\r\n";
    // The [email] header with no keys under it still ticks m_bModifyEmail, so a header alone is
    // enough to tick its section.
    SetupSettings expected;
    expected.m_bModifyMms = expected.m_bModifyEmail = expected.m_bModifyGps = 1;
    // "OFF" in capitals reads as choice 1, and "w" in lower case gives m_nLonSide 1, so word
    // matching ignores case.
    expected.m_nCellularData = 1;
    expected.m_strMmsApn = "abc";
    // The six escapes in the quoted mmsc give these six bytes in the same order.
    expected.m_strMmsc = "\\\"\n\r\tA";
    expected.m_nLonSide = 1;
    ExpectSameRecord(ReadBack(text), expected, "free form");
}

TEST(SettingsText, HidesPasswordsUnlessRevealed)
{
    SetupSettings settings;
    settings.m_bModifyMms = settings.m_bModifyCellular = settings.m_bModifyEmail = 1;
    settings.m_strMmsPassword = "mmsSecret";
    settings.m_strMailPassword = "mailSecret";
    settings.m_strMmsApn = "apn";

    // Neither password appears in the text; each non-empty one is replaced by a comment line,
    // while the empty cellular password is still written as an empty key.
    const std::string hidden = WriteSettingsText(settings, false);
    EXPECT_EQ(hidden.find("Secret"), std::string::npos) << hidden;
    EXPECT_NE(hidden.find("# password = (hidden; export --reveal writes it)"), std::string::npos) << hidden;
    // An empty password has nothing to hide.
    EXPECT_NE(hidden.find("[cellular]\napn =\nuser_name =\npassword =\n"), std::string::npos) << hidden;
    // The hidden text carries no value for the two passwords, so reading it back gives the record
    // with both of them cleared.
    SetupSettings withoutPasswords = settings;
    withoutPasswords.m_strMmsPassword.clear();
    withoutPasswords.m_strMailPassword.clear();
    ExpectSameRecord(ReadBack(hidden), withoutPasswords, "hidden");
    // The hidden ones are told apart from the empty one the file gives.
    const std::vector<const SettingsField*> leftOut = PasswordsLeftOut(ReadSettingsText(hidden, "s.txt").document);
    ASSERT_EQ(leftOut.size(), 2u) << hidden;
    EXPECT_EQ(leftOut[0]->value, &values::MmsPassword);
    EXPECT_EQ(leftOut[1]->value, &values::MailPassword);

    // With reveal set, the record comes back whole and no password counts as left out.
    const std::string revealed = WriteSettingsText(settings, true);
    ExpectSameRecord(ReadBack(revealed), settings, "revealed");
    EXPECT_TRUE(PasswordsLeftOut(ReadSettingsText(revealed, "s.txt").document).empty());
}

// Each text must give exactly one problem, matched only on its start, so a longer message such as
// the unknown-section list passes as long as it begins as shown; echoed names are lower-cased and
// their control bytes shown as \xHH.
TEST(SettingsText, RefusesWithFileLineAndKey)
{
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"cellular_data = maybe", "s.txt:1: cellular_data: expected on, off or none"},
        {"apn = x", "s.txt:1: apn: unknown key before the first section (only cellular_data stands there)"},
        {"[mms]\nmmsc = 123456789012345678901234567890123", "s.txt:2: mms.mmsc: 33 bytes, at most 32"},
        {"[cellular]\napn = 123456789012345678901234567890", "s.txt:2: cellular.apn: 30 bytes, at most 29"},
        {"[mms]\nport = 12345", "s.txt:2: mms.port: 5 bytes, at most 4"},
        {"[mms]\nfoo = 1", "s.txt:2: mms.foo: unknown key"},
        {"[mms]\napn = \"abc", "s.txt:2: mms.apn: quoted value without its closing quote"},
        {"[mms]\napn = \"abc\" x", "s.txt:2: mms.apn: text after the closing quote"},
        {"[mms]\napn = \"\\x4\"", "s.txt:2: mms.apn: \\x needs two hex digits"},
        {"[mms]\napn = \"\\q\"", "s.txt:2: mms.apn: unknown escape in a quoted value"},
        {"[mms]\napn = \"a\\x00\"", "s.txt:2: mms.apn: a value cannot hold the byte 0x00"},
        {"[mms]\napn = a\xFFz", "s.txt:2: mms.apn: a value cannot hold the byte 0xFF"},
        {"[gps]\nlat_degree = 90", "s.txt:2: gps.lat_degree: Can't greater than 90"},
        {"[gps]\nlon_degree = 180", "s.txt:2: gps.lon_degree: Can't greater than 180"},
        {"[gps]\nlat_second = 60", "s.txt:2: gps.lat_second: Can't greater than 60"},
        {"[gps]\nlon_degree = 1a", "s.txt:2: gps.lon_degree: digits only (0 to 9)"},
        {"[gps]\nlat_degree = 123", "s.txt:2: gps.lat_degree: 3 bytes, at most 2"},
        {"[gps]\nlon_side = X", "s.txt:2: gps.lon_side: expected E, W or none"},
        {"[send_to]\nphone1 = +4912", "s.txt:2: send_to.phone1: digits only (0 to 9)"},
        {"[send_to]\nphone2 = 12 34", "s.txt:2: send_to.phone2: digits only (0 to 9)"},
        {"[gps]\n[gps]", "s.txt:2: section [gps] given twice (first at line 1)"},
        {"[bogus]\nx = 1", "s.txt:1: unknown section [bogus]; the sections are mms, cellular, email, gps, send_to"},
        {"[mms]\napn = a\napn = b", "s.txt:3: mms.apn: given twice (first at line 2)"},
        {"[mms]\njust words", "s.txt:2: expected [section] or key = value"},
        {"[mms", "s.txt:1: a section header ends with ]"},
        // Echoed names are escaped: a terminal never receives the control bytes of a file.
        {"[mms]\n\x1B]0;OWNED\x07 = 1", "s.txt:2: mms.\\x1B]0;owned\\x07: unknown key"},
        {"[\x1B]0;OWNED\x07]", "s.txt:1: unknown section [\\x1B]0;owned\\x07]; the sections are"},
        {"\x1B[2J = 1", "s.txt:1: \\x1B[2j: unknown key before the first section"},
    };
    // rfind(prefix, 0) == 0 is a starts-with test: the search can only find the prefix at position
    // 0.
    for (const auto& testCase : cases) {
        const SettingsReading reading = ReadSettingsText(testCase.text, "s.txt");
        ASSERT_EQ(reading.problems.size(), 1u) << testCase.text;
        EXPECT_EQ(reading.problems[0].rfind(testCase.problem, 0), 0u) << reading.problems[0];
    }
}

TEST(SettingsText, TellsTheFirstProblemsThenCountsTheRest)
{
    std::string text = "[mms]\n";
    for (int index = 0; index < 5000; ++index) text += "key" + std::to_string(index) + " = 1\n";
    const SettingsReading reading = ReadSettingsText(text, "s.txt");
    ASSERT_EQ(reading.problems.size(), kProblemsShown + 1);
    EXPECT_EQ(reading.problems[kProblemsShown - 1], "s.txt:" + std::to_string(kProblemsShown + 1) + ": mms.key" +
                                                        std::to_string(kProblemsShown - 1) + ": unknown key");
    EXPECT_EQ(reading.problems.back(), "s.txt: and " + std::to_string(5000 - kProblemsShown) + " more problems");
}

// In Chinese: the file, line, keys and section names as the file has them, the words in
// their own order; the count of problems untold, too.
TEST(SettingsText, TellsItsProblemsInChinese)
{
    // The Chinese problems are matched whole, not by prefix: the "s.txt:N: " part keeps its ASCII
    // colon, while the colon after the key becomes a full-width one.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"[bogus]", "s.txt:1: 没有 [bogus] 这个部分；可用的部分有 mms, cellular, email, gps, send_to"},
        {"[mms]\napn = a\napn = b", "s.txt:3: mms.apn：出现了两次（第一次在第 2 行）"},
        {"[mms]\nport = 12345", "s.txt:2: mms.port：5 个字节，最多 4 个"},
        {"[gps]\nlon_side = north", "s.txt:2: gps.lon_side：应是 E、W 或 none"},
        {"[mms]\napn = \"abc", "s.txt:2: mms.apn：带引号的值缺少右引号"},
    };
    for (const auto& testCase : cases) {
        const SettingsReading reading =
            ReadSettingsText(testCase.text, "s.txt", std::nullopt, GuideWording(Language::ChineseSimplified));
        ASSERT_EQ(reading.problems.size(), 1u) << testCase.text;
        EXPECT_EQ(reading.problems[0], testCase.problem);
    }
    // Keys 0 to kProblemsShown make kProblemsShown + 1 problems, exactly one more than are shown,
    // so the count line says 1.
    std::string text = "[mms]\n";
    for (std::size_t index = 0; index <= kProblemsShown; ++index) text += "key" + std::to_string(index) + " = 1\n";
    EXPECT_EQ(ReadSettingsText(text, "s.txt", std::nullopt, GuideWording(Language::ChineseSimplified)).problems.back(),
              "s.txt：另有 1 个问题");
}

// A coordinate out of range: mmscfg's default keeps the setup window's refusal as it
// stands, the page's wording says the range in its language, from the same range table.
TEST(SettingsText, SaysACoordinatesRangeInTheWordsAskedFor)
{
    // The same input, lat_degree = 90, is given under three wordings: the default Wording{} names
    // the value it refuses, while the guide wording names the accepted range, 0 to 89.
    const struct {
        const char* text;
        Wording wording;
        const char* problem;
    } cases[] = {
        {"[gps]\nlat_degree = 90", Wording{}, "s.txt:2: gps.lat_degree: Can't greater than 90"},
        {"[gps]\nlat_degree = 90", GuideWording(Language::English), "s.txt:2: gps.lat_degree: from 0 to 89"},
        {"[gps]\nlat_degree = 90", GuideWording(Language::ChineseSimplified), "s.txt:2: gps.lat_degree：范围是 0 到 89"},
        {"[gps]\nlon_degree = 999", GuideWording(Language::English), "s.txt:2: gps.lon_degree: from 0 to 179"},
        {"[gps]\nlon_minute = 60", GuideWording(Language::ChineseSimplified), "s.txt:2: gps.lon_minute：范围是 0 到 59"},
        {"[gps]\nlat_second = 60", GuideWording(Language::English), "s.txt:2: gps.lat_second: from 0 to 59"},
    };
    // Each case gives one problem, matched exactly, so the wording passed in is the only thing
    // that changes the text.
    for (const auto& testCase : cases) {
        const SettingsReading reading = ReadSettingsText(testCase.text, "s.txt", std::nullopt, testCase.wording);
        ASSERT_EQ(reading.problems.size(), 1u) << testCase.problem;
        EXPECT_EQ(reading.problems[0], testCase.problem);
    }
}

// Three problems in two sections show that the reader keeps going past the first one; the escape
// message continues with the list of escapes the reader accepts.
TEST(SettingsText, ReportsEveryProblemAndNeverTheValue)
{
    const SettingsReading reading = ReadSettingsText(
        "[mms]\npassword = \"s3cret\\q\"\nport = 12345\n[email]\npassword = s3cret-that-is-too-long\n", "s.txt");
    ASSERT_EQ(reading.problems.size(), 3u);
    EXPECT_EQ(reading.problems[0], "s.txt:2: mms.password: unknown escape in a quoted value (\\\\, \\\", \\n, \\r, \\t, \\xHH)");
    EXPECT_EQ(reading.problems[1], "s.txt:3: mms.port: 5 bytes, at most 4");
    EXPECT_EQ(reading.problems[2], "s.txt:5: email.password: 23 bytes, at most 19");
    // None of the problems may quote the value, including the password text under both sections.
    for (const std::string& problem : reading.problems) EXPECT_EQ(problem.find("s3cret"), std::string::npos);
}

}  // namespace
