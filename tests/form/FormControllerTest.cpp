// The form's behaviour driven through a fake window: what each event changes in the
// record and the controls, what reaches the disk, and which boxes the user sees.
// Expected files are written by hand from the layout, byte by byte.
#include "FakeFormView.h"
#include "ImageFixtures.h"
#include "TestFiles.h"

#include "ExecutablePath.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {
using S = SetupSettings;

// The log writes an English box as "english: " plus its text, so these constants compare directly
// with whole log entries.
constexpr const char* kSaved = "english: File created, pls find MMS.CFG file from this software folder!";
constexpr const char* kMissing = "english: File does not exist. Please click on SAVE to create the file.";
constexpr const char* kWrongFile = "english: Not the correct file. Please click on SAVE to create the file.";

// Names the offsets that differ, which a failure of a plain comparison of 1071 bytes hides.
void ExpectSameBytes(const Bytes& actual, const Bytes& expected)
{
    // A size mismatch is reported once. Bytes are then compared up to the shorter length, and at
    // most eight differing offsets are named so that one shifted block does not flood the output.
    EXPECT_EQ(actual.size(), expected.size());
    int reported = 0;
    for (std::size_t offset = 0; offset < std::min(actual.size(), expected.size()) && reported < 8; ++offset) {
        if (actual[offset] == expected[offset]) continue;
        ADD_FAILURE() << "offset " << offset << ": " << int{actual[offset]} << ", expected " << int{expected[offset]};
        ++reported;
    }
}

// Which controls each Modify box switches, as the window's layout draws the sections.
struct SectionCase {
    const char* name;
    Section section;
    int boxId;
    std::vector<int> controls;
};

// gtest prints a parameter through this, so a failing case shows the section name instead of raw
// bytes.
void PrintTo(const SectionCase& testCase, std::ostream* out) { *out << testCase.name; }

// CaseOf indexes this vector by SectionIndex, so the order of the entries must match that index.
// Each list holds only what its Modify box switches, and the box itself is not listed.
const std::vector<SectionCase> kSectionCases = {
    {"Mms", Section::Mms, IDX_MODIFY_MMS,
     {IDE_MMSC, IDE_MMS_APN, IDE_MMS_PROXY, IDE_MMS_PORT, IDE_MMS_USERNAME, IDE_MMS_PASSWORD}},
    {"Cellular", Section::Cellular, IDX_MODIFY_CELLULAR, {IDE_CELL_APN, IDE_CELL_USERNAME, IDE_CELL_PASSWORD}},
    {"Email", Section::Email, IDX_MODIFY_EMAIL, {IDE_SMTP_SERVER, IDE_SMTP_PORT, IDE_OUTGOING_MAIL, IDE_MAIL_PASSWORD}},
    {"Gps", Section::Gps, IDX_MODIFY_GPS,
     {IDE_LON_DEGREE, IDE_LON_MINUTE, IDE_LON_SECOND, IDE_LAT_DEGREE, IDE_LAT_MINUTE, IDE_LAT_SECOND, IDO_WEST,
      IDO_EAST, IDO_NORTH, IDO_SOUTH}},
    {"SendTo", Section::SendTo, IDX_MODIFY_SENDTO, {IDE_PHONE1, IDE_PHONE2, IDE_EMAIL1, IDE_EMAIL2}},
};

const SectionCase& CaseOf(Section section) { return kSectionCases[SectionIndex(section)]; }

// The controls of the sections that are off are disabled; every other control is enabled.
void ExpectOnlyDisabled(const FakeFormView& view, std::initializer_list<Section> off)
{
    // The check walks every control the fake holds, including Modify boxes and the cellular-data
    // pair. Any control not listed under an off section must therefore be enabled.
    for (const auto& [controlId, control] : view.controls) {
        const bool inOffSection = std::any_of(off.begin(), off.end(), [&](Section section) {
            const std::vector<int>& ids = CaseOf(section).controls;
            return std::find(ids.begin(), ids.end(), controlId) != ids.end();
        });
        EXPECT_EQ(control.enabled, !inOffSection) << "control " << controlId;
    }
}

