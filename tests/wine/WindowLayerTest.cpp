// The window layer and the setup window's frame, inside their own process: what another
// process cannot see (fonts, icons, the system menu, message box owners and icons), the
// data exchange on the real template, the exception barrier, and the pure rules beside them.
#include "AboutDlg.h"
#include "Application.h"
#include "ApplicationTitle.h"
#include "DataExchange.h"
#include "Dialog.h"
#include "DovraneDlg.h"
#include "EnglishMessageBox.h"
#include "MessageBoxes.h"
#include "ShellBoxes.h"
#include "UniqueHandle.h"
#include "WindowSearch.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <map>
#include <stdexcept>
#include <thread>

namespace {

// ---- Pure rules ---------------------------------------------------------------------

TEST(PureRules, ApplicationTitleIsTheFileNameWithoutFolderAndExtension)
{
    // Each case pairs a path with the title expected for it. Paths with backslashes, forward
    // slashes and a drive-relative form all lose their folder part in the same way.
    const struct {
        const wchar_t* path;
        const wchar_t* title;
    } cases[] = {
        {L"C:\\Tools\\Pellrow.exe", L"Pellrow"},
        {L"Z:\\tmp\\copy\\abc.exe", L"abc"},
        {L"D:prog.exe", L"prog"},
        {L"/srv/tools/unix.exe", L"unix"},
        {L"C:\\a\\name.with.dots.exe", L"name.with.dots"},
        {L"noextension", L"noextension"},
        // The cut at the last "." comes first, even when that dot is in a folder's name.
        {L"C:\\v1.2\\prog", L"v1"},
    };
    // Streaming `c.path` into the failure message names the path that failed, so one loop still
    // reports each case on its own.
    for (const auto& c : cases) EXPECT_EQ(ApplicationTitleOf(c.path), c.title) << c.path;
}

// The expected origins all agree with (size - icon + 1) / 2 cut toward zero. For example, width 37
// with icon 32 gives 6 / 2 = 3, and height 26 gives -5 / 2 = -2.5, which becomes -2. A zero-sized
// window gives -31 / 2, which becomes -15.
TEST(PureRules, MinimizedIconIsCentredWithHalvesRoundingTowardZero)
{
    // The static_assert requires MinimizedIconOrigin to be usable in a constant expression, so a
    // non-constexpr version fails the build rather than the test.
    static_assert(MinimizedIconOrigin(37, 26, 32, 32) == IconOrigin{3, -2});
    const struct {
        int width, height, iconWidth, iconHeight;
        IconOrigin origin;
    } cases[] = {
        {37, 26, 32, 32, {3, -2}},  {32, 32, 32, 32, {0, 0}}, {33, 34, 32, 32, {1, 1}},
        {0, 0, 32, 32, {-15, -15}}, {160, 28, 16, 16, {72, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MinimizedIconOrigin(c.width, c.height, c.iconWidth, c.iconHeight), c.origin)
            << c.width << " x " << c.height;
}

TEST(PureRules, InstructionFontHeightIsFourteenPointsOnTheScreen)
{
    // Fourteen points is 14 * dpi / 72 pixels, cut rather than rounded: at 96 dpi that is 18.67,
    // expected as -18. The negative LOGFONT height asks for the character height rather than the
    // cell height.
    const std::pair<int, int> cases[] = {{96, -18}, {120, -23}, {144, -28}, {72, -14}};
    for (const auto& [dotsPerInch, height] : cases) EXPECT_EQ(InstructionFontHeight(dotsPerInch), height);
}

TEST(PureRules, FileFailureTextNamesTheFileOnlyForAWrite)
{
    // With the write flag true, the text names the path. At 74 the flag is false, so the generic
    // opening is used even though a path is given.
    EXPECT_EQ(FileFailureText({FileCause::diskFull, 112}, true, "C:\\Tools\\MMS.CFG"),
              "A write to C:\\Tools\\MMS.CFG failed: the disk is full (cause 13, system error 112).");
    EXPECT_EQ(FileFailureText({FileCause::endOfFile, 38}, false, "C:\\Tools\\MMS.CFG"),
              "An operation on a file failed: the end of the file was reached too early (cause 14, system error 38).");
    // A cause outside the known codes falls back to the unknown wording but still prints its own
    // number, here 99.
    EXPECT_EQ(FileFailureText({static_cast<FileCause>(99), 7}, false, ""),
              "An operation on a file failed: an unknown error occurred (cause 99, system error 7).");
    // Every cause code has words of its own.
    std::map<std::string, unsigned> seen;
    // Causes 0 to 14 must each avoid the unknown wording and produce a text no other cause
    // produces. The map remembers which cause first gave each text.
    for (unsigned cause = 0; cause <= 14; ++cause) {
        const std::string text = FileFailureText({static_cast<FileCause>(cause), 0}, false, "");
        EXPECT_EQ(text.find("unknown"), std::string::npos) << cause;
        // When emplace fails, `seen[text]` reads the existing entry, so the message names both the
        // repeating cause and the earlier one.
        EXPECT_TRUE(seen.emplace(text, cause).second) << cause << " repeats " << seen[text];
    }
}

// These traits make int the handle type, with 0 as the empty value. They count each Close in a
// static counter, so the test can see exactly how many closes happened.
struct CountingTraits {
    using Handle = int;
    static inline int closed = 0;
    static constexpr int Empty() noexcept { return 0; }
    static void Close(int) noexcept { ++closed; }
};

TEST(HandleOwner, ClosesEachHandleOnceWhateverTheMoves)
{
    // The counter is static, so it is reset here rather than relying on its initial value.
    CountingTraits::closed = 0;
    {
        UniqueHandle<CountingTraits> first(7);
        UniqueHandle<CountingTraits> second(std::move(first));
        // A moved-from owner tests false, so its destructor must not close 7 a second time.
        EXPECT_FALSE(first);
        EXPECT_EQ(second.get(), 7);
        UniqueHandle<CountingTraits> third(8);
        // Move assignment closes the handle the target held before taking the new one.
        third = std::move(second);  // closes 8
        EXPECT_EQ(CountingTraits::closed, 1);
        // `reset` closes the held handle before holding the new one.
        third.reset(9);  // closes 7
        EXPECT_EQ(CountingTraits::closed, 2);
        // `release` hands 9 back without closing it and leaves the owner empty.
        EXPECT_EQ(third.release(), 9);
        EXPECT_FALSE(third);
    }
    // After the scope ends every owner is empty, so leaving it adds no closes: 9 was released and
    // is never closed here.
    EXPECT_EQ(CountingTraits::closed, 2);
}

// ---- Running a dialog while another thread drives it ---------------------------------

// Runs `dialog` modally on this thread while `script` works on its window from a second
// thread; a window the script leaves open is cancelled afterwards.
INT_PTR RunWhile(Dialog& dialog, const std::wstring& caption, const std::function<void(HWND)>& script,
                 bool asMainWindow = false)
{
    // The thread captures by reference. Everything it uses outlives it because the thread is
    // joined before RunWhile returns.
    std::thread driver([&] {
        // This waits up to the default timeout for a visible dialog of this process with the
        // caption, and gets nullptr if none comes.
        const HWND window = WaitForDialog(GetCurrentProcessId(), caption);
        if (window == nullptr) {
            ADD_FAILURE() << "no window captioned as expected";
            return;
        }
        script(window);
        // Cancel is posted rather than sent, so the driver does not wait on the dialog thread. The
        // IsWindow check skips this when the script already closed the window.
        if (IsWindow(window)) PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    });
    // Joining in a destructor joins the driver even when DoModal throws. Destroying a joinable
    // std::thread calls std::terminate, and the exception test at 349 depends on this join.
    struct Join {
        std::thread& thread;
        ~Join() { thread.join(); }
    } join{driver};
    // The modal loop runs on this thread while the driver works. Its end code is returned to the
    // test.
    return asMainWindow ? dialog.DoModalAsMainWindow() : dialog.DoModal();
}

// A dialog on the setup template exchanging four values of its own, which runs work handed
// to it on its own thread and counts the change reports that reach its handler.
class ProbeDialog : public Dialog {
public:
    ProbeDialog() : Dialog(IDD_SETUP) {}

    int modify = 0;
    // The 2 matches the limit passed to the exchange at 169. The same applies to `minute` at 170.
    std::string degree;  // limit 2
    std::string minute;  // limit 2
    int side = 0;
    // The counter is only incremented on the dialog's thread. The driver reads it only after a
    // sent message has returned.
    int changeReports = 0;

    // Runs `work` on the dialog's thread and waits for it.
    static void Run(HWND window, const std::function<void()>& work)
    {
        // A cross-thread send blocks until the dialog's thread has run `work`, so `work` may refer
        // to the caller's locals. wParam 0 tells OnMessage that it does not own the pointer.
        SendMessageW(window, kRunMessage, 0, reinterpret_cast<LPARAM>(&work));
    }
    // Starts `work` on the dialog's thread without waiting, for work that opens a box;
    // `work` must outlive its run, and `done` is set once it has returned.
    static void Start(HWND window, const std::function<void()>& work, std::atomic<bool>& done)
    {
        done = false;
        // The wrapper goes on the heap because the post returns before the run. If `work` throws,
        // `done` is never set.
        auto* run = new std::function<void()>([&work, &done] {
            work();
            done = true;
        });
        // wParam 1 tells OnMessage that it owns the wrapper and must delete it.
        PostMessageW(window, kRunMessage, 1, reinterpret_cast<LPARAM>(run));
    }

protected:
    void DoDataExchange(DataExchange& exchange) override
    {
        // The rows are exchanged in this order. The test at 300 shows that a refused entry stops
        // the pull partway: the checkbox before it is pulled, and the minute and side after it
        // keep their values.
        exchange.Check(IDX_MODIFY_MMS, modify);
        exchange.Text(IDE_LAT_DEGREE, degree, 2);
        exchange.Text(IDE_LAT_MINUTE, minute, 2);
        exchange.RadioPair(IDO_EAST, IDO_WEST, side);
    }
    bool OnCommand(int, int notification) override
    {
        // Any control's EN_CHANGE counts, so the test at 282 covers both edit rows.
        if (notification == EN_CHANGE) ++changeReports;
        return false;
    }
    bool OnMessage(UINT message, WPARAM started, LPARAM lParam, INT_PTR& result) override
    {
        if (message != kRunMessage) return false;
        auto* work = reinterpret_cast<std::function<void()>*>(lParam);
        // The unique_ptr owns only posted wrappers. It frees the wrapper even when `work` throws,
        // which the exception test at 349 relies on.
        const std::unique_ptr<std::function<void()>> owned(started ? work : nullptr);
        (*work)();
        result = TRUE;
        return true;
    }

private:
    // WM_APP + 1 lies in the range reserved for applications, so no system message shares the
    // number.
    static constexpr UINT kRunMessage = WM_APP + 1;
};

std::string AnsiTextOf(HWND control)
{
    char text[256] = {};
    // GetWindowTextA returns the number of bytes copied without the terminator, at most 255 here.
    // A failure returns 0 and gives an empty string.
    return std::string(text, GetWindowTextA(control, text, sizeof text));
}

// The icon control of a message box, when the box shows one.
HWND IconOfBox(HWND box)
{
    // Only a visible icon-style static that actually holds an icon counts, so a box without an
    // icon gives nullptr.
    for (HWND child : ChildrenOfClass(box, L"Static"))
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0)
            return child;
    return nullptr;
}

// The buttons of a message box by item, with their texts.
std::map<int, std::wstring> ButtonsOf(HWND box)
{
    std::map<int, std::wstring> buttons;
    // The map is keyed by control ID, so comparing it with an expected map does not depend on the
    // order in which the buttons were created.
    for (HWND button : ChildrenOfClass(box, L"Button")) buttons[GetDlgCtrlID(button)] = TextOf(button);
    return buttons;
}

// The click is posted, so the driver is not blocked while the box's own thread ends the box.
void Press(HWND box, int item) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(item, BN_CLICKED), 0); }

