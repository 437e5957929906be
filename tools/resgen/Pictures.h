#pragma once

#include <SDL.h>

#include <string>

#include "FontCache.h"
#include "Manifest.h"

namespace resgen {

// Draws the entry's picture as what it stands for (see Art.h); a picture no rule knows is a plate with its name.
// The caller frees the surface.
SDL_Surface* drawPicture(const Entry& e, FontCache& fonts);

// Draws a sheet's atlas and returns its property list text; frames lie in a grid.
SDL_Surface* drawSheet(const Entry& e, FontCache& fonts, std::string* plist);

// Writes PNG or JPEG by the file's ending. Returns an error message, or "" on success.
std::string savePicture(SDL_Surface* s, const std::string& path);

}  // namespace resgen
