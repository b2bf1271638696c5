// A section written with every entry empty is only unusual: the review already tells that
// it clears the camera's settings, and clearing may be what the person wants. Every other
// check finds a value or a missing recipient that leaves the camera unable to send.
#include "SavingChecks.h"

#include <algorithm>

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
            {SeverityOf(warning.check), warning.section, warning.value, Say(language, CheckWordOf(warning), {name})});
    }
    std::stable_sort(checks.begin(), checks.end(), [](const SavingCheck& one, const SavingCheck& other) {
        return one.severity < other.severity;
    });
    return checks;
}
