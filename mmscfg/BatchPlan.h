// `batch`: one MMS.CFG per camera from a CSV table over base settings. The table is read
// in pieces, a row at a time, and never held whole, so a fleet of 100,000 cameras costs
// little memory: the command plans once to check every row, then again to write.
#pragma once

#include "SetupSettings.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A table's text as the batch reads it: in pieces, from the start or again from a row.
class TableText {
public:
    virtual ~TableText() = default;
    // The next piece from where reading stands; empty at the end of the text, and also
    // once reading failed. The first piece from the start holds at least three bytes
    // when the text has them, so that a byte order mark is seen whole.
    virtual std::string_view Next() = 0;
    // Reading goes on from byte `offset` of the text.
    virtual void Seek(std::size_t offset) = 0;
    // True once reading failed: the text did not end where the pieces did.
    virtual bool Failed() const = 0;
};

// A text held whole, in pieces of `pieceSize` bytes (all of it at once when 0).
class TextInMemory final : public TableText {
public:
    explicit TextInMemory(std::string_view text, std::size_t pieceSize = 0) : m_text(text), m_pieceSize(pieceSize) {}
    std::string_view Next() override;
    void Seek(std::size_t offset) override { m_index = offset; }
    bool Failed() const override { return false; }

private:
    std::string_view m_text;
    std::size_t m_pieceSize;
    std::size_t m_index = 0;
};

struct CsvRow {
    int line = 0;             // where the row begins in the file
    std::size_t offset = 0;   // the byte where it begins
    std::vector<std::string> cells;
};

// Comma-separated cells; a cell in double quotes may hold commas, line breaks and
// doubled quotes, and ends at its closing quote. Lines end in LF or CR LF; empty lines
// are skipped.
class CsvCursor {
public:
    // Reads `text` from byte `offset`: the start, or where a row began.
    explicit CsvCursor(TableText& text, std::size_t offset = 0);
    // The next row; false at the end of the text, at a problem, or once reading failed
    // (then a row that the failure cut short is never given).
    bool Next(CsvRow& row);
    // "LINE: what is wrong" once the text turned out to be no readable CSV, or "".
    const std::string& Problem() const { return m_problem; }

private:
    bool More();
    char Peek() const { return m_piece[m_index]; }
    std::size_t Offset() const { return m_pieceStart + m_index; }

    TableText& m_text;
    std::string_view m_piece;
    std::size_t m_pieceStart = 0;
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
    bool unread = false;                // reading the text failed: the rest means nothing
};

// Given each camera whose row passed, in the table's order; returning false stops the plan.
using CameraVisitor = std::function<bool(BatchCamera&)>;

// The first row names the columns: "name", "preset", and any key of the settings file
// qualified by its section ("mms.apn", "cellular_data"), or a send_to or gps key alone
// ("phone1", "lat_side"). A camera takes the base, then its row's preset, then its row's
// cells; an empty cell keeps the value, a cell that sets one ticks its section.
// Without a visitor every problem is found, two rows that would share a folder included;
// that takes the whole table, so a plan with a visitor, meant for a table that passed,
// checks each row on its own only. Memory stays that of a row and 16 bytes per camera.
BatchPlan PlanBatch(TableText& text, const std::string& fileName, const BatchBase& base,
                    const CameraVisitor& visit = {});
// The same over a text held whole.
BatchPlan PlanBatch(std::string_view csvText, const std::string& fileName, const BatchBase& base,
                    const CameraVisitor& visit = {});

// The summary's header, and its row for a camera written to `folder`: the sections the
// card carries, its carrier and its warnings. It holds no value, so no password.
std::string BatchSummaryHeader();
std::string BatchSummaryRow(const BatchCamera& camera, std::string_view folder, const std::vector<std::string>& warnings);

// Why a camera's name, in UTF-8, cannot be a folder of its own inside the output folder, or "".
std::string FolderNameProblem(std::string_view name);