// ---- Data exchange on the setup template --------------------------------------------

TEST(DataExchange, PushAndPullCarryEachKindBothWays)
{
    const struct {
        int modify;
        int side;
        int modifyPulled;
        int sidePulled;
    } cases[] = {{1, 0, 1, 0}, {0, 1, 0, 1}, {2, -1, 0, -1}, {1, 5, 1, -1}};
    // In {2, -1, 0, -1}, pushing 2 reads back as 0, and -1 checks neither radio and pulls back -1.
    // In {1, 5, 1, -1}, 5 also checks neither radio.
    for (const auto& c : cases) {
        ProbeDialog dialog;
        RunWhile(dialog, L"Pellrow", [&](HWND window) {
            ProbeDialog::Run(window, [&] {
                dialog.modify = c.modify;
                dialog.side = c.side;
                dialog.degree = "12";
                dialog.UpdateData(false);
                // Overwriting with 77 makes a row the pull skipped visible, because a skipped row
                // would still read 77.
                dialog.modify = dialog.side = 77;
                dialog.degree.clear();
                EXPECT_TRUE(dialog.UpdateData(true));
            });
            // These checks run after Run's send has returned, so the pull on the dialog's thread
            // is complete.
            EXPECT_EQ(dialog.modify, c.modifyPulled) << c.modify;
            EXPECT_EQ(dialog.side, c.sidePulled) << c.side;
            EXPECT_EQ(dialog.degree, "12");
            // Only side 0 checks east and only side 1 checks west. Any other value leaves both
            // unchecked.
            EXPECT_EQ(IsDlgButtonChecked(window, IDO_EAST), c.side == 0 ? BST_CHECKED : BST_UNCHECKED);
            EXPECT_EQ(IsDlgButtonChecked(window, IDO_WEST), c.side == 1 ? BST_CHECKED : BST_UNCHECKED);
        });
    }
}

