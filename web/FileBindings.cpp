// The files part of the page, bound with embind: SAVE (the image of the record, or the
// first entry that stops it), the checks before saving, which never stop it, and LOAD (a
// file's bytes read into the record, after the size check).
#include "ConfigImage.h"
#include "PageRules.h"
#include "ScriptBridge.h"
#include "ValueWarnings.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using emscripten::val;

namespace {

const char* const kSavedText =
    "File created: MMS.CFG is in your downloads. Copy it to the root folder of the camera's SD card.";
const char* const kLoadedText =
    "The form shows the file. Sections the file does not carry are switched off and keep their entries.";

val BuildImage(const val& record)
{
    return Guarded([&] {
        const SetupSettings settings = RecordFromScript(record);
        val outcome = val::object();
        if (const std::optional<SaveStop> stop = FirstSaveStop(settings)) {
            outcome.set("saved", false);
            outcome.set("key", stop->key);
            outcome.set("message", stop->refusal);
            return outcome;
        }
        const ConfigImage image = BuildConfigImage(settings);
        outcome.set("saved", true);
        outcome.set("image", val::global("Uint8Array").new_(emscripten::typed_memory_view(image.size(), image.data())));
        outcome.set("message", std::string(kSavedText));
        return outcome;
    });
}

// The checks before saving over the record as it stands: each warning with the entry it
// is about (or its section's name when it is about the section), in words that name the
// entry as the form labels it.
val ChecksBeforeSaving(const val& record)
{
    return Guarded([&] {
        val warnings = val::array();
        for (const ValueWarning& warning : WarningsBeforeSaving(RecordFromScript(record))) {
            const int section = SectionIndex(warning.section);
            val item = val::object();
            item.set("section", std::string(kSectionNames[section]));
            if (warning.value != nullptr) {
                const PageEntry& entry = *EntryNamed(QualifiedKey(FieldOf(*warning.value)));
                item.set("key", QualifiedKey(entry.settings));
                item.set("message", std::string(entry.words.name) + " " + warning.message);
            } else {
                item.set("message", std::string(kSectionTitles[section]) + ": " + warning.message);
            }
            warnings.call<void>("push", item);
        }
        val outcome = val::object();
        outcome.set("warnings", warnings);
        return outcome;
    });
}

val CheckLoadSize(double sizeBytes)
{
    return SizeVerdict(sizeBytes, "This file is not read: it is larger than 1 MiB, and MMS.CFG is " +
                                      std::to_string(kImageSize) + " bytes.");
}

// The sections the file does not carry are switched off and keep their values.
val DecodeImage(const val& record, const val& bytes)
{
    return Guarded([&] {
        SetupSettings settings = RecordFromScript(record);
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        const DecodeOutcome decoded = DecodeConfigImage(std::span<const std::uint8_t>(data), settings);
        val outcome = val::object();
        outcome.set("isConfigFile", decoded.isConfigFile);
        if (!decoded.isConfigFile) {
            outcome.set("message", std::string(kNotConfigFileText));
            return outcome;
        }
        outcome.set("record", RecordToScript(settings));
        outcome.set("message", std::string(kLoadedText));
        return outcome;
    });
}

}  // namespace

EMSCRIPTEN_BINDINGS(pellrow_files)
{
    emscripten::function("buildImage", &BuildImage);
    emscripten::function("checksBeforeSaving", &ChecksBeforeSaving);
    emscripten::function("checkLoadSize", &CheckLoadSize);
    emscripten::function("decodeImage", &DecodeImage);
}
