/*
 * Turns requests by resource name into backend calls. Play requests first go through resolve,
 * which finds the full path and remembers it; calls other than poll then reach the backend through
 * backend(), which creates the SDL one when there is none. The clamped volumes are kept here too,
 * so that such a backend starts with them. After end() the next call that needs a backend creates
 * a new one.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

Audio* Audio::getInstance() {
  static Audio instance;
  return &instance;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  found_.clear();
  reported_.clear();
  // A new backend starts as a new process would: full volumes, nothing reported yet.
  musicVolume_ = effectsVolume_ = 1.0f;
}

AudioBackend* Audio::getBackend() { return backend(); }

AudioBackend* Audio::backend() {
  // After end() the volumes still hold what was last set, so a new backend must be given them
  // before it plays anything.
  if (!backend_) {
    backend_ = std::make_unique<SdlAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
  }
  return backend_.get();
}

bool Audio::resolve(const std::string& file, SoundFile& out) {
  out.name = file;
  auto it = found_.find(file);
  if (it != found_.end()) {
    out.path = it->second;
    return true;
  }
  out.path = FileUtils::getInstance()->fullPathForFilename(file);
  if (out.path.empty()) {
    // Only hits are cached. A missing file is searched for again on each request, but insert
    // succeeds once per name, so the log gets a single line.
    if (reported_.insert(file).second) logError("Audio", "missing sound %s", file.c_str());
    return false;
  }
  found_[file] = out.path;
  return true;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  SoundFile f;
  if (resolve(file, f)) backend()->playMusic(f, loop);
}

void Audio::stopBackgroundMusic(bool releaseData) { backend()->stopMusic(releaseData); }
void Audio::pauseBackgroundMusic() { backend()->pauseMusic(); }
void Audio::resumeBackgroundMusic() { backend()->resumeMusic(); }
bool Audio::isBackgroundMusicPlaying() { return backend()->isMusicPlaying(); }

void Audio::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend()->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  SoundFile f;
  // Leaves before backend() is called, so a missing sound does not create a backend.
  if (!resolve(file, f)) return 0;
  return backend()->playEffect(f, loop, pitch, std::clamp(pan, -1.0f, 1.0f), std::clamp(gain, 0.0f, 1.0f));
}

void Audio::stopEffect(unsigned id) { backend()->stopEffect(id); }
void Audio::pauseAllEffects() { backend()->pauseAllEffects(); }
void Audio::resumeAllEffects() { backend()->resumeAllEffects(); }
void Audio::stopAllEffects() { backend()->stopAllEffects(); }

void Audio::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  backend()->setEffectsVolume(effectsVolume_);
}

void Audio::poll() {
  if (backend_) backend_->poll();
}

// reported_ is kept, so a file already logged as missing stays quiet after a reopening.
void Audio::end() {
  backend_.reset();
  found_.clear();
}

}  // namespace engine
