#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// One call the game made on the sound backend.
struct AudioCall {
  std::string name;  // "playMusic", "stopMusic", "setMusicVolume", "playEffect", ...
  std::string file;  // the sound as the game named it
  bool loop = false;
  float volume = 0;  // the volume calls
  float pitch = 1, pan = 0, gain = 1;
  bool releaseData = false;
  unsigned id = 0;  // the effect id handed out or stopped
};

// For tests: plays nothing and keeps every call in order.
class RecordingAudioBackend : public AudioBackend {
 public:
  const std::vector<AudioCall>& calls() const { return calls_; }
  std::vector<AudioCall> callsNamed(const std::string& name) const;
  void clear() { calls_.clear(); }

  void playMusic(const SoundFile& file, bool loop) override;
  void stopMusic(bool releaseData) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override { return musicPlaying_; }
  void setMusicVolume(float volume) override;

  unsigned playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

 private:
  void record(AudioCall call) { calls_.push_back(std::move(call)); }

  std::vector<AudioCall> calls_;
  bool musicPlaying_ = false;
  unsigned nextId_ = 0;
};

}  // namespace engine
