#pragma once

// The generated placeholder pack and the manifest it was made from, for the tests that read them.

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>
#include <vector>

#include "tools/resgen/Manifest.h"

namespace packfiles {

inline const std::string kPack = std::string(QM_BUILD_DIR) + "/res/";
inline const std::string kSource = std::string(QM_SOURCE_DIR) + "/";

// Empty when the manifest is missing or has faults.
inline const std::vector<resgen::Entry>& manifest() {
  static const std::vector<resgen::Entry> entries = [] {
    auto parsed = resgen::loadManifest(kSource + "tools/resgen/manifest.txt");
    if (!parsed || !parsed->errors.empty()) return std::vector<resgen::Entry>{};
    return parsed->entries;
  }();
  return entries;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A picture file as RGBA32, or null.
inline SurfacePtr loadRgba(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return SurfacePtr(nullptr, SDL_FreeSurface);
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return SurfacePtr(conv, SDL_FreeSurface);
}

}  // namespace packfiles
