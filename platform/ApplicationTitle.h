// The application title: the executable's file name without folder and extension. It is
// the caption of the standard message box, so a renamed copy of the program shows its name.
#pragma once

#include <string_view>

// Cuts the path at its last "." (wherever it stands), then keeps what follows the last
// "\", "/" or ":".
constexpr std::wstring_view ApplicationTitleOf(std::wstring_view modulePath)
{
    const std::wstring_view withoutExtension = modulePath.substr(0, modulePath.rfind(L'.'));
    const std::size_t separator = withoutExtension.find_last_of(L"\\/:");
    return separator == std::wstring_view::npos ? withoutExtension : withoutExtension.substr(separator + 1);
}
