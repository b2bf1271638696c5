// SAVE and LOAD through the window: forms filled by typing and clicking, the file compared
// byte for byte with images written by hand from the file's layout, and files written here
// loaded back into the form.
#include "FormDriver.h"
#include "ProgramDriver.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

namespace {

const wchar_t* const kCreated = L"File created, pls find MMS.CFG file from this software folder!";
const wchar_t* const kMissing = L"File does not exist. Please click on SAVE to create the file.";
const wchar_t* const kWrongFile = L"Not the correct file. Please click on SAVE to create the file.";

// The SAVE and LOAD box: caption "Dovrane", no icon, one English "&OK" button, owned by the
// setup window.
void ExpectDovraneBox(const Box& box, HWND window, const wchar_t* text)
{
    EXPECT_EQ(box.caption, L"Dovrane");
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, BoxIcon::None);
    EXPECT_EQ(box.buttons, (std::map<int, std::wstring>{{IDOK, L"&OK"}}));
    EXPECT_EQ(box.owner, window);
}

const std::vector<Step> kWorkedExampleSteps = {
    ClickOn(1014), ClickOn(1003), ClickOn(1005), Type(1013, "abc"), Type(1010, "80"),
    ClickOn(1051), Type(1023, "113"), Type(1024, "15"), Type(1036, "20"),
    Type(1039, "22"), Type(1042, "33"), Type(1043, "44"), ClickOn(1056),
};

struct SaveCase {
    const char* name;
    std::vector<Step> steps;
    Bytes expected;
    const char* screenshot;  // a picture of the filled form under this name, or nullptr
};

std::vector<SaveCase> SaveCases()
{
    return {
        {"worked example", kWorkedExampleSteps, WorkedExampleImage(), nullptr},
        {"empty form", {}, FileImage({{0, Hex("4D 4D 53 00")}}), nullptr},
        // Only a second recipient: every section stays on and is written, all entries with
        // length 0 but Email 2's.
        {"only Email 2",
         {Type(1035, "me@cam.example")},
         FileImage({{0, Hex("4D 4D 53 1F")},
                    {16, Hex("00 70 00  00 90 00  00 B0 00  00 C0 00  00 E0 00  01 10 00"
                             "01 20 00  01 40 00  01 60 00"
                             "01 80 00  01 A0 00  01 C0 00  01 E0 00"
                             "02 00 01  02 10 00  02 20 00  02 30 00  02 40 01  02 50 00  02 60 00  02 70 00"
                             "02 80 00  02 A0 00  02 C0 00  02 F0 0E"
                             "03 20 01")},
                    {512, Text("0")}, {576, Text("0")}, {752, Text("me@cam.example")}, {800, Text("0")}}),
         nullptr},
        // Texts in every section, every section off: no section is written, Cellular Data is.
        {"every section off",
         {Type(1013, "apn.example"), Type(1019, "internet"), Type(1015, "smtp.example.com"), Type(1039, "22"),
          Type(1029, "5550100"), ClickOn(1002), ClickOn(1014), ClickOn(1003), ClickOn(1004), ClickOn(1005)},
         FileImage({{0, Hex("4D 4D 53 00")}, {91, Hex("03 20 01")}, {800, Text("0")}}),
         nullptr},
        // Every entry typed, the other button of each pair: each value lands in its own slot.
        // Email 2 carries a byte of the ANSI code page beyond ASCII (0xE9, "é").
        {"every entry",
         {Type(1013, "mms.apn.example"), Type(1011, "mmsuser"), Type(1012, "pw1"),
          Type(1006, "http://mmsc.example/mms"), Type(1009, "10.0.0.172"), Type(1010, "8080"),
          Type(1019, "internet"), Type(1020, "celluser"), Type(1017, "pw22"),
          Type(1015, "smtp.example.com"), Type(1016, "25"), Type(1021, "cam@example.com"), Type(1018, "pw333"),
          ClickOn(1051), Type(1023, "179"), Type(1024, "59"), Type(1036, "07"),
          ClickOn(1054), Type(1039, "89"), Type(1042, "00"), Type(1043, "5"),
          Type(1029, "12345678901234567"), Type(1030, "5550100"), Type(1031, "a@b.example"),
          Type(1035, "jos\xE9@d.example"), ClickOn(1056)},
         FileImage({{0, Hex("4D 4D 53 1F")},
                    {16, Hex("00 70 0F  00 90 07  00 B0 03  00 C0 17  00 E0 0A  01 10 04"
                             "01 20 08  01 40 08  01 60 04"
                             "01 80 10  01 A0 02  01 C0 0F  01 E0 05"
                             "02 00 01  02 10 03  02 20 02  02 30 02  02 40 01  02 50 02  02 60 02  02 70 01"
                             "02 80 11  02 A0 07  02 C0 0B  02 F0 0E"
                             "03 20 01")},
                    {112, Text("mms.apn.example")}, {144, Text("mmsuser")}, {176, Text("pw1")},
                    {192, Text("http://mmsc.example/mms")}, {224, Text("10.0.0.172")}, {272, Text("8080")},
                    {288, Text("internet")}, {320, Text("celluser")}, {352, Text("pw22")},
                    {384, Text("smtp.example.com")}, {416, Text("25")}, {448, Text("cam@example.com")},
                    {480, Text("pw333")},
                    {512, Text("1")}, {528, Text("179")}, {544, Text("59")}, {560, Text("07")},
                    {576, Text("1")}, {592, Text("89")}, {608, Text("00")}, {624, Text("5")},
                    {640, Text("12345678901234567")}, {672, Text("5550100")}, {704, Text("a@b.example")},
                    {752, Text("jos\xE9@d.example")}, {800, Text("1")}}),
         "filled-form"},
    };
}