TEST(DataExchange, PushSetsTheInputLimitAndLeavesAnUnchangedTextAlone)
{
    ProbeDialog dialog;
    dialog.degree = "45";
    RunWhile(dialog, L"Pellrow", [&](HWND window) {
        const HWND entry = GetDlgItem(window, IDE_LAT_DEGREE);
        // The limit is already 2 before any explicit push, because the dialog pushes once while it
        // is created.
        EXPECT_EQ(SendMessageW(entry, EM_GETLIMITTEXT, 0, 0), 2);  // the first push at creation
        EXPECT_EQ(AnsiTextOf(entry), "45");
        // Raising the limit and selecting one character shows what a second push changes.
        // Rewriting the unchanged text would lose the selection, while the limit is expected to
        // return to 2.
        SendMessageW(entry, EM_SETLIMITTEXT, 30, 0);
        SendMessageW(entry, EM_SETSEL, 1, 2);
        ProbeDialog::Run(window, [&] { dialog.UpdateData(false); });
        DWORD from = 0, to = 0;
        SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(std::make_pair(from, to), std::make_pair(DWORD{1}, DWORD{2}));
        EXPECT_EQ(SendMessageW(entry, EM_GETLIMITTEXT, 0, 0), 2);
    });
}

TEST(DataExchange, AnsiBytesArriveUnchangedInTheCodePage)
{
    ProbeDialog dialog;
    // On code page 1252 the two bytes are non-ASCII. Elsewhere plain ASCII keeps the round trip
    // valid in any ANSI code page.
    const std::string bytes = GetACP() == 1252 ? "\xE9\xFC" : "ab";  // two bytes either way
    RunWhile(dialog, L"Pellrow", [&](HWND window) {
        ProbeDialog::Run(window, [&] {
            dialog.minute = bytes;
            dialog.UpdateData(false);
            dialog.minute.clear();
            EXPECT_TRUE(dialog.UpdateData(true));
        });
        EXPECT_EQ(dialog.minute, bytes);
    });
}

