// Checks the compiled resources as the program sees them at run time: the dialog templates
// read back item by item, the strings, the version block, the icon drawn pixel by pixel
// against its pixel text, and the manifest's effect on the running process.
#include "resource.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---- Reading a DIALOGEX template ------------------------------------------------------

constexpr WORD kButton = 0x80, kEdit = 0x81, kStatic = 0x82;

// One control as its DIALOGEX item record gives it, with the class and the text each reduced to
// either an ordinal or a name.
struct DialogItem {
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    // Stored as a DWORD in the template and cast to int, so a control written with id -1 reads
    // back as -1.
    int id = 0;
    WORD classAtom = 0;            // 0x80 button, 0x81 edit, 0x82 static
    std::wstring text;
    WORD textOrdinal = 0;          // a resource number in place of the text (icons)
};

// The dialog header and its controls, in template order; the order of `items` is the creation
// order, which the tab-order and grouping tests rely on.
struct DialogTemplate {
    DWORD exStyle = 0;
    DWORD style = 0;
    // Only the size is kept; the header's x and y are read and dropped.
    short cx = 0, cy = 0;
    bool hasMenu = false, hasClass = false;
    std::wstring caption;
    WORD pointSize = 0, weight = 0;
    BYTE italic = 0, charset = 0;
    std::wstring face;
    std::vector<DialogItem> items;
};

// Walks a resource in place with a cursor and no end bound, so every read assumes the template is
// whole and well formed.
class TemplateReader {
public:
    // Alignment is measured from `start_`, so the reader must begin at the first byte of the
    // resource.
    explicit TemplateReader(const BYTE* data) : start_(data), at_(data) {}

