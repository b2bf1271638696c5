// The texts the setup window's boxes show after SAVE and LOAD, for the controller that
// decides which box a press of SAVE or LOAD ends in.
#pragma once

inline constexpr const char* kSavedText = "File created, pls find MMS.CFG file from this software folder!";
inline constexpr const char* kMissingFileText = "File does not exist. Please click on SAVE to create the file.";
inline constexpr const char* kWrongFileText = "Not the correct file. Please click on SAVE to create the file.";
