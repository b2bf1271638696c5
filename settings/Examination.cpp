// Values are shown as the program's own reader takes them (DecodeText, DecodeChoice),
// except that a stored length of 0 shows as empty: that is what the file holds. The
// checks before saving then run over the record the file carries.
#include "Examination.h"

#include "SettingsRules.h"

#include <algorithm>
#include <optional>

namespace {
// The bytes a used value occupies, as offsets [first, end).
struct Span {
    const EntryReport* report;
    std::size_t first;
    std::size_t end;
};

// Shows the half-open span as an inclusive pair. First 200 and end 205 give the range 200 to 204.
std::string Range(Language language, std::size_t first, std::size_t end)
{
    return Say(language, Word::ExamRange, {std::to_string(first), std::to_string(end - 1)});
}

// True only when the flags byte is zero and every byte after it equals kFillByte. The bytes before
// the flags are not looked at.
bool HoldsEmptyConfiguration(std::span<const std::uint8_t> bytes)
{
    return bytes[kFlagsOffset] == 0 &&
           std::all_of(bytes.begin() + kFlagsOffset + 1, bytes.end(), [](std::uint8_t byte) { return byte == kFillByte; });
}

// Writes into the caller's Examination: one EntryReport per settings field, a warning for each
// problem found at a used entry, and the spans that the overlap pass compares at the end.
class Examiner {
public:
    // Report reads sectionsOn and isEmptyConfiguration from the Examination, so both must be set
    // before Run; ExamineConfigImage sets them before it builds the Examiner.
    Examiner(std::span<const std::uint8_t> bytes, Examination& examination, Wording wording)
        : m_bytes(bytes), m_examination(examination), m_wording(wording)
    {
    }

    void Run()
    {
        // Every report is pushed before the checking loop starts, because Check keeps pointers to
        // them in m_spans.
        m_examination.entries.reserve(kSettingsFields.size());
        for (const SettingsField& field : kSettingsFields) m_examination.entries.push_back(Report(field));
        for (const EntryReport& report : m_examination.entries) {
            // Comparing the warning count before and after tells whether this value drew anything,
            // from its location or its shape. Such values are remembered for IsWarned.
            const std::size_t before = m_examination.warnings.size();
            if (report.used) Check(report);
            if (m_examination.warnings.size() > before) m_warnedValues.push_back(report.field->value);
        }
        // Runs last, because it needs the spans of every checked entry.
        CheckOverlaps();
    }

    // A value whose bytes already drew a warning is not checked for its shape as well.
    bool IsWarned(const ConfigValue* value) const
    {
        return std::find(m_warnedValues.begin(), m_warnedValues.end(), value) != m_warnedValues.end();
    }

private:
    EntryReport Report(const SettingsField& field)
    {
        const ConfigValue& value = *field.value;
        EntryReport report;
        report.field = &field;
        report.entry = *EntryAt(m_bytes, SlotRowOf(value).entryHigh);
        report.written = !IsNeverWritten(report.entry);
        // A value in a section is used when that section's switch is on. A value outside every
        // section is used unless the file is the empty configuration.
        report.used = value.inSection ? m_examination.sectionsOn[SectionIndex(value.section)]
                                      : !m_examination.isEmptyConfiguration;
        // A switch is decoded whether it was written or not. A text is decoded only when it was
        // written with a nonzero length, so a length of 0 or an unwritten entry leaves the text
        // empty.
        if (value.kind == ValueKind::Choice)
            report.choice = DecodeChoice(m_bytes, value);
        else if (report.written && report.entry.length > 0)
            report.text = DecodeText(m_bytes, value);
        return report;
    }

