// Camera names become folder names on whatever system copies the files to the cards,
// so the rules are Windows' (the stricter): no separators, no reserved device names, no
// characters it refuses, no trailing dot or space, and no two names that differ in case.
#include "BatchPlan.h"

#include "SettingsRules.h"
#include "SettingsText.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {
// Sections whose keys a column may name without the section: the columns of the first
// batch tables, which held nothing else.
constexpr std::array<Section, 2> kUnqualifiedSections = {Section::SendTo, Section::Gps};

constexpr std::string_view kNameColumn = "name";
constexpr std::string_view kPresetColumn = "preset";

bool TakesUnqualifiedKey(const SettingsField& field)
{
    return field.value->inSection && std::find(kUnqualifiedSections.begin(), kUnqualifiedSections.end(),
                                               field.value->section) != kUnqualifiedSections.end();
}

const SettingsField* ColumnField(std::string_view column)
{
    for (const SettingsField& field : kSettingsFields)
        if (column == QualifiedKey(field) || (TakesUnqualifiedKey(field) && column == field.key)) return &field;
    return nullptr;
}

std::string ColumnList()
{
    std::string list = std::string(kNameColumn) + ", " + std::string(kPresetColumn);
    for (const SettingsField& field : kSettingsFields) list += ", " + QualifiedKey(field);
    list += "; and without their section";
    for (const SettingsField& field : kSettingsFields)
        if (TakesUnqualifiedKey(field)) list += std::string(" ") + field.key;
    return list;
}