TEST(DataExchange, ChangeReportsDuringAnExchangeNeverReachTheHandler)
{
    ProbeDialog dialog;
    RunWhile(dialog, L"Pellrow", [&](HWND window) {
        ProbeDialog::Run(window, [&] {
            dialog.degree = "1";
            dialog.minute = "2";
            dialog.UpdateData(false);
            // The push sets both texts, which makes the edits report changes. None of those
            // reports may reach OnCommand.
            dialog.UpdateData(true);
        });
        EXPECT_EQ(dialog.changeReports, 0);
        // From the driver thread this call sends to the dialog's thread and returns only after the
        // edit's EN_CHANGE has been handled, so the count can be checked at once.
        SetDlgItemTextW(window, IDE_LAT_DEGREE, L"3");
        EXPECT_EQ(dialog.changeReports, 1);
    });
}

// A text over its limit stops the pull at that entry: earlier rows are pulled, later rows
// keep their values, the user sees the limit, and the entry gets the focus, all selected.
TEST(DataExchange, PullStopsAtATextOverItsLimit)
{
    ProbeDialog dialog;
    dialog.minute = "59";
    dialog.side = 1;
    RunWhile(dialog, L"Pellrow", [&](HWND window) {
        // The screen is set to differ from the members: the box is checked, the degree holds "123"
        // (over its limit of 2), the minute is "7", and east is chosen.
        CheckDlgButton(window, IDX_MODIFY_MMS, BST_CHECKED);
        SetDlgItemTextA(window, IDE_LAT_DEGREE, "123");
        SetDlgItemTextA(window, IDE_LAT_MINUTE, "7");
        CheckRadioButton(window, IDO_EAST, IDO_WEST, IDO_EAST);
        // With the limit raised to 30, the check at 331 can tell whether the refusal re-pushed the
        // limit of 2.
        SendDlgItemMessageW(window, IDE_LAT_DEGREE, EM_SETLIMITTEXT, 30, 0);
        bool pulled = true;
        std::atomic<bool> done = false;
        const std::function<void()> pull = [&] { pulled = dialog.UpdateData(true); };
        // Start is used rather than Run because the pull opens a modal box on the dialog's thread.
        // A blocking send would stop the driver from ever pressing the box.
        ProbeDialog::Start(window, pull, done);
        // The setup window itself is excluded, so only the new box can match the caption.
        const HWND box = WaitForDialog(GetCurrentProcessId(), Application::Current().Title(), window);
        ASSERT_NE(box, nullptr);
        const HWND text = GetDlgItem(box, 0xFFFF);
        EXPECT_EQ(TextOf(text), L"\u201C\u8BF7\u586B\u5165\u4E0D\u591A\u4E8E2\u4E2A\u7684\u5B57\u7B26\u3002\u201D");
        Press(box, IDOK);
        // `done` is set only after UpdateData has returned, which happens after the box is closed.
        ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
        EXPECT_FALSE(pulled);
        // The checkbox before the entry is pulled. The entry's member holds the refused "123",
        // while the minute and side after it keep 59 and 1.
        EXPECT_EQ(dialog.modify, 1);
        EXPECT_EQ(dialog.degree, "123");
        EXPECT_EQ(dialog.minute, "59");
        EXPECT_EQ(dialog.side, 1);
        const HWND entry = GetDlgItem(window, IDE_LAT_DEGREE);
        // The focus is read from the dialog's thread, which owns the entry.
        EXPECT_EQ(FocusOf(GetWindowThreadProcessId(window, nullptr)), entry);
        DWORD from = 0, to = 0;
        SendMessageW(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
        // A selection from 0 to 3 covers all of "123".
        EXPECT_EQ(std::make_pair(from, to), std::make_pair(DWORD{0}, DWORD{3}));
        EXPECT_EQ(SendMessageW(entry, EM_GETLIMITTEXT, 0, 0), 30) << "a refused entry keeps its limit";
    });
}

TEST(DialogBase, OkPullsAndEndsCancelEnds)
{
    for (const int command : {IDOK, IDCANCEL}) {
        ProbeDialog dialog;
        const INT_PTR result = RunWhile(dialog, L"Pellrow", [&](HWND window) {
            SetDlgItemTextA(window, IDE_LAT_MINUTE, "42");
            // The click is posted, so the dialog's thread handles it while the driver waits below.
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
            // Once the window is gone, RunWhile skips its own cancel.
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); }));
        });
        EXPECT_EQ(result, command);
        // OK pulls "42" into the minute. Cancel ends the dialog without a pull, so the member
        // keeps its empty default.
        EXPECT_EQ(dialog.minute, command == IDOK ? "42" : "");
    }
}