    void Check(const EntryReport& report)
    {
        // An unwritten entry gets this single warning and no span, slot or shape check.
        if (!report.written) {
            WarnAbout(report, Say(m_wording.language, Word::ExamNeverWritten));
            return;
        }
        const ConfigValue& value = *report.field->value;
        const bool isChoice = value.kind == ValueKind::Choice;
        const std::size_t first = report.entry.offset;
        // A switch takes one byte whatever its length field says, and a text takes length bytes.
        // Offset 200 with length 5 spans 200 to 204. Length 0 makes end equal to first, so none of
        // the location checks below run.
        const std::size_t end = first + (isChoice ? 1 : report.entry.length);
        if (end > first) {
            m_spans.push_back({&report, first, end});
            if (end > m_bytes.size()) {
                WarnAbout(report, Say(m_wording.language, Word::ExamBeyondEnd,
                                      {Range(m_wording.language, first, end), std::to_string(m_bytes.size())}));
            }
            const std::size_t slot = SlotRowOf(value).slot;
            const std::size_t slotEnd = slot + SlotRoom(value);
            // The slot is [slot, slot + SlotRoom). Any entry outside it sets m_anyOutsideSlot,
            // which turns on the overlap pass.
            if (first < slot || end > slotEnd) {
                m_anyOutsideSlot = true;
                WarnAbout(report, Say(m_wording.language, Word::ExamOutsideSlot,
                                      {Range(m_wording.language, first, end),
                                       Range(m_wording.language, slot, slotEnd)}));
            }
        }
        // The shape checks run even after a location warning.
        if (isChoice)
            CheckChoice(report);
        else
            CheckText(report, first, end);
    }

    void CheckText(const EntryReport& report, std::size_t first, std::size_t end)
    {
        // The scan stops at the file's end, so bytes beyond it, which are already warned about,
        // are never read.
        const std::size_t available = std::min(end, m_bytes.size());
        for (std::size_t offset = first; offset < available; ++offset) {
            const std::uint8_t byte = m_bytes[offset];
            // Only the first fill or zero byte is reported. With offset 200, length 5 and a zero
            // at 203, the warning says the camera reads 3 of 5 bytes.
            if (byte == kFillByte || byte == 0) {
                WarnAbout(report, Say(m_wording.language, Word::ExamCutByByte,
                                      {HexByte(byte), std::to_string(offset), std::to_string(offset - first),
                                       std::to_string(end - first)}));
                break;
            }
        }
        // After the byte scan, the decoded text goes through TextProblem, which may add one more
        // warning.
        if (std::optional<std::string> problem = TextProblem(*report.field, report.text, m_wording))
            WarnAbout(report, std::move(*problem));
    }

    void CheckChoice(const EntryReport& report)
    {
        // An offset past the end was already warned about in Check, and returning here keeps the
        // read below in range.
        if (report.entry.offset >= m_bytes.size()) return;  // reported as beyond the end
        const std::uint8_t byte = m_bytes[report.entry.offset];
        // The stored characters '0' and '1' are the two expected forms and draw no warning.
        if (byte == '0' || byte == '1') return;
        const SettingsField& field = *report.field;
        // Any other byte that still decodes to 0 or 1 is named with the word it maps to. A byte
        // that decodes to neither gets the second warning, which lists both words.
        if (report.choice == 0 || report.choice == 1) {
            WarnAbout(report, Say(m_wording.language, Word::ExamByteInsteadOf,
                                  {HexByte(byte), std::to_string(report.choice), field.choiceWords[report.choice]}));
        } else {
            WarnAbout(report, Say(m_wording.language, Word::ExamSelectsNeither,
                                  {HexByte(byte), field.choiceWords[0], field.choiceWords[1]}));
        }
    }

