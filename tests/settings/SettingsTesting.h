// What the settings tests and mmscfg's share: the worked example as a settings text, a
// record and a hand-written image, and small file helpers.
#pragma once

#include "ConfigImage.h"
#include "ImageFixtures.h"
#include "RecordFixtures.h"

#include <string>
#include <vector>

// The worked example as a settings text: MMS and GPS on; APN "abc", port "80";
// W 113 15 20, N 22 33 44; cellular data off.
extern const char kWorkedExampleSettings[];

Bytes ImageBytes(const SetupSettings& settings);
// An image with some of its bytes replaced.
Bytes Patched(Bytes image, std::initializer_list<Patch> patches);
void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