TEST(Save, WritesTheFormAsTypedAndSaysSo)
{
    ASSERT_EQ(GetACP(), 1252u) << "the expected images hold code page 1252 bytes";
    for (const SaveCase& c : SaveCases()) {
        SCOPED_TRACE(c.name);
        Program program;
        Fill(program.window(), c.steps);
        if (c.screenshot != nullptr) {
            EXPECT_TRUE(SaveScreenshot(program.window(), c.screenshot));
        }
        ClickLater(program.Item(1007));
        const std::optional<Box> box = WaitForMessageBox(program.window());
        ASSERT_TRUE(box.has_value());
        ExpectDovraneBox(*box, program.window(), kCreated);
        Dismiss(*box);
        EXPECT_EQ(Differences(ReadBytes(program.PathOf(L"MMS.CFG")), c.expected), std::vector<std::string>{});
    }
}

// ---- LOAD -----------------------------------------------------------------------------------

// What the user typed before LOAD, one entry per section, so that the form after LOAD shows
// which sections the file replaced.
const std::vector<Step> kTypedBeforeLoad = {Type(1013, "typed.apn"), Type(1019, "typed.cell"),
                                            Type(1015, "typed.smtp"), Type(1039, "12"), Type(1029, "5550199")};
const std::map<int, std::string> kTypedTexts = {
    {1013, "typed.apn"}, {1019, "typed.cell"}, {1015, "typed.smtp"}, {1039, "12"}, {1029, "5550199"}};

std::map<int, std::string> TypedWith(std::map<int, std::string> loaded)
{
    loaded.insert(kTypedTexts.begin(), kTypedTexts.end());
    return loaded;
}

struct LoadCase {
    const char* name;
    std::optional<Bytes> file;
    const wchar_t* message;  // the box LOAD shows, or nullptr
    ExpectedForm form;
};

std::vector<LoadCase> LoadCases()
{
    Bytes wrongMagic = WorkedExampleImage();
    wrongMagic[2] = 'X';
    const ExpectedForm untouched = {{true, true, true, true, true}, kTypedTexts, 1052, 1053, 1055};
    return {
        {"missing file", std::nullopt, kMissing, untouched},
        {"wrong magic", wrongMagic, kWrongFile, untouched},
        {"worked example", WorkedExampleImage(), nullptr, WorkedExampleLoaded(kTypedTexts)},
        // Flags 0x05: MMS and e-mail are read; the other sections' values in the file are not,
        // and their entries keep what was typed. Entries never written read as empty texts.
        {"flags 0x05",
         FileImage({{0, Hex("4D 4D 53 05")}, {16, Hex("00 70 08")}, {34, Hex("01 20 09")}, {43, Hex("01 80 09")},
                    {70, Hex("02 50 02")}, {79, Hex("02 80 07")}, {91, Hex("03 20 01")},
                    {112, Text("file.apn")}, {288, Text("file.cell")}, {384, Text("file.smtp")}, {592, Text("33")},
                    {640, Text("5550123")}, {800, Text("1")}}),
         nullptr,
         {{true, false, true, false, false},
          TypedWith({{1013, "file.apn"}, {1006, ""}, {1010, ""}, {1015, "file.smtp"}, {1016, ""}}), 1052, 1053,
          1056}},
        // The empty configuration: every section off, the texts as typed, neither ON nor OFF.
        {"empty configuration", FileImage({{0, Hex("4D 4D 53 00")}}), nullptr,
         {{false, false, false, false, false}, kTypedTexts, 1052, 1053, 0}},
        // Switch bytes 0x01 and 0x00 select like "1" and "0"; GPS texts of length 0 read as "0".
        {"switch bytes 0x01 and 0x00",
         FileImage({{0, Hex("4D 4D 53 08")},
                    {55, Hex("02 00 01  02 10 00  02 20 00  02 30 00  02 40 01  02 50 00  02 60 00  02 70 00")},
                    {91, Hex("03 20 01")}, {512, Hex("01")}, {576, Hex("00")}, {800, Hex("01")}}),
         nullptr,
         {{false, false, false, true, false},
          TypedWith({{1023, "0"}, {1024, "0"}, {1036, "0"}, {1039, "0"}, {1042, "0"}, {1043, "0"}}), 1051, 1053,
          1056}},
    };
}