    template <typename T>
    T Take()
    {
        T value;
        // memcpy rather than a cast, because fields such as the WORDs after a string need not sit
        // on their natural alignment.
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    std::wstring TakeString()
    {
        std::wstring text;
        // Strings in the template are UTF-16 terminated by a zero WORD, which matches wchar_t on
        // Windows; the terminator is consumed but not stored.
        for (wchar_t c; (c = Take<wchar_t>()) != 0;) text += c;
        return text;
    }
    // A name or an ordinal; returns the ordinal, or 0 with the name (if any) in `name`.
    WORD TakeNameOrOrdinal(std::wstring* name)
    {
        // The first WORD decides the form: 0xFFFF means an ordinal follows, 0 means neither a name
        // nor an ordinal, anything else is the first character of a name.
        WORD first = Take<WORD>();
        if (first == 0xFFFF) return Take<WORD>();
        if (first != 0) {
            // Steps back so the WORD just read becomes the first character of the name.
            at_ -= sizeof(WORD);
            std::wstring text = TakeString();
            // `name` is written only when a name is present, so a caller reusing one string must
            // clear it between calls.
            if (name) *name = text;
        }
        return 0;
    }
    // Rounds the offset up to a multiple of four: 37 becomes (37 + 3) & ~3 = 40, while 40 stays
    // 40.
    void AlignToDword() { at_ = start_ + ((at_ - start_ + 3) & ~3); }

private:
    const BYTE* start_;
    const BYTE* at_;
};

// The resource compiler may keep a predefined class by name; the dialog manager treats
// the name and the ordinal alike.
WORD ClassAtomOf(const std::wstring& name)
{
    // Names are compared without regard to case, so "Button" or "button" also give 0x80; any other
    // name gives 0.
    const std::pair<const wchar_t*, WORD> classes[] = {{L"BUTTON", kButton}, {L"EDIT", kEdit}, {L"STATIC", kStatic}};
    for (const auto& [className, atom] : classes)
        if (lstrcmpiW(name.c_str(), className) == 0) return atom;
    return 0;
}

DialogTemplate ReadDialog(int templateId)
{
    // Looks in the test program's own module, which must have the application's resources linked
    // in.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    if (!found) throw std::runtime_error("no dialog template " + std::to_string(templateId));
    TemplateReader in(static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found))));
    DialogTemplate dialog;
    // A DIALOGEX begins with version 1 followed by the 0xFFFF signature; an old-style DIALOG
    // template fails here.
    if (in.Take<WORD>() != 1 || in.Take<WORD>() != 0xFFFF) throw std::runtime_error("not a DIALOGEX");
    in.Take<DWORD>();  // help id
    dialog.exStyle = in.Take<DWORD>();
    dialog.style = in.Take<DWORD>();
    WORD count = in.Take<WORD>();
    // The dialog's x and y.
    in.Take<short>();
    in.Take<short>();
    dialog.cx = in.Take<short>();
    dialog.cy = in.Take<short>();
    std::wstring name;
    // A menu counts as present whether it is given by ordinal or by name.
    dialog.hasMenu = in.TakeNameOrOrdinal(&name) != 0 || !name.empty();
    // Cleared because TakeNameOrOrdinal leaves the string alone when the field is empty.
    name.clear();
    dialog.hasClass = in.TakeNameOrOrdinal(&name) != 0 || !name.empty();
    dialog.caption = in.TakeString();
    // The font block exists only when DS_SETFONT is in the style; without it the items follow the
    // caption directly.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = in.Take<WORD>();
        dialog.weight = in.Take<WORD>();
        dialog.italic = in.Take<BYTE>();
        dialog.charset = in.Take<BYTE>();
        dialog.face = in.TakeString();
    }
    for (WORD i = 0; i < count; ++i) {
        // Every item record starts on a DWORD boundary, so padding after the previous item's
        // strings or extra data is skipped first.
        in.AlignToDword();
        DialogItem item;
        in.Take<DWORD>();  // help id
        item.exStyle = in.Take<DWORD>();
        item.style = in.Take<DWORD>();
        item.x = in.Take<short>();
        item.y = in.Take<short>();
        item.cx = in.Take<short>();
        item.cy = in.Take<short>();
        item.id = static_cast<int>(in.Take<DWORD>());
        std::wstring className;
        item.classAtom = in.TakeNameOrOrdinal(&className);
        // A class kept by name is turned into its atom so that the tests can compare atoms alone.
        if (!item.classAtom) item.classAtom = ClassAtomOf(className);
        // An icon static carries its resource number here, leaving `text` empty and `textOrdinal`
        // nonzero.
        item.textOrdinal = in.TakeNameOrOrdinal(&item.text);
        // The creation data is counted in bytes and skipped, since no test reads it.
        WORD extra = in.Take<WORD>();
        for (WORD b = 0; b < extra; ++b) in.Take<BYTE>();
        dialog.items.push_back(item);
    }
    return dialog;
}

const DialogItem* FindItem(const DialogTemplate& dialog, int id)
{
    auto it = std::find_if(dialog.items.begin(), dialog.items.end(), [id](const DialogItem& item) { return item.id == id; });
    return it == dialog.items.end() ? nullptr : &*it;
}

// The style bits every control has, and the exact sets for edit entries and for the sunken black
// frames.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEntry = kChild | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kFrame = kChild | SS_BLACKFRAME | SS_SUNKEN;
constexpr DWORD kFrameExStyle = WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME;

// ---- The setup window ---------------------------------------------------------------

class SetupTemplate : public testing::Test {
protected:
    // The template is parsed once for the whole suite and shared through the static pointer by
    // every test below.
    static void SetUpTestSuite() { dialog_ = new DialogTemplate(ReadDialog(IDD_SETUP)); }
    static void TearDownTestSuite() { delete dialog_; }
    static const DialogTemplate& dialog() { return *dialog_; }
    static DialogTemplate* dialog_;
};
DialogTemplate* SetupTemplate::dialog_ = nullptr;

TEST_F(SetupTemplate, WindowHasItsSizeCaptionFontAndStyles)
{
    const DialogTemplate& d = dialog();
    EXPECT_EQ(d.style, DWORD(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                             DS_MODALFRAME | DS_SETFONT | DS_CENTER));
    EXPECT_EQ(d.exStyle, DWORD(WS_EX_APPWINDOW));
    EXPECT_EQ(d.cx, 838);
    EXPECT_EQ(d.cy, 443);
    EXPECT_EQ(d.caption, L"Pellrow");
    EXPECT_FALSE(d.hasMenu);
    EXPECT_FALSE(d.hasClass);
    EXPECT_EQ(d.pointSize, 9);
    EXPECT_EQ(d.weight, FW_NORMAL);
    EXPECT_EQ(d.italic, 0);
    EXPECT_EQ(d.charset, DEFAULT_CHARSET);
    EXPECT_EQ(d.face, L"\u5B8B\u4F53");
    EXPECT_EQ(d.items.size(), 87u);
}

