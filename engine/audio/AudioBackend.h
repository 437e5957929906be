#pragma once

#include <string>

namespace engine {

// A sound file as the game names it and where it was found.
struct SoundFile {
  std::string name;  // as asked for, e.g. "sound/music_2.mp3"
  std::string path;  // the full path the search paths gave
};

// What plays the sound: SDL2_mixer in the game, a recorder in tests. Volumes, gains and pitches are factors
// (1 is normal), pan runs from -1 (left) to 1 (right). Audio hands over only files that exist.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void playMusic(const SoundFile& file, bool loop) = 0;
  virtual void stopMusic(bool releaseData) = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  // True from play until stop or the end of a piece not looped; a paused piece still counts as playing.
  virtual bool isMusicPlaying() const = 0;
  virtual void setMusicVolume(float volume) = 0;

  // Returns an id for stopEffect, 0 when nothing plays.
  virtual unsigned playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;

  // Called by the host between frames, so that what could not be done at once (music asked for before the sound
  // library was in) is done now.
  virtual void poll() {}
};

}  // namespace engine
