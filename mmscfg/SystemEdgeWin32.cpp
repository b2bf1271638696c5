// Names cross between UTF-8 and the ANSI code page through UTF-16; a character the code
// page lacks becomes the system's stand-in, which then simply matches no preset.
#include "SystemEdge.h"

#include <windows.h>

namespace {
// Decodes `text` from code page `from` into UTF-16, then encodes it into `to`. Each step first
// asks for the length with a null buffer, then fills a buffer of that size. If either length comes
// back zero or negative, the input is returned unchanged.
std::string Converted(std::string_view text, UINT from, UINT to)
{
    // MultiByteToWideChar fails on a zero length, so empty input returns at once.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The explicit length, instead of -1, means no terminating null is read or written, so the
    // result carries no trailing zero.
    const int wideLength = MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
    if (wideLength <= 0) return std::string(text);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(from, 0, text.data(), size, wide.data(), wideLength);
    const int length = WideCharToMultiByte(to, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::string(text);
    std::string converted(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(to, 0, wide.data(), wideLength, converted.data(), length, nullptr, nullptr);
    return converted;
}
}  // namespace

std::string ConsoleTextFromUtf8(std::string_view utf8) { return Converted(utf8, CP_UTF8, CP_ACP); }
std::string Utf8FromCommandLine(std::string_view text) { return Converted(text, CP_ACP, CP_UTF8); }

std::string CreateFolder(const std::string& path)
{
    if (CreateDirectoryA(path.c_str(), nullptr)) return {};
    // The error is taken before GetFileAttributesA, which may replace it.
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    // An existing path counts only when its attributes show a directory. A file in its place gives
    // the error number instead.
    if (error == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return {};
    return "system error " + std::to_string(error);
}
