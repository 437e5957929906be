#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Manifest.h"

namespace resgen {

constexpr int kSampleRate = 44100;

// A short tone whose pitch comes from the name (an effect), or a little looping arpeggio (music). Mono, 16 bit.
std::vector<int16_t> synthesize(const Entry& e);

// Writes the samples in the format the file's ending names (.mp3 through LAME, .wav as plain PCM). Returns an
// error message, or "" on success.
std::string writeSound(const std::vector<int16_t>& samples, const std::string& path);

}  // namespace resgen
