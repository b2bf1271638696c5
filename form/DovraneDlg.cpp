// The setup window over the dialog base. The exchange walks the binding table and the
// event routing reads the section, binding and coordinate tables, so no control list is
// restated here except the instruction lines, which only this window addresses.
#include "DovraneDlg.h"

#include "Application.h"
#include "DataExchange.h"
#include "FormTables.h"
#include "MessageBoxes.h"
#include "UniqueHandle.h"
#include "resource.h"

#include <stdexcept>

namespace {
// The program's one instruction font: created with the first setup window, released when
// the program ends, after the window has gone.
FontOwner g_instructionFont;

constexpr int kInstructionLines[] = {IDT_INSTRUCTION_HEADING, IDT_INSTRUCTION_1, IDT_INSTRUCTION_2,
                                     IDT_INSTRUCTION_3,       IDT_INSTRUCTION_4, IDT_INSTRUCTION_6,
                                     IDT_INSTRUCTION_5,       IDT_INSTRUCTION_7};

HFONT CreateInstructionFont()
{
    const HDC screen = GetDC(nullptr);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    LOGFONTW font{};
    font.lfHeight = InstructionFontHeight(dotsPerInch);
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"Arial", LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

bool IsRadioButton(int id)
{
    for (const Binding& binding : kBindings)
        if (binding.kind == BindingKind::RadioPair && (binding.controlId == id || binding.secondControlId == id))
            return true;
    return false;
}

bool IsCoordinateEntry(int id)
{
    for (const CoordinateControl& control : kCoordinateControls)
        if (control.controlId == id) return true;
    return false;
}

// The icon of the window is the system's shared copy: loaded once, never released.
HICON LoadWindowIcon()
{
    return static_cast<HICON>(LoadImageW(Application::Current().Instance(), MAKEINTRESOURCEW(IDI_MAINFRAME),
                                         IMAGE_ICON, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                                         LR_SHARED));
}
}  // namespace

CDovraneDlg::CDovraneDlg(const SetupWindowBoxes& boxes)
    : Dialog(IDD_SETUP), m_boxes(boxes), m_hWindowIcon(LoadWindowIcon()), m_controller(*this, ConfigFilePath())
{
}

BOOL CDovraneDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    AddAboutEntry();
    SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hWindowIcon));
    SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hWindowIcon));
    // The font comes before the controller's start (pull, switches on, push) rather than
    // after its pull: the first pull of an empty form changes nothing either way.
    SetInstructionFont();
    m_controller.Start();
    return TRUE;
}

void CDovraneDlg::AddAboutEntry()
{
    const HMENU systemMenu = GetSystemMenu(Handle(), FALSE);
    if (systemMenu == nullptr) return;
    const std::wstring text = LoadResourceString(IDS_ABOUTBOX);
    if (text.empty()) return;
    AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, text.c_str());
}

// A font that cannot be created leaves the lines in the window's own font.
void CDovraneDlg::SetInstructionFont()
{
    if (!g_instructionFont) g_instructionFont.reset(CreateInstructionFont());
    for (const int line : kInstructionLines)
        SendDlgItemMessageW(Handle(), line, WM_SETFONT, reinterpret_cast<WPARAM>(g_instructionFont.get()), TRUE);
}

void CDovraneDlg::DoDataExchange(DataExchange& exchange)
{
    SetupSettings& settings = m_controller.settings();
    for (const Binding& binding : kBindings) {
        switch (binding.kind) {
        case BindingKind::CheckBox: exchange.Check(binding.controlId, settings.*binding.number); break;
        case BindingKind::Text:
            exchange.Text(binding.controlId, settings.*binding.text->text, binding.text->formLimit);
            break;
        case BindingKind::RadioPair:
            exchange.RadioPair(binding.controlId, binding.secondControlId, settings.*binding.number);
            break;
        }
    }
}

bool CDovraneDlg::OnCommand(int id, int notification)
{
    if (notification == EN_CHANGE) {
        if (!IsCoordinateEntry(id)) return false;
        m_controller.CoordinateChanged(id);
        return true;
    }
    if (notification != BN_CLICKED) return false;
    for (const SectionControls& section : kSectionControls) {
        if (section.modifyBoxId == id) {
            m_controller.ToggleSection(section.section);
            return true;
        }
    }
    if (IsRadioButton(id)) {
        m_controller.SelectRadio(id);
        return true;
    }
    switch (id) {
    case IDB_SAVE: m_controller.Save(); return true;
    case IDB_LOAD: m_controller.Load(); return true;
    default: return false;
    }
}

bool CDovraneDlg::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result)
{
    switch (message) {
    case WM_SYSCOMMAND: result = TRUE; return OnSysCommand(static_cast<UINT>(wParam));
    case WM_PAINT: result = TRUE; return OnPaint();
    case WM_QUERYDRAGICON: result = reinterpret_cast<INT_PTR>(m_hWindowIcon); return true;
    default: return false;
    }
}

// The lowest four bits of a system command are the system's own, so 0x0011 to 0x001F open
// the About box as well. Every other command gets the default processing.
bool CDovraneDlg::OnSysCommand(UINT nID)
{
    if ((nID & 0xFFF0) != IDM_ABOUTBOX) return false;
    m_boxes.showAbout(Handle());
    return true;
}

// Only the minimized window paints for itself: its icon, centred.
bool CDovraneDlg::OnPaint()
{
    if (!IsIconic(Handle())) return false;
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(Handle(), &paint);
    SendMessageW(Handle(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    GetClientRect(Handle(), &client);
    const IconOrigin origin = MinimizedIconOrigin(client.right - client.left, client.bottom - client.top,
                                                  GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    DrawIcon(dc, origin.x, origin.y, m_hWindowIcon);
    EndPaint(Handle(), &paint);
    return true;
}

// The controller exchanges its own record, which DoDataExchange reaches directly: the
// base's first push at creation has no record handed to it.
bool CDovraneDlg::Pull(SetupSettings& settings)
{
    if (&settings != &m_controller.settings()) throw std::logic_error("the window exchanges the controller's record");
    return UpdateData(true);
}

void CDovraneDlg::Push(const SetupSettings& settings)
{
    if (&settings != &m_controller.settings()) throw std::logic_error("the window exchanges the controller's record");
    UpdateData(false);
}

void CDovraneDlg::EnableControl(int controlId, bool enabled) { EnableWindow(Item(controlId), enabled ? TRUE : FALSE); }

void CDovraneDlg::ShowStandardBox(const std::string& text) { ::ShowStandardBox(WideFromAnsi(text), MB_OK); }

void CDovraneDlg::ShowEnglishBox(const std::string& text) { m_boxes.showEnglishBox(Handle(), text, "Dovrane", MB_OK); }

void CDovraneDlg::ReportFileFailure(const FileIoFailure& failure, const std::string& path)
{
    ::ReportFileFailure(failure.error, failure.duringWrite, path);
}
