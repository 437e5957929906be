/*
 * Opens a font once for its file, size and outline, then answers from the map until clear.
 * Failures are stored as null, so asking again for the same key does not search the disk again.
 */
#include "engine/pictures/Font.h"

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {
using Key = std::tuple<std::string, int, int>;

std::map<Key, TTF_Font*>& fonts() {
  static std::map<Key, TTF_Font*> m;
  return m;
}
}  // namespace

FontCache* FontCache::getInstance() {
  static FontCache cache;
  return &cache;
}

TTF_Font* FontCache::get(const std::string& fontFile, int pointSize, int outline) {
  const Key key(fontFile, pointSize, outline);
  auto it = fonts().find(key);
  if (it != fonts().end()) return it->second;
  if (fontFile.empty()) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    logError("Font", "cannot start the font renderer: %s", TTF_GetError());
    // Only this key is marked as failed; another key tries TTF_Init again.
    return fonts()[key] = nullptr;
  }
  TTF_Font* font = nullptr;
  std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
  // Holds file names without sizes and outlives clear, so a missing font asked for at sizes 12 and
  // 20 is logged once.
  static std::set<std::string> reported;
  if (path.empty()) {
    if (reported.insert(fontFile).second) logError("Font", "missing font %s", fontFile.c_str());
  } else {
    font = TTF_OpenFont(path.c_str(), pointSize);
    if (!font && reported.insert(fontFile).second) {
      logError("Font", "cannot read font %s: %s", fontFile.c_str(), TTF_GetError());
    }
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
  }
  fonts()[key] = font;
  return font;
}

// Pointers handed out by get are dead after this. The stored failures go too, so a font that was
// missing is looked for again.
void FontCache::clear() {
  for (auto& [key, font] : fonts()) {
    if (font) TTF_CloseFont(font);
  }
  fonts().clear();
}

}  // namespace engine