TEST(DialogBase, AnExceptionInsideTheWindowEndsItAndComesOutOfDoModal)
{
    ProbeDialog dialog;
    HWND window = nullptr;
    // `fail` lives for the whole test, which meets Start's rule that the work outlive its run.
    const std::function<void()> fail = [] { throw std::runtime_error("thrown inside the window"); };
    EXPECT_THROW(RunWhile(dialog, L"Pellrow",
                          [&](HWND opened) {
                              window = opened;
                              // `done` never becomes true because `fail` throws before setting it,
                              // so the wait is on the window closing instead.
                              std::atomic<bool> done = false;
                              ProbeDialog::Start(opened, fail, done);
                              EXPECT_TRUE(WaitUntil([&] { return !IsWindow(opened); }));
                          }),
                 std::runtime_error);
    // The exception ended the window, and the dialog no longer holds a handle to it.
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.Handle(), nullptr);
}

// ---- Message boxes --------------------------------------------------------------------

// Shows a box from the dialog's thread, hands it to `check`, and presses its first button.
void WithBox(HWND window, const std::wstring& caption, const std::function<void()>& show,
             const std::function<void(HWND box)>& check)
{
    // The caller passes `show` as a named std::function, which stays alive until the wait at 378
    // ends.
    std::atomic<bool> done = false;
    ProbeDialog::Start(window, show, done);
    // The dialog itself is excluded, so only the box can match even when the captions agree.
    const HWND box = WaitForDialog(GetCurrentProcessId(), caption, window);
    ASSERT_NE(box, nullptr) << "no box captioned as expected";
    check(box);
    // The first Button child found is pressed to close the box.
    Press(box, GetDlgCtrlID(ChildrenOfClass(box, L"Button").front()));
    // Waiting for `show` to return keeps the next box from opening while this one is still on its
    // way out.
    ASSERT_TRUE(WaitUntil([&] { return done.load(); }));
}