TEST_F(SetupTemplate, EveryControlIsAVisibleEnabledChildInsideTheWindow)
{
    for (const DialogItem& item : dialog().items) {
        SCOPED_TRACE(testing::Message() << "control " << item.id << " at " << item.x << "," << item.y);
        // Masking with WS_DISABLED as well means a disabled control fails even when it is a
        // visible child: its masked style would be kChild | WS_DISABLED.
        EXPECT_EQ(item.style & (kChild | WS_DISABLED), kChild);
        EXPECT_GE(item.x, 0);
        EXPECT_GE(item.y, 0);
        // Compared in dialog units, the same units the template uses for the dialog's width and
        // height.
        EXPECT_LE(item.x + item.cx, dialog().cx);
        EXPECT_LE(item.y + item.cy, dialog().cy);
    }
}

// Each control's style is exactly what its kind allows: no bit added by the resource
// compiler's defaults, none forgotten.
TEST_F(SetupTemplate, EachKindCarriesExactlyItsStyleBits)
{
    // `required` must all be present, `optional` may be present, and no other bit is allowed.
    struct Kind {
        const char* name;
        WORD classAtom;
        DWORD required;
        DWORD optional;
        DWORD exStyle;
        bool hasText;
    };
    const Kind kinds[] = {
        {"push button", kButton, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 0, true},
        {"check box", kButton, kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 0, 0, false},
        {"radio button", kButton, kChild | BS_AUTORADIOBUTTON, WS_GROUP, 0, true},
        {"entry", kEdit, kEntry, ES_NUMBER | ES_MULTILINE | ES_PASSWORD, 0, false},
        {"text", kStatic, kChild | WS_GROUP, SS_CENTER | SS_CENTERIMAGE | WS_BORDER | SS_SUNKEN, 0, true},
        {"frame", kStatic, kFrame, WS_BORDER, kFrameExStyle, false},
    };
    for (const DialogItem& item : dialog().items) {
        SCOPED_TRACE(testing::Message() << "control " << item.id << " at " << item.x << "," << item.y);
        // An item matches a kind when removing that kind's optional bits leaves exactly its
        // required bits: an entry styled kEntry | ES_NUMBER loses ES_NUMBER and equals kEntry.
        auto kind = std::find_if(std::begin(kinds), std::end(kinds), [&](const Kind& k) {
            return k.classAtom == item.classAtom && (item.style & ~k.optional) == k.required;
        });
        ASSERT_NE(kind, std::end(kinds)) << std::hex << "class " << item.classAtom << " style " << item.style;
        EXPECT_EQ(item.exStyle, kind->exStyle) << kind->name;
        EXPECT_EQ(!item.text.empty(), kind->hasText) << kind->name;
        if (item.classAtom == kEdit) {
            // At most one of ES_NUMBER, ES_MULTILINE and ES_PASSWORD on any entry;
            // __builtin_popcount is the GCC and Clang bit count.
            EXPECT_LE(__builtin_popcount(item.style & kind->optional), 1);
        }
    }
}

