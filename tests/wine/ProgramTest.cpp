// The real program, started from a scratch folder and worked from outside as a user would:
// the setup window as created, its keyboard order, radio pairs and default button, how it
// ends, the About box, and the captions of its message boxes.
#include "ProgramDriver.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ---- The setup window as created --------------------------------------------------------

enum class Kind { Push, Check, Radio, Entry, Text, Frame };

constexpr DWORD kTab = WS_TABSTOP, kGroup = WS_GROUP, kDefault = BS_DEFPUSHBUTTON, kCentred = SS_CENTER,
                kOneLine = SS_CENTERIMAGE, kBorder = WS_BORDER, kSunken = SS_SUNKEN, kMasked = ES_PASSWORD,
                kDigits = ES_NUMBER, kMultiLine = ES_MULTILINE;

struct Control {
    int id;
    Kind kind;
    std::wstring text;
    int x, y, width, height;
    DWORD words;  // the style bits of the row beyond those of its kind
};

// Every control in creation order, written from the window's layout.
const std::vector<Control>& Layout()
{
    static const std::vector<Control> layout = {
        {1007, Kind::Push, L"SAVE", 515, 418, 50, 14, kTab | kDefault},
        {-1, Kind::Text, std::wstring(203, L'*'), 2, 402, 830, 8, kGroup | kOneLine},
        {-1, Kind::Text, L"MMS  SETUP", 12, 10, 129, 17, kGroup | kCentred | kOneLine | kBorder | kSunken},
        {-1, Kind::Text, L"Modify", 79, 29, 32, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"MMSC", 9, 139, 24, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"MMS Proxy(IP)", 9, 167, 52, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"MMS Port", 9, 195, 34, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Password", 9, 111, 36, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"User Name", 9, 83, 36, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"CELLULAR NETWORK", 175, 10, 135, 17, kGroup | kCentred | kOneLine | kBorder | kSunken},
        {-1, Kind::Text, L"SMTP Port", 332, 91, 36, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Password", 332, 169, 52, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Outgoing Mail", 331, 133, 57, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"GPS SETUP", 525, 10, 135, 17, kGroup | kCentred | kOneLine | kBorder},
        {-1, Kind::Text, L"SEND TO", 696, 10, 121, 17, kGroup | kCentred | kOneLine | kBorder},
        {1002, Kind::Check, L"", 61, 30, 11, 17, kTab},
        {1003, Kind::Check, L"", 387, 32, 11, 17, kTab},
        {1004, Kind::Check, L"", 555, 32, 11, 15, kTab},
        {1005, Kind::Check, L"", 733, 30, 11, 17, kTab},
        {1006, Kind::Entry, L"", 49, 139, 107, 16, kTab},
        {1008, Kind::Push, L"LOAD", 173, 418, 50, 14, kTab | kDefault},
        {1009, Kind::Entry, L"", 65, 168, 90, 16, kTab},
        {1010, Kind::Entry, L"", 55, 195, 102, 16, kTab},
        {1011, Kind::Entry, L"", 49, 83, 107, 16, kTab},
        {1012, Kind::Entry, L"", 49, 111, 107, 16, kTab | kMasked},
        {-1, Kind::Text, L"APN", 9, 55, 20, 17, kGroup | kOneLine},
        {1013, Kind::Entry, L"", 49, 55, 107, 16, kTab},
        {1015, Kind::Entry, L"", 389, 59, 107, 16, kTab},
        {1016, Kind::Entry, L"", 389, 96, 107, 16, kTab},
        {1017, Kind::Entry, L"", 207, 113, 107, 16, kTab | kMasked},
        {1018, Kind::Entry, L"", 389, 168, 107, 16, kTab | kMasked},
        {-1, Kind::Text, L"SMTP Server", 332, 56, 57, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Latitude", 511, 141, 36, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Longitude", 511, 83, 36, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Phone 1", 685, 53, 29, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Email 1", 686, 105, 29, 17, kGroup | kOneLine},
        {1029, Kind::Entry, L"", 717, 53, 107, 16, kTab | kDigits},
        {1030, Kind::Entry, L"", 717, 77, 107, 16, kTab | kDigits},
        {1031, Kind::Entry, L"", 717, 106, 107, 16, kTab | kMultiLine},
        {-1, Kind::Text, L"Phone 2", 685, 75, 27, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"EMAIL  SETUP", 349, 10, 134, 17, kGroup | kCentred | kOneLine | kBorder | kSunken},
        {1014, Kind::Check, L"", 223, 30, 11, 17, kTab},
        {-1, Kind::Text, L"APN", 169, 57, 36, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"User Name", 169, 85, 36, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Password", 169, 114, 36, 17, kGroup | kOneLine},
        {1019, Kind::Entry, L"", 207, 59, 107, 16, kTab},
        {1020, Kind::Entry, L"", 207, 85, 107, 16, kTab},
        {1021, Kind::Entry, L"", 389, 131, 107, 16, kTab},
        {-1, Kind::Text, L"Email 2", 685, 129, 29, 17, kGroup | kOneLine},
        {1035, Kind::Entry, L"", 717, 130, 107, 16, kTab},
        {-1, Kind::Text, L"Modify", 237, 29, 30, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Modify", 407, 33, 24, 13, kGroup | kOneLine},
        {-1, Kind::Text, L"Modify", 569, 31, 30, 17, kGroup | kOneLine},
        {-1, Kind::Text, L"Modify", 747, 31, 30, 17, kGroup | kOneLine},
        {-1, Kind::Frame, L"", 2, 3, 830, 235, kBorder},
        {1023, Kind::Entry, L"", 577, 87, 31, 16, kTab | kDigits},
        {1024, Kind::Entry, L"", 611, 87, 25, 16, kTab | kDigits},
        {1036, Kind::Entry, L"", 643, 87, 25, 16, kTab | kDigits},
        {1039, Kind::Entry, L"", 577, 141, 31, 16, kTab | kDigits},
        {1042, Kind::Entry, L"", 611, 141, 25, 16, kTab | kDigits},
        {1043, Kind::Entry, L"", 643, 141, 25, 16, kTab | kDigits},
        {-1, Kind::Text, L"Degree", 578, 68, 27, 17, kGroup | kCentred | kOneLine},
        {-1, Kind::Text, L"Min", 616, 70, 19, 14, kGroup | kCentred | kOneLine},
        {-1, Kind::Text, L"Sec", 643, 70, 19, 14, kGroup | kCentred | kOneLine},
        {-1, Kind::Text, L"Degree", 579, 123, 27, 13, kGroup | kCentred | kOneLine},
        {-1, Kind::Text, L"Min", 617, 123, 19, 14, kGroup | kCentred | kOneLine},
        {-1, Kind::Text, L"Sec", 645, 123, 19, 14, kGroup | kCentred | kOneLine},
        {-1, Kind::Frame, L"", 2, 241, 158, 83, kBorder},
        {1053, Kind::Radio, L"N", 548, 136, 26, 14, kGroup},
        {1054, Kind::Radio, L"S", 547, 157, 24, 14, 0},
        {1055, Kind::Radio, L"ON", 73, 265, 44, 11, kGroup},
        {1056, Kind::Radio, L"OFF", 73, 286, 28, 10, 0},
        {1064, Kind::Text, L"Operation instruction:", 175, 245, 198, 14, kGroup},
        {1065, Kind::Text, L"1.Copy the Pellrow.exe to your desktop,then run it.", 175, 264, 519, 14, kGroup},
        {1066, Kind::Text, L"2.To modify the 3G modem settings by click [v] Modify,then key in the data.", 175, 281,
         657, 14, kGroup},
        {1067, Kind::Text,
         L"3.To save your key in data by click SAVE,the Pellrow will create a MMS.CFG file at your desktop.", 175, 299,
         647, 14, kGroup},
        {1068, Kind::Text,
         L"4.To verify your setting by click LOAD,all the key in data will show up at this panel.", 175, 317, 568, 14,
         kGroup},
        {-1, Kind::Text, L"Cellular Data", 9, 281, 57, 17, kGroup | kOneLine},
        {-1, Kind::Frame, L"", 156, 6, 4, 229, 0},
        {-1, Kind::Frame, L"", 325, 6, 4, 229, 0},
        {-1, Kind::Frame, L"", 503, 6, 4, 229, 0},
        {-1, Kind::Frame, L"", 675, 4, 4, 231, 0},
        {1052, Kind::Radio, L"E", 547, 101, 28, 16, kGroup},
        {1051, Kind::Radio, L"W", 547, 78, 26, 18, 0},
        {1070, Kind::Text,
         L"6.Insert the SD card to your camera,then POWER ON the camera,camera will read the MMS.CFG file to your "
         L"camera.",
         175, 353, 657, 14, kGroup},
        {1071, Kind::Text, L"5.Copy the created MMS.CFG file to the root directory of your SD card.", 175, 335, 568,
         14, kGroup},
        {1072, Kind::Text, L"7.Now 3G modem setup is done,camera will delete the MMS.CFG from SD card.", 175, 371,
         568, 14, kGroup},
    };
    return layout;
}

struct KindTraits {
    const wchar_t* className;
    DWORD style;
};

KindTraits TraitsOf(Kind kind)
{
    switch (kind) {
    case Kind::Push: return {L"Button", BS_PUSHBUTTON};
    case Kind::Check: return {L"Button", BS_AUTOCHECKBOX};
    case Kind::Radio: return {L"Button", BS_AUTORADIOBUTTON};
    case Kind::Entry: return {L"Edit", WS_BORDER | ES_LEFT | ES_AUTOHSCROLL};
    case Kind::Text: return {L"Static", SS_LEFT};
    case Kind::Frame: return {L"Static", SS_BLACKFRAME | SS_SUNKEN};
    }
    return {};
}

// The dialog's base units as the dialog manager takes them from its font, 9-point SimSun:
// the average width of the Latin letters and the character height.
SIZE BaseUnitsOfTheWindowFont()
{
    const HDC screen = GetDC(nullptr);
    const HFONT font = CreateFontW(-MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                   DEFAULT_CHARSET, 0, 0, 0, 0, L"\u5B8B\u4F53");
    const HGDIOBJ before = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SIZE letters{};
    const wchar_t alphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32W(screen, alphabet, 52, &letters);
    SelectObject(screen, before);
    DeleteObject(font);
    ReleaseDC(nullptr, screen);
    return {(letters.cx / 26 + 1) / 2, metrics.tmHeight};
}

RECT PixelsOf(SIZE base, int x, int y, int width, int height)
{
    const int left = MulDiv(x, base.cx, 4), top = MulDiv(y, base.cy, 8);
    return {left, top, left + MulDiv(width, base.cx, 4), top + MulDiv(height, base.cy, 8)};
}

std::tuple<LONG, LONG, LONG, LONG> Tie(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A control's rectangle in its window's client coordinates. The control and the window are
// read in two calls, and Wine may still be moving the window between them, so the reading
// is repeated until two readings in a row, a poll apart, agree.
RECT PlaceInWindow(HWND control, HWND window)
{
    std::optional<RECT> previous;
    RECT place{};
    WaitUntil([&] {
        GetWindowRect(control, &place);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
        const bool settled = previous && Tie(place) == Tie(*previous);
        previous = place;
        return settled;
    }, 3000);
    return place;
}

TEST(SetupWindow, HasItsCaptionStylesAndSizeInItsOwnFont)
{
    Program program;
    const HWND window = program.window();
    EXPECT_EQ(TextOf(window), L"Pellrow");
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                        DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & style, style);
    EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (WS_THICKFRAME | WS_DISABLED), 0);
    EXPECT_NE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_EQ(GetMenu(window), nullptr);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(Tie(client), Tie(PixelsOf(BaseUnitsOfTheWindowFont(), 0, 0, 838, 443)));
    // Centred in the work area.
    RECT frame{}, work{};
    GetWindowRect(window, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR((frame.left + frame.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((frame.top + frame.bottom) / 2, (work.top + work.bottom) / 2, 1);
}

// Two things the dialog manager changes on the way, both standard: a thin border is drawn
// as a client edge, and the default push button is whichever one holds the default id.
// Radio buttons become Tab stops when checked (see the keyboard test).
TEST(SetupWindow, EveryControlHasItsIdClassStyleTextAndPlace)
{
    Program program;
    const SIZE base = BaseUnitsOfTheWindowFont();
    const std::vector<HWND> children = ChildrenOf(program.window());
    ASSERT_EQ(children.size(), Layout().size());
    EXPECT_EQ(LOWORD(SendMessageW(program.window(), DM_GETDEFID, 0, 0)), 1008);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Control& expected = Layout()[i];
        const HWND child = children[i];
        SCOPED_TRACE(testing::Message() << "control #" << i + 1 << " id " << expected.id);
        EXPECT_EQ(GetDlgCtrlID(child), expected.id);
        const KindTraits traits = TraitsOf(expected.kind);
        EXPECT_EQ(ClassOf(child), traits.className);
        EXPECT_EQ(TextOf(child), expected.text);

        DWORD style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE));
        if (exStyle & WS_EX_CLIENTEDGE) style |= WS_BORDER;
        DWORD wanted = WS_CHILD | WS_VISIBLE | traits.style | expected.words;
        if (expected.kind == Kind::Push) {
            style &= ~BS_DEFPUSHBUTTON;
            wanted &= ~BS_DEFPUSHBUTTON;
        }
        if (expected.kind == Kind::Radio) {
            EXPECT_EQ((style & WS_TABSTOP) != 0, SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED);
            style &= ~WS_TABSTOP;
        }
        EXPECT_EQ(style, wanted) << std::hex << "style " << style << " wanted " << wanted;
        if (expected.kind == Kind::Frame) {
            EXPECT_EQ(exStyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME), DWORD(WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME));
        }
        if (expected.kind == Kind::Entry) {
            EXPECT_EQ(SendMessageW(child, EM_GETPASSWORDCHAR, 0, 0) != 0, (expected.words & kMasked) != 0);
        }

        const RECT place = PlaceInWindow(child, program.window());
        EXPECT_EQ(Tie(place), Tie(PixelsOf(base, expected.x, expected.y, expected.width, expected.height)));
    }
}

// ---- The keyboard --------------------------------------------------------------------

// Presses Tab (or Shift+Tab) and returns the control that takes the focus.
int Tab(const Program& program, bool backwards = false)
{
    const int before = program.FocusedId();
    PressKey(VK_TAB, backwards ? std::initializer_list<WORD>{VK_SHIFT} : std::initializer_list<WORD>{});
    WaitUntil([&] { return program.FocusedId() != before; }, 3000);
    return program.FocusedId();
}

// The Tab stops of the layout, followed by the checked button of each radio pair: the
// button control makes a checked radio button a Tab stop, and the start selects "N", "ON"
// and "E".
TEST(Keyboard, FocusStartsOnSaveAndTabRunsTheStopsInCreationOrder)
{
    const std::vector<int> stops = {1007, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1011, 1012, 1013,
                                    1015, 1016, 1017, 1018, 1029, 1030, 1031, 1014, 1019, 1020, 1021, 1035,
                                    1023, 1024, 1036, 1039, 1042, 1043, 1053, 1055, 1052};
    Program program;
    program.BringToFront();
    EXPECT_EQ(program.FocusedId(), 1007);
    std::vector<int> forward = {program.FocusedId()};
    for (std::size_t i = 0; i < stops.size(); ++i) forward.push_back(Tab(program));
    std::vector<int> expected = stops;
    expected.push_back(stops.front());
    EXPECT_EQ(forward, expected);
    // Shift+Tab runs the same list backwards, wrapping around.
    std::vector<int> backward;
    for (int i = 0; i < 3; ++i) backward.push_back(Tab(program, true));
    EXPECT_EQ(backward, (std::vector<int>{1052, 1055, 1053}));
}

TEST(Keyboard, WithMmsOffTabFromTheLastModifyBoxGoesStraightToLoad)
{
    Program program;
    program.BringToFront();
    SendMessageW(program.Item(1002), BM_CLICK, 0, 0);
    ASSERT_EQ(SendMessageW(program.Item(1002), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_FALSE(IsWindowEnabled(program.Item(1006)));
    ASSERT_EQ(program.FocusedId(), 1002);
    EXPECT_EQ(Tab(program), 1003);
    EXPECT_EQ(Tab(program), 1004);
    EXPECT_EQ(Tab(program), 1005);
    EXPECT_EQ(Tab(program), 1008);
}

// The text of a message box and of the About box: its visible static texts, icons aside.
std::vector<std::wstring> TextsOf(HWND box)
{
    std::vector<std::wstring> texts;
    for (HWND child : ChildrenOfClass(box, L"Static"))
        if (IsWindowVisible(child) && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON &&
            !TextOf(child).empty())
            texts.push_back(TextOf(child));
    return texts;
}

// Enter presses LOAD, the default button, from an entry or a check box; on a push button the
// keyboard moved to it presses that button, and so does Space. Without a file LOAD says so
// and SAVE writes one. (The dialog manager's first focus on SAVE does not make SAVE the
// default, so Enter right after start presses LOAD.)
TEST(Keyboard, EnterPressesLoadUnlessAPushButtonHasTheFocus)
{
    const wchar_t* const missing = L"File does not exist. Please click on SAVE to create the file.";
    const wchar_t* const created = L"File created, pls find MMS.CFG file from this software folder!";
    const struct {
        WORD key;
        std::string moves;  // "+" Tab, "-" Shift+Tab
        int focused;
        const wchar_t* message;
    } cases[] = {
        {VK_RETURN, "+++++", 1006, missing},
        {VK_RETURN, "+", 1002, missing},
        {VK_RETURN, std::string(18, '+'), 1031, missing},
        {VK_RETURN, "++++++", 1008, missing},
        {VK_SPACE, "", 1007, created},
        {VK_RETURN, "-+", 1007, created},
    };
    for (const auto& c : cases) {
        Program program;
        program.BringToFront();
        for (const char move : c.moves) Tab(program, move == '-');
        ASSERT_EQ(program.FocusedId(), c.focused);
        PressKey(c.key);
        const HWND box = program.WaitForBox();
        ASSERT_NE(box, nullptr) << c.focused;
        EXPECT_EQ(TextOf(box), L"Dovrane");
        EXPECT_EQ(TextsOf(box), std::vector<std::wstring>{c.message}) << c.focused;
        program.BringToFront(box);
        PressKey(VK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); }));
        EXPECT_TRUE(IsWindow(program.window()));
    }
}

