// --codepage for show, export and make: texts shown and exported decoded, a UTF-8
// settings file stored in the code page, undefined bytes kept through export and make,
// characters the code page cannot hold refused with file, line and key; and without the
// option the bytes exactly as before.
#include "Commands.h"
#include "MmscfgTesting.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
// UTF-8 of the characters the tests use.
const std::string kZhongWen = "\xE4\xB8\xAD\xE6\x96\x87";  // U+4E2D U+6587, D6 D0 CE C4 in 936
const std::string kEuro = "\xE2\x82\xAC";
const std::string kU4E57 = "\xE4\xB9\x97";                 // 81 5C in 936: a pair whose trail byte is a backslash

// Builds an MMS-only record whose texts are raw 936 bytes. The apn decodes whole. The user name
// mixes a decodable byte with a user-defined pair, which show and export keep as \xAA\xA1 escapes.
// The mmsc ends in a pair whose trail byte is a backslash, so it must be read as one character and
// not as an escaped backslash.
SetupSettings ChineseRecord()
{
    SetupSettings settings;
    settings.m_bModifyMms = 1;
    settings.m_strMmsApn = "\xD6\xD0\xCE\xC4";
    settings.m_strMmsUserName = "\x80\xAA\xA1";  // the euro sign, then a pair of 936's user-defined area
    settings.m_strMmsc = "http://x/\x81\x5C";
    // Two bytes that decode to the first character of kZhongWen; the --reveal case below expects
    // exactly that character.
    settings.m_strMmsPassword = "\xD6\xD0";
    return settings;
}

// Builds an email-only record: smtp_server holds one 1252 byte that export writes as two UTF-8
// bytes, and outgoing_mail mixes an undefined byte with a defined one.
SetupSettings WesternRecord()
{
    SetupSettings settings;
    settings.m_bModifyEmail = 1;
    settings.m_strSmtpServer = "caf\xE9";
    // The literal is split because a hex escape swallows every following hex digit: "\x81b" would
    // be read as one escape, not as 0x81 then 'b'.
    settings.m_strOutgoingMail = "a\x81" "b\x9F";  // 0x81 is undefined in 1252, 0x9F is U+0178
    return settings;
}

TEST(CodePageOption, ShowDecodesTextsAndEscapesUndefinedBytes)
{
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    WriteWholeFile(path, ImageBytes(ChineseRecord()));
    // Each case lists substrings that must all appear in stdout. Only presence is checked, so the
    // order of lines and anything else printed are left free.
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> parts;
    } cases[] = {
        {{"show", path, "--codepage", "936"},
         {"mms.apn              \"" + kZhongWen + "\"\n", "mms.user_name        \"" + kEuro + "\\xAA\\xA1\"\n",
          "mms.mmsc             \"http://x/" + kU4E57 + "\"\n", "mms.password         (set, hidden"}},
        {{"show", path, "--codepage", "936", "--reveal"}, {"mms.password         \"\xE4\xB8\xAD\"\n"}},
        {{"show", path}, {"mms.apn              \"\\xD6\\xD0\\xCE\\xC4\"\n", "mms.mmsc             \"http://x/\\x81\\\\\"\n"}},
        {{"show", path, "--json", "--codepage", "936"},
         {"\"value\": \"\\u4E2D\\u6587\"}", "\"value\": \"\\u0080\\u00AA\\u00A1\", \"decoded\": false}",
          "\"value\": \"http://x/\\u4E57\"}"}},
        {{"show", path, "--json"}, {"\"value\": \"\\u00D6\\u00D0\\u00CE\\u00C4\"}"}},
    };
    for (const auto& testCase : cases) {
        const CommandResult result = Mmscfg(testCase.arguments);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        // On failure the missing part is printed, then the whole output.
        for (const std::string& part : testCase.parts) EXPECT_NE(result.out.find(part), std::string::npos) << part << "\n" << result.out;
    }
}

// Export in a code page, then make in the same code page, must rebuild the image byte for byte,
// undefined bytes included.
TEST(CodePageOption, ExportThenMakeGivesTheSameBytesBack)
{
    ScratchFolder folder;
    const std::string original = folder.PathOf("original.cfg");
    const std::string settingsPath = folder.PathOf("exported.txt");
    const std::string remade = folder.PathOf("remade.cfg");
    const struct {
        SetupSettings settings;
        const char* codePage;
        std::string line;  // one line the export must hold
    } cases[] = {
        {ChineseRecord(), "936", "apn = " + kZhongWen + "\n"},
        {ChineseRecord(), "936", "user_name = \"" + kEuro + "\\xAA\\xA1\"\n"},
        {WesternRecord(), "1252", "smtp_server = caf\xC3\xA9\n"},
        {WesternRecord(), "1252", "outgoing_mail = \"a\\x81b\xC5\xB8\"\n"},
    };
    // The three paths are reused by every case, and each step overwrites the file left by the case
    // before.
    for (const auto& testCase : cases) {
        const Bytes image = ImageBytes(testCase.settings);
        WriteWholeFile(original, image);
        // --reveal is needed because ChineseRecord has a password, and export leaves passwords out
        // without it, so make could not rebuild the image.
        const CommandResult exported = Mmscfg({"export", original, "--reveal", "--codepage", testCase.codePage});
        ASSERT_EQ(exported.status, kExitOk);
        EXPECT_EQ(exported.err, "");
        EXPECT_NE(exported.out.find(testCase.line), std::string::npos) << exported.out;
        // Export's stdout becomes the settings file that make reads.
        WriteText(settingsPath, exported.out);
        const CommandResult made = Mmscfg({"make", settingsPath, "--codepage", testCase.codePage, "-o", remade});
        ASSERT_EQ(made.status, kExitOk) << made.err;
        EXPECT_EQ(ReadWholeFile(remade), image) << testCase.line;
    }
}

