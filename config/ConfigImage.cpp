// Builds and decodes the MMS.CFG image by walking the value table; values are placed
// with explicit byte arithmetic in the file's order, never by copying a struct.
#include "ConfigImage.h"

#include <algorithm>

namespace {
constexpr std::uint8_t HighByte(std::uint16_t number) { return static_cast<std::uint8_t>(number >> 8); }
constexpr std::uint8_t LowByte(std::uint16_t number) { return static_cast<std::uint8_t>(number & 0xFF); }

void PutEntry(ConfigImage& image, const SlotRow& row, std::uint8_t length)
{
    // The slot offset goes in big-endian: for the MMS centre's row, Row(25, 192), byte 25 gets
    // 0x00, byte 26 gets 0xC0 and byte 27 the length.
    image[row.entryHigh] = HighByte(row.slot);
    image[row.entryLow] = LowByte(row.slot);
    image[row.entryLength] = length;
}

void PutValue(ConfigImage& image, const ConfigValue& value, const SetupSettings& settings)
{
    const SlotRow& row = SlotRowOf(value);
    if (value.kind == ValueKind::Choice) {
        PutEntry(image, row, 1);
        image[row.slot] = ChoiceByte(value, settings.*value.choice);
        return;
    }
    const std::string& text = settings.*value.text;
    // A text longer than its room would run into the next value's slot: the camera
    // would read a different next value. Only the bytes that fit are written. Every
    // form limit fits its room, so the room is looked up only past the limit.
    std::size_t length = text.size();
    // Worked example: the MMS centre's slot runs from 192 to the proxy's slot at 224, a room of
    // 32, so a 40-byte text is cut to 32. Unused bytes of the slot keep the fill byte, which the
    // reader stops at.
    if (length > value.formLimit) length = std::min({length, SlotRoom(value), std::size_t{0xFF}});
    PutEntry(image, row, static_cast<std::uint8_t>(length));
    std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), length, image.begin() + row.slot);
}

std::uint8_t FlagsOf(const SetupSettings& settings)
{
    std::uint8_t flags = 0;
    // Each section sets the bit of its index: MMS and GPS on gives 0x01 | 0x08 = 0x09. Only a
    // switch of exactly 1 sets its bit.
    for (const Section section : kSections)
        if (IsSectionOn(settings, section)) flags |= SectionFlag(section);
    return flags;
}

std::span<const std::uint8_t> Available(std::span<const std::uint8_t> bytes, std::size_t offset,
                                        std::size_t length)
{
    if (offset >= bytes.size()) return {};
    // The span is clipped at the end of the file: offset 1000 with length 100 in a 1071-byte file
    // yields 71 bytes, and an offset at or past the end yields an empty span.
    return bytes.subspan(offset, std::min(length, bytes.size() - offset));
}
}  // namespace

bool IsEmptyConfiguration(const SetupSettings& settings)
{
    return std::all_of(kConfigValues.begin(), kConfigValues.end(), [&](const ConfigValue* value) {
        // Choices and section switches are ignored here; a text counts even when its section is
        // off.
        return value->kind != ValueKind::Text || (settings.*value->text).empty();
    });
}

std::uint8_t ChoiceByte(const ConfigValue& value, int choice)
{
    if (choice == 0) return '0';
    if (choice == 1) return '1';
    // For Cellular Data, slot 800 = 0x0320, so the byte is 0x03, which DecodeChoice returns as 3,
    // neither 0 nor 1.
    return HighByte(SlotRowOf(value).slot);
}

ConfigImage BuildConfigImage(const SetupSettings& settings)
{
    ConfigImage image;
    image.fill(kFillByte);
    std::copy(kMagic.begin(), kMagic.end(), image.begin());
    if (IsEmptyConfiguration(settings)) {
        // Flags 0 and no value written leave every directory entry as fill bytes, 0xFFFF with
        // length 0xFF, which the reader takes as never written.
        image[kFlagsOffset] = 0x00;
        return image;
    }
    image[kFlagsOffset] = FlagsOf(settings);
    for (const ConfigValue* value : kConfigValues) {
        // Cellular Data has inSection false, so every non-empty image carries it; values of a
        // switched-off section keep fill-byte entries.
        if (!value->inSection || IsSectionOn(settings, value->section)) PutValue(image, *value, settings);
    }
    return image;
}

