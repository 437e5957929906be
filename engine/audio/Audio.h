#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Background music and sound effects, by resource name through the search paths. A file that cannot be found
// plays nothing and is reported once. Everything runs on the frame thread.
class Audio {
 public:
  static Audio* getInstance();

  // Replaces the backend and puts the volumes back to 1; null goes back to SDL2_mixer, opened on first use.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* getBackend();

  void playBackgroundMusic(const std::string& file, bool loop = false);
  // Stops the music; releaseData also frees the decoded piece.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying();
  // 0 to 1; kept for pieces played later.
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }

  // pitch 1 is the recorded pitch; pan -1 to 1; gain 0 to 1 on top of the effects volume. Returns 0 when
  // nothing plays.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                      float gain = 1.0f);
  void stopEffect(unsigned id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  // The hosts call this between frames; it opens no backend.
  void poll();

  // Stops everything and closes the backend (the next call opens it again).
  void end();

 private:
  Audio() = default;
  AudioBackend* backend();
  bool resolve(const std::string& file, SoundFile& out);

  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::string> found_;
  std::set<std::string> reported_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
};

}  // namespace engine
