#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opened TTF fonts, shared by file, size and outline width. A missing font logs once; callers then get null.
class FontCache {
 public:
  static FontCache* getInstance();
  // An outlined font is a font of its own: switching one font's outline back and forth empties SDL_ttf's glyph
  // cache every time.
  TTF_Font* get(const std::string& fontFile, int pointSize, int outline = 0);
  void clear();

 private:
  FontCache() = default;
};

}  // namespace engine