TEST(RadioPairs, AClickSelectsItsButtonAndClearsOnlyItsPartner)
{
    const std::map<int, int> partner = {{1051, 1052}, {1052, 1051}, {1053, 1054},
                                        {1054, 1053}, {1055, 1056}, {1056, 1055}};
    Program program;
    for (const auto& [clicked, cleared] : partner) {
        std::map<int, LRESULT> before;
        for (const auto& [id, other] : partner) before[id] = SendMessageW(program.Item(id), BM_GETCHECK, 0, 0);
        SendMessageW(program.Item(clicked), BM_CLICK, 0, 0);
        for (const auto& [id, other] : partner) {
            const LRESULT expected = id == clicked ? BST_CHECKED : id == cleared ? BST_UNCHECKED : before[id];
            EXPECT_EQ(SendMessageW(program.Item(id), BM_GETCHECK, 0, 0), expected)
                << "after clicking " << clicked << ", button " << id;
        }
    }
}

// ---- How the window ends, and what does not end it ------------------------------------

TEST(Closing, TheOkCommandLeavesTheWindowOpen)
{
    Program program;
    SendMessageW(program.window(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_FALSE(program.WaitForExit(500));
    EXPECT_TRUE(IsWindowVisible(program.window()));
}

TEST(Closing, EscTheCloseBoxAltF4AndCloseEndTheProgramWithoutWritingTheFile)
{
    enum class Way { Esc, CloseBox, AltF4, SystemMenuClose };
    for (const Way way : {Way::Esc, Way::CloseBox, Way::AltF4, Way::SystemMenuClose}) {
        Program program;
        program.BringToFront();
        switch (way) {
        case Way::Esc: PressKey(VK_ESCAPE); break;
        case Way::AltF4: PressKey(VK_F4, {VK_MENU}); break;
        case Way::SystemMenuClose: PostMessageW(program.window(), WM_SYSCOMMAND, SC_CLOSE, 0); break;
        case Way::CloseBox: {
            POINT closeBox{};
            ASSERT_TRUE(CloseBoxOf(program.window(), closeBox));
            ClickAt(closeBox);
            break;
        }
        }
        EXPECT_TRUE(program.WaitForExit()) << static_cast<int>(way);
        EXPECT_EQ(GetFileAttributesW(program.PathOf(L"MMS.CFG").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// ---- The system menu and the About box ---------------------------------------------------

// The lowest four bits of a system command do not count, so 0x0011 and 0x001F open the
// About box as 0x0010 does. OK, Enter, Esc and the close box all close it.
TEST(AboutBox, OpensFromTheSystemCommandsAndClosesEveryWay)
{
    enum class Close { Enter, Esc, OkButton, CloseBox };
    const std::pair<WPARAM, Close> cases[] = {
        {0x0010, Close::Enter}, {0x0011, Close::Esc}, {0x001F, Close::OkButton}, {0x0010, Close::CloseBox}};
    Program program;
    for (const auto& [command, close] : cases) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        PostMessageW(program.window(), WM_SYSCOMMAND, command, 0);
        const HWND about = program.WaitForBox();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(TextOf(about), L"\u5173\u4E8E Dovrane");
        const std::vector<std::wstring> texts = TextsOf(about);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], L"Dovrane 1.0 \u7248");
        EXPECT_EQ(TextOf(GetDlgItem(about, IDOK)), L"\u786E\u5B9A");
        EXPECT_EQ(GetWindow(about, GW_OWNER), program.window());
        EXPECT_FALSE(IsWindowEnabled(program.window()));
        RECT box{}, setup{};
        GetWindowRect(about, &box);
        GetWindowRect(program.window(), &setup);
        EXPECT_NEAR((box.left + box.right) / 2, (setup.left + setup.right) / 2, 1);
        EXPECT_NEAR((box.top + box.bottom) / 2, (setup.top + setup.bottom) / 2, 1);

        ASSERT_TRUE(program.BringToFront(about));
        switch (close) {
        case Close::Enter: PressKey(VK_RETURN); break;
        case Close::Esc: PressKey(VK_ESCAPE); break;
        case Close::OkButton: PostMessageW(GetDlgItem(about, IDOK), BM_CLICK, 0, 0); break;
        case Close::CloseBox: {
            POINT closeBox{};
            ASSERT_TRUE(CloseBoxOf(about, closeBox));
            ClickAt(closeBox);
            break;
        }
        }
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(program.window()) != FALSE; }));
    }
    EXPECT_FALSE(program.WaitForExit(0));
}

