// The files part of the page, bound with embind: SAVE (the image of the record, or the
// first entry that stops it) and LOAD (a file's bytes read into the record, after the size
// check). The page words their outcomes itself.
#include "ConfigImage.h"
#include "PageRules.h"
#include "ScriptBridge.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using emscripten::val;

namespace {

val BuildImage(const val& record)
{
    return Guarded([&] {
        const SetupSettings settings = RecordFromScript(record);
        val outcome = val::object();
        if (const std::optional<std::string> stop = FirstSaveStop(settings)) {
            outcome.set("saved", false);
            outcome.set("key", *stop);
            return outcome;
        }
        const ConfigImage image = BuildConfigImage(settings);
        outcome.set("saved", true);
        outcome.set("image", val::global("Uint8Array").new_(emscripten::typed_memory_view(image.size(), image.data())));
        return outcome;
    });
}

val CheckLoadSize(double sizeBytes) { return SizeVerdict(sizeBytes); }

// The sections the file does not carry are switched off and keep their values.
val DecodeImage(const val& record, const val& bytes)
{
    return Guarded([&] {
        SetupSettings settings = RecordFromScript(record);
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        const DecodeOutcome decoded = DecodeConfigImage(std::span<const std::uint8_t>(data), settings);
        val outcome = val::object();
        outcome.set("isConfigFile", decoded.isConfigFile);
        if (decoded.isConfigFile) outcome.set("record", RecordToScript(settings));
        return outcome;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_files)
{
    emscripten::function("buildImage", &BuildImage);
    emscripten::function("checkLoadSize", &CheckLoadSize);
    emscripten::function("decodeImage", &DecodeImage);
}
