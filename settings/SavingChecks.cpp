// A section written with every entry empty is only unusual: the review already tells that
// it clears the camera's settings, and clearing may be what the person wants. Every other
// check finds a value or a missing recipient that leaves the camera unable to send.
#include "SavingChecks.h"

#include <algorithm>

namespace {
static_assert(static_cast<int>(Word::CheckSendToEmpty) - static_cast<int>(Word::CheckMmsEmpty) + 1 == kSectionCount,
              "one word per section written empty, in section order");

Word WordOf(const ValueWarning& warning)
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
    return Word::CheckEmailWithoutRecipient;  // every check is named above
}
}  // namespace

CheckSeverity SeverityOf(ValueCheck check)
{
    return check == ValueCheck::SectionEmpty ? CheckSeverity::LooksUnusual : CheckSeverity::StopsCamera;
}

std::vector<SavingCheck> ChecksBySeverity(const SetupSettings& settings, Language language)
{
    std::vector<SavingCheck> checks;
    for (const ValueWarning& warning : WarningsBeforeSaving(settings)) {
        const char* name = warning.value == nullptr ? "" : NameOf(language, *warning.value);
        checks.push_back(
            {SeverityOf(warning.check), warning.section, warning.value, Say(language, WordOf(warning), {name})});
    }
    std::stable_sort(checks.begin(), checks.end(), [](const SavingCheck& one, const SavingCheck& other) {
        return one.severity < other.severity;
    });
    return checks;
}
