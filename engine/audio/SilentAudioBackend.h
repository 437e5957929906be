#pragma once

#include "engine/audio/AudioBackend.h"

namespace engine {

// Takes every request and plays nothing, keeping nothing: for long runs and benchmarks, where the recording
// backend's list would only grow.
class SilentAudioBackend : public AudioBackend {
 public:
  void playMusic(const SoundFile&, bool) override {}
  void stopMusic(bool) override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  bool isMusicPlaying() const override { return false; }
  void setMusicVolume(float) override {}
  unsigned playEffect(const SoundFile&, bool, float, float, float) override { return 0; }
  void stopEffect(unsigned) override {}
  void pauseAllEffects() override {}
  void resumeAllEffects() override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}
};

}  // namespace engine
