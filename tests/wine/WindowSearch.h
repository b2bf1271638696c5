// Finding and reading windows for the tests, the same way within the program's own
// process and from a driver process beside it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Polls `condition` until it holds or `timeoutMs` has passed; returns whether it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

std::wstring TextOf(HWND window);
std::wstring ClassOf(HWND window);
// A window's children in creation order.
std::vector<HWND> ChildrenOf(HWND window);
// The children of one class, in creation order.
std::vector<HWND> ChildrenOfClass(HWND window, const std::wstring& className);

// A visible top-level dialog of the process with this caption, other than `except`.
HWND WaitForDialog(DWORD processId, const std::wstring& caption, HWND except = nullptr, DWORD timeoutMs = 10000);
// Any visible top-level dialog of the process other than `except`.
HWND WaitForAnyDialog(DWORD processId, HWND except, DWORD timeoutMs = 10000);

// The control of the thread that has the keyboard focus, or nullptr.
HWND FocusOf(DWORD threadId);