std::map<int, std::string> TextsOf(const FakeFormView& view)
{
    std::map<int, std::string> texts;
    for (const auto& [controlId, control] : view.controls) texts[controlId] = control.text;
    return texts;
}

// The window's own initialisation pushes the record once before the controller starts,
// so the radio pairs show the record's defaults when Start pulls them.
void OpenWindow(FakeFormView& view, FormController& controller)
{
    // Together with the pull and push that Start makes, this gives the log "push", "pull", "push".
    view.Push(controller.settings());
    controller.Start();
}

class FormControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenWindow(view, controller);
        view.log.clear();
    }

    // Members are built in declaration order. The folder must exist before path is taken from it,
    // and the view and controller must exist before user refers to them.
    ScratchFolder folder;
    const std::string path = folder.PathOf("MMS.CFG");
    FakeFormView view;
    FormController controller{view, path};
    FakeUser user{view, controller};
};

TEST(FormControllerStart, OpensWithEverySectionOnAndTheFirstButtonOfEachPair)
{
    FakeFormView view;
    // The path is never opened here, because starting the controller touches no file.
    FormController controller(view, "unused");
    OpenWindow(view, controller);

    EXPECT_EQ(view.log, (Log{"push", "pull", "push"}));
    for (const SectionCase& testCase : kSectionCases) {
        EXPECT_EQ(SectionSwitch(controller.settings(), testCase.section), 1) << testCase.name;
        EXPECT_TRUE(view[testCase.boxId].checked) << testCase.name;
    }
    ExpectOnlyDisabled(view, {});
    for (const auto& [controlId, control] : view.controls) EXPECT_EQ(control.text, "") << controlId;
    for (const int selected : {IDO_EAST, IDO_NORTH, IDO_DATA_ON}) EXPECT_TRUE(view[selected].checked) << selected;
    for (const int cleared : {IDO_WEST, IDO_SOUTH, IDO_DATA_OFF}) EXPECT_FALSE(view[cleared].checked) << cleared;
}

class SectionToggle : public FormControllerTest, public ::testing::WithParamInterface<SectionCase> {};

// Typed text survives every toggle: no Modify box pushes the record over what was typed.
TEST_P(SectionToggle, SwitchesExactlyItsControlsAndKeepsTypedText)
{
    const SectionCase& testCase = GetParam();
    // Texts are set directly on the controls, bypassing Type, so no change notification reaches
    // the controller before the toggle.
    for (const int entry : {IDE_MMSC, IDE_CELL_APN, IDE_SMTP_SERVER, IDE_LAT_DEGREE, IDE_PHONE1})
        view[entry].text = "7" + std::to_string(entry);
    const std::map<int, std::string> typed = TextsOf(view);

    user.ClickModify(testCase.boxId, testCase.section);
    EXPECT_EQ(SectionSwitch(controller.settings(), testCase.section), 0);
    ExpectOnlyDisabled(view, {testCase.section});
    EXPECT_EQ(TextsOf(view), typed);

    user.ClickModify(testCase.boxId, testCase.section);
    EXPECT_EQ(SectionSwitch(controller.settings(), testCase.section), 1);
    ExpectOnlyDisabled(view, {});
    EXPECT_EQ(TextsOf(view), typed);
    // Toggling asks the window for nothing: no pull, no push and no box reaches the log.
    EXPECT_EQ(view.log, Log{});
}

