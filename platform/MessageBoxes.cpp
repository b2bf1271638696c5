// Message boxes and the file failure report. Every failure reaches the user with the
// words for its cause and its numbers (FileErrorText).
#include "MessageBoxes.h"

#include "Application.h"
#include "FileErrorText.h"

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
    return MessageBoxW(application.MainWindow(), text.c_str(), application.Title().c_str(), type);
}

int ShowWindowBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type)
{
    return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

std::string FileFailureText(const FileError& error, bool duringWrite, std::string_view path)
{
    const std::string reason = FileCauseSentence(error.cause);
    const std::string numbers = FileErrorNumbers(error) + ".";
    if (duringWrite) return "A write to " + std::string(path) + " failed: " + reason + numbers;
    return "An operation on a file failed: " + reason + numbers;
}

void ReportFileFailure(const FileError& error, bool duringWrite, std::string_view path)
{
    ShowStandardBox(WideFromAnsi(FileFailureText(error, duringWrite, path)), MB_OK | MB_ICONSTOP);
}
