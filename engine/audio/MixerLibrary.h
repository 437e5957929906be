#pragma once

#include <SDL_mixer.h>

#include <memory>
#include <string>

namespace engine {

// The SDL2_mixer functions the sound backend calls.
// clang-format off
#define QM_MIXER_FUNCTIONS(X)                                                                                     \
  X(OpenAudio) X(CloseAudio) X(Init) X(Quit) X(QuerySpec) X(AllocateChannels) X(LoadMUSType_RW) X(FreeMusic)    \
  X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic) X(VolumeMusic) X(LoadWAV_RW)           \
  X(QuickLoad_RAW) X(FreeChunk) X(PlayChannelTimed) X(HaltChannel) X(Volume) X(SetPanning) X(Pause) X(Resume)
// clang-format on

// SDL2_mixer, looked up at run time instead of linked. Debian's build of it pulls in some sixty libraries (MIDI
// synthesis, sound servers): linked, they were loaded before main and made every symbol lookup of the GL driver's
// own loading slower, some 20 ms of the launch. Kept out of the global symbol scope and loaded on a thread of its
// own once the first frame is up, they cost the first frame nothing: loaded while the game starts, they held up
// the GL driver's loading and the picture thread's start, which wait for the same loader lock.
struct MixerLibrary {
#define QM_MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
  QM_MIXER_FUNCTIONS(QM_MIXER_POINTER)
#undef QM_MIXER_POINTER

  // The library the game plays sound with.
  static constexpr const char* kName = "libSDL2_mixer-2.0.so.0";

  // Starts loading the game's library in the background, once.
  static void preload();
  // Whether get() would answer without waiting: the load was started and has ended, well or not.
  static bool isReady();
  // The game's library, waiting for a load under way; null when it cannot be had, and then `why` says why.
  static const MixerLibrary* get(std::string* why = nullptr);
  // Loads the library of that name now; null with the reason in `why` when it or one of its functions is missing.
  static std::unique_ptr<MixerLibrary> load(const char* name, std::string& why);
};

}  // namespace engine