    // Each slot runs up to the next one, so two values overlap only when one of them
    // lies outside its own slot; a file as the program writes it has none.
    void CheckOverlaps()
    {
        // Without an entry outside its slot, the pairwise pass is skipped, since no overlap can
        // then occur.
        if (!m_anyOutsideSlot) return;
        for (std::size_t one = 0; one < m_spans.size(); ++one) {
            for (std::size_t other = one + 1; other < m_spans.size(); ++other) {
                const Span& a = m_spans[one];
                const Span& b = m_spans[other];
                // A half-open test that looks at each pair once. [10,15) and [14,20) overlap
                // because 10 < 20 and 14 < 15, while [10,15) and [15,20) do not.
                if (a.first < b.end && b.first < a.end) {
                    Warn(Say(m_wording.language, Word::ExamOverlap,
                             {QualifiedKey(*a.report->field), Range(m_wording.language, a.first, a.end),
                              QualifiedKey(*b.report->field), Range(m_wording.language, b.first, b.end)}));
                }
            }
        }
    }

    // Adds a warning without a key prefix; the overlap warning uses it because it names both keys
    // itself.
    void Warn(std::string text) { m_examination.warnings.push_back(std::move(text)); }
    // The key is put together only for a warning: most values draw none.
    void WarnAbout(const EntryReport& report, const std::string& text)
    {
        Warn(Say(m_wording.language, Word::AboutKey, {QualifiedKey(*report.field), text}));
    }

    std::span<const std::uint8_t> m_bytes;
    Examination& m_examination;
    Wording m_wording;
    std::vector<Span> m_spans;
    bool m_anyOutsideSlot = false;
    // Values that drew at least one warning in Run, searched by IsWarned.
    std::vector<const ConfigValue*> m_warnedValues;
};
}  // namespace

// Always four characters: "0x" and two hex digits.
std::string HexByte(std::uint8_t byte) { return "0x" + HexDigits(byte, 2); }

Examination ExamineConfigImage(std::span<const std::uint8_t> bytes, std::size_t fileSize, Wording wording)
{
    const Language language = wording.language;
    Examination examination;
    examination.fileSize = fileSize;
    const DecodeOutcome decoded = DecodeConfigHeader(bytes);
    // A file that is not a configuration file comes back with no entries and no warnings.
    if (!decoded.isConfigFile) return examination;
    examination.isConfigFile = true;
    examination.flags = bytes[kFlagsOffset];
    examination.sectionsOn = decoded.sectionsOn;
    examination.isEmptyConfiguration = HoldsEmptyConfiguration(bytes);
    // fileSize is the file's whole length, which may differ from bytes.size(), so the size warning
    // uses fileSize.
    if (fileSize != kImageSize)
        examination.warnings.push_back(
            Say(language, Word::ExamFileSize, {std::to_string(fileSize), std::to_string(kImageSize)}));
    // This is nonzero only when the flags byte has a bit inside kUnusedFlagBits. The warning shows
    // both the whole byte and those bits.
    if (const std::uint8_t stray = examination.flags & kUnusedFlagBits)
        examination.warnings.push_back(
            Say(language, Word::ExamStrayFlags, {HexByte(examination.flags), HexByte(stray)}));
    Examiner examiner(bytes, examination, wording);
    examiner.Run();
    // The pre-save warnings run on the record rebuilt from the file. A warning tied to a value
    // that Run already warned about is dropped, and one with no value is always kept. Warnings
    // therefore come in this order: file size, flags, entries, overlaps, pre-save.
    for (const ValueWarning& warning : WarningsBeforeSaving(RecordOf(examination)))
        if (warning.value == nullptr || !examiner.IsWarned(warning.value))
            examination.warnings.push_back(WarningText(warning, language));
    return examination;
}

SetupSettings RecordOf(const Examination& examination)
{
    SetupSettings settings;
    // Each section switch becomes 1 or 0 from sectionsOn.
    for (const Section section : kSections)
        SectionSwitch(settings, section) = examination.sectionsOn[SectionIndex(section)] ? 1 : 0;
    for (const EntryReport& report : examination.entries) {
        // Unused entries are skipped, so their settings keep the defaults of SetupSettings.
        if (!report.used) continue;
        StoreFieldValue({report.field, report.text, report.choice}, settings);
    }
    return settings;
}
