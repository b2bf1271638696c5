// What the camera will do with an image, in plain sentences: read from the bytes as the
// camera reads them (the examination of the file), not from the form, so a section that
// is ticked but left out of the image (the empty configuration) is told as kept.
#pragma once

#include "CodePage.h"
#include "GuideWords.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What a sentence is about: a section, Cellular Data, or the file as a whole.
enum class ReviewTopic { Mms, Cellular, Email, Gps, SendTo, CellularData, File };
enum class ReviewAction { Keeps, Sets, Clears };

struct ReviewSentence {
    ReviewTopic topic;
    ReviewAction action;
    std::string text;  // UTF-8; never a password, only whether there is one
};

// One sentence per section in section order, Cellular Data's after the cellular network's;
// for the empty configuration or bytes that are no configuration file, one sentence about
// the file. Stored texts are shown as `page` shows them (a byte it leaves undefined as U+FFFD).
std::vector<ReviewSentence> ReviewSentences(std::span<const std::uint8_t> image, CodePage page, Language language);

// Stored bytes as UTF-8 through the code page; each byte it does not define as U+FFFD.
std::string ShownUtf8(CodePage page, std::string_view bytes);
