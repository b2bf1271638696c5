// The files part of the page, bound for the script: SAVE (the image of the record, or the
// first entry that stops it) and LOAD (a file's bytes read into the record, after the size
// check). The page words their outcomes itself.
#include "ConfigImage.h"
#include "PageRules.h"
#include "ScriptBridge.h"
#include "ScriptCalls.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

ScriptValue BuildImage(const ScriptValue& record)
{
    const SetupSettings settings = RecordFromScript(record);
    ScriptValue outcome = ScriptValue::object();
    if (const std::optional<std::string> stop = FirstSaveStop(settings)) {
        outcome.set("saved", false);
        outcome.set("key", *stop);
        return outcome;
    }
    const ConfigImage image = BuildConfigImage(settings);
    outcome.set("saved", true);
    outcome.set("image", ScriptValue::bytes(image));
    return outcome;
}

ScriptValue CheckLoadSize(double sizeBytes) { return SizeVerdict(sizeBytes); }

// The sections the file does not carry are switched off and keep their values.
ScriptValue DecodeImage(const ScriptValue& record, const ScriptValue& bytes)
{
    SetupSettings settings = RecordFromScript(record);
    const std::vector<std::uint8_t> data = bytes.byteList();
    const DecodeOutcome decoded = DecodeConfigImage(std::span<const std::uint8_t>(data), settings);
    ScriptValue outcome = ScriptValue::object();
    outcome.set("isConfigFile", decoded.isConfigFile);
    if (decoded.isConfigFile) outcome.set("record", RecordToScript(settings));
    return outcome;
}

}  // namespace

const ScriptCallList kFilesCalls{
    {"buildImage", CalledWithArguments<&BuildImage>},
    {"checkLoadSize", CalledWithArguments<&CheckLoadSize>},
    {"decodeImage", CalledWithArguments<&DecodeImage>}};