TEST_F(SetupTemplate, EntriesRefuseLettersWrapOrMaskExactlyWhereTheFormSays)
{
    const struct {
        int id;
        DWORD extra;
    } entries[] = {
        {IDE_MMSC, 0}, {IDE_MMS_PROXY, 0}, {IDE_MMS_PORT, 0}, {IDE_MMS_USERNAME, 0},
        {IDE_MMS_PASSWORD, ES_PASSWORD}, {IDE_MMS_APN, 0}, {IDE_SMTP_SERVER, 0}, {IDE_SMTP_PORT, 0},
        {IDE_CELL_PASSWORD, ES_PASSWORD}, {IDE_MAIL_PASSWORD, ES_PASSWORD}, {IDE_PHONE1, ES_NUMBER},
        {IDE_PHONE2, ES_NUMBER}, {IDE_EMAIL1, ES_MULTILINE}, {IDE_CELL_APN, 0}, {IDE_CELL_USERNAME, 0},
        {IDE_OUTGOING_MAIL, 0}, {IDE_EMAIL2, 0}, {IDE_LON_DEGREE, ES_NUMBER}, {IDE_LON_MINUTE, ES_NUMBER},
        {IDE_LON_SECOND, ES_NUMBER}, {IDE_LAT_DEGREE, ES_NUMBER}, {IDE_LAT_MINUTE, ES_NUMBER},
        {IDE_LAT_SECOND, ES_NUMBER},
    };
    // The count ties the list below to every edit control in the template, so a new entry fails
    // here until it is listed.
    EXPECT_EQ(std::count_if(dialog().items.begin(), dialog().items.end(),
                            [](const DialogItem& item) { return item.classAtom == kEdit; }),
              std::size(entries));
    for (const auto& entry : entries) {
        const DialogItem* item = FindItem(dialog(), entry.id);
        ASSERT_NE(item, nullptr) << entry.id;
        EXPECT_EQ(item->classAtom, kEdit) << entry.id;
        // Exact equality, so an entry gets no optional bit beyond the one named here.
        EXPECT_EQ(item->style, kEntry | entry.extra) << entry.id;
    }
}

TEST_F(SetupTemplate, HeadersAndBoxesHaveTheirBordersAndEdges)
{
    const struct {
        const wchar_t* text;
        bool sunken;
    } headers[] = {{L"MMS  SETUP", true}, {L"CELLULAR NETWORK", true}, {L"EMAIL  SETUP", true},
                   {L"GPS SETUP", false}, {L"SEND TO", false}};
    std::vector<std::wstring> bordered;
    // Black frames carry an extended style, so requiring exStyle 0 leaves only the bordered static
    // texts.
    for (const DialogItem& item : dialog().items)
        if (item.classAtom == kStatic && item.exStyle == 0 && (item.style & WS_BORDER)) bordered.push_back(item.text);
    EXPECT_EQ(bordered.size(), std::size(headers));
    for (const auto& header : headers) {
        // Matched by the exact caption, including the double spaces in two of them.
        auto it = std::find_if(dialog().items.begin(), dialog().items.end(),
                               [&](const DialogItem& item) { return item.text == header.text; });
        ASSERT_NE(it, dialog().items.end());
        EXPECT_EQ(it->style, kChild | WS_GROUP | SS_CENTER | SS_CENTERIMAGE | WS_BORDER | (header.sunken ? SS_SUNKEN : 0));
    }
    // The two boxes are framed with a border, the four column bars without.
    std::vector<std::pair<int, DWORD>> frames;
    // Collected in template order, so the expected list also fixes that the two boxes come before
    // the four bars.
    for (const DialogItem& item : dialog().items)
        if (item.exStyle == kFrameExStyle) frames.push_back({item.cx, item.style});
    const std::vector<std::pair<int, DWORD>> expected = {
        {830, kFrame | WS_BORDER}, {158, kFrame | WS_BORDER}, {4, kFrame}, {4, kFrame}, {4, kFrame}, {4, kFrame}};
    EXPECT_EQ(frames, expected);
}

TEST_F(SetupTemplate, TabStopsRunInTheFormsKeyboardOrder)
{
    const std::vector<int> expected = {
        IDB_SAVE, IDX_MODIFY_MMS, IDX_MODIFY_EMAIL, IDX_MODIFY_GPS, IDX_MODIFY_SENDTO, IDE_MMSC, IDB_LOAD,
        IDE_MMS_PROXY, IDE_MMS_PORT, IDE_MMS_USERNAME, IDE_MMS_PASSWORD, IDE_MMS_APN, IDE_SMTP_SERVER,
        IDE_SMTP_PORT, IDE_CELL_PASSWORD, IDE_MAIL_PASSWORD, IDE_PHONE1, IDE_PHONE2, IDE_EMAIL1,
        IDX_MODIFY_CELLULAR, IDE_CELL_APN, IDE_CELL_USERNAME, IDE_OUTGOING_MAIL, IDE_EMAIL2, IDE_LON_DEGREE,
        IDE_LON_MINUTE, IDE_LON_SECOND, IDE_LAT_DEGREE, IDE_LAT_MINUTE, IDE_LAT_SECOND};
    std::vector<int> stops;
    // The dialog manager moves the focus with Tab through WS_TABSTOP controls in template order,
    // so the order found here is the keyboard order.
    for (const DialogItem& item : dialog().items)
        if (item.style & WS_TABSTOP) stops.push_back(item.id);
    EXPECT_EQ(stops, expected);
}

