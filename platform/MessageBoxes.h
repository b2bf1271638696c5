// The two kinds of message box the program shows, and the report of a file failure after a
// successful open. Texts are wide; the settings' ANSI bytes are widened on the way.
#pragma once

#include "File.h"

#include <windows.h>

#include <string>
#include <string_view>

std::wstring WideFromAnsi(std::string_view text);
// A string of the program's string table; empty when it has none by that number.
std::wstring LoadResourceString(UINT id);

// The standard box: modal to the main window, captioned with the application title; a type
// that names no icon gets the exclamation icon.
int ShowStandardBox(const std::wstring& text, UINT type);
// The window's own box: modal to `owner`, with exactly the caption and type given.
int ShowWindowBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type);

// What the report says: the cause in plain words with its numbers, naming the file for a
// failed write and no file otherwise.
std::string FileFailureText(const FileError& error, bool duringWrite, std::string_view path);
// One standard box with the stop icon.
void ReportFileFailure(const FileError& error, bool duringWrite, std::string_view path);
