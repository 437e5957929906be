#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opened TTF fonts, shared by file and size. A missing font logs once; callers then get null.
class FontCache {
 public:
  static FontCache* getInstance();
  TTF_Font* get(const std::string& fontFile, int pointSize);
  void clear();

 private:
  FontCache() = default;
};

}  // namespace engine