INSTANTIATE_TEST_SUITE_P(EachSection, SectionToggle, ::testing::ValuesIn(kSectionCases),
                         [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

TEST_F(FormControllerTest, RadioClickStoresTheButtonsIndexInItsPair)
{
    struct Case {
        int buttonId;
        int S::*member;
        int expected;
    };
    const Case cases[] = {
        {IDO_EAST, &S::m_nLonSide, 0},     {IDO_WEST, &S::m_nLonSide, 1},
        {IDO_NORTH, &S::m_nLatSide, 0},    {IDO_SOUTH, &S::m_nLatSide, 1},
        {IDO_DATA_ON, &S::m_nCellularData, 0}, {IDO_DATA_OFF, &S::m_nCellularData, 1},
    };
    SetupSettings& settings = controller.settings();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.buttonId);
        // All three members are reset to 7 before each click, so a click that changed the wrong
        // member would show as a value other than 7.
        for (int S::*member : {&S::m_nLonSide, &S::m_nLatSide, &S::m_nCellularData}) settings.*member = 7;
        user.ClickRadio(testCase.buttonId);
        for (int S::*member : {&S::m_nLonSide, &S::m_nLatSide, &S::m_nCellularData})
            EXPECT_EQ(settings.*member, member == testCase.member ? testCase.expected : 7);
    }
    EXPECT_EQ(view.log, Log{});
}

TEST_F(FormControllerTest, SecondDigitOfLatitudeDegreesOverTheLimitEmptiesTheEntry)
{
    user.Type(IDE_LAT_DEGREE, "9");
    // "9" is in range, so its change costs only a pull and a push.
    EXPECT_EQ(view.log, (Log{"pull", "push"}));
    EXPECT_EQ(view[IDE_LAT_DEGREE].text, "9");
    EXPECT_EQ(controller.settings().m_strLatDegree, "9");

    user.Type(IDE_LAT_DEGREE, "95");
    // "95" fails the check. The box is shown between the pull and the push, and the push then
    // carries the emptied degree back to the entry.
    EXPECT_EQ(view.log, (Log{"pull", "push", "pull", "standard: Can't greater than 90", "push"}));
    // While the box was up the entry still held "95"; only the push after it emptied it.
    EXPECT_EQ(view.controlsAtLastBox.at(IDE_LAT_DEGREE).text, "95");
    EXPECT_EQ(view[IDE_LAT_DEGREE].text, "");
    EXPECT_EQ(controller.settings().m_strLatDegree, "");
}

TEST_F(FormControllerTest, EachCoordinateEntryRefusesPastItsLimitAndEmptiesOnlyItself)
{
    struct Case {
        int entryId;
        const char* text;
        const char* refusal;  // nullptr: accepted
    };
    const Case cases[] = {
        {IDE_LON_DEGREE, "179", nullptr}, {IDE_LON_DEGREE, "180", "Can't greater than 180"},
        {IDE_LON_MINUTE, "59", nullptr},  {IDE_LON_MINUTE, "60", "Can't greater than 60"},
        {IDE_LON_SECOND, "59", nullptr},  {IDE_LON_SECOND, "60", "Can't greater than 60"},
        {IDE_LAT_DEGREE, "89", nullptr},  {IDE_LAT_DEGREE, "90", "Can't greater than 90"},
        {IDE_LAT_MINUTE, "59", nullptr},  {IDE_LAT_MINUTE, "60", "Can't greater than 60"},
        {IDE_LAT_SECOND, "07", nullptr},  {IDE_LAT_SECOND, "60", "Can't greater than 60"},
        {IDE_LAT_MINUTE, "", nullptr},
    };
    // The first six GPS controls are the six coordinate entries, and the four radio buttons follow
    // them.
    const std::vector<int>& coordinates = CaseOf(Section::Gps).controls;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.entryId) + " \"" + testCase.text + "\"");
        // Every coordinate entry is set to "1" directly, so a refusal that emptied any entry but
        // the typed one would show.
        for (int entry = 0; entry < 6; ++entry) view[coordinates[entry]].text = "1";
        view.log.clear();

        user.Type(testCase.entryId, testCase.text);
        // A refused entry is expected empty afterwards, and an accepted one keeps its text.
        const std::string kept = testCase.refusal ? "" : testCase.text;
        if (testCase.refusal)
            EXPECT_EQ(view.log, (Log{"pull", std::string("standard: ") + testCase.refusal, "push"}));
        else
            EXPECT_EQ(view.log, (Log{"pull", "push"}));
        for (int entry = 0; entry < 6; ++entry)
            EXPECT_EQ(view[coordinates[entry]].text, coordinates[entry] == testCase.entryId ? kept : "1");
    }
}