// The command is sent, not posted: the window has carried it out by the time the call
// returns, so what it did is read at once and nothing depends on how long it takes.
std::string SendSystemCommand(HWND window, WPARAM command)
{
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(window, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, 10000, &ignored))
        return "the window did not answer";
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    return std::string("minimized ") + (style & WS_MINIMIZE ? "yes" : "no") + ", maximized " +
           (style & WS_MAXIMIZE ? "yes" : "no") + ", enabled " + (style & WS_DISABLED ? "no" : "yes") +
           ", in front " + (GetForegroundWindow() == window ? "yes" : "no");
}

// Every other system command gets the default processing. Maximizing moves no control.
// The window is put back as it was before the program ends.
TEST(AboutBox, OtherSystemCommandsKeepTheirDefaultMeaning)
{
    Program program;
    const HWND window = program.window();
    const RECT before = PlaceInWindow(program.Item(1007), window);

    const std::string minimized = SendSystemCommand(window, SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(window)) << minimized;
    const std::string restored = SendSystemCommand(window, SC_RESTORE);
    EXPECT_FALSE(IsIconic(window)) << restored;
    const std::string maximized = SendSystemCommand(window, SC_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(window)) << maximized;
    const RECT after = PlaceInWindow(program.Item(1007), window);
    EXPECT_EQ(Tie(after), Tie(before));
    EXPECT_EQ(program.WaitForBox(300), nullptr) << "no About box";
    const std::string putBack = SendSystemCommand(window, SC_RESTORE);
    EXPECT_FALSE(IsZoomed(window)) << putBack;
}

