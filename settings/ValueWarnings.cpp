// An empty entry is left to the section rule: alone it only means "not set", so the
// shape of a value is checked only when there is one. Host names follow the usual
// label rules; a name whose last label is all digits is taken as a mistyped address.
#include "ValueWarnings.h"

#include "ConfigImage.h"

#include <algorithm>
#include <array>

namespace {
// Checks a record before saving and returns warnings without changing it. WarningsBeforeSaving
// runs three passes in order: sections that are on with every text empty, then each kShapeRules
// entry whose section is on and whose text is non-empty against its shape test, then, when the
// send-to section is on, each kRecipientRules sender that is on with every recipient empty. The
// shape tests build on one another: IsHttpUrl and IsHostOrIpv4 use IsHostName and IsDottedIpv4,
// IsHostName uses IsLabel, and IsMailAddress checks the part before @ and a dotted host after it.
// CheckWordOf maps each warning to the word a front end says it in.
bool IsDigit(char character) { return character >= '0' && character <= '9'; }
bool IsLetter(char character) { return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'); }
bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

// Accepts 1 to 65535 in decimal; leading zeros pass, so 080 is 80. The check inside the loop stops
// a long digit string before the unsigned number can overflow, and 0 fails the final test.
bool IsPortNumber(std::string_view text)
{
    if (text.empty() || !AllDigits(text)) return false;
    unsigned number = 0;
    for (const char digit : text) {
        number = number * 10 + static_cast<unsigned>(digit - '0');
        if (number > 65535) return false;
    }
    return number >= 1;
}

// A label is 1 to 63 letters, digits or hyphens, with no hyphen at either end.
bool IsLabel(std::string_view label)
{
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    return std::all_of(label.begin(), label.end(), [](char c) { return IsLetter(c) || IsDigit(c) || c == '-'; });
}

// Labels joined by dots; with `needsDot`, at least two of them.
bool IsHostName(std::string_view text, bool needsDot)
{
    // Every dot-separated part must be a label, so an empty part, as in a..b or after a trailing
    // dot, fails.
    if (text.empty() || text.size() > 253) return false;
    if (needsDot && text.find('.') == std::string_view::npos) return false;
    std::string_view rest = text;
    std::string_view label;
    while (true) {
        const std::size_t dot = rest.find('.');
        label = rest.substr(0, dot);
        if (!IsLabel(label)) return false;
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    return !AllDigits(label);
}

bool IsHostOrIpv4(std::string_view text) { return IsDottedIpv4(text) || IsHostName(text, false); }

bool IsHttpUrl(std::string_view text)
{
    constexpr std::string_view kScheme = "http://";
    if (text.size() < kScheme.size()) return false;
    for (std::size_t index = 0; index < kScheme.size(); ++index) {
        const char character = text[index];
        if ((IsLetter(character) ? static_cast<char>(character | 0x20) : character) != kScheme[index]) return false;
    }
    std::string_view authority = text.substr(kScheme.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos && !IsPortNumber(authority.substr(colon + 1))) return false;
    return IsHostOrIpv4(authority.substr(0, colon));
}

// The characters a mail address may use before its "@", besides letters and digits.
bool IsLocalPartCharacter(char character)
{
    return IsLetter(character) || IsDigit(character) ||
           std::string_view("!#$%&'*+-/=?^_`{|}~.").find(character) != std::string_view::npos;
}

bool IsMailAddress(std::string_view text)
{
    // Splits at the first @; a second @ lands in the domain part and fails its label test.
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at);
    // The local part may not start or end with a dot or hold two dots in a row.
    if (local.empty() || local.front() == '.' || local.back() == '.' || local.find("..") != std::string_view::npos)
        return false;
    if (!std::all_of(local.begin(), local.end(), IsLocalPartCharacter)) return false;
    return IsHostName(text.substr(at + 1), true);
}

// Digits only, so a leading + or a space fails.
bool IsPhoneNumber(std::string_view text) { return text.size() >= 3 && text.size() <= 17 && AllDigits(text); }

// One shape test: the entry, the test its text must pass, the plain message and the check that
// identifies the warning.
struct ShapeRule {
    const ConfigValue* value;
    bool (*fits)(std::string_view text);
    const char* message;
    ValueCheck check;
};

constexpr const char* kMailMessage = "should be an e-mail address, local@domain";
constexpr const char* kPhoneMessage = "should be a phone number of 3 to 17 digits";

const std::array<ShapeRule, 10> kShapeRules = {{
    {&values::Mmsc, IsHttpUrl, "should be an http:// URL with a host, such as http://host/path",
     ValueCheck::NotHttpUrl},
    {&values::MmsProxy, IsDottedIpv4, "should be a dotted IPv4 address: four numbers from 0 to 255, such as 10.0.0.1",
     ValueCheck::NotDottedIpv4},
    {&values::MmsPort, IsPortNumber, "should be a port number from 1 to 65535", ValueCheck::NotPortNumber},
    {&values::SmtpServer, IsHostOrIpv4, "should be a host name or a dotted IPv4 address", ValueCheck::NotHostOrIpv4},
    {&values::SmtpPort, IsPortNumber, "should be a port number from 1 to 65535", ValueCheck::NotPortNumber},
    {&values::OutgoingMail, IsMailAddress, kMailMessage, ValueCheck::NotMailAddress},
    {&values::Phone1, IsPhoneNumber, kPhoneMessage, ValueCheck::NotPhoneNumber},
    {&values::Phone2, IsPhoneNumber, kPhoneMessage, ValueCheck::NotPhoneNumber},
    {&values::Email1, IsMailAddress, kMailMessage, ValueCheck::NotMailAddress},
    {&values::Email2, IsMailAddress, kMailMessage, ValueCheck::NotMailAddress},
}};

// A section that sends pictures, and the recipients it can send to.
struct RecipientRule {
    Section sender;
    // Slots not filled stay nullptr by aggregate initialization, which is why the recipient test
    // skips null entries; the e-mail rule fills only two.
    std::array<const ConfigValue*, 4> recipients;
    const char* message;
    ValueCheck check;
};

const std::array<RecipientRule, 2> kRecipientRules = {{
    {Section::Mms,
     {&values::Phone1, &values::Phone2, &values::Email1, &values::Email2},
     "MMS is on, but there is no phone number or e-mail address to send to", ValueCheck::MmsWithoutRecipient},
    {Section::Email, {&values::Email1, &values::Email2}, "e-mail is on, but there is no e-mail address to send to",
     ValueCheck::EmailWithoutRecipient},
}};

bool AllTextsEmpty(const SetupSettings& settings, Section section)
{
    return std::none_of(kConfigValues.begin(), kConfigValues.end(), [&](const ConfigValue* value) {
        // Only Text entries of the section count; a choice never makes a section non-empty.
        return value->inSection && value->section == section && value->kind == ValueKind::Text &&
               !(settings.*value->text).empty();
    });
}
}  // namespace

bool IsDottedIpv4(std::string_view text)
{
    int parts = 0;
    while (true) {
        std::size_t digits = 0;
        int number = 0;
        while (digits < text.size() && IsDigit(text[digits]) && digits < 3)
            number = number * 10 + (text[digits++] - '0');
        if (digits == 0 || number > 255) return false;
        text.remove_prefix(digits);
        if (++parts == 4) return text.empty();
        if (text.empty() || text.front() != '.') return false;
        text.remove_prefix(1);
    }
}

std::vector<ValueWarning> WarningsBeforeSaving(const SetupSettings& settings)
{
    std::vector<ValueWarning> warnings;
    // A record with every text empty gets no warnings at all.
    if (IsEmptyConfiguration(settings)) return warnings;
    for (const Section section : kSections) {
        if (IsSectionOn(settings, section) && AllTextsEmpty(settings, section))
            warnings.push_back({section, nullptr,
                                "ticked, but all its entries are empty: saving clears them on the camera",
                                ValueCheck::SectionEmpty});
    }
    for (const ShapeRule& rule : kShapeRules) {
        const std::string& text = settings.*rule.value->text;
        // Empty texts are left to the section check, so a shape is judged only when there is a
        // value.
        if (IsSectionOn(settings, rule.value->section) && !text.empty() && !rule.fits(text))
            warnings.push_back({rule.value->section, rule.value, rule.message, rule.check});
    }
    // Recipients left out of the file stay as the camera has them, so only a file that
    // sets them can leave a sender without one.
    if (IsSectionOn(settings, Section::SendTo)) {
        for (const RecipientRule& rule : kRecipientRules) {
            const bool none = std::all_of(rule.recipients.begin(), rule.recipients.end(), [&](const ConfigValue* value) {
                return value == nullptr || (settings.*value->text).empty();
            });
            if (IsSectionOn(settings, rule.sender) && none)
                warnings.push_back({Section::SendTo, nullptr, rule.message, rule.check});
        }
    }
    return warnings;
}

// CheckWordOf adds the section index to CheckMmsEmpty, so the empty-section words must be
// contiguous and one per section; section index 2, for example, gives CheckMmsEmpty plus 2.
static_assert(static_cast<int>(Word::CheckSendToEmpty) - static_cast<int>(Word::CheckMmsEmpty) + 1 == kSectionCount,
              "one word per section written empty, in section order");

Word CheckWordOf(const ValueWarning& warning)
{
    switch (warning.check) {
    case ValueCheck::SectionEmpty:
        return static_cast<Word>(static_cast<int>(Word::CheckMmsEmpty) + SectionIndex(warning.section));
    case ValueCheck::NotHttpUrl: return Word::CheckNotHttpUrl;
    case ValueCheck::NotDottedIpv4: return Word::CheckNotDottedIpv4;
    case ValueCheck::NotPortNumber: return Word::CheckNotPortNumber;
    case ValueCheck::NotHostOrIpv4: return Word::CheckNotHostOrIpv4;
    case ValueCheck::NotMailAddress: return Word::CheckNotMailAddress;
    case ValueCheck::NotPhoneNumber: return Word::CheckNotPhoneNumber;
    case ValueCheck::MmsWithoutRecipient: return Word::CheckMmsWithoutRecipient;
    case ValueCheck::EmailWithoutRecipient: return Word::CheckEmailWithoutRecipient;
    }
    // Reached only for a value outside the listed enumerators.
    return Word::CheckEmailWithoutRecipient;  // every check is named above
}
