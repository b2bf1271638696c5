// The texts the setup form shows after SAVE and LOAD. Every front end of the form shows
// the same words, so they live here rather than in one front end's source.
#pragma once

inline constexpr const char* kSavedText = "File created, pls find MMS.CFG file from this software folder!";
inline constexpr const char* kMissingFileText = "File does not exist. Please click on SAVE to create the file.";
inline constexpr const char* kWrongFileText = "Not the correct file. Please click on SAVE to create the file.";
