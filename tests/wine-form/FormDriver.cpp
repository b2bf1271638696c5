// The driver's side of the form tests. Which standard icon a box shows is told from the
// screen: icon handles mean nothing outside their process, so the pixels the box drew are
// compared with this process's own drawing of each system icon on the same background.
#include "FormDriver.h"

#include "ProgramDriver.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
DWORD ProcessOf(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

// The pixels of a rectangle, drawn by `paint` into a 32-bit bitmap of that size.
template <typename Paint>
std::vector<std::uint32_t> PixelsOf(int width, int height, Paint paint)
{
    // Draws into a top-down 32-bit DIB and returns its pixels row by row from the top-left, so
    // index y * width + x names the same spot in a screen copy and in an icon drawing of equal
    // size.
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ before = SelectObject(memory, bitmap);
    paint(memory, screen);
    // GDI may batch drawing calls; flushing makes the bits hold everything `paint` drew before
    // they are copied out.
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<const std::uint32_t*>(bits),
                                      static_cast<const std::uint32_t*>(bits) + width * height);
    // The top byte of each pixel is not part of the colour, so clearing it lets two drawings
    // compare equal on colour alone.
    for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    // The original bitmap is selected back first because GDI will not delete a bitmap that is
    // still selected into a DC.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// `area` is in screen coordinates, as GetWindowRect gives it, and is copied pixel for pixel with
// no scaling.
std::vector<std::uint32_t> ScreenPixels(const RECT& area)
{
    return PixelsOf(area.right - area.left, area.bottom - area.top, [&](HDC memory, HDC screen) {
        BitBlt(memory, 0, 0, area.right - area.left, area.bottom - area.top, screen, area.left, area.top, SRCCOPY);
    });
}

// Fills the bitmap with `background` before drawing the icon, so the icon's transparent parts show
// the same colour as on the box. For example, 0x00112233 becomes RGB(0x11, 0x22, 0x33).
std::vector<std::uint32_t> IconPixels(LPCSTR systemIcon, int width, int height, std::uint32_t background)
{
    return PixelsOf(width, height, [&](HDC memory, HDC) {
        const RECT all{0, 0, width, height};
        // The bitmap holds 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
        const HBRUSH brush = CreateSolidBrush(RGB(background >> 16 & 0xFF, background >> 8 & 0xFF, background & 0xFF));
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        DrawIconEx(memory, 0, 0, LoadIconA(nullptr, systemIcon), width, height, 0, nullptr, DI_NORMAL);
    });
}

// The top-left pixel of the copied area is taken as the box's background. Only an exact match of
// every pixel counts, so a half-painted icon or any other icon gives nullopt.
std::optional<BoxIcon> IconOnScreen(const RECT& area)
{
    const std::vector<std::uint32_t> shown = ScreenPixels(area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    const std::pair<LPCSTR, BoxIcon> candidates[] = {{IDI_EXCLAMATION, BoxIcon::Exclamation},
                                                     {IDI_HAND, BoxIcon::Stop}};
    for (const auto& [systemIcon, icon] : candidates)
        if (IconPixels(systemIcon, width, height, shown.front()) == shown) return icon;
    return std::nullopt;
}

// The first visible icon-style Static with an icon set and a non-empty rectangle decides. None
// means no such child; Other means no candidate matched within 3000 ms.
BoxIcon IconOf(HWND box)
{
    for (const HWND child : ChildrenOfClass(box, L"Static")) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON || !IsWindowVisible(child)) continue;
        RECT area{};
        GetWindowRect(child, &area);
        if (SendMessageW(child, STM_GETICON, 0, 0) == 0 || IsRectEmpty(&area)) continue;
        // The box may not have painted yet: look again until a known icon shows.
        std::optional<BoxIcon> icon;
        // WaitUntil only reports success, so the lambda keeps the last match in `icon` for the
        // return below.
        WaitUntil([&] { return (icon = IconOnScreen(area)).has_value(); }, 3000);
        return icon.value_or(BoxIcon::Other);
    }
    return BoxIcon::None;
}

bool WaitForText(HWND entry, const std::string& text)
{
    return WaitUntil([&] { return TextIn(entry) == text; }, 5000);
}
}  // namespace