TEST(MessageBoxes, StandardBoxIsOwnedByTheMainWindowAndCaptionedWithTheTitle)
{
    const struct {
        UINT type;
        // The MB_OK case carries no icon flag but is still expected to show the exclamation icon.
        const char* icon;
    } cases[] = {{MB_OK, IDI_EXCLAMATION}, {MB_OK | MB_ICONSTOP, IDI_HAND}, {MB_YESNO | MB_ICONINFORMATION, IDI_ASTERISK}};
    ProbeDialog dialog;
    RunWhile(
        dialog, L"Pellrow",
        [&](HWND window) {
        HWND mainWindow = nullptr;
        // The main window is read on the dialog's thread through Run.
        ProbeDialog::Run(window, [&] { mainWindow = Application::Current().MainWindow(); });
        EXPECT_EQ(mainWindow, window);
        for (const auto& c : cases) {
            const std::function<void()> show = [&] { ShowStandardBox(L"text", c.type); };
            WithBox(window, Application::Current().Title(), show, [&](HWND box) {
                EXPECT_EQ(GetWindow(box, GW_OWNER), window);
                // The owner stays disabled for as long as the box is up.
                EXPECT_FALSE(IsWindowEnabled(window));
                const HWND icon = IconOfBox(box);
                ASSERT_NE(icon, nullptr) << c.type;
                // LoadIconA with a null instance gives the shared system icon, so comparing
                // handles works.
                EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)), LoadIconA(nullptr, c.icon))
                    << c.type;
            });
        }
        },
        true);
    // Once DoModalAsMainWindow returns, the application no longer reports a main window.
    EXPECT_EQ(Application::Current().MainWindow(), nullptr);
}

