/*
 * Makes a tone for a sound or music entry and writes it to disk. synthesize takes the pitch from a
 * hash of the entry's name, so the same entry gives the same samples on each run. writeSound then
 * picks the WAV or MP3 writer by the path's ending; both take mono 16-bit samples at kSampleRate
 * and return an empty string on success or a message.
 */
#include "Sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace resgen {

namespace {

int16_t toSample(double v) {
  // Clamping first keeps the cast in range; full scale becomes 32000, a little under the 32767
  // limit.
  v = std::max(-1.0, std::min(1.0, v));
  return int16_t(std::lround(v * 32000));
}

std::string writeMp3(const std::vector<int16_t>& samples, const std::string& path) {
  lame_global_flags* gfp = lame_init();
  if (!gfp) return "cannot start the MP3 encoder";
  lame_set_in_samplerate(gfp, kSampleRate);
  lame_set_out_samplerate(gfp, kSampleRate);
  lame_set_num_channels(gfp, 1);
  lame_set_mode(gfp, MONO);
  lame_set_brate(gfp, 64);
  lame_set_quality(gfp, 7);
  // No Xing/Info frame: the buffer API would leave an empty one at the start.
  lame_set_bWriteVbrTag(gfp, 0);
  if (lame_init_params(gfp) < 0) {
    lame_close(gfp);
    return "cannot set up the MP3 encoder";
  }
  // LAME's worst case for one call is 1.25 times the samples plus 7200 bytes; the extra 8192
  // leaves room for the flush.
  std::vector<unsigned char> out(samples.size() * 5 / 4 + 7200 + 8192);
  std::vector<int16_t> pcm = samples;
  int n = lame_encode_buffer(gfp, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
  if (n < 0) {
    lame_close(gfp);
    return "MP3 encoding failed (" + std::to_string(n) + ")";
  }
  // Writes the frames the encoder still holds, right after the first n bytes. It must come before
  // lame_close, or the end of the sound is lost.
  int m = lame_encode_flush(gfp, out.data() + n, int(out.size()) - n);
  lame_close(gfp);
  if (m < 0) return "MP3 encoding failed at the end (" + std::to_string(m) + ")";
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), n + m);
  if (!f) return "cannot write " + path;
  return "";
}

// Lowest byte first, as WAV needs, whatever the byte order of the machine.
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xff));
  s.push_back(char(v >> 8));
}

std::string writeWav(const std::vector<int16_t>& samples, const std::string& path) {
  uint32_t bytes = uint32_t(samples.size() * 2);
  std::string h = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36.
  put32(h, 36 + bytes);
  h += "WAVEfmt ";
  put32(h, 16);
  put16(h, 1);  // PCM
  put16(h, 1);  // mono
  put32(h, kSampleRate);
  put32(h, kSampleRate * 2);
  put16(h, 2);
  put16(h, 16);
  h += "data";
  put32(h, bytes);
  std::ofstream f(path, std::ios::binary);
  f.write(h.data(), std::streamsize(h.size()));
  for (int16_t v : samples) {
    // Going through uint16_t gives the two's complement bytes of negative samples: -2 is 0xfffe
    // and is written as fe ff.
    char b[2] = {char(uint16_t(v) & 0xff), char(uint16_t(v) >> 8)};
    f.write(b, 2);
  }
  if (!f) return "cannot write " + path;
  return "";
}

}  // namespace

std::vector<int16_t> synthesize(const Entry& e) {
  const double pi = 3.14159265358979323846;
  uint32_t h = fnv1a(e.name);
  size_t n = size_t(e.seconds * kSampleRate);
  std::vector<int16_t> out(n);
  // Three octaves of semitones above 220 Hz: a distinct pitch for each name.
  double f = 220.0 * std::pow(2.0, double(h % 36) / 12.0);
  if (e.kind == Kind::Music) {
    // A soft arpeggio of quarter-second notes on a lower root, ending on a note boundary so that it loops.
    static const int steps[] = {0, 4, 7, 12, 7, 4};
    double root = f / 2;
    size_t note = kSampleRate / 4;
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
      size_t k = i / note, j = i % note;
      double freq = root * std::pow(2.0, steps[k % 6] / 12.0);
      double t = double(j) / kSampleRate;
      double env = std::min(1.0, t / 0.01) * std::exp(-t * 5.0);
      // The phase runs on across notes instead of being computed from t, so the wave does not jump
      // when the frequency changes.
      phase += 2 * pi * freq / kSampleRate;
      out[i] = toSample(0.3 * env * (std::sin(phase) + 0.3 * std::sin(2 * phase)));
    }
  } else {
    double fade = 0.005 * kSampleRate;
    for (size_t i = 0; i < n; ++i) {
      double t = double(i) / kSampleRate;
      // The decay is scaled to the length, so a sound of any duration has fallen to exp(-6), about
      // 0.25 percent, by its end.
      double env = std::min(1.0, t / 0.005) * std::exp(-t * 6.0 / e.seconds);
      double tail = std::min(1.0, double(n - i) / fade);  // no click at the end
      double w = 2 * pi * f * t;
      out[i] = toSample(env * tail * (0.5 * std::sin(w) + 0.15 * std::sin(2 * w)));
    }
  }
  return out;
}

std::string writeSound(const std::vector<int16_t>& samples, const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0) return writeWav(samples, path);
  return writeMp3(samples, path);
}

}  // namespace resgen
