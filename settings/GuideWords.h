// The words of the guided set-up: every sentence, check and carrier message the shared
// rules hand to a front end, in English and Simplified Chinese, from one table per
// language (GuideWords.cpp). Words carry numbered blanks ({0}, {1}) that Say fills, so
// each language keeps its own word order.
#pragma once

#include "SlotTable.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Language { English, ChineseSimplified };

inline constexpr std::array<Language, 2> kLanguages = {Language::English, Language::ChineseSimplified};

// "en" or "zh-CN", as the page's language switch names them; nothing for any other tag.
std::optional<Language> LanguageTagged(std::string_view tag);
const char* TagOf(Language language);

enum class Word {
    // The name of each value, in the value table's order.
    NameMmsApn, NameMmsUserName, NameMmsPassword, NameMmsc, NameMmsProxy, NameMmsPort,
    NameCellApn, NameCellUserName, NameCellPassword,
    NameSmtpServer, NameSmtpPort, NameOutgoingMail, NameMailPassword,
    NameLonSide, NameLonDegree, NameLonMinute, NameLonSecond,
    NameLatSide, NameLatDegree, NameLatMinute, NameLatSecond,
    NamePhone1, NamePhone2, NameEmail1, NameEmail2, NameCellularData,
    // The name of each section, in section order.
    SectionMms, SectionCellular, SectionEmail, SectionGps, SectionSendTo,

    // What the camera will do with the file.
    ReviewNotConfigFile, ReviewChangesNothing,
    ReviewMmsKept, ReviewMmsCleared, ReviewMmsThrough, ReviewMmsWithoutCentre, ReviewApn,
    ReviewCellularKept, ReviewCellularCleared, ReviewCellularThrough, ReviewCellularWithoutApn,
    ReviewEmailKept, ReviewEmailCleared, ReviewEmailFromThrough, ReviewEmailFromWithoutServer,
    ReviewEmailThroughWithoutSender, ReviewEmailWithoutSenderOrServer,
    ReviewGpsKept, ReviewGpsCleared, ReviewGpsPosition,
    ReviewNorth, ReviewSouth, ReviewNorthOrSouthUnchosen, ReviewEast, ReviewWest, ReviewEastOrWestUnchosen,
    ReviewPositionPair,
    ReviewSendToKept, ReviewSendToCleared, ReviewSendTo,
    ReviewCellularDataOn, ReviewCellularDataOff, ReviewCellularDataNeither,
    ReviewProxy, ReviewUserName, ReviewWithPassword, ReviewWithoutPassword,
    ClauseSeparator, SentenceEnd, ListSeparator, ListLastSeparator,

    // The checks before saving.
    CheckMmsEmpty, CheckCellularEmpty, CheckEmailEmpty, CheckGpsEmpty, CheckSendToEmpty,
    CheckNotHttpUrl, CheckNotDottedIpv4, CheckNotPortNumber, CheckNotHostOrIpv4, CheckNotMailAddress,
    CheckNotPhoneNumber, CheckMmsWithoutRecipient, CheckEmailWithoutRecipient,

    // A carrier chosen from the presets.
    CarrierFilledBoth, CarrierFilledMms, CarrierFilledInternet, CarrierLacksMms, CarrierLacksInternet,
    CarrierEmptied, CarrierCannotBeUsed, CarrierUnknown,

    // The folder chosen as the camera's card, and SAVE to it ({0}: a name or path, quoted).
    CardOtherCase, CardCopyName, CardExtraExtension, CardInFolder,
    CardInsideCameraFolder, CardManyEntries, CardConfigNotAFile,
    CardReplaceNotConfigFile, CardReplaceChangesNothing, CardReplaceSets, CardReplaceOnlyCellularData,
    CardNothingWaiting, CardUnreadable, CardNotConfigFile, CardSettingsWaiting, CardWaitingWithWarnings,
    CardCopySame, CardCopyDiffers, CardNotAllowed, CardFull, CardRemoved, CardNotWritten,

    // The problems of a settings file read ({0}: a key or section as the file names it).
    SettingsExpectedLine, SettingsHeaderEnd, SettingsUnknownSection, SettingsSectionTwice, SettingsUnknownKey,
    SettingsUnknownKeyBeforeSections, SettingsKeyTwice, AboutKey, SettingsNotUtf8,
    SettingsSecretNotInCodePage, SettingsCharacterNotInCodePage, SettingsTextAfterQuote, SettingsHexDigits,
    SettingsUnknownEscape, SettingsNoClosingQuote, SettingsMoreProblems,
    ValueByteZero, ValueByteFF, ValueTooLong, ValueDigitsOnly, ValueOutOfRange, ValueExpectedChoice,

    // The warnings of a file examined (byte values as 0x4D, ranges of offsets).
    ExamNeverWritten, ExamBeyondEnd, ExamOutsideSlot, ExamRange, ExamCutByByte, ExamByteInsteadOf,
    ExamSelectsNeither, ExamOverlap, ExamFileSize, ExamStrayFlags,

    // Why the carrier presets' table, as the page carries it, does not read.
    PresetNotTable, PresetTooShort, PresetForeignHeader, PresetSizeDiffers, PresetTextsUnended,
    PresetVersionOutside, PresetRowOutside,
};

inline constexpr std::size_t kWordCount = static_cast<std::size_t>(Word::PresetRowOutside) + 1;

// How a coordinate out of its range is refused: in the setup window's own words ("Can't
// greater than 90"), which mmscfg prints as the window shows them, or by its range in the
// language's words ("from 0 to 89"), as the page says it.
enum class RangeRefusal { Window, Range };

// The words a front end asks the shared rules for. The default is mmscfg's.
struct Wording {
    Language language = Language::English;
    RangeRefusal ranges = RangeRefusal::Window;
};

// The words of the guided set-up in the page: every refusal in `language`.
constexpr Wording GuideWording(Language language) { return {language, RangeRefusal::Range}; }

// One row of a language's table.
struct WordText {
    Word word;
    const char* text;  // UTF-8
};

const char* WordIn(Language language, Word word);

// The word with its blanks filled: {0} by the first text given, {1} by the second.
std::string Say(Language language, Word word, std::initializer_list<std::string_view> blanks = {});

// What a message calls a value or a section.
const char* NameOf(Language language, const ConfigValue& value);
const char* NameOf(Language language, Section section);

// "a", "a and b", "a, b and c" in the language's own separators.
std::string JoinedList(Language language, const std::vector<std::string>& items);