// The radio buttons form three groups of two, index 0 first, and no group holds
// anything else.
TEST_F(SetupTemplate, RadioButtonsFormThreeSeparatePairs)
{
    std::vector<std::vector<int>> groups;
    for (const DialogItem& item : dialog().items) {
        // A group runs from one WS_GROUP item up to the next; the first item opens a group even
        // when it lacks the bit.
        if (item.style & WS_GROUP || groups.empty()) groups.emplace_back();
        groups.back().push_back(item.id);
    }
    std::vector<std::vector<int>> withRadios;
    for (const auto& group : groups)
        if (std::any_of(group.begin(), group.end(), [](int id) { return id >= IDO_WEST && id <= IDO_DATA_OFF; }))
            withRadios.push_back(group);
    // Each pair must be a whole group, listed in the order the groups appear in the template.
    const std::vector<std::vector<int>> expected = {
        {IDO_NORTH, IDO_SOUTH}, {IDO_DATA_ON, IDO_DATA_OFF}, {IDO_EAST, IDO_WEST}};
    EXPECT_EQ(withRadios, expected);
}

TEST_F(SetupTemplate, InstructionLinesAreNumberedAndCreatedInTheirOrder)
{
    const struct {
        int id;
        const wchar_t* prefix;
    } lines[] = {{IDT_INSTRUCTION_HEADING, L"Operation instruction:"}, {IDT_INSTRUCTION_1, L"1."},
                 {IDT_INSTRUCTION_2, L"2."}, {IDT_INSTRUCTION_3, L"3."}, {IDT_INSTRUCTION_4, L"4."},
                 {IDT_INSTRUCTION_6, L"6."}, {IDT_INSTRUCTION_5, L"5."}, {IDT_INSTRUCTION_7, L"7."}};
    std::vector<int> created;
    for (const DialogItem& item : dialog().items)
        if (item.id >= IDT_INSTRUCTION_HEADING && item.id <= IDT_INSTRUCTION_7) created.push_back(item.id);
    std::vector<int> expected;
    for (const auto& line : lines) {
        expected.push_back(line.id);
        const DialogItem* item = FindItem(dialog(), line.id);
        ASSERT_NE(item, nullptr);
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(item->text.rfind(line.prefix, 0), 0u) << line.id;
        EXPECT_EQ(item->style, kChild | WS_GROUP | SS_LEFT) << line.id;
    }
    EXPECT_EQ(created, expected);
}

TEST_F(SetupTemplate, TheSeparatorIsOneLineOf203Asterisks)
{
    // The first control whose text begins with an asterisk is taken to be the separator.
    auto it = std::find_if(dialog().items.begin(), dialog().items.end(),
                           [](const DialogItem& item) { return !item.text.empty() && item.text[0] == L'*'; });
    ASSERT_NE(it, dialog().items.end());
    EXPECT_EQ(it->text, std::wstring(203, L'*'));
    EXPECT_EQ(it->style, kChild | WS_GROUP | SS_LEFT | SS_CENTERIMAGE);
}