std::optional<DirectoryEntry> EntryAt(std::span<const std::uint8_t> bytes, std::size_t position)
{
    if (position + kDirectoryEntrySize > bytes.size()) return std::nullopt;
    return DirectoryEntry{static_cast<std::uint16_t>(bytes[position] << 8 | bytes[position + 1]),
                          bytes[position + 2]};
}

namespace {
void DecodeTextInto(std::span<const std::uint8_t> bytes, const ConfigValue& value, std::string& text)
{
    const std::optional<DirectoryEntry> entry = EntryAt(bytes, SlotRowOf(value).entryHigh);
    // The offset and length come from the file's own entry, not from the slot table, so a file may
    // point anywhere within kReadableSpan.
    if (!entry || IsNeverWritten(*entry)) {
        text.clear();
    } else if (entry->length == 0) {
        text.assign(value.zeroWhenEmpty ? "0" : "");
    } else {
        const std::span<const std::uint8_t> stored = Available(bytes, entry->offset, entry->length);
        const auto end = std::find_if(stored.begin(), stored.end(),
                                      [](std::uint8_t byte) { return byte == kFillByte || byte == 0; });
        text.assign(stored.begin(), end);
    }
}
}  // namespace

std::string DecodeText(std::span<const std::uint8_t> bytes, const ConfigValue& value)
{
    std::string text;
    DecodeTextInto(bytes, value, text);
    return text;
}

int DecodeChoice(std::span<const std::uint8_t> bytes, const ConfigValue& value)
{
    constexpr int kAbsent = 0xFF;
    const std::optional<DirectoryEntry> entry = EntryAt(bytes, SlotRowOf(value).entryHigh);
    // Cellular Data is decoded even from an empty configuration, whose entry was never written, so
    // it reads back as 0xFF there.
    if (!entry || IsNeverWritten(*entry)) return kAbsent;
    const std::span<const std::uint8_t> stored = Available(bytes, entry->offset, 1);
    if (stored.empty()) return kAbsent;
    if (stored[0] == '0') return 0;
    if (stored[0] == '1') return 1;
    return stored[0];
}

DecodeOutcome DecodeConfigHeader(std::span<const std::uint8_t> bytes)
{
    DecodeOutcome outcome;
    // At least kDirectoryEnd bytes, 16 + 26 × 3 = 94, are needed before any flag or entry is read.
    if (bytes.size() < kDirectoryEnd || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return outcome;
    outcome.isConfigFile = true;
    const std::uint8_t flags = bytes[kFlagsOffset];
    for (const Section section : kSections)
        outcome.sectionsOn[SectionIndex(section)] = (flags & SectionFlag(section)) != 0;
    return outcome;
}

DecodeOutcome DecodeConfigImage(std::span<const std::uint8_t> bytes, SetupSettings& settings)
{
    const DecodeOutcome outcome = DecodeConfigHeader(bytes);
    if (!outcome.isConfigFile) return outcome;
    for (const Section section : kSections)
        SectionSwitch(settings, section) = outcome.sectionsOn[SectionIndex(section)] ? 1 : 0;
    for (const ConfigValue* value : kConfigValues) {
        // A section the flags do not announce keeps its record values; only its switch changed
        // above.
        if (value->inSection && !outcome.sectionsOn[SectionIndex(value->section)]) continue;
        if (value->kind == ValueKind::Text)
            DecodeTextInto(bytes, *value, settings.*value->text);
        else
            settings.*value->choice = DecodeChoice(bytes, *value);
    }
    return outcome;
}
