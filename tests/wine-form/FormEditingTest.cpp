// The form while it is filled in: coordinate entries checked as each character arrives, and
// the Modify boxes switching their sections' controls without touching what was typed.
#include "FormDriver.h"
#include "ProgramDriver.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TypingCase {
    int entry;
    std::string text;
    const char* refusal;  // nullptr: every prefix and the whole text are accepted
};

// The largest value each entry takes, the smallest it refuses, and a few on the way.
const TypingCase kTypingCases[] = {
    {1039, "89", nullptr}, {1039, "90", "Can't greater than 90"}, {1039, "95", "Can't greater than 90"},
    {1023, "179", nullptr}, {1023, "180", "Can't greater than 180"}, {1023, "999", "Can't greater than 180"},
    {1024, "59", nullptr}, {1024, "60", "Can't greater than 60"},
    {1036, "59", nullptr}, {1036, "60", "Can't greater than 60"},
    {1042, "59", nullptr}, {1042, "60", "Can't greater than 60"},
    {1043, "07", nullptr}, {1043, "60", "Can't greater than 60"},
};

// A refused text stays in the entry while its box is up; dismissing the box empties the
// entry, and that emptying raises no second check. Erasing an accepted text character by
// character, down to the empty text, is accepted at every step.
TEST(Typing, CoordinateEntriesRefuseAValueAboveTheirRangeAsItIsTyped)
{
    Program program;
    const HWND window = program.window();
    for (const TypingCase& c : kTypingCases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << " text " << c.text);
        const HWND entry = program.Item(c.entry);
        for (std::size_t typed = 0; typed < c.text.size(); ++typed) {
            ASSERT_TRUE(TypeInto(entry, c.text.substr(typed, 1)));
            const bool last = typed + 1 == c.text.size();
            if (!last || c.refusal == nullptr) {
                EXPECT_TRUE(NoBoxComes(window, 150)) << "after " << typed + 1;
            }
        }
        if (c.refusal == nullptr) {
            while (!TextIn(entry).empty()) {
                ASSERT_TRUE(EraseLastCharacter(entry));
                EXPECT_TRUE(NoBoxComes(window, 150));
            }
            continue;
        }
        const std::optional<Box> box = WaitForMessageBox(window);
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->caption, L"Pellrow");
        EXPECT_EQ(box->text, Widened(c.refusal));
        EXPECT_EQ(box->icon, BoxIcon::Exclamation);
        EXPECT_EQ(box->buttons.size(), 1u);
        EXPECT_EQ(box->buttons.count(IDOK), 1u);
        EXPECT_EQ(box->owner, window);
        EXPECT_EQ(TextIn(entry), c.text);
        Dismiss(*box);
        EXPECT_TRUE(WaitUntil([&] { return TextIn(entry).empty(); }, 3000));
        EXPECT_TRUE(NoBoxComes(window));
        EXPECT_TRUE(IsWindowEnabled(window));
    }
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Each box, clicked off and on again, disables and enables its own section's controls and no
// other control; the GPS box clicked twice leaves all ten GPS controls enabled.
TEST(Sections, EachModifyBoxSwitchesExactlyTheControlsOfItsSection)
{
    Program program;
    const std::vector<HWND> controls = ChildrenOf(program.window());
    for (const SectionOnForm& section : SectionsOnForm()) {
        SCOPED_TRACE(section.name);
        for (const bool on : {false, true}) {
            Click(program.Item(section.modifyBox));
            EXPECT_EQ(IsChecked(program.Item(section.modifyBox)), on);
            for (const HWND control : controls) {
                const int id = GetDlgCtrlID(control);
                const bool enabled = on || !Contains(section.controls, id);
                EXPECT_EQ(IsWindowEnabled(control) != FALSE, enabled) << "control " << id << (on ? " after on" : " after off");
            }
        }
    }
}

// Texts typed in every section and a radio choice survive every Modify click, the MMS box's
// among them; a section that is off keeps its texts in its disabled entries.
TEST(Sections, NoModifyClickLosesWhatWasTyped)
{
    Program program;
    const HWND window = program.window();
    Fill(window, {Type(1013, "apn.example"), Type(1019, "internet"), Type(1015, "smtp.example.com"),
                  Type(1039, "22"), Type(1029, "5550100"), ClickOn(1051)});
    const std::vector<ControlState> typed = Snapshot(window);

    Click(program.Item(1002));
    EXPECT_EQ(TextIn(program.Item(1015)), "smtp.example.com");
    EXPECT_EQ(TextIn(program.Item(1013)), "apn.example");
    Click(program.Item(1002));
    for (const SectionOnForm& section : SectionsOnForm()) {
        Click(program.Item(section.modifyBox));
        Click(program.Item(section.modifyBox));
    }
    EXPECT_EQ(ChangedControls(typed, Snapshot(window)), std::vector<int>{});
}

// With the send-to section off, Tab passes over its four entries wherever they stand in the
// order: three in a row before the cellular Modify box, and "Email 2" before the GPS entries.
TEST(Sections, TabPassesOverTheEntriesOfASectionThatIsOff)
{
    Program program;
    ASSERT_TRUE(program.BringToFront());
    Click(program.Item(1005));
    SendMessageW(program.window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(program.Item(1018)), TRUE);
    ASSERT_TRUE(WaitUntil([&] { return program.FocusedId() == 1018; }, 3000));
    const auto tab = [&](bool backwards) {
        const int before = program.FocusedId();
        PressKey(VK_TAB, backwards ? std::initializer_list<WORD>{VK_SHIFT} : std::initializer_list<WORD>{});
        WaitUntil([&] { return program.FocusedId() != before; }, 3000);
        return program.FocusedId();
    };
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) visited.push_back(tab(false));
    EXPECT_EQ(visited, (std::vector<int>{1014, 1019, 1020, 1021, 1023}));
    visited.clear();
    for (int i = 0; i < 5; ++i) visited.push_back(tab(true));
    EXPECT_EQ(visited, (std::vector<int>{1021, 1020, 1019, 1014, 1018}));
}

}  // namespace