// ---- Message box captions -------------------------------------------------------------

// Types into an entry as the keyboard would, one character at a time.
void Type(HWND entry, const std::wstring& text)
{
    for (const wchar_t c : text) PostMessageW(entry, WM_CHAR, c, 0);
}

std::map<int, std::wstring> ButtonsOf(HWND box)
{
    std::map<int, std::wstring> buttons;
    for (HWND button : ChildrenOfClass(box, L"Button")) buttons[GetDlgCtrlID(button)] = TextOf(button);
    return buttons;
}

void Dismiss(HWND box)
{
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    WaitUntil([&] { return !IsWindow(box); });
}

// Only the standard boxes take the executable's name; the window and the SAVE box keep theirs.
TEST(RenamedCopy, CaptionsItsStandardBoxesWithItsOwnName)
{
    Program program(L"abc.exe");
    EXPECT_EQ(TextOf(program.window()), L"Pellrow");
    Type(program.Item(1039), L"95");
    const HWND refusal = program.WaitForBox();
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(TextOf(refusal), L"abc");
    EXPECT_EQ(TextsOf(refusal), std::vector<std::wstring>{L"Can't greater than 90"});
    Dismiss(refusal);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(program.Item(1039)).empty(); }));

    PostMessageW(program.Item(1007), BM_CLICK, 0, 0);
    const HWND saved = program.WaitForBox();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(TextOf(saved), L"Dovrane");
    Dismiss(saved);
}