bool IsReservedDeviceName(std::string_view name)
{
    std::string stem = FoldCase(name.substr(0, name.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    static constexpr std::array<std::string_view, 4> kDevices = {"con", "prn", "aux", "nul"};
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
    return stem.size() == 4 && (stem.starts_with("com") || stem.starts_with("lpt")) && stem[3] >= '1' && stem[3] <= '9';
}

// What a column of the table holds: the name, the preset, or one settings value.
struct Column {
    std::string heading;  // folded to lower case
    const SettingsField* field = nullptr;
};

class Planner {
public:
    Planner(const std::string& fileName, const BatchBase& base, BatchPlan& plan)
        : m_fileName(fileName), m_base(base), m_plan(plan)
    {
    }

    bool ReadHeader(const CsvRow& header)
    {
        bool sound = true;
        for (std::size_t index = 0; index < header.cells.size(); ++index) {
            Column column{FoldCase(TrimmedBlanks(header.cells[index])), nullptr};
            column.field = ColumnField(column.heading);
            const auto earlier = std::find_if(m_columns.begin(), m_columns.end(), [&](const Column& other) {
                return column.field != nullptr ? other.field == column.field : other.heading == column.heading;
            });
            if (earlier != m_columns.end()) {
                Problem(header.line, "column " + column.heading + " given twice" +
                                         (earlier->heading != column.heading ? " (as " + earlier->heading + ")" : ""));
                sound = false;
            } else if (column.heading == kNameColumn) {
                m_nameColumn = static_cast<int>(index);
            } else if (column.heading == kPresetColumn) {
                m_presetColumn = static_cast<int>(index);
            } else if (column.field == nullptr) {
                Problem(header.line, "unknown column \"" + EscapedText(column.heading, true) + "\"; the columns are " +
                                         ColumnList());
                sound = false;
            }
            m_columns.push_back(std::move(column));
        }
        if (m_nameColumn < 0) {
            Problem(header.line, "no name column; the columns are " + ColumnList());
            sound = false;
        }
        return sound;
    }

    // False when the visitor asked to stop.
    bool ReadRow(const CsvRow& row, const CameraVisitor& visit)
    {
        const std::size_t problemsBefore = m_plan.problems.size();
        // Checking alone needs no record: the cells are checked on their own, and only a
        // camera that is given on starts from the base.
        BatchCamera camera{row.line, row.cells.size() > static_cast<std::size_t>(m_nameColumn) ? row.cells[m_nameColumn] : "",
                           visit ? m_base.settings : SetupSettings(), m_base.carrier};
        if (row.cells.size() != m_columns.size()) {
            CameraProblem(camera, std::to_string(row.cells.size()) + " cells, the header has " +
                                      std::to_string(m_columns.size()));
        } else {
            ReadCells(row, camera);
        }
        if (const std::string problem = FolderNameProblem(camera.name); !problem.empty()) {
            CameraProblem(camera, problem);
        } else if (const auto [place, added] = m_folderLines.emplace(FoldCase(camera.name), row.line); !added) {
            CameraProblem(camera, "the same folder as the camera on line " + std::to_string(place->second));
        }
        if (m_plan.problems.size() != problemsBefore) {
            ++m_plan.refusedRows;
            return true;
        }
        return !visit || visit(camera);
    }

private:
    void ReadCells(const CsvRow& row, BatchCamera& camera)
    {
        if (m_presetColumn >= 0 && !row.cells[m_presetColumn].empty()) {
            const std::string problem = m_base.applyPreset(row.cells[m_presetColumn], camera.settings, camera.carrier);
            if (!problem.empty()) CameraProblem(camera, std::string(kPresetColumn) + ": " + problem);
        }
        for (std::size_t index = 0; index < m_columns.size(); ++index) {
            const SettingsField* field = m_columns[index].field;
            if (field == nullptr || row.cells[index].empty()) continue;
            FieldValue value;
            if (std::optional<std::string> problem = ReadFieldValue(*field, row.cells[index], value)) {
                CameraProblem(camera, QualifiedKey(*field) + ": " + *problem);
                continue;
            }
            StoreFieldValue(value, camera.settings);
            if (field->value->inSection) SectionSwitch(camera.settings, field->value->section) = 1;
        }
    }

    void Problem(int line, const std::string& message)
    {
        m_plan.problems.push_back(m_fileName + ":" + std::to_string(line) + ": " + message);
    }

    void CameraProblem(const BatchCamera& camera, const std::string& message)
    {
        Problem(camera.line, "camera \"" + EscapedText(camera.name, true) + "\": " + message);
    }

    const std::string& m_fileName;
    const BatchBase& m_base;
    BatchPlan& m_plan;
    std::vector<Column> m_columns;
    int m_nameColumn = -1;
    int m_presetColumn = -1;
    std::unordered_map<std::string, int> m_folderLines;
};
}  // namespace

CsvCursor::CsvCursor(std::string_view text) : m_text(WithoutByteOrderMark(text)) {}

bool CsvCursor::Next(CsvRow& row)
{
    while (m_index < m_text.size() && m_problem.empty()) {
        row.line = m_line;
        row.cells.clear();
        std::string cell;
        bool rowEnded = false;
        while (!rowEnded) {
            if (m_index < m_text.size() && m_text[m_index] == '"') {
                const int opened = m_line;
                for (++m_index;; ++m_index) {
                    if (m_index >= m_text.size()) {
                        m_problem = std::to_string(opened) + ": a quoted cell without its closing quote";
                        return false;
                    }
                    if (m_text[m_index] == '"') {
                        if (m_index + 1 < m_text.size() && m_text[m_index + 1] == '"') {
                            cell += '"';
                            ++m_index;
                            continue;
                        }
                        ++m_index;
                        break;
                    }
                    if (m_text[m_index] == '\n') ++m_line;
                    cell += m_text[m_index];
                }
            }
            const std::size_t quotedLength = cell.size();
            // A plain loop: find_first_of looks each byte up in the set with a call of its own.
            std::size_t end = m_index;
            while (end < m_text.size() && m_text[end] != ',' && m_text[end] != '\n') ++end;
            cell.append(m_text.substr(m_index, end - m_index));
            m_index = end;
            if (m_index < m_text.size() && m_text[m_index] == ',') {
                ++m_index;
            } else {
                rowEnded = true;
                if (m_index < m_text.size()) ++m_index;  // the line's LF
                ++m_line;
                if (cell.size() > quotedLength && cell.back() == '\r') cell.pop_back();
            }
            row.cells.push_back(std::move(cell));
            cell.clear();
        }
        if (row.cells.size() > 1 || !row.cells.front().empty()) return true;
    }
    return false;
}

CsvReading ReadCsv(std::string_view text)
{
    CsvReading reading;
    CsvCursor cursor(text);
    for (CsvRow row; cursor.Next(row);) reading.rows.push_back(row);
    reading.problem = cursor.Problem();
    return reading;
}

namespace {
void AppendCsvCell(std::string& out, std::string_view text)
{
    if (std::none_of(text.begin(), text.end(),
                     [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
        out += text;
        return;
    }
    out += '"';
    for (const char character : text) {
        if (character == '"') out += '"';
        out += character;
    }
    out += '"';
}
}  // namespace

std::string CsvCell(std::string_view text)
{
    std::string cell;
    AppendCsvCell(cell, text);
    return cell;
}

std::string FolderNameProblem(std::string_view name)
{
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "the name . or .. is no folder of its own";
    if (std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }))
        return "the name holds a path separator";
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
        return "the name holds a control character";
    if (std::any_of(name.begin(), name.end(), [](char c) {
            return c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
        }))
        return "the name holds a character that Windows refuses in folder names (< > : \" | ? *)";
    if (name.back() == '.' || name.back() == ' ') return "the name ends in a dot or a space, which Windows drops";
    if (IsReservedDeviceName(name)) return "the name is a device name reserved by Windows";
    if (name.size() > 255) return "the name is longer than 255 bytes";
    if (name.size() == kBatchSummaryName.size() && FoldCase(name) == kBatchSummaryName)
        return "the name is that of the batch's summary file";
    return {};
}

BatchPlan PlanBatch(std::string_view csvText, const std::string& fileName, const BatchBase& base,
                    const CameraVisitor& visit)
{
    BatchPlan plan;
    CsvCursor cursor(csvText);
    CsvRow row;
    if (!cursor.Next(row)) {
        plan.problems.push_back(fileName + (cursor.Problem().empty() ? ": no header row" : ":" + cursor.Problem()));
        return plan;
    }
    Planner planner(fileName, base, plan);
    if (!planner.ReadHeader(row)) return plan;
    bool going = true;
    while (going && cursor.Next(row)) {
        ++plan.rowCount;
        going = planner.ReadRow(row, visit);
    }
    if (!cursor.Problem().empty()) {
        plan.problems.push_back(fileName + ":" + cursor.Problem());
    } else if (plan.rowCount == 0) {
        plan.problems.push_back(fileName + ": no camera rows below the header");
    }
    return plan;
}

std::string BatchSummaryHeader() { return "camera,folder,sections,carrier,warnings\r\n"; }

std::string BatchSummaryRow(const BatchCamera& camera, std::string_view folder, const std::vector<std::string>& warnings)
{
    // Put together in place: a batch makes one row per camera, 100,000 in a large fleet.
    std::string row;
    AppendCsvCell(row, camera.name);
    row += ',';
    AppendCsvCell(row, folder);
    row += ',';
    bool first = true;
    for (int index = 0; index < kSectionCount; ++index) {
        if (!IsSectionOn(camera.settings, static_cast<Section>(index))) continue;
        if (!first) row += ' ';
        row += kSectionNames[index];
        first = false;
    }
    row += ',';
    AppendCsvCell(row, camera.carrier);
    row += ',';
    std::string warningText;
    for (const std::string& warning : warnings) {
        if (!warningText.empty()) warningText += "; ";
        warningText += warning;
    }
    AppendCsvCell(row, warningText);
    return row += "\r\n";
}
