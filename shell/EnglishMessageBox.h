// Message boxes whose buttons carry English captions whatever the system's language: the
// boxes of SAVE and LOAD, whose texts are English.
#pragma once

#include <windows.h>

#include <string_view>

// The window's own box (exactly the caption and style given), its buttons relabelled just
// before it shows. Returns the button chosen, 0 when the box could not be shown.
int ShowEnglishMessageBox(HWND owner, std::string_view text, std::string_view caption, UINT style);

// The CBT hook that relabels the box at its first activation and removes itself.
LRESULT CALLBACK MessageBoxCaptionHook(int code, WPARAM wParam, LPARAM lParam) noexcept;