TEST_F(FormControllerTest, SaveOfTheUntouchedFormWritesTheEmptyConfiguration)
{
    controller.Save();
    EXPECT_EQ(view.log, (Log{"pull", kSaved}));
    // With every text empty the expected file is all 0xFF except the four header bytes, with flags
    // 00 and no directory entries.
    ExpectSameBytes(ReadWholeFile(path), FileImage({{0, Hex("4D 4D 53 00")}}));
}

// MMS and GPS on, the rest off: what was typed in a section before it went off stays
// on the form but not in the file.
TEST_F(FormControllerTest, SaveWritesTheSectionsThatAreOnAsTyped)
{
    // These two are typed while their sections are still on; the three clicks that follow turn
    // those sections off.
    user.Type(IDE_SMTP_SERVER, "smtp.example.com");
    user.Type(IDE_PHONE1, "5551234");
    user.ClickModify(IDX_MODIFY_CELLULAR, Section::Cellular);
    user.ClickModify(IDX_MODIFY_EMAIL, Section::Email);
    user.ClickModify(IDX_MODIFY_SENDTO, Section::SendTo);
    user.Type(IDE_MMS_APN, "abc");
    user.Type(IDE_MMS_PORT, "80");
    user.ClickRadio(IDO_WEST);
    user.Type(IDE_LON_DEGREE, "113");
    user.Type(IDE_LON_MINUTE, "15");
    user.Type(IDE_LON_SECOND, "20");
    user.Type(IDE_LAT_DEGREE, "22");
    user.Type(IDE_LAT_MINUTE, "33");
    user.Type(IDE_LAT_SECOND, "44");
    user.ClickRadio(IDO_DATA_OFF);
    view.log.clear();

    controller.Save();
    EXPECT_EQ(view.log, (Log{"pull", kSaved}));
    // The typed values and radio choices match WorkedExample(), so the file must match its
    // hand-written image byte for byte.
    ExpectSameBytes(ReadWholeFile(path), WorkedExampleImage());
    EXPECT_EQ(view[IDE_SMTP_SERVER].text, "smtp.example.com");
    EXPECT_EQ(view[IDE_PHONE1].text, "5551234");
}

TEST_F(FormControllerTest, SaveThatCannotOpenNamesThePathAndTheCauseAndReadsNothing)
{
    // Two refusals are tried at the open, one where a parent folder is missing and one where a
    // folder stands at the file's path.
    const std::string missingFolder = folder.PathOf("missing") + kPathSeparator + "MMS.CFG";
    MakeFolder(path);  // a folder where the file should be
    struct Case {
        std::string path;
        const char* cause;
    };
    const Case cases[] = {{missingFolder, "3"}, {path, "5"}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        view.log.clear();
        // A fresh controller shares the view without Start. The log holds only the box, so the
        // form is never pulled when the open fails.
        FormController(view, testCase.path).Save();
        // The message has two spaces before "file", the cause as a number, and a trailing newline.
        EXPECT_EQ(view.log, Log{"standard: Can't open  file " + testCase.path + ",error=" + testCase.cause + "\n"});
    }
}