TEST(MessageBoxes, EnglishBoxRelabelsItsButtonsAndLeavesNoHookBehind)
{
    const struct {
        UINT style;
        std::map<int, std::wstring> buttons;
    } cases[] = {
        {MB_OK, {{IDOK, L"&OK"}}},
        {MB_OKCANCEL, {{IDOK, L"&OK"}, {IDCANCEL, L"&Cancel"}}},
        {MB_YESNO, {{IDYES, L"&Yes"}, {IDNO, L"&No"}}},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {{IDYES, L"&Yes"}, {IDNO, L"&No"}, {IDCANCEL, L"&Cancel"}}},
    };
    ProbeDialog dialog;
    RunWhile(
        dialog, L"Pellrow",
        [&](HWND window) {
        std::wstring systemCaption;
        const std::function<void()> standard = [] { ShowStandardBox(L"plain", MB_OK); };
        // This reads the OK caption that the system gives a standard box in this session.
        const auto readSystemCaption = [&](HWND box) { systemCaption = ButtonsOf(box)[IDOK]; };
        WithBox(window, Application::Current().Title(), standard, readSystemCaption);
        // The system caption must differ from "&OK", or the relabelling checked below could not be
        // told apart from the system's own text.
        EXPECT_NE(systemCaption, L"&OK");
        for (const auto& c : cases) {
            const std::function<void()> show = [&] {
                ShowEnglishMessageBox(dialog.Handle(), "File created", "Dovrane", c.style);
            };
            WithBox(window, L"Dovrane", show, [&](HWND box) {
                EXPECT_EQ(ButtonsOf(box), c.buttons) << c.style;
                // A box shows an icon exactly when its style has icon bits. Here only the
                // MB_ICONQUESTION case does.
                EXPECT_EQ(IconOfBox(box) != nullptr, (c.style & MB_ICONMASK) != 0) << c.style;
                EXPECT_EQ(GetWindow(box, GW_OWNER), window);
            });
            // A standard box shown after each English box must keep the system caption. That shows
            // the relabelling leaves nothing in place that affects later boxes.
            WithBox(window, Application::Current().Title(), standard,
                    [&](HWND box) { EXPECT_EQ(ButtonsOf(box)[IDOK], systemCaption) << "after " << c.style; });
        }
        },
        true);
}

// ---- The setup window's frame -------------------------------------------------------

