// Folders: the one the system makes for a batch of cameras, or finds already there.
#pragma once

#include <string>

// Creates a folder, or accepts one that is there already; `created` tells which. Returns
// the problem, or "".
std::string CreateFolder(const std::string& path, bool& created);