// Moves the caret to the end so the characters append. `shown.size()` counts ANSI bytes and is
// used as a character position, which agrees when the code page is single-byte. Each byte is
// converted alone and posted, not sent, so the characters arrive through the queue as typed keys
// would. An entry that limits or filters its text never shows shown + text, so the result is
// false.
bool TypeInto(HWND entry, const std::string& text)
{
    std::string shown = TextIn(entry);
    SendMessageW(entry, EM_SETSEL, shown.size(), shown.size());
    for (const char byte : text) {
        wchar_t character = 0;
        MultiByteToWideChar(CP_ACP, 0, &byte, 1, &character, 1);
        PostMessageW(entry, WM_CHAR, character, 0);
    }
    return WaitForText(entry, shown + text);
}

// An empty entry returns false without posting anything. The Backspace character goes through
// WM_CHAR like any typed character.
bool EraseLastCharacter(HWND entry)
{
    std::string shown = TextIn(entry);
    if (shown.empty()) return false;
    SendMessageW(entry, EM_SETSEL, shown.size(), shown.size());
    PostMessageW(entry, WM_CHAR, VK_BACK, 0);
    shown.pop_back();
    return WaitForText(entry, shown);
}

// BM_CLICK is sent, so this returns only after the button's handler finishes, or after 5000 ms or
// a hang. A handler that opens a modal box would hold it until then, which is why ClickLater
// exists.
void Click(HWND button)
{
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

// Posting leaves the caller free to wait for the box and dismiss it.
void ClickLater(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void Fill(HWND window, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        const HWND control = GetDlgItem(window, step.id);
        if (step.text.empty())
            Click(control);
        else
            EXPECT_TRUE(TypeInto(control, step.text)) << "entry " << step.id << " did not take the text";
    }
}

// The text is the concatenation of every visible non-icon Static child, in the order
// ChildrenOfClass gives. Buttons are keyed by control identifier. The icon is read last, which may
// wait up to 3000 ms for it to paint.
std::optional<Box> WaitForMessageBox(HWND window, DWORD timeoutMs)
{
    const HWND handle = WaitForAnyDialog(ProcessOf(window), window, timeoutMs);
    if (handle == nullptr) return std::nullopt;
    Box box;
    box.handle = handle;
    box.owner = GetWindow(handle, GW_OWNER);
    box.caption = TextOf(handle);
    for (const HWND child : ChildrenOfClass(handle, L"Static")) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON || !IsWindowVisible(child)) continue;
        box.text += TextOf(child);
    }
    for (const HWND button : ChildrenOfClass(handle, L"Button"))
        if (IsWindowVisible(button)) box.buttons[GetDlgCtrlID(button)] = TextOf(button);
    box.icon = IconOf(handle);
    return box;
}

bool NoBoxComes(HWND window, DWORD timeoutMs)
{
    return WaitForAnyDialog(ProcessOf(window), window, timeoutMs) == nullptr;
}

// Posts the command that OK's click would send, then waits for the box window to be destroyed.
void Dismiss(const Box& box)
{
    PostMessageW(box.handle, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box.handle); })) << "the box did not close";
}

// WideCharToMultiByte is called twice: first for the length, then to fill. An empty text returns
// before the calls, since a zero length cannot be converted.
std::string TextIn(HWND control)
{
    const std::wstring wide = TextOf(control);
    if (wide.empty()) return {};
    std::string text(WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr),
                     '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(),
                        static_cast<int>(text.size()), nullptr, nullptr);
    return text;
}

// Only BST_CHECKED counts; an indeterminate mark, or a control that is not a button, reads as
// unchecked.
bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool IsPasswordEntry(int id) { return id == 1012 || id == 1017 || id == 1018; }

// The snapshot follows the order ChildrenOf gives, and ChangedControls relies on that order being
// the same in both snapshots.
std::vector<ControlState> Snapshot(HWND window)
{
    std::vector<ControlState> states;
    for (const HWND child : ChildrenOf(window))
        states.push_back({GetDlgCtrlID(child), TextIn(child), IsChecked(child), IsWindowEnabled(child) != FALSE});
    return states;
}

// Compares position by position and adds 0 when the counts differ. For example, with three
// controls before, two after and the second changed, the result is {second's id, 0}.
std::vector<int> ChangedControls(const std::vector<ControlState>& before, const std::vector<ControlState>& after)
{
    std::vector<int> changed;
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (before[i] != after[i]) changed.push_back(before[i].id);
    if (before.size() != after.size()) changed.push_back(0);
    return changed;
}

