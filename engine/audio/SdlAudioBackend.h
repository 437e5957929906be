#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct MixerLibrary;

// Sound through SDL2_mixer (see MixerLibrary). The device opens on first use; when it cannot be opened (no sound card,
// a dummy driver without a device) one line is logged and everything plays nothing. Music picks its decoder by the
// file's extension; effects are decoded once per file and kept. Music asked for before the library is loaded does
// not wait for it: it counts as playing, the library starts loading at the next poll and the music starts at the
// poll that finds it in (or at the first effect, which waits for the library).
class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the device now; false when sound is off.
  bool open();
  bool isOpen() const { return state_ == State::Open; }

  void playMusic(const SoundFile& file, bool loop) override;
  void stopMusic(bool releaseData) override;
  void pauseMusic() override;
  void resumeMusic() override;
  bool isMusicPlaying() const override;
  void setMusicVolume(float volume) override;

  unsigned playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  void poll() override;

 private:
  enum class State { Closed, Open, Failed };
  struct WaitingMusic {
    SoundFile file;
    bool loop = false;
    bool paused = false;
  };
  struct Resampled {
    Mix_Chunk* chunk = nullptr;
    std::vector<unsigned char> samples;
  };

  Mix_Chunk* chunkFor(const SoundFile& file);
  Mix_Chunk* pitched(const SoundFile& file, Mix_Chunk* chunk, float pitch);
  void reportOnce(const std::string& name, const char* what, const char* why);

  State state_ = State::Closed;
  const MixerLibrary* mix_ = nullptr;
  std::optional<WaitingMusic> waiting_;  // asked for before the library was in
  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::pair<std::string, int>, Resampled> pitchedChunks_;
  std::vector<unsigned> channelIds_;
  unsigned nextId_ = 0;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  std::set<std::string> reported_;
};

}  // namespace engine
