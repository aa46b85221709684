#pragma once
// Records with a distinct value in every block, so that a byte at a wrong offset shows.
#include "records/radio_data.h"

namespace zrk71::testing {

ChannelRecord SampleChannel(int number, const char* rxFreq);
// Channels 1 and 5 and VFO1, and a recognisable value in every other record.
RadioData SampleRadioData();

}  // namespace zrk71::testing
