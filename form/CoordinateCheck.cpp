// The range check of a coordinate entry: the text's value against the largest its field
// accepts, with the field's own refusal.
#include "CoordinateCheck.h"

#include <cstdint>

CoordinateVerdict CheckCoordinateText(CoordinateField field, std::string_view text)
{
    const CoordinateRule& rule = RuleOf(field);
    std::int32_t value = 0;
    if (!text.empty() && static_cast<int>(text.size()) <= rule.digits && text.size() <= 3) {
        for (const char character : text) value = value * 10 + (static_cast<signed char>(character) - '0');
    }
    // Compared as unsigned: a negative value counts as huge and is refused.
    if (static_cast<std::uint32_t>(value) > rule.largestAccepted) return {false, rule.refusal};
    return {true, nullptr};
}