// Only a LOAD can put more than an entry's limit into it; here the text stands there as if so.
TEST_F(FormControllerTest, SaveRefusedByTheFormCreatesNoFileAndLeavesAnOldOneAlone)
{
    // Eighteen characters are set directly on the entry, past what Type would allow.
    view[IDE_PHONE1].text = std::string(18, '5');
    // The pull stops at the over-long entry, and the controller then shows no box and writes
    // nothing.
    const Log refused = {"pull", "too long " + std::to_string(IDE_PHONE1)};

    controller.Save();
    EXPECT_EQ(view.log, refused);
    EXPECT_FALSE(FileExists(path));

    const Bytes old = Text("old contents");
    // The second save must leave an existing file exactly as it was, not truncate it.
    WriteWholeFile(path, old);
    view.log.clear();
    controller.Save();
    EXPECT_EQ(view.log, refused);
    EXPECT_EQ(ReadWholeFile(path), old);
}

#ifndef _WIN32
// Natively the failures after a successful open are real: /dev/full refuses every write and
// this process's own memory file refuses a read at address 0.
TEST_F(FormControllerTest, FailureAfterTheOpenIsReportedOnceAndNothingElse)
{
    FormController(view, "/dev/full").Save();
    // Here the open succeeds, so the form is pulled first; the write then fails with cause 13 and
    // the write flag set.
    EXPECT_EQ(view.log, (Log{"pull", "failure: cause 13, write 1, /dev/full"}));

    view.log.clear();
    FormController(view, "/proc/self/mem").Load();
    // The read fails after a successful open with cause 10 and the write flag clear, and nothing
    // is pushed.
    EXPECT_EQ(view.log, (Log{"pull", "failure: cause 10, write 0, /proc/self/mem"}));
}
#endif

TEST_F(FormControllerTest, LoadOfAMissingFileTouchesNothing)
{
    view[IDE_MMS_APN].text = "typed";
    controller.Load();
    // For a missing file the box is the only entry, with no pull and no push, so typed text stays.
    EXPECT_EQ(view.log, Log{kMissing});
    EXPECT_EQ(view[IDE_MMS_APN].text, "typed");
}

// Any other refusal of the open names the path and our cause code, as SAVE does, and
// leaves the form alone.
TEST_F(FormControllerTest, LoadThatCannotOpenNamesThePathAndTheCause)
{
    WriteWholeFile(path, WorkedExampleImage());
    // The holder keeps the file open for the whole loop, and with it open the case list expects
    // cause 11 for that path.
    File holder;
    ASSERT_FALSE(holder.Open(path, OpenMode::ReadOnly).failed());
    const std::string folderInItsPlace = folder.PathOf("folder");
    MakeFolder(folderInItsPlace);
    struct Case {
        std::string path;
        const char* cause;
    };
    const Case cases[] = {{path, "11"}, {folderInItsPlace, "5"}};
    view[IDE_MMS_APN].text = "typed";
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        view.log.clear();
        FormController(view, testCase.path).Load();
        EXPECT_EQ(view.log, Log{"standard: Can't open  file " + testCase.path + ",error=" + testCase.cause + "\n"});
        EXPECT_EQ(view[IDE_MMS_APN].text, "typed");
    }
}

// The medium the test run mounted read-only holds the worked example; as root only the mount
// refuses writes. LOAD fills the form from it, and SAVE is refused at the open.
TEST_F(FormControllerTest, ReadOnlyMediumLoadsAndRefusesSave)
{
    const std::string medium = PreparedFolder("PELLROW_READONLY_DIR");
    // The medium exists only when the run names it in that variable; otherwise the test is skipped
    // rather than failed.
    if (medium.empty()) GTEST_SKIP() << "the test run prepared no read-only medium";
    const std::string onMedium = medium + kPathSeparator + "MMS.CFG";
    FormController onCard(view, onMedium);
    onCard.Load();
    EXPECT_EQ(view.log, (Log{"pull", "push"}));
    const std::map<int, std::string> expected = {
        {IDE_MMS_APN, "abc"},    {IDE_MMS_PORT, "80"},    {IDE_LON_DEGREE, "113"}, {IDE_LON_MINUTE, "15"},
        {IDE_LON_SECOND, "20"},  {IDE_LAT_DEGREE, "22"},  {IDE_LAT_MINUTE, "33"},  {IDE_LAT_SECOND, "44"},
    };
    for (const auto& [entry, text] : expected) EXPECT_EQ(view[entry].text, text) << entry;
    for (const int selected : {IDO_WEST, IDO_NORTH, IDO_DATA_OFF}) EXPECT_TRUE(view[selected].checked) << selected;
    // The file's flags are 0x09, so only MMS and GPS stay enabled after the load.
    ExpectOnlyDisabled(view, {Section::Cellular, Section::Email, Section::SendTo});

    view.log.clear();
    onCard.Save();
    // The open is refused with cause 5, the same code as for a folder standing at the path.
    EXPECT_EQ(view.log, Log{"standard: Can't open  file " + onMedium + ",error=5\n"});
}