// Make reads UTF-8 and stores each text in the chosen code page; with no code page the UTF-8 bytes
// are stored unchanged. Refusals name the file, the physical line of the key and the key. The
// length limit is checked on the stored bytes: eight copies of two characters are 16 characters of
// 2 bytes each in 936, so 32 bytes against the apn's 29. The same text is 48 bytes in UTF-8.
TEST(CodePageOption, MakeStoresUtf8InTheCodePageOrRefuses)
{
    ScratchFolder folder;
    const std::string settingsPath = folder.PathOf("s.txt");
    const std::string output = folder.PathOf("MMS.CFG");
    const struct {
        const char* codePage;  // nullptr: no --codepage
        std::string settings;
        std::string stored;    // the MMS APN as stored; empty when refused
        std::string refusal;
    } cases[] = {
        {"936", "[mms]\napn = " + kZhongWen + kEuro + "\n", "\xD6\xD0\xCE\xC4\x80", ""},
        {"1252", "[mms]\napn = \"caf\xC3\xA9 \\x81\"\n", "caf\xE9 \x81", ""},
        {nullptr, "[mms]\napn = " + kZhongWen + "\n", kZhongWen, ""},
        {"1252", "[mms]\napn = " + kZhongWen + "\n", "", "s.txt:2: mms.apn: the character U+4E2D is not in code page 1252"},
        {"1252", "[mms]\n\napn = \"a\\n" + kZhongWen + "\"\n", "", "s.txt:3: mms.apn: the character U+4E2D is not in code page 1252"},
        {"1252", "[mms]\npassword = " + kZhongWen + "\n", "", "s.txt:2: mms.password: a character that code page 1252 cannot hold\n"},
        {"936", "[mms]\napn = \xD6\xD0\n", "", "s.txt:2: mms.apn: not UTF-8 text, which code page 936 is read from"},
        {"936", "[mms]\napn = " + kZhongWen + kZhongWen + kZhongWen + kZhongWen + kZhongWen + kZhongWen + kZhongWen + kZhongWen + "\n",
         "", "s.txt:2: mms.apn: 32 bytes, at most 29"},
    };
    for (const auto& testCase : cases) {
        WriteText(settingsPath, testCase.settings);
        std::vector<std::string> arguments = {"make", settingsPath, "-o", output};
        if (testCase.codePage) arguments.insert(arguments.end(), {"--codepage", testCase.codePage});
        // Removing the output first lets a refused case prove that it wrote nothing, rather than
        // finding a file left by an earlier case.
        std::remove(output.c_str());
        const CommandResult result = Mmscfg(arguments);
        if (testCase.refusal.empty()) {
            ASSERT_EQ(result.status, kExitOk) << result.err;
            // Every accepted case sets only the MMS apn, so the expected record is a default one
            // with MMS ticked and that apn.
            SetupSettings expected;
            expected.m_bModifyMms = 1;
            expected.m_strMmsApn = testCase.stored;
            EXPECT_EQ(ReadWholeFile(output), ImageBytes(expected)) << testCase.settings;
        } else {
            EXPECT_EQ(result.status, kExitFailed);
            EXPECT_NE(result.err.find(testCase.refusal), std::string::npos) << result.err;
            // The value itself must never appear in a refusal; only its code point, or nothing at
            // all for a password.
            EXPECT_EQ(result.err.find(kZhongWen), std::string::npos) << "a refusal quotes the value";
            EXPECT_FALSE(FileExists(output));
        }
    }
}

// Any value other than 1252 or 936 fails with one exact message for show, export and make,
// including a code page name and the empty string.
TEST(CodePageOption, OnlyTheTwoCodePages)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", "x.cfg", "--codepage", "1251"}, {"export", "x.cfg", "--codepage", "utf-8"},
          {"make", "s.txt", "--codepage", "", "-o", "x.cfg"}}) {
        const CommandResult result = Mmscfg(arguments);
        EXPECT_EQ(result.status, kExitFailed);
        EXPECT_EQ(result.err, "mmscfg: --codepage takes 1252 (Western) or 936 (Chinese Simplified)\n");
    }
    // check takes no --codepage at all, so the option is refused as unknown.
    EXPECT_NE(Mmscfg({"check", "x.cfg", "--codepage", "936"}).err.find("unknown option --codepage"), std::string::npos);
}
}  // namespace
