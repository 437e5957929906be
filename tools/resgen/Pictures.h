#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>

#include "Manifest.h"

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

// The colour a picture gets from its name: a fill that tells neighbours apart, or a light grey for pictures the
// game tints.
Rgba colorForName(const std::string& name, bool tint);

// Draws the entry's picture: flat fill, darker outline, its name written small. The caller frees the surface.
SDL_Surface* drawPicture(const Entry& e, FontCache& fonts);

// Draws a sheet's atlas and returns its property list text; frames lie in a grid, each with its number.
SDL_Surface* drawSheet(const Entry& e, FontCache& fonts, std::string* plist);

// Writes PNG or JPEG by the file's ending. Returns an error message, or "" on success.
std::string savePicture(SDL_Surface* s, const std::string& path);

}  // namespace resgen