TEST_F(FormControllerTest, LoadOfAForeignFileShowsTheFormAsItWas)
{
    // "MMX" is not the expected header, so the file is rejected even though flags and an MMS entry
    // follow.
    WriteWholeFile(path, FileImage({{0, Text("MMX")}, {3, Hex("1F")}, {16, Hex("00 70 03")}, {112, Text("abc")}}));
    view[IDE_MMS_APN].text = "typed";
    controller.Load();
    // The form is pulled, the wrong-file box is shown, and the pulled record is pushed back
    // unchanged, so typed text survives.
    EXPECT_EQ(view.log, (Log{"pull", kWrongFile, "push"}));
    EXPECT_EQ(view[IDE_MMS_APN].text, "typed");
    EXPECT_TRUE(view[IDX_MODIFY_MMS].checked);
    ExpectOnlyDisabled(view, {});
}

// Flags 0x05: MMS and e-mail come from the file, the other sections keep the form's values
// and go off.
TEST_F(FormControllerTest, LoadSwitchesSectionsByTheFilesFlags)
{
    // Flag bits 0x01 and 0x04 are MMS and e-mail. Entry 16 points at slot 0x0070 (112) with 3
    // bytes, entry 43 at 0x0180 (384) with 4 bytes, and entry 91 at 0x0320 (800) with 1 byte.
    WriteWholeFile(path, FileImage({{0, Hex("4D 4D 53 05")},
                                 {16, Hex("00 70 03")},
                                 {43, Hex("01 80 04")},
                                 {91, Hex("03 20 01")},
                                 {112, Text("apn")},
                                 {384, Text("smtp")},
                                 {800, Text("1")}}));
    user.Type(IDE_MMS_USERNAME, "user");
    user.Type(IDE_CELL_APN, "cell");
    user.Type(IDE_LON_DEGREE, "12");
    user.Type(IDE_PHONE1, "555");
    user.ClickRadio(IDO_WEST);
    view.log.clear();

    controller.Load();
    EXPECT_EQ(view.log, (Log{"pull", "push"}));
    for (const SectionCase& testCase : kSectionCases) {
        // The MMS section is taken whole from the file, so its typed username comes back empty.
        // Cellular, GPS and send-to keep what was typed.
        const bool on = testCase.section == Section::Mms || testCase.section == Section::Email;
        EXPECT_EQ(view[testCase.boxId].checked, on) << testCase.name;
        EXPECT_EQ(SectionSwitch(controller.settings(), testCase.section), on ? 1 : 0) << testCase.name;
    }
    ExpectOnlyDisabled(view, {Section::Cellular, Section::Gps, Section::SendTo});
    const std::map<int, std::string> expected = {
        {IDE_MMS_APN, "apn"}, {IDE_MMS_USERNAME, ""}, {IDE_SMTP_SERVER, "smtp"},
        {IDE_CELL_APN, "cell"}, {IDE_LON_DEGREE, "12"}, {IDE_PHONE1, "555"},
    };
    for (const auto& [entry, text] : expected) EXPECT_EQ(view[entry].text, text) << entry;
    // GPS is off in the file, so the west button clicked before the load stays selected.
    EXPECT_TRUE(view[IDO_WEST].checked);
    // The "1" at slot 800 gives a cellular-data value of 1, the pair's second button.
    EXPECT_TRUE(view[IDO_DATA_OFF].checked);
    EXPECT_FALSE(view[IDO_DATA_ON].checked);
}