TEST(Load, ShowsTheFileInTheFormOrSaysWhyNot)
{
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        Program program;
        if (c.file) WriteBytes(program.PathOf(L"MMS.CFG"), *c.file);
        Fill(program.window(), kTypedBeforeLoad);
        if (c.message != nullptr) {
            ClickLater(program.Item(1008));
            const std::optional<Box> box = WaitForMessageBox(program.window());
            ASSERT_TRUE(box.has_value());
            ExpectDovraneBox(*box, program.window(), c.message);
            Dismiss(*box);
        } else {
            Click(program.Item(1008));
            EXPECT_TRUE(NoBoxComes(program.window()));
        }
        ExpectForm(program.window(), c.form);
    }
}

// A loaded latitude of 95 shows as it is. A later change of another coordinate entry checks
// only that entry; the latitude entry is refused only when it changes itself.
TEST(Load, AnOutOfRangeCoordinateIsShownAndCheckedOnlyWhenItsEntryChanges)
{
    Program program;
    WriteBytes(program.PathOf(L"MMS.CFG"),
               FileImage({{0, Hex("4D 4D 53 08")},
                          {55, Hex("02 00 01  02 10 00  02 20 00  02 30 00  02 40 01  02 50 02  02 60 00  02 70 00")},
                          {91, Hex("03 20 01")}, {512, Text("0")}, {576, Text("0")}, {592, Text("95")},
                          {800, Text("0")}}));
    Click(program.Item(1008));
    EXPECT_TRUE(NoBoxComes(program.window()));
    EXPECT_EQ(TextIn(program.Item(1039)), "95");

    ASSERT_TRUE(TypeInto(program.Item(1024), "5"));
    EXPECT_TRUE(NoBoxComes(program.window()));
    EXPECT_EQ(TextIn(program.Item(1024)), "05");
    EXPECT_EQ(TextIn(program.Item(1039)), "95");

    ASSERT_TRUE(EraseLastCharacter(program.Item(1039)));
    EXPECT_TRUE(NoBoxComes(program.window()));
    ASSERT_TRUE(TypeInto(program.Item(1039), "6"));
    const std::optional<Box> box = WaitForMessageBox(program.window());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"Can't greater than 90");
    Dismiss(*box);
    EXPECT_TRUE(WaitUntil([&] { return TextIn(program.Item(1039)).empty(); }, 3000));
}

// A loaded value longer than its entry takes (MMS Port "123456", 4 allowed) is shown whole.
// SAVE then stops at that entry with the too-long box, selects the entry's text, says nothing
// of a created file and leaves the file as it was.
TEST(Load, AnOverLongValueIsShownAndStopsTheNextSave)
{
    Program program;
    const Bytes file = FileImage({{0, Hex("4D 4D 53 01")},
                                  {16, Hex("00 70 00  00 90 00  00 B0 00  00 C0 00  00 E0 00  01 10 06")},
                                  {91, Hex("03 20 01")}, {272, Text("123456")}, {800, Text("0")}});
    WriteBytes(program.PathOf(L"MMS.CFG"), file);
    Click(program.Item(1008));
    EXPECT_TRUE(NoBoxComes(program.window()));
    EXPECT_EQ(TextIn(program.Item(1010)), "123456");

    ClickLater(program.Item(1007));
    const std::optional<Box> box = WaitForMessageBox(program.window());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, L"Pellrow");
    EXPECT_EQ(box->text, L"\u201C\u8BF7\u586B\u5165\u4E0D\u591A\u4E8E4\u4E2A\u7684\u5B57\u7B26\u3002\u201D");
    EXPECT_EQ(box->icon, BoxIcon::Exclamation);
    Dismiss(*box);
    EXPECT_TRUE(WaitUntil([&] { return program.FocusedId() == 1010; }, 3000));
    EXPECT_TRUE(NoBoxComes(program.window(), 1000)) << "no File created box";
    const LRESULT selection = SendMessageW(program.Item(1010), EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 6);
    EXPECT_EQ(Differences(ReadBytes(program.PathOf(L"MMS.CFG")), file), std::vector<std::string>{});
}

}  // namespace
