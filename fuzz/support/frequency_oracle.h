#pragma once
// The targets' own reckoning of whether a configuration's channels use the radio's bands, kept
// apart from the whole-configuration check so that a fault of the check shows against it.
#include "document/data_file.h"

namespace zrk71::fuzz {

// True when every channel of the table (1 to ChannelCount) receives within a receive range of
// the header's band variant and transmits where its band allows: on the receive frequency, at
// an offset of up to 80 MHz within the transmit range of the receive frequency's band, or on a
// separate frequency within either transmit range. False for an unknown band variant.
bool EveryFrequencyInBand(const DataFileContent& content);

}  // namespace zrk71::fuzz