// Returning TRUE for WM_INITDIALOG lets the dialog manager set the initial focus; every other
// message falls through to its default handling.
INT_PTR CALLBACK IgnoringProcedure(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The dialog manager itself, on the real template: LOAD, the later default button, is the
// window's default; a click on "W" clears "E" only.
TEST_F(SetupTemplate, DialogManagerPicksLoadAsDefaultAndKeepsPairsApart)
{
    HWND window = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SETUP), nullptr,
                                     IgnoringProcedure, 0);
    ASSERT_NE(window, nullptr) << GetLastError();
    // The low word of DM_GETDEFID's result holds the default button's id; the high word holds
    // DC_HASDEFID.
    EXPECT_EQ(LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0)), IDB_LOAD);
    // Each pair is set to a known state first, so the click on IDO_WEST below has a checked
    // partner to clear.
    CheckRadioButton(window, IDO_EAST, IDO_WEST, IDO_EAST);
    CheckDlgButton(window, IDO_NORTH, BST_CHECKED);
    CheckDlgButton(window, IDO_DATA_ON, BST_CHECKED);
    // BM_CLICK acts like a mouse click, so the auto radio button clears only the others in its own
    // WS_GROUP run.
    SendDlgItemMessageW(window, IDO_WEST, BM_CLICK, 0, 0);
    EXPECT_EQ(IsDlgButtonChecked(window, IDO_WEST), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window, IDO_EAST), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window, IDO_NORTH), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(window, IDO_DATA_ON), BST_CHECKED);
    DestroyWindow(window);
}

// ---- The About box ------------------------------------------------------------------

TEST(AboutTemplate, HeaderAndControls)
{
    DialogTemplate d = ReadDialog(IDD_ABOUTBOX);
    EXPECT_EQ(d.style, DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(d.exStyle, 0u);
    EXPECT_EQ(d.cx, 235);
    EXPECT_EQ(d.cy, 55);
    EXPECT_EQ(d.caption, L"\u5173\u4E8E Dovrane");
    EXPECT_EQ(d.pointSize, 9);
    EXPECT_EQ(d.weight, FW_NORMAL);
    EXPECT_EQ(d.face, L"\u5B8B\u4F53");
    ASSERT_EQ(d.items.size(), 4u);

    const DialogItem& icon = d.items[0];
    // The icon has no id of its own, like the two text lines below.
    EXPECT_EQ(icon.id, -1);
    EXPECT_EQ(icon.classAtom, kStatic);
    // The icon is named by its resource number in the text field rather than by a string.
    EXPECT_EQ(icon.textOrdinal, IDI_MAINFRAME);
    EXPECT_EQ(icon.style, kChild | SS_ICON);

    EXPECT_EQ(d.items[1].text, L"Dovrane 1.0 \u7248");
    EXPECT_EQ(d.items[1].style, kChild | WS_GROUP | SS_LEFT | SS_NOPREFIX);
    EXPECT_FALSE(d.items[2].text.empty());
    EXPECT_EQ(d.items[2].style, kChild | WS_GROUP | SS_LEFT);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(d.items[i].id, -1);
        EXPECT_EQ(d.items[i].x, 40);
        EXPECT_EQ(d.items[i].cx, 119);
        EXPECT_EQ(d.items[i].cy, 8);
    }

    const DialogItem& ok = d.items[3];
    EXPECT_EQ(ok.id, IDOK);
    EXPECT_EQ(ok.classAtom, kButton);
    EXPECT_EQ(ok.text, L"\u786E\u5B9A");
    EXPECT_EQ(ok.style, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP);
}

// Both text lines fit their one-line rectangles in the dialog's own font as this
// machine renders it.
TEST(AboutTemplate, TextLinesFitTheirRectangles)
{
    HWND about = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUTBOX), nullptr,
                                    IgnoringProcedure, 0);
    ASSERT_NE(about, nullptr) << GetLastError();
    int lines = 0;
    // Only static controls whose type bits are SS_LEFT and whose text is nonempty are measured;
    // the icon and the OK button are skipped.
    for (HWND child = GetWindow(about, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[128] = {};
        GetWindowTextW(child, text, 128);
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_LEFT || !*text) continue;
        ++lines;
        RECT box;
        GetClientRect(child, &box);
        HDC dc = GetDC(child);
        // The control's own font must be selected, since a fresh device context measures in the
        // system font; the old object is restored before release.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0)));
        SIZE extent;
        GetTextExtentPoint32W(dc, text, lstrlenW(text), &extent);
        SelectObject(dc, old);
        ReleaseDC(child, dc);
        // A client rectangle starts at 0,0, so right and bottom are the width and height.
        EXPECT_LE(extent.cx, box.right) << "line " << lines;
        EXPECT_LE(extent.cy, box.bottom) << "line " << lines;
    }
    // Exactly two lines must have been measured, so a skipped or extra line fails too.
    EXPECT_EQ(lines, 2);
    DestroyWindow(about);
}

