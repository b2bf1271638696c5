// The preset table's source in mmscfg: the arrays the generator wrote, compiled in, so the
// program needs neither the XML nor a data file beside it.
#include "PresetData.h"

PresetTable LinkedPresetTable() { return {{kPresetRows, kPresetRowCount}, kPresetPool, kPresetDataVersion}; }