LOGFONTW FontOf(HWND control)
{
    LOGFONTW font{};
    // A control using the system font returns null from WM_GETFONT. GetObjectW then fails and
    // `font` stays zeroed.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

TEST(SetupWindowFrame, SystemMenuEndsWithTheAboutEntry)
{
    CDovraneDlg dialog(kShellBoxes);
    RunWhile(dialog, L"Pellrow", [&](HWND window) {
        // FALSE returns the window's current copy of the menu rather than resetting it.
        const HMENU menu = GetSystemMenu(window, FALSE);
        ASSERT_NE(menu, nullptr);
        const int count = GetMenuItemCount(menu);
        ASSERT_GE(count, 2);
        wchar_t text[64] = {};
        // The menu is read by position, so count - 1 is the last entry.
        GetMenuStringW(menu, count - 1, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, L"\u5173\u4E8E Dovrane(&A)...");
        // GetMenuItemID takes a position, not an ID.
        EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(IDM_ABOUTBOX));
        // The entry just before the last must be a separator, which is why at least two entries
        // are required.
        EXPECT_EQ(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    });
}

TEST(SetupWindowFrame, WindowIconIsIcon128AsLargeSmallAndDragIcon)
{
    CDovraneDlg dialog(kShellBoxes);
    RunWhile(dialog, L"Pellrow", [&](HWND window) {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        // LR_SHARED gives back the same handle for the same resource and size. The comparison
        // therefore holds only when the dialog loaded its icon the same way at the system size.
        const HICON expected = static_cast<HICON>(
            LoadImageW(Application::Current().Instance(), MAKEINTRESOURCEW(IDI_MAINFRAME), IMAGE_ICON,
                       GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), LR_SHARED));
        EXPECT_EQ(icon, expected);
        // The small icon and the drag icon are the very same handle as the large one.
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)), icon);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(window, WM_QUERYDRAGICON, 0, 0)), icon);
        ICONINFO info{};
        // GetIconInfo creates copies of the colour and mask bitmaps, which the caller deletes at
        // 488 and 489.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP picture{};
        GetObjectW(info.hbmColor, sizeof picture, &picture);
        EXPECT_EQ(std::make_pair(static_cast<int>(picture.bmWidth), static_cast<int>(picture.bmHeight)),
                  std::make_pair(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)));
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    });
}

// The eight instruction lines share one 14-point Arial font, created once for the program;
// every other control keeps the window's own font.
TEST(SetupWindowFrame, InstructionLinesUseOneArialFontOfFourteenPoints)
{
    const int lines[] = {IDT_INSTRUCTION_HEADING, IDT_INSTRUCTION_1, IDT_INSTRUCTION_2, IDT_INSTRUCTION_3,
                         IDT_INSTRUCTION_4,       IDT_INSTRUCTION_5, IDT_INSTRUCTION_6, IDT_INSTRUCTION_7};
    // The screen's LOGPIXELSY is read once and the screen DC released straight away.
    const HDC screen = GetDC(nullptr);
    const int dotsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    HFONT firstFont = nullptr;
    // Opening the window twice checks that the font outlives one dialog and is not created again.
    for (int opening = 0; opening < 2; ++opening) {
        CDovraneDlg dialog(kShellBoxes);
        RunWhile(dialog, L"Pellrow", [&](HWND window) {
            const auto instructionFont = reinterpret_cast<HFONT>(SendDlgItemMessageW(window, lines[0], WM_GETFONT, 0, 0));
            if (opening == 0) firstFont = instructionFont;
            EXPECT_EQ(instructionFont, firstFont) << "the font is created once";
            const LOGFONTW font = FontOf(GetDlgItem(window, lines[0]));
            EXPECT_STREQ(font.lfFaceName, L"Arial");
            EXPECT_EQ(font.lfHeight, InstructionFontHeight(dotsPerInch));
            // Weight 0 is FW_DONTCARE, so the font asks for no particular weight.
            EXPECT_EQ(font.lfWeight, 0);
            EXPECT_EQ(font.lfItalic, 0);
            EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
            // The window's font is kept as an LRESULT, so it compares directly with WM_GETFONT's
            // result.
            const auto windowFont = SendMessageW(window, WM_GETFONT, 0, 0);
            for (HWND child : ChildrenOf(window)) {
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_BLACKFRAME && ClassOf(child) == L"Static")
                    continue;  // a frame has no text and keeps no font
                const int id = GetDlgCtrlID(child);
                // A control counts as an instruction line when its ID appears in `lines`.
                const bool isLine = std::find(std::begin(lines), std::end(lines), id) != std::end(lines);
                EXPECT_EQ(SendMessageW(child, WM_GETFONT, 0, 0),
                          isLine ? reinterpret_cast<LRESULT>(instructionFont) : windowFont)
                    << id;
            }
        });
    }
}

}  // namespace