// A loaded coordinate out of range is shown as it is; the next change of another
// coordinate entry checks only that entry.
TEST_F(FormControllerTest, LoadedCoordinateOutOfRangeIsShownUntilItsOwnEntryChanges)
{
    // Flags 0x08 turn on GPS only. Entry 70 points at slot 0x0250 (592) with 2 bytes, "95", which
    // is past the latitude limit yet still loads.
    WriteWholeFile(path, FileImage({{0, Hex("4D 4D 53 08")}, {70, Hex("02 50 02")}, {592, Text("95")}}));
    controller.Load();
    EXPECT_EQ(view.log, (Log{"pull", "push"}));
    EXPECT_EQ(view[IDE_LAT_DEGREE].text, "95");

    user.Type(IDE_LON_DEGREE, "12");
    // Only the typed longitude entry is checked, so no box appears and the loaded "95" stays.
    EXPECT_EQ(view.log, (Log{"pull", "push", "pull", "push"}));
    EXPECT_EQ(view[IDE_LAT_DEGREE].text, "95");
    EXPECT_EQ(view[IDE_LON_DEGREE].text, "12");
}

TEST_F(FormControllerTest, LoadedValueOverItsLimitIsShownAndRefusedBySave)
{
    const std::string twentyDigits = "12345678901234567890";
    // Flags 0x10 turn on send-to only. Entry 79 points at slot 0x0280 (640) with length 0x14, so
    // 20 bytes, more than the entry's limit.
    const Bytes file = FileImage({{0, Hex("4D 4D 53 10")}, {79, Hex("02 80 14")}, {640, Text(twentyDigits)}});
    WriteWholeFile(path, file);
    controller.Load();
    EXPECT_EQ(view.log, (Log{"pull", "push"}));
    EXPECT_EQ(view[IDE_PHONE1].text, twentyDigits);

    view.log.clear();
    controller.Save();
    EXPECT_EQ(view.log, (Log{"pull", "too long " + std::to_string(IDE_PHONE1)}));
    // The refused save leaves the loaded file byte for byte as it was.
    EXPECT_EQ(ReadWholeFile(path), file);
}

// While a loaded text is over its limit every pull stops at it. A coordinate typed after it
// in the exchange order, and a LOAD, then stop too instead of pushing stale fields back.
TEST_F(FormControllerTest, PullStoppedByAnOverLongTextLosesNothingTyped)
{
    const Bytes file = FileImage({{0, Hex("4D 4D 53 10")}, {79, Hex("02 80 14")}, {640, Text("12345678901234567890")}});
    WriteWholeFile(path, file);
    controller.Load();
    // This text is set after the load and never pulled, so only a push could overwrite it.
    view[IDE_EMAIL2].text = "typed@example.org";

    view.log.clear();
    user.Type(IDE_LAT_DEGREE, "95");
    EXPECT_EQ(view[IDE_LAT_DEGREE].text, "95");
    EXPECT_EQ(view[IDE_EMAIL2].text, "typed@example.org");
    // The pull stops at the phone entry, so "95" is never range-checked and nothing is pushed that
    // would overwrite the form.
    EXPECT_EQ(std::count(view.log.begin(), view.log.end(), "push"), 0);

    view.log.clear();
    controller.Load();
    // The load begins with a pull, and when it stops the file is never read, so the form keeps its
    // typed state.
    EXPECT_EQ(view.log, (Log{"pull", "too long " + std::to_string(IDE_PHONE1)}));
    EXPECT_EQ(view[IDE_EMAIL2].text, "typed@example.org");
    EXPECT_EQ(view[IDE_LAT_DEGREE].text, "95");
}
}  // namespace
