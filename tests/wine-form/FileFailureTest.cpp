// SAVE and LOAD when the file cannot be had, or only read: held open by another handle, on
// a read-only medium, on a full medium. Each failure is real: a handle opened here without
// sharing, and the media that media.sh mounts with a copy of the program on them.
#include "FormDriver.h"
#include "ProgramDriver.h"
#include "WindowSearch.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const std::vector<Step> kSomeTyping = {Type(1015, "smtp.example.com"), Type(1039, "22"), ClickOn(1054)};

std::wstring OpenFailureText(const std::wstring& path, int cause)
{
    return L"Can't open  file " + path + L",error=" + std::to_wstring(cause) + L"\n";
}

// SAVE or LOAD refused at the open: the standard box with the path and the cause, nothing
// else, and neither the form nor the file changed.
void ExpectRefusedAtTheOpen(HWND window, int buttonId, const std::wstring& path, int cause)
{
    const Bytes file = ReadBytes(path);
    const std::vector<ControlState> form = Snapshot(window);
    ClickLater(GetDlgItem(window, buttonId));
    const std::optional<Box> box = WaitForMessageBox(window);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, L"Pellrow");
    EXPECT_EQ(box->text, OpenFailureText(path, cause));
    EXPECT_EQ(box->icon, BoxIcon::Exclamation);
    EXPECT_EQ(box->buttons.size(), 1u);
    EXPECT_EQ(box->owner, window);
    Dismiss(*box);
    EXPECT_TRUE(NoBoxComes(window, 1000)) << "exactly one box";
    EXPECT_EQ(ChangedControls(form, Snapshot(window)), std::vector<int>{});
    EXPECT_EQ(Differences(ReadBytes(path), file), std::vector<std::string>{});
}

struct HeldFile {
    HANDLE handle;
    ~HeldFile()
    {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

TEST(FileFailures, AFileHeldOpenElsewhereStopsSaveAndLoadWithASharingViolation)
{
    Program program;
    const std::wstring path = program.PathOf(L"MMS.CFG");
    WriteBytes(path, FileImage({{0, Hex("4D 4D 53 00")}}));
    Fill(program.window(), kSomeTyping);
    {
        const HeldFile held{CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
        ASSERT_NE(held.handle, INVALID_HANDLE_VALUE);
        ExpectRefusedAtTheOpen(program.window(), 1007, path, 11);
        ExpectRefusedAtTheOpen(program.window(), 1008, path, 11);
    }
    // Once the other handle is gone, SAVE works again.
    ClickLater(program.Item(1007));
    const std::optional<Box> box = WaitForMessageBox(program.window());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"File created, pls find MMS.CFG file from this software folder!");
    Dismiss(*box);
    EXPECT_EQ(FileSizeOf(path), 1071u);
}

// A medium prepared by media.sh, as Wine sees it; empty when this run has none.
std::wstring PreparedMedium(const char* name)
{
    const char* root = std::getenv("PELLROW_FORM_MEDIA");
    if (root == nullptr) return {};
    const std::wstring folder = WindowsPathOf(std::string(root) + "/" + name);
    const bool holdsProgram = GetFileAttributesW((folder + L"\\Pellrow.exe").c_str()) != INVALID_FILE_ATTRIBUTES;
    return holdsProgram ? folder : std::wstring();
}

// The medium, not the file, is what refuses writes here: under Wine as root a file's
// read-only attribute is ignored (and so are permission bits), so a reader that asks to
// write would still open such a file. The read-only mount is the faithful case.
TEST(PreparedMedium, AReadOnlyMediumLoadsButStopsSaveWithAccessDenied)
{
    const std::wstring folder = PreparedMedium("readonly");
    if (folder.empty()) GTEST_SKIP() << "no read-only medium: mounting needs root";
    ProgramInPlace program(folder);
    const std::wstring path = program.PathOf(L"MMS.CFG");
    ASSERT_EQ(Differences(ReadBytes(path), WorkedExampleImage()), std::vector<std::string>{})
        << "the medium holds the worked example";
    Fill(program.window(), kSomeTyping);
    Click(program.Item(1008));
    EXPECT_TRUE(NoBoxComes(program.window()));
    ExpectForm(program.window(), WorkedExampleLoaded({{1015, "smtp.example.com"}}));
    ExpectRefusedAtTheOpen(program.window(), 1007, path, 5);
}

// The write after a successful open stores nothing: one stop-icon report naming the file, no
// success message, and the window stays open.
TEST(PreparedMedium, AFullMediumEndsSaveWithOneStopReport)
{
    const std::wstring folder = PreparedMedium("full");
    if (folder.empty()) GTEST_SKIP() << "no full medium: mounting needs root";
    ProgramInPlace program(folder);
    const std::wstring path = program.PathOf(L"MMS.CFG");
    Fill(program.window(), kSomeTyping);
    const std::vector<ControlState> form = Snapshot(program.window());
    ClickLater(program.Item(1007));
    const std::optional<Box> box = WaitForMessageBox(program.window());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->caption, L"Pellrow");
    EXPECT_EQ(box->icon, BoxIcon::Stop);
    EXPECT_EQ(box->buttons.size(), 1u);
    EXPECT_NE(box->text.find(path), std::wstring::npos) << "the report names the file";
    Dismiss(*box);
    EXPECT_TRUE(NoBoxComes(program.window(), 1000)) << "exactly one report, no File created box";
    EXPECT_LT(FileSizeOf(path), 1071u);
    EXPECT_EQ(ChangedControls(form, Snapshot(program.window())), std::vector<int>{});
    EXPECT_TRUE(IsWindowEnabled(program.window()));
}

}  // namespace
