/*
 * Turns each backend call into an AudioCall appended to one list, which a test can read whole or
 * filtered by name. No sound is opened; the only behaviour imitated is the music playing flag and
 * the handing out of effect ids.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {
namespace {

// Fields not set by the caller keep the defaults of AudioCall, so a recorded pause shows volume 0
// and pitch 1.
AudioCall named(const char* name, const std::string& file = "") {
  AudioCall c;
  c.name = name;
  c.file = file;
  return c;
}

}  // namespace

// Returns copies in call order, which stay valid after clear().
std::vector<AudioCall> RecordingAudioBackend::callsNamed(const std::string& name) const {
  std::vector<AudioCall> out;
  for (const AudioCall& c : calls_) {
    if (c.name == name) out.push_back(c);
  }
  return out;
}

void RecordingAudioBackend::playMusic(const SoundFile& file, bool loop) {
  // Only playMusic and stopMusic change this flag, so paused music still counts as playing, as the
  // interface asks.
  musicPlaying_ = true;
  AudioCall c = named("playMusic", file.name);
  c.loop = loop;
  record(c);
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
  musicPlaying_ = false;
  AudioCall c = named("stopMusic");
  c.releaseData = releaseData;
  record(c);
}

void RecordingAudioBackend::pauseMusic() { record(named("pauseMusic")); }
void RecordingAudioBackend::resumeMusic() { record(named("resumeMusic")); }

void RecordingAudioBackend::setMusicVolume(float volume) {
  AudioCall c = named("setMusicVolume");
  c.volume = volume;
  record(c);
}

unsigned RecordingAudioBackend::playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) {
  AudioCall c = named("playEffect", file.name);
  c.loop = loop;
  c.pitch = pitch;
  c.pan = pan;
  c.gain = gain;
  // Counting up before use makes the first id 1, since 0 means that nothing plays. clear() does
  // not restart the count.
  c.id = ++nextId_;
  record(c);
  return c.id;
}

void RecordingAudioBackend::stopEffect(unsigned id) {
  AudioCall c = named("stopEffect");
  c.id = id;
  record(c);
}

void RecordingAudioBackend::pauseAllEffects() { record(named("pauseAllEffects")); }
void RecordingAudioBackend::resumeAllEffects() { record(named("resumeAllEffects")); }
void RecordingAudioBackend::stopAllEffects() { record(named("stopAllEffects")); }

void RecordingAudioBackend::setEffectsVolume(float volume) {
  AudioCall c = named("setEffectsVolume");
  c.volume = volume;
  record(c);
}

}  // namespace engine
