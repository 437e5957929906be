#pragma once

#include <SDL_ttf.h>

#include <map>
#include <string>

namespace resgen {

// TTF fonts of one worker thread, opened on first use. Opening and closing go through one lock, because the
// fonts of all threads share SDL_ttf's one FreeType library.
class FontCache {
 public:
  explicit FontCache(std::string path) : path_(std::move(path)) {}
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  TTF_Font* get(int size);  // null when the font cannot be opened

 private:
  std::string path_;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace resgen
