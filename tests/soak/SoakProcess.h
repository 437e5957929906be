#pragma once

#include <cstdint>

namespace soak {

// A crash (a fatal signal) prints the frame being played and the seed that reproduces it.
void nameCrashesFor(uint64_t seed);
void setCrashFrame(long frame);

// The peak resident memory of the process so far.
double peakResidentMiB();
// The heap in use now, without what the allocator keeps free.
double liveHeapMiB();

}  // namespace soak
