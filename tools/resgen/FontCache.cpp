/*
 * Opens fonts on demand, one handle per size, and closes them with the cache.
 */
#include "FontCache.h"

#include <mutex>

namespace resgen {

namespace {
std::mutex fontLock;
}

FontCache::~FontCache() {
  std::lock_guard<std::mutex> g(fontLock);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* FontCache::get(int size) {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  std::lock_guard<std::mutex> g(fontLock);
  TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
  // A failed open is not stored, so the next call tries again.
  if (f) fonts_[size] = f;
  return f;
}

}  // namespace resgen
