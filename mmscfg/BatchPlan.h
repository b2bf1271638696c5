// `batch`: one MMS.CFG per camera from a CSV table over base settings. The table is read
// row by row and never held as cells all at once, so a fleet of 100,000 cameras costs
// little memory: the command plans once to check every row, then again to write.
#pragma once

#include "SetupSettings.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    int line = 0;  // where the row begins in the file
    std::vector<std::string> cells;
};

// Comma-separated cells; a cell in double quotes may hold commas, line breaks and
// doubled quotes, and ends at its closing quote. Lines end in LF or CR LF; empty lines
// are skipped.
class CsvCursor {
public:
    explicit CsvCursor(std::string_view text);
    // The next row; false at the end of the text or at a problem.
    bool Next(CsvRow& row);
    // "LINE: what is wrong" once the text turned out to be no readable CSV, or "".
    const std::string& Problem() const { return m_problem; }

private:
    std::string_view m_text;
    std::size_t m_index = 0;
    int m_line = 1;
    std::string m_problem;
};

struct CsvReading {
    std::vector<CsvRow> rows;
    std::string problem;  // as CsvCursor::Problem
};

CsvReading ReadCsv(std::string_view text);

// One cell as the summary writes it: as it stands, or quoted when CSV would misread it;
// a cell a spreadsheet would take for a formula (= + - @, tab, CR first) behind an apostrophe.
std::string CsvCell(std::string_view text);

// The file the batch writes beside the cameras' folders; no camera may take its name.
inline constexpr std::string_view kBatchSummaryName = "cameras.csv";

struct BatchCamera {
    int line = 0;          // the row's line in the table
    std::string name;      // also the name of its folder
    SetupSettings settings;
    std::string carrier;   // the preset applied last, as "CC/Provider", or ""
};

// Applies the carrier preset a name stands for to a record and sets `carrier` to the
// name as the preset table spells it; returns why it cannot, or "" once applied.
using PresetApplier = std::function<std::string(std::string_view name, SetupSettings& settings, std::string& carrier)>;

// What every camera starts from: the base settings with --preset applied, and how the
// rows' preset column finds its presets.
struct BatchBase {
    SetupSettings settings;
    std::string carrier;
    PresetApplier applyPreset;
    // The name as the system will read it for a folder, in UTF-8 (on Windows the table's
    // bytes are in the ANSI code page); without it, the name is taken as UTF-8 already.
    std::string (*folderNameText)(std::string_view name) = nullptr;
};

struct BatchPlan {
    std::vector<std::string> problems;  // each "FILE:LINE: camera "NAME": KEY: what is wrong"
    std::size_t rowCount = 0;           // camera rows below the header
    std::size_t refusedRows = 0;
};

// Given each camera whose row passed, in the table's order; returning false stops the plan.
using CameraVisitor = std::function<bool(BatchCamera&)>;

// The first row names the columns: "name", "preset", and any key of the settings file
// qualified by its section ("mms.apn", "cellular_data"), or a send_to or gps key alone
// ("phone1", "lat_side"). A camera takes the base, then its row's preset, then its row's
// cells; an empty cell keeps the value, a cell that sets one ticks its section.
BatchPlan PlanBatch(std::string_view csvText, const std::string& fileName, const BatchBase& base,
                    const CameraVisitor& visit = {});

// The summary's header, and its row for a camera written to `folder`: the sections the
// card carries, its carrier and its warnings. It holds no value, so no password.
std::string BatchSummaryHeader();
std::string BatchSummaryRow(const BatchCamera& camera, std::string_view folder, const std::vector<std::string>& warnings);

// Why a camera's name, in UTF-8, cannot be a folder of its own inside the output folder, or "".
std::string FolderNameProblem(std::string_view name);
