// The carrier block over the linked preset table: identical to mmscfg's ApplyPreset where
// the carrier entries start empty, and a clean replace where another carrier filled them.
#include "CarrierBlock.h"
#include "ConfigImage.h"
#include "Presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {
// Throws instead of returning when no row fits, so a test stops loudly rather than running without
// a carrier of the kind it needs.
const PresetRow& FirstPreset(const std::function<bool(const PresetRow&)>& wanted)
{
    const auto rows = PresetRows();
    const auto found = std::find_if(rows.begin(), rows.end(), wanted);
    if (found == rows.end()) throw std::runtime_error("the preset table has no such carrier");
    return *found;
}

// A row can be used only when its refusal text is empty.
bool Usable(const PresetRow& row) { return PresetText(row.refusal).empty(); }

// Entries outside the carrier block, which no preset may touch.
SetupSettings WithMailAndPosition()
{
    // Fills entries outside the carrier block, so any preset that touched them would change the
    // built image and fail the comparison.
    SetupSettings settings;
    settings.m_bModifyEmail = settings.m_bModifyGps = 1;
    settings.m_strSmtpServer = "smtp.example.net";
    settings.m_strMailPassword = "pw";
    settings.m_strLatDegree = "51";
    return settings;
}

TEST(CarrierBlock, WritesWhatMmscfgWritesOnRecordsWithoutACarrier)
{
    // Every preset is run on an empty record and on a filled one; a refused preset is compared
    // against the unchanged record, so replacing with it must also change nothing.
    for (const PresetRow& preset : PresetRows()) {
        for (const SetupSettings& start : {SetupSettings{}, WithMailAndPosition()}) {
            SetupSettings replaced = start;
            SetupSettings applied = start;
            ReplaceCarrierBlock(preset, replaced);
            if (Usable(preset)) ApplyPreset(preset, applied);
            ASSERT_EQ(BuildConfigImage(replaced), BuildConfigImage(applied)) << CarrierName(preset);
        }
    }
}

TEST(CarrierBlock, ReplacesThePreviousCarriersEntries)
{
    // The first carrier must fill both sections and have a non-empty first value, so the later
    // check that its MMS entries were emptied means something.
    const PresetRow& both = FirstPreset([](const PresetRow& row) {
        return Usable(row) && row.hasMms && row.hasData && !PresetText(row.values[0]).empty();
    });
    const PresetRow& dataOnly =
        FirstPreset([](const PresetRow& row) { return Usable(row) && !row.hasMms && row.hasData; });
    SetupSettings settings = WithMailAndPosition();
    const CarrierBlockOutcome first = ReplaceCarrierBlock(both, settings);
    EXPECT_TRUE(first.applied);
    // filled lists the sections in the order Mms, then Cellular.
    EXPECT_EQ(first.filled, (std::vector<Section>{Section::Mms, Section::Cellular}));
    EXPECT_TRUE(first.unknown.empty());
    EXPECT_TRUE(first.emptied.empty());
    ASSERT_FALSE(settings.m_strMmsApn.empty());

    // The data-only carrier on the record the first one filled reports Mms as unknown, and the MMS
    // access point the first carrier wrote is among the emptied entries.
    const CarrierBlockOutcome second = ReplaceCarrierBlock(dataOnly, settings);
    EXPECT_TRUE(second.applied);
    EXPECT_EQ(second.filled, std::vector<Section>{Section::Cellular});
    EXPECT_EQ(second.unknown, std::vector<Section>{Section::Mms});
    EXPECT_NE(std::find(second.emptied.begin(), second.emptied.end(), &values::MmsApn), second.emptied.end());
    // In every preset column the MMS entries are now empty and all others hold the second
    // carrier's text.
    for (std::size_t column = 0; column < kPresetValues.size(); ++column) {
        const ConfigValue& value = *kPresetValues[column];
        const std::string_view expected = value.section == Section::Mms ? "" : PresetText(dataOnly.values[column]);
        EXPECT_EQ(settings.*value.text, expected) << value.name;
    }
    // What is not the carrier's stays, and the MMS switch stays as the first carrier left it.
    const SetupSettings untouched = WithMailAndPosition();
    EXPECT_EQ(settings.m_strSmtpServer, untouched.m_strSmtpServer);
    EXPECT_EQ(settings.m_strMailPassword, untouched.m_strMailPassword);
    EXPECT_EQ(settings.m_strLatDegree, untouched.m_strLatDegree);
    EXPECT_EQ(settings.m_bModifyMms, 1);

    const std::string name = std::string(PresetText(dataOnly.provider));
    // Each fact of the outcome becomes one sentence: what was filled, what is unknown, and what
    // was emptied.
    EXPECT_EQ(CarrierBlockWords(second, name, Language::English),
              (std::vector<std::string>{
                  "Filled in the internet settings of " + name + ".",
                  "MMS settings are not known for this carrier: ask your carrier, or enter them below.",
                  "The entries the previous carrier filled in, and this one does not, are now empty."}));
    // Only the given name is put into the text; an outcome with nothing unknown or emptied gives a
    // single sentence.
    EXPECT_EQ(CarrierBlockWords(first, name, Language::ChineseSimplified),
              std::vector<std::string>{"已填入 " + name + " 的彩信和上网设置。"});
}

TEST(CarrierBlock, LeavesTheRecordAsItWasForAPresetThatCannotBeUsed)
{
    const PresetRow& refused = FirstPreset([](const PresetRow& row) { return !Usable(row); });
    SetupSettings settings = WithMailAndPosition();
    settings.m_strMmsApn = "before";
    const SetupSettings before = settings;
    const CarrierBlockOutcome outcome = ReplaceCarrierBlock(refused, settings);
    EXPECT_FALSE(outcome.applied);
    // A refused preset leaves the whole record equal to its copy, including the entry set just
    // before.
    EXPECT_EQ(settings, before);
    EXPECT_EQ(CarrierBlockWords(outcome, "Example", Language::English),
              std::vector<std::string>{"The settings of Example do not suit this camera, so they cannot be used."});
}
}  // namespace
