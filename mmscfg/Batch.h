// `batch`: one MMS.CFG per camera from a CSV table over base settings. Every row is read
// and checked here, before anything touches the disk; the command writes only a plan
// without problems.
#pragma once

#include "SetupSettings.h"

#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    int line = 0;  // where the row begins in the file
    std::vector<std::string> cells;
};

struct CsvReading {
    std::vector<CsvRow> rows;
    std::string problem;  // "LINE: what is wrong", when the text is not readable CSV
};

// Comma-separated cells; a cell in double quotes may hold commas, line breaks and
// doubled quotes. Lines end in LF or CR LF; empty lines are skipped.
CsvReading ReadCsv(std::string_view text);

struct BatchCamera {
    std::string name;  // also the name of its folder
    SetupSettings settings;
};

struct BatchPlan {
    std::vector<BatchCamera> cameras;
    std::vector<std::string> problems;  // each "FILE:LINE: camera "NAME": what is wrong"
    std::size_t rowCount = 0;           // camera rows below the header
    std::size_t refusedRows = 0;
};

// The first row names the columns: "name", and any of the send_to and gps keys of the
// settings file. A column's value overrides the base and ticks its section.
BatchPlan PlanBatch(std::string_view csvText, const std::string& fileName, const SetupSettings& base);

// Why a camera's name cannot be a folder of its own inside the output folder, or "".
std::string FolderNameProblem(std::string_view name);
