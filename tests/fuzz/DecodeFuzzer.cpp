// Any bytes at all, read as MMS.CFG: the decoder must neither crash nor read outside
// them, and a record it produced must build into an image again.
#include "ConfigImage.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SetupSettings settings;
    const DecodeOutcome outcome = DecodeConfigImage(std::span<const std::uint8_t>(data, size), settings);
    if (outcome.isConfigFile) {
        const ConfigImage image = BuildConfigImage(settings);
        if (image[0] != 'M') __builtin_trap();
    }
    return 0;
}