// ---- Strings and the version block --------------------------------------------------

TEST(Strings, LoadWithTheirExactTexts)
{
    const struct {
        UINT id;
        const wchar_t* text;
    } strings[] = {
        {IDS_ABOUTBOX, L"\u5173\u4E8E Dovrane(&A)..."},
        {IDS_TEXT_TOO_LONG, L"\u201C\u8BF7\u586B\u5165\u4E0D\u591A\u4E8E%1\u4E2A\u7684\u5B57\u7B26\u3002\u201D"},
    };
    for (const auto& string : strings) {
        wchar_t buffer[256] = {};
        // LoadStringW returns the number of characters copied without the terminator, which sizes
        // the string compared.
        int length = LoadStringW(GetModuleHandleW(nullptr), string.id, buffer, 256);
        EXPECT_EQ(std::wstring(buffer, length), string.text) << string.id;
    }
}

class VersionBlock : public testing::Test {
protected:
    void SetUp() override
    {
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        // A size of 0 means the module has no version resource.
        DWORD size = GetFileVersionInfoSizeW(path, nullptr);
        ASSERT_NE(size, 0u) << GetLastError();
        block_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block_.data()));
    }
    const void* Query(const wchar_t* name, UINT* length)
    {
        void* value = nullptr;
        *length = 0;
        // On failure the result is nullptr and `length` stays 0.
        return VerQueryValueW(block_.data(), name, &value, length) ? value : nullptr;
    }
    std::vector<BYTE> block_;
};

TEST_F(VersionBlock, FixedPartNamesVersionOneZeroZeroOneOfAnApplication)
{
    UINT length;
    auto fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", &length));
    ASSERT_NE(fixed, nullptr);
    // The fixed signature of VS_FIXEDFILEINFO; the MS and LS words below read as 1.0 and 0.1, that
    // is 1.0.0.1.
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, DWORD(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileFlags, 0u);
}

TEST_F(VersionBlock, OneSimplifiedChineseUnicodeTableWithItsStrings)
{
    UINT length;
    auto translation = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &length));
    ASSERT_NE(translation, nullptr);
    // Four bytes hold exactly one language and code page pair.
    ASSERT_EQ(length, 4u);
    // 0x0804 is the Simplified Chinese (PRC) language and 1200 the UTF-16 code page, which is why
    // the string table key is 080404B0 (0x04B0 = 1200).
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 1200);

    const struct {
        const wchar_t* name;
        const wchar_t* exact;  // nullptr: only that it names the tool
    } strings[] = {
        {L"CompanyName", L""}, {L"LegalTrademarks", L""}, {L"FileVersion", L"1, 0, 0, 1"},
        {L"ProductVersion", L"1, 0, 0, 1"}, {L"ProductName", nullptr}, {L"InternalName", nullptr},
        {L"OriginalFilename", nullptr}, {L"FileDescription", nullptr},
    };
    for (const auto& string : strings) {
        std::wstring path = std::wstring(L"\\StringFileInfo\\080404B0\\") + string.name;
        auto value = static_cast<const wchar_t*>(Query(path.c_str(), &length));
        ASSERT_NE(value, nullptr) << "missing " << std::string(path.begin(), path.end());
        // wcsnlen stops at the terminator but never reads past `length` characters; an empty value
        // gives an empty string.
        std::wstring text = length ? std::wstring(value, wcsnlen(value, length)) : std::wstring();
        if (string.exact) {
            EXPECT_EQ(text, string.exact);
        } else {
            EXPECT_NE(text.find(L"Dovrane"), std::wstring::npos) << std::string(path.begin(), path.end());
        }
    }
}

// ---- The icon -----------------------------------------------------------------------

