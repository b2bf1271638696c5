// Message boxes and the file failure report. The report's words are our own, one line per
// cause code of the file object, so that every failure reaches the user with its numbers.
#include "MessageBoxes.h"

#include "Application.h"

#include <array>

namespace {
// Indexed by FileCause.
constexpr std::array<const char*, 15> kCauseTexts = {
    "no error was reported",
    "an unspecified error occurred",
    "the file was not found",
    "all or part of the path is invalid",
    "too many files are open",
    "access to the file was denied",
    "the file handle is not valid",
    "the current folder cannot be removed",
    "there are no more folder entries",
    "the file position could not be set",
    "the device reported a hardware error",
    "the file is in use by another program",
    "a part of the file is locked",
    "the disk is full",
    "the end of the file was reached too early",
};
}  // namespace

std::wstring WideFromAnsi(std::string_view text)
{
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::wstring LoadResourceString(UINT id)
{
    // With no room given, the system hands out the resource's own text, not terminated.
    const wchar_t* text = nullptr;
    const int length =
        LoadStringW(Application::Current().Instance(), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

int ShowStandardBox(const std::wstring& text, UINT type)
{
    if ((type & MB_ICONMASK) == 0) type |= MB_ICONEXCLAMATION;
    const Application& application = Application::Current();
    return MessageBoxW(application.MainWindowHandle(), text.c_str(), application.Title().c_str(), type);
}

int ShowWindowBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)
{
    return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

std::string FileFailureText(const FileError& error, bool duringWrite, std::string_view path)
{
    const auto cause = static_cast<unsigned>(error.cause);
    const std::string reason = cause < kCauseTexts.size() ? kCauseTexts[cause] : "an unknown error occurred";
    const std::string numbers =
        " (cause " + std::to_string(cause) + ", system error " + std::to_string(error.osError) + ").";
    if (duringWrite) return "A write to " + std::string(path) + " failed: " + reason + numbers;
    return "An operation on a file failed: " + reason + numbers;
}

void ReportFileFailure(const FileError& error, bool duringWrite, std::string_view path)
{
    ShowStandardBox(WideFromAnsi(FileFailureText(error, duringWrite, path)), MB_OK | MB_ICONSTOP);
}
