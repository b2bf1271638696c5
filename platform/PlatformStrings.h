// The string resources the platform layer itself shows, which every program of ours
// carries in its resource script. Plain #defines: the resource compiler reads them too.
#pragma once

// A text over its entry's limit; %1 stands for the limit.
#define IDS_TEXT_TOO_LONG 0xF114