std::vector<std::string> ReadPicture(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> rows;
    // Blank lines and lines starting with '#' are skipped, so each remaining line is one pixel row
    // from the top.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') rows.push_back(line);
    return rows;
}

// Draws icon 128 at one size on white and compares every pixel with the pixel text it was
// built from: this checks the icon file's row order, nibble order, palette and mask.
class IconPicture : public testing::TestWithParam<int> {};

TEST_P(IconPicture, DrawsExactlyItsPixelText)
{
    const int size = GetParam();
    const std::vector<std::string> rows =
        ReadPicture(std::string(PELLROW_ICON_DIR) + "/camera" + std::to_string(size) + ".txt");
    ASSERT_EQ(rows.size(), std::size_t(size));

    // The size is asked for explicitly so that LoadImageW picks the matching image from the group.
    auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAINFRAME), IMAGE_ICON,
                                              size, size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr) << GetLastError();
    BITMAPINFO info = {};
    // A negative height makes the DIB top-down, so row 0 in memory is the top row, as in the pixel
    // text.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, surface);
    // White under the icon means pixels that the mask leaves transparent read back as white, which
    // '.' stands for.
    std::fill_n(static_cast<std::uint32_t*>(bits), size * size, 0xFFFFFFu);
    ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL));
    // Drawing may be batched, so the GDI queue is flushed before the bits are read.
    GdiFlush();

    // The 16-colour VGA palette as 0xRRGGBB.
    const std::uint32_t palette[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    int wrong = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            char pixel = rows[y][x];
            // Each other character is a hex digit indexing the palette: '9' gives 0xFF0000.
            std::uint32_t want = pixel == '.' ? 0xFFFFFFu : palette[std::stoi(std::string(1, pixel), nullptr, 16)];
            // A 32-bit BI_RGB pixel is stored blue, green, red, unused, so read as a little-endian
            // word it is 0x00RRGGBB, the palette's form.
            std::uint32_t got = static_cast<std::uint32_t*>(bits)[y * size + x] & 0xFFFFFFu;
            // Every mismatch is counted, but only the first five are reported.
            if (got != want && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " instead of " << want;
        }
    EXPECT_EQ(wrong, 0);
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    DestroyIcon(icon);
}

INSTANTIATE_TEST_SUITE_P(BothSizes, IconPicture, testing::Values(32, 16));

TEST(Icon, GroupHoldsA32AndA16PixelImageOf16Colours)
{
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(IDI_MAINFRAME), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    ASSERT_NE(found, nullptr);
    auto group = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    WORD count;
    // The group directory holds a reserved WORD and a type WORD, then the image count at byte 4.
    std::memcpy(&count, group + 4, 2);
    ASSERT_EQ(count, 2);
    std::vector<std::vector<int>> images;
    for (int i = 0; i < count; ++i) {
        // Each directory entry is 14 bytes, starting at byte 6.
        const BYTE* entry = group + 6 + 14 * i;  // width, height, colours, reserved, planes, bits, ...
        WORD bitCount;
        // The bit count follows the planes WORD, six bytes into the entry.
        std::memcpy(&bitCount, entry + 6, 2);
        images.push_back({entry[0], entry[1], entry[2], bitCount});
    }
    // Both images have 16 colours at 4 bits per pixel.
    const std::vector<std::vector<int>> expected = {{32, 32, 16, 4}, {16, 16, 16, 4}};
    EXPECT_EQ(images, expected);
}

// ---- The manifest -------------------------------------------------------------------

// The manifest binds the process to the version 6 controls (its activation context
// redirects comctl32.dll) and makes it aware of the system's DPI.
TEST(Manifest, ProcessGetsVersion6ControlsAndSystemDpiAwareness)
{
    EXPECT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */), nullptr);
    ACTCTX_SECTION_KEYED_DATA redirection = {};
    redirection.cbSize = sizeof redirection;
    // With no context given, the lookup uses the process's default activation context, which the
    // manifest supplies; success means comctl32.dll is redirected.
    EXPECT_TRUE(FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll",
                                         &redirection))
        << GetLastError();
    EXPECT_TRUE(IsProcessDPIAware());
}

}  // namespace