// Index i matches ExpectedForm::sectionsOn[i].
const std::array<SectionOnForm, 5>& SectionsOnForm()
{
    static const std::array<SectionOnForm, 5> sections = {{
        {"MMS", 1002, {1006, 1013, 1009, 1010, 1011, 1012}},
        {"cellular", 1014, {1019, 1020, 1017}},
        {"e-mail", 1003, {1015, 1016, 1021, 1018}},
        {"GPS", 1004, {1023, 1024, 1036, 1039, 1042, 1043, 1051, 1052, 1053, 1054}},
        {"send to", 1005, {1029, 1030, 1031, 1035}},
    }};
    return sections;
}

// A section's Modify box must be ticked exactly when it is on, and every control it switches
// enabled exactly then. Password texts are compared with EXPECT_TRUE so their values stay out of
// failure messages. A radio pair's `selected` of 0 expects both buttons clear.
void ExpectForm(HWND window, const ExpectedForm& expected)
{
    for (std::size_t i = 0; i < SectionsOnForm().size(); ++i) {
        const SectionOnForm& section = SectionsOnForm()[i];
        const bool on = expected.sectionsOn[i];
        EXPECT_EQ(IsChecked(GetDlgItem(window, section.modifyBox)), on) << section.name << " Modify box";
        for (const int id : section.controls)
            EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, id)) != FALSE, on) << section.name << " control " << id;
    }
    for (const auto& [id, text] : expected.texts) {
        const std::string shown = TextIn(GetDlgItem(window, id));
        if (IsPasswordEntry(id))
            EXPECT_TRUE(shown == text) << "password entry " << id << " holds another text";
        else
            EXPECT_EQ(shown, text) << "entry " << id;
    }
    const struct {
        int first, second, selected;
        const char* name;
    } pairs[] = {{1052, 1051, expected.lonSide, "E/W"},
                 {1053, 1054, expected.latSide, "N/S"},
                 {1055, 1056, expected.dataSide, "ON/OFF"}};
    for (const auto& pair : pairs) {
        EXPECT_EQ(IsChecked(GetDlgItem(window, pair.first)), pair.selected == pair.first) << pair.name;
        EXPECT_EQ(IsChecked(GetDlgItem(window, pair.second)), pair.selected == pair.second) << pair.name;
    }
}

// map::insert keeps existing keys, so a typed text for an identifier already listed, such as 1039,
// is ignored and only new identifiers are added. The result expects MMS and GPS on, W, N and OFF.
ExpectedForm WorkedExampleLoaded(const std::map<int, std::string>& typed)
{
    std::map<int, std::string> texts = {{1013, "abc"}, {1011, ""},   {1012, ""},   {1006, ""},
                                        {1009, ""},    {1010, "80"}, {1023, "113"}, {1024, "15"},
                                        {1036, "20"},  {1039, "22"}, {1042, "33"}, {1043, "44"}};
    texts.insert(typed.begin(), typed.end());
    return {{true, false, false, true, false}, texts, 1051, 1053, 1056};
}

// One ReadFile of at most 64 KiB, so anything past that is cut off. A file that cannot be opened
// or read gives an empty image, which Differences then reports as a size difference.
Bytes ReadBytes(const std::wstring& path)
{
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    Bytes bytes(64 * 1024);
    DWORD got = 0;
    const BOOL read = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(read ? got : 0);
    return bytes;
}

// CREATE_ALWAYS replaces any earlier file. A failed open or a short write throws, so a test never
// runs on a partly written image.
void WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot create the test's file");
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!wrote || written != bytes.size()) throw std::runtime_error("cannot write the test's file");
}

std::vector<std::string> Differences(const Bytes& actual, const Bytes& expected)
{
    std::vector<std::string> differences;
    if (actual.size() != expected.size())
        differences.push_back("size " + std::to_string(actual.size()) + " instead of " + std::to_string(expected.size()));
    for (std::size_t offset = 0; offset < actual.size() && offset < expected.size(); ++offset)
        if (actual[offset] != expected[offset]) differences.push_back("offset " + std::to_string(offset));
    return differences;
}

std::wstring Widened(const std::string& ansi)
{
    if (ansi.empty()) return {};
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

// The folder is passed to StartProgram along with the executable's path inside it, so the program
// runs from the prepared medium where its MMS.CFG lives. The destructor ends the process recorded
// here.
ProgramInPlace::ProgramInPlace(const std::wstring& folder) : m_folder(folder)
{
    const StartedProgram started = StartProgram(PathOf(L"Pellrow.exe"), m_folder);
    m_process = started.process;
    m_window = started.window;
}

ProgramInPlace::~ProgramInPlace() { EndProgram(m_process); }
