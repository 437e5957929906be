/*
 * Plays music and effects through the mixer functions that MixerLibrary looks up at run time. The
 * device is opened once, by the first effect, or for music as soon as the library is loaded; until
 * then the latest music request waits in waiting_ and poll starts it. Calls that need the device
 * check state_, because mix_ can be used only when it is Open. Loaded music, effect chunks and
 * resampled copies are kept for reuse and freed in the destructor.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

// Rounds to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64, and anything
// above 1 gives 128.
int toMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL2_mixer would sniff the content; the game's files are named by what they hold, so the name decides.
Mix_MusicType musicTypeFor(const std::string& path) {
  const auto dot = path.rfind('.');
  std::string ext = dot == std::string::npos ? "" : path.substr(dot + 1);
  // tolower is undefined for negative values, which a plain char can hold, hence the cast.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "mp3") return MUS_MP3;
  if (ext == "ogg") return MUS_OGG;
  if (ext == "wav") return MUS_WAV;
  if (ext == "flac") return MUS_FLAC;
  if (ext == "mid" || ext == "midi") return MUS_MID;
  if (ext == "opus") return MUS_OPUS;
  // With MUS_NONE the mixer falls back to detecting the type from the content.
  return MUS_NONE;
}

}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
  if (state_ != State::Open) return;
  // Playback must stop before the music and chunks are freed, and they must be freed while the
  // mixer is still open.
  mix_->HaltChannel(-1);
  mix_->HaltMusic();
  if (music_) mix_->FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) mix_->FreeChunk(chunk);
  for (auto& [key, r] : pitchedChunks_) mix_->FreeChunk(r.chunk);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::open() {
  if (state_ != State::Closed) return state_ == State::Open;
  // Set before anything can fail, so each early return below leaves sound off for good: later
  // calls get false at once, without another attempt or log line.
  state_ = State::Failed;
  // Music that waited for the library plays once the device is open, or not at all.
  const std::optional<WaitingMusic> music = std::exchange(waiting_, std::nullopt);
  std::string why;
  mix_ = MixerLibrary::get(&why);
  if (!mix_) {
    logError("Audio", "sound is off: %s", why.c_str());
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logError("Audio", "sound is off: %s", SDL_GetError());
    return false;
  }
  if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logError("Audio", "sound is off: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix_->Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  mix_->AllocateChannels(kChannels);
  channelIds_.assign(kChannels, 0);
  // Must come before the waiting music is started, because playMusic calls open() again and would
  // give up if it still saw Failed.
  state_ = State::Open;
  mix_->VolumeMusic(toMixVolume(musicVolume_));
  if (music) {
    playMusic(music->file, music->loop);
    if (music->paused) pauseMusic();
    if (mix_->PlayingMusic()) logDebug("Audio", "music %s starts, the sound library is in", music->file.name.c_str());
  }
  return true;
}

void SdlAudioBackend::poll() {
  if (!waiting_) return;
  MixerLibrary::preload();
  // open() empties waiting_ even when it fails, so the next poll has nothing left to do.
  if (MixerLibrary::isReady()) open();
}

void SdlAudioBackend::reportOnce(const std::string& name, const char* what, const char* why) {
  // Music and effects share this set, so a name is logged once whichever of them failed first.
  if (reported_.insert(name).second) logError("Audio", "cannot play %s %s: %s", what, name.c_str(), why);
}

void SdlAudioBackend::playMusic(const SoundFile& file, bool loop) {
  // Waiting for the library here would stall the frame, so the request is stored instead. A newer
  // request replaces it, including its paused flag.
  if (state_ == State::Closed && !MixerLibrary::isReady()) {
    waiting_ = WaitingMusic{file, loop, false};
    return;
  }
  // This request supersedes a waiting one, which open() would otherwise start first.
  waiting_.reset();
  if (!open()) return;
  // Asking for the piece already loaded restarts it without reading the file again.
  if (!music_ || musicPath_ != file.path) {
    mix_->HaltMusic();
    if (music_) mix_->FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
    SDL_RWops* rw = SDL_RWFromFile(file.path.c_str(), "rb");
    // SDL_TRUE hands rw over to the mixer, which closes it, so it is not closed here.
    if (rw) music_ = mix_->LoadMUSType_RW(rw, musicTypeFor(file.path), SDL_TRUE);
    if (!music_) {
      reportOnce(file.name, "music", rw ? SDL_GetError() : SDL_GetError());
      return;
    }
    musicPath_ = file.path;
  }
  mix_->VolumeMusic(toMixVolume(musicVolume_));
  // For music the number counts plays, so 1 is a single pass; for effects in PlayChannelTimed it
  // counts repeats, so 0 is.
  if (mix_->PlayMusic(music_, loop ? -1 : 1) != 0) reportOnce(file.name, "music", SDL_GetError());
}

void SdlAudioBackend::stopMusic(bool releaseData) {
  // Music still waiting must be dropped as well, or poll would start it after the stop.
  waiting_.reset();
  if (state_ != State::Open) return;
  mix_->HaltMusic();
  if (releaseData && music_) {
    mix_->FreeMusic(music_);
    music_ = nullptr;
    musicPath_.clear();
  }
}

void SdlAudioBackend::pauseMusic() {
  if (waiting_) waiting_->paused = true;
  if (state_ == State::Open) mix_->PauseMusic();
}

void SdlAudioBackend::resumeMusic() {
  if (waiting_) waiting_->paused = false;
  if (state_ == State::Open) mix_->ResumeMusic();
}

bool SdlAudioBackend::isMusicPlaying() const {
  return waiting_ || (state_ == State::Open && mix_->PlayingMusic() != 0);
}

void SdlAudioBackend::setMusicVolume(float volume) {
  musicVolume_ = volume;
  if (state_ == State::Open) mix_->VolumeMusic(toMixVolume(volume));
}

Mix_Chunk* SdlAudioBackend::chunkFor(const SoundFile& file) {
  auto it = chunks_.find(file.path);
  if (it != chunks_.end()) return it->second;
  // The 1 makes the mixer close the stream. A failed load is not cached, so the next request tries
  // again.
  Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(file.path.c_str(), "rb"), 1);
  if (!chunk) {
    reportOnce(file.name, "sound", SDL_GetError());
    return nullptr;
  }
  chunks_[file.path] = chunk;
  return chunk;
}

Mix_Chunk* SdlAudioBackend::pitched(const SoundFile& file, Mix_Chunk* chunk, float pitch) {
  // SDL2_mixer has no pitch control: play a copy resampled by linear interpolation, kept per hundredth of pitch.
  const int key = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
  // Pitches that round to 1.00, such as 1.004, need no copy.
  if (key == 100) return chunk;
  auto it = pitchedChunks_.find({file.path, key});
  if (it != pitchedChunks_.end()) return it->second.chunk;
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The interpolation reads 16-bit samples in native byte order; with another device format the
  // sound plays at its recorded pitch.
  if (!mix_->QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels <= 0) return chunk;
  const auto* in = reinterpret_cast<const int16_t*>(chunk->abuf);
  const size_t inFrames = chunk->alen / (sizeof(int16_t) * static_cast<size_t>(channels));
  const double step = key / 100.0;
  // A higher pitch means fewer frames: at pitch 2, 1000 input frames become 500.
  const size_t outFrames = static_cast<size_t>(static_cast<double>(inFrames) / step);
  if (inFrames < 2 || outFrames == 0) return chunk;
  Resampled r;
  r.samples.resize(outFrames * static_cast<size_t>(channels) * sizeof(int16_t));
  auto* out = reinterpret_cast<int16_t*>(r.samples.data());
  for (size_t i = 0; i < outFrames; ++i) {
    const double at = static_cast<double>(i) * step;
    // at is a position in input frames. With pitch 1.5, output frame 1 lies at 1.5 and mixes input
    // frames 1 and 2 half and half. The clamps keep both indices inside the input at its end.
    const size_t a = std::min(static_cast<size_t>(at), inFrames - 1);
    const size_t b = std::min(a + 1, inFrames - 1);
    const double f = at - static_cast<double>(a);
    for (int c = 0; c < channels; ++c) {
      const double s = in[a * channels + c] * (1 - f) + in[b * channels + c] * f;
      out[i * channels + c] = static_cast<int16_t>(std::lround(s));
    }
  }
  // The chunk points into r.samples rather than copying it, so that buffer must stay in place for
  // as long as the chunk is in use.
  r.chunk = mix_->QuickLoad_RAW(r.samples.data(), static_cast<Uint32>(r.samples.size()));
  if (!r.chunk) return chunk;
  Mix_Chunk* result = r.chunk;
  pitchedChunks_[{file.path, key}] = std::move(r);
  return result;
}

unsigned SdlAudioBackend::playEffect(const SoundFile& file, bool loop, float pitch, float pan, float gain) {
  if (!open()) return 0;
  Mix_Chunk* chunk = chunkFor(file);
  if (!chunk) return 0;
  chunk = pitched(file, chunk, pitch);
  const int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (channel < 0) return 0;  // every channel busy: this one is dropped, as on a phone
  mix_->Volume(channel, toMixVolume(effectsVolume_ * gain));
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Panning only lowers the far side: pan 0.5 gives left 128 and right 255, while 0 leaves both at
  // 255.
  const auto left = static_cast<Uint8>(std::lround(255 * (p > 0 ? 1 - p : 1)));
  const auto right = static_cast<Uint8>(std::lround(255 * (p < 0 ? 1 + p : 1)));
  mix_->SetPanning(channel, left, right);
  if (static_cast<size_t>(channel) >= channelIds_.size()) channelIds_.resize(static_cast<size_t>(channel) + 1, 0);
  // Skips 0 when the counter wraps, since 0 means that nothing plays.
  if (++nextId_ == 0) ++nextId_;
  channelIds_[static_cast<size_t>(channel)] = nextId_;
  return nextId_;
}

void SdlAudioBackend::stopEffect(unsigned id) {
  if (state_ != State::Open || id == 0) return;
  for (size_t c = 0; c < channelIds_.size(); ++c) {
    // A channel holds the id of its latest effect, so an old id whose channel has been reused
    // matches nothing and cannot stop the newer sound.
    if (channelIds_[c] == id) {
      mix_->HaltChannel(static_cast<int>(c));
      channelIds_[c] = 0;
    }
  }
}

void SdlAudioBackend::pauseAllEffects() {
  if (state_ == State::Open) mix_->Pause(-1);
}

void SdlAudioBackend::resumeAllEffects() {
  if (state_ == State::Open) mix_->Resume(-1);
}

void SdlAudioBackend::stopAllEffects() {
  if (state_ == State::Open) mix_->HaltChannel(-1);
}

// Read when an effect starts, so effects already playing keep their volume.
void SdlAudioBackend::setEffectsVolume(float volume) { effectsVolume_ = volume; }

}  // namespace engine
