/*
 * Opens the mixer library at run time and fills a table of function pointers from it. preload
 * starts this once on another thread and leaves the result in a shared future. isReady looks at
 * that future without waiting, while get waits for it, starting the load first if nothing else
 * has.
 */
#include "engine/audio/MixerLibrary.h"

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <mutex>

namespace engine {
namespace {

struct Loaded {
  std::unique_ptr<MixerLibrary> library;
  std::string why;
};

Loaded loadGameLibrary() {
  Loaded loaded;
  loaded.library = MixerLibrary::load(MixerLibrary::kName, loaded.why);
  return loaded;
}

std::once_flag started;
std::shared_future<Loaded>& pending() {
  static std::shared_future<Loaded> future;
  return future;
}

}  // namespace

std::unique_ptr<MixerLibrary> MixerLibrary::load(const char* name, std::string& why) {
  // Never closed: the mixer's audio thread and its codecs live until the process ends.
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    why = error ? error : std::string("cannot load ") + name;
    return nullptr;
  }
  auto library = std::make_unique<MixerLibrary>();
  const char* missing = nullptr;
// Each listed name gives one lookup: OpenAudio is filled from the symbol Mix_OpenAudio. The first
// name not found is the one reported.
#define QM_MIXER_LOOKUP(fn)                                                         \
  library->fn = reinterpret_cast<decltype(library->fn)>(dlsym(handle, "Mix_" #fn)); \
  if (!library->fn && !missing) missing = "Mix_" #fn;
  QM_MIXER_FUNCTIONS(QM_MIXER_LOOKUP)
#undef QM_MIXER_LOOKUP
  if (missing) {
    why = std::string(name) + " has no " + missing;
    dlclose(handle);
    return nullptr;
  }
  return library;
}

void MixerLibrary::preload() {
  std::call_once(started, [] { pending() = std::async(std::launch::async, loadGameLibrary).share(); });
}

bool MixerLibrary::isReady() {
  const std::shared_future<Loaded>& loaded = pending();
  // Until preload has run the future holds no state and must not be waited on, hence valid()
  // first.
  return loaded.valid() && loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const MixerLibrary* MixerLibrary::get(std::string* why) {
  preload();
  // The static future owns the result, so the pointer outlives this call, and a failed load
  // answers later calls with the same reason instead of being tried again.
  const Loaded& loaded = pending().get();
  if (!loaded.library && why) *why = loaded.why;
  return loaded.library.get();
}

}  // namespace engine
