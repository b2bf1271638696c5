// Working the setup form of a running Pellrow.exe from this process, as a user would: typing
// character by character, clicks, the boxes the program shows, the state of its controls,
// and the MMS.CFG beside it. Texts are the program's ANSI bytes; passwords are never printed.
#pragma once

#include "ImageFixtures.h"

#include <windows.h>

#include <array>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// ---- Input -------------------------------------------------------------------------------

// Types `text` at the end of an entry one character at a time (WM_CHAR, as the keyboard
// delivers them), each character raising its own change report, and waits until the entry
// shows it all. Returns false when it does not.
bool TypeInto(HWND entry, const std::string& text);
// Removes the entry's last character with Backspace, as a user would; waits for it.
bool EraseLastCharacter(HWND entry);
// A click on a button that shows no box: returns once the window has handled it.
void Click(HWND button);
// A click on a button that may show a modal box: returns at once.
void ClickLater(HWND button);

// One step of filling the form through the window.
struct Step {
    int id;
    std::string text;  // typed into entry `id`; empty: click control `id`
};
inline Step Type(int id, std::string text) { return {id, std::move(text)}; }
inline Step ClickOn(int id) { return {id, {}}; }
// Performs the steps in order; fails the running test when an entry refuses a character.
void Fill(HWND window, const std::vector<Step>& steps);

// ---- Boxes ---------------------------------------------------------------------------------

enum class BoxIcon { None, Exclamation, Stop, Other };
inline std::ostream& operator<<(std::ostream& out, BoxIcon icon)
{
    const char* const names[] = {"no icon", "exclamation", "stop", "another icon"};
    return out << names[static_cast<int>(icon)];
}

struct Box {
    HWND handle = nullptr;
    HWND owner = nullptr;
    std::wstring caption;
    std::wstring text;
    std::map<int, std::wstring> buttons;  // by item identifier
    BoxIcon icon = BoxIcon::None;
};

// The next box the program shows over its setup window, read once it is drawn.
std::optional<Box> WaitForMessageBox(HWND window, DWORD timeoutMs = 10000);
// True when no box comes within `timeoutMs`.
bool NoBoxComes(HWND window, DWORD timeoutMs = 300);
// Presses the box's OK button and waits until the box has gone.
void Dismiss(const Box& box);

// ---- The form's state ---------------------------------------------------------------------

// The program's bytes for an entry's text, in the system's ANSI code page.
std::string TextIn(HWND control);
bool IsChecked(HWND button);

// The three password entries, whose texts are never shown in a message.
bool IsPasswordEntry(int id);

// Every control's text, mark and enabled state, to tell whether anything changed.
struct ControlState {
    int id;
    std::string text;
    bool checked;
    bool enabled;
    bool operator==(const ControlState&) const = default;
};
std::vector<ControlState> Snapshot(HWND window);
// Identifiers of the controls whose state differs between two snapshots.
std::vector<int> ChangedControls(const std::vector<ControlState>& before, const std::vector<ControlState>& after);

// The sections as the window shows them: Modify box and the controls it switches, written
// from the window's layout.
struct SectionOnForm {
    const char* name;
    int modifyBox;
    std::vector<int> controls;
};
const std::array<SectionOnForm, 5>& SectionsOnForm();

// What the form should show: which Modify boxes are ticked (the section's controls enabled
// with them), some entries' texts, and the selected button of each radio pair (0: neither).
struct ExpectedForm {
    std::array<bool, 5> sectionsOn;  // MMS, cellular, e-mail, GPS, send to
    std::map<int, std::string> texts;
    int lonSide;   // 1052 "E", 1051 "W" or 0
    int latSide;   // 1053 "N", 1054 "S" or 0
    int dataSide;  // 1055 "ON", 1056 "OFF" or 0
};
// Adds a test failure for each way the window differs from `expected`.
void ExpectForm(HWND window, const ExpectedForm& expected);
// The form after LOAD of the worked example (WorkedExampleImage()): MMS and GPS from the
// file, the other sections off and keeping the texts in `typed`.
ExpectedForm WorkedExampleLoaded(const std::map<int, std::string>& typed);

// ---- Files ---------------------------------------------------------------------------------

Bytes ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const Bytes& bytes);
// The offsets at which two images differ, and "size" entries when the sizes differ. The
// bytes themselves stay out of messages, since an image carries passwords.
std::vector<std::string> Differences(const Bytes& actual, const Bytes& expected);

std::wstring Widened(const std::string& ansi);

// ---- A program placed beforehand -------------------------------------------------------

// Starts the Pellrow.exe that stands in `folder` (a prepared medium) where it is, so that its
// MMS.CFG lives on that medium, and ends it when the object goes.
class ProgramInPlace {
public:
    explicit ProgramInPlace(const std::wstring& folder);
    ~ProgramInPlace();
    ProgramInPlace(const ProgramInPlace&) = delete;
    ProgramInPlace& operator=(const ProgramInPlace&) = delete;

    HWND window() const { return m_window; }
    HWND Item(int id) const { return GetDlgItem(m_window, id); }
    std::wstring PathOf(const std::wstring& name) const { return m_folder + L"\\" + name; }

private:
    std::wstring m_folder;
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};
