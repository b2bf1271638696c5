// What mmscfg's tests share: running a command in-process, beside the settings tests'
// worked example, records, images and file helpers.
#pragma once

#include "SettingsTesting.h"

#include <string>
#include <vector>

struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

CommandResult Mmscfg(const std::vector<std::string>& arguments);
