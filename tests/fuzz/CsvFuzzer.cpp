// The batch table of mmscfg under libFuzzer: the CSV reader and the batch planning over
// a fixed base. Any bytes must read and plan without a sanitizer report; and a table the
// fuzzer writes with the usual CSV quoting must read back as the same rows on the same
// lines. The written table's header draws on the real column names, with and without
// their section, so planning sees rows it accepts as well as rows it refuses.
#include "BatchPlan.h"
#include "FolderNames.h"
#include "SettingsFields.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {
const std::string kFileName = "b.csv";
const std::string kPresetName = "XX/Test";

void Require(bool holds)
{
    if (!holds) __builtin_trap();
}

bool IsBlankRow(const std::vector<std::string>& cells) { return cells.size() == 1 && cells.front().empty(); }

// Rows begin on ascending lines, and a row that is one empty cell is never kept.
void CheckRows(const CsvReading& reading)
{
    int previousLine = 0;
    for (const CsvRow& row : reading.rows) {
        Require(row.line > previousLine);
        Require(!row.cells.empty() && !IsBlankRow(row.cells));
        previousLine = row.line;
    }
}

// A base as the command makes it, with one stand-in carrier preset that fills the MMS
// section, so that planning meets preset cells it accepts as well as ones it refuses.
BatchBase FixedBase()
{
    BatchBase base;
    base.settings.m_bModifyGps = 1;
    base.settings.m_strMmsApn = "cmnet";
    base.settings.m_strMmsPort = "80";
    base.settings.m_strLatDegree = "22";
    base.settings.m_nCellularData = 1;
    base.applyPreset = [](std::string_view name, SetupSettings& settings, std::string& carrier) {
        if (name != kPresetName) return std::string("no preset");
        settings.m_strMmsApn = "internet";
        settings.m_bModifyMms = 1;
        carrier = kPresetName;
        return std::string();
    };
    return base;
}

// A batch only ever ticks sections, never clears one; its problems all name the table;
// every camera given to the visitor has a plain folder name; a plan without problems
// gives the visitor one camera for every row; the check of the whole table finds the
// same problems in pieces of any size, and a table it passes has no two cameras in one
// folder.
void CheckPlan(std::string_view csv)
{
    static const BatchBase base = FixedBase();
    const BatchPlan checked = PlanBatch(csv, kFileName, base);
    TextInMemory pieces(csv, 3 + csv.size() % 7);
    Require(PlanBatch(pieces, kFileName, base).problems == checked.problems);
    std::size_t visited = 0;
    std::set<std::string> folders;
    const BatchPlan plan = PlanBatch(csv, kFileName, base, [&](BatchCamera& camera) {
        ++visited;
        folders.insert(SameNameKey(camera.name));
        Require(FolderNameProblem(camera.name).empty());
        Require(camera.carrier.empty() || camera.carrier == kPresetName);
        for (const Section section : kSections) {
            Require(SectionSwitch(camera.settings, section) == SectionSwitch(base.settings, section) ||
                    IsSectionOn(camera.settings, section));
        }
        return true;
    });
    for (const std::string& problem : plan.problems) Require(problem.rfind(kFileName + ":", 0) == 0);
    Require(plan.refusedRows <= plan.rowCount && visited + plan.refusedRows == plan.rowCount);
    if (plan.problems.empty()) Require(plan.rowCount > 0 && visited == plan.rowCount);
    if (checked.problems.empty()) Require(plan.problems.empty() && folders.size() == visited);
}

// A cell that plain CSV could not carry as it stands: the writer below must quote it.
bool MustQuote(std::string_view cell, bool startsTheText, bool endsTheRow)
{
    return cell.find_first_of(",\n") != std::string_view::npos || cell.starts_with('"') ||
           (endsTheRow && cell.ends_with('\r')) || (startsTheText && cell.starts_with("\xEF\xBB\xBF"));
}

void AppendCell(std::string& text, std::string_view cell, bool quoted)
{
    if (!quoted) {
        text += cell;
        return;
    }
    text += '"';
    for (const char character : cell) {
        if (character == '"') text += '"';
        text += character;
    }
    text += '"';
}

std::string CellFor(FuzzedDataProvider& provider, bool inHeader)
{
    if (inHeader && provider.ConsumeBool()) {
        const std::size_t pick = provider.ConsumeIntegralInRange<std::size_t>(0, kSettingsFields.size() + 1);
        if (pick == kSettingsFields.size()) return "name";
        if (pick > kSettingsFields.size()) return "preset";
        return provider.ConsumeBool() ? QualifiedKey(kSettingsFields[pick]) : kSettingsFields[pick].key;
    }
    if (!inHeader && provider.ConsumeBool()) return kPresetName;
    return provider.ConsumeRandomLengthString(48);
}

struct WrittenTable {
    std::string text;
    std::vector<CsvRow> rows;  // what the reader must give back
};

WrittenTable WriteTable(FuzzedDataProvider& provider)
{
    WrittenTable table;
    int line = 1;
    const int rowCount = provider.ConsumeIntegralInRange(0, 8);
    for (int rowIndex = 0; rowIndex < rowCount; ++rowIndex) {
        if (rowIndex > 0) {
            table.text += provider.ConsumeBool() ? "\r\n" : "\n";
            ++line;
        }
        CsvRow row{line, 0, {}};
        const int cellCount = provider.ConsumeIntegralInRange(1, 6);
        for (int cellIndex = 0; cellIndex < cellCount; ++cellIndex) {
            if (cellIndex > 0) table.text += ',';
            std::string cell = CellFor(provider, rowIndex == 0);
            const bool quoted = MustQuote(cell, table.text.empty(), cellIndex + 1 == cellCount) || provider.ConsumeBool();
            AppendCell(table.text, cell, quoted);
            for (const char character : cell) line += character == '\n';
            row.cells.push_back(std::move(cell));
        }
        if (!IsBlankRow(row.cells)) table.rows.push_back(std::move(row));
    }
    if (provider.ConsumeBool()) table.text += provider.ConsumeBool() ? "\r\n" : "\n";
    return table;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckRows(ReadCsv(bytes));
    CheckPlan(bytes);

    FuzzedDataProvider provider(data, size);
    const WrittenTable table = WriteTable(provider);
    const CsvReading reading = ReadCsv(table.text);
    Require(reading.problem.empty() && reading.rows.size() == table.rows.size());
    for (std::size_t index = 0; index < table.rows.size(); ++index) {
        Require(reading.rows[index].line == table.rows[index].line);
        Require(reading.rows[index].cells == table.rows[index].cells);
    }
    CheckPlan(table.text);
    return 0;
}