// Run with the system in Chinese, where the system's own OK caption is not English: the
// SAVE box shows one "&OK" button, and the standard box after it keeps the system's caption.
TEST(ChineseSystem, SaveBoxIsEnglishAndTheStandardBoxAfterItIsNot)
{
    ASSERT_EQ(GetACP(), 936u) << "this test runs in a zh_CN locale";
    Program program;
    for (int save = 0; save < 2; ++save) {
        PostMessageW(program.Item(1007), BM_CLICK, 0, 0);
        const HWND saved = program.WaitForBox();
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(TextOf(saved), L"Dovrane");
        EXPECT_EQ(ButtonsOf(saved), (std::map<int, std::wstring>{{IDOK, L"&OK"}}));
        EXPECT_EQ(TextsOf(saved),
                  std::vector<std::wstring>{L"File created, pls find MMS.CFG file from this software folder!"});
        Dismiss(saved);
        EXPECT_EQ(FileSizeOf(program.PathOf(L"MMS.CFG")), 1071u);

        Type(program.Item(1023), L"181");
        const HWND refusal = program.WaitForBox();
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(TextOf(refusal), L"Pellrow");
        EXPECT_EQ(ButtonsOf(refusal), (std::map<int, std::wstring>{{IDOK, L"\u786E\u5B9A"}}));
        Dismiss(refusal);
    }
}

// ---- Pictures for the eye -----------------------------------------------------------------

TEST(Screenshots, OfTheSetupWindowAndTheAboutBox)
{
    Program program;
    EXPECT_TRUE(SaveScreenshot(program.window(), "setup-window"));
    PostMessageW(program.window(), WM_SYSCOMMAND, 0x0010, 0);
    const HWND about = program.WaitForBox();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(SaveScreenshot(about, "about-box"));
    Dismiss(about);
}

}  // namespace
