/*
 * Loads pictures into RGBA surfaces and caches them by the requested file name. A picture that
 * cannot be read or converted becomes a checkered placeholder, and init still returns true, so
 * callers get a texture to draw with. TextureCache hands out plain pointers while holding its own
 * references.
 */
#include "engine/graphics/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

bool Texture::init(const std::string& path) {
  name_ = path;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    logError("Texture", "cannot read picture %s: %s", path.c_str(), IMG_GetError());
    makePlaceholder();
    return true;
  }
  // Most pictures decode as RGBA already: converting them anyway cost a copy of every one (the title picture's
  // was 2 ms of the launch).
  if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) {
    surface_ = loaded;
  } else {
    surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion made a new surface, so the decoded one is freed here, whether or not the
    // conversion worked.
    SDL_FreeSurface(loaded);
  }
  if (!surface_) {
    logError("Texture", "cannot convert picture %s: %s", path.c_str(), SDL_GetError());
    makePlaceholder();
    return true;
  }
  width_ = surface_->w;
  height_ = surface_->h;
  return true;
}

// Takes over the surface: it is either kept or freed after conversion, so the caller must not free
// it. Null asks for a placeholder.
bool Texture::init(SDL_Surface* surface, const std::string& name) {
  name_ = name;
  if (!surface) {
    makePlaceholder();
    return true;
  }
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) {
    surface_ = surface;
  } else {
    surface_ = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!surface_) {
      makePlaceholder();
      return true;
    }
  }
  width_ = surface_->w;
  height_ = surface_->h;
  return true;
}

Texture::~Texture() {
  rendererHandle.reset();
  if (surface_) SDL_FreeSurface(surface_);
}

void Texture::makePlaceholder() {
  // Magenta and black checks: impossible to mistake for real art.
  placeholder_ = true;
  // Set before the surface is made, so the texture has a size even if SDL cannot make one and
  // surface_ stays null.
  width_ = height_ = kPlaceholderSize;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) return;
  auto* pixels = static_cast<uint8_t*>(surface_->pixels);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Rows are pitch bytes apart, which can be more than width * 4.
      uint8_t* p = pixels + y * surface_->pitch + x * 4;
      // Squares of 8 pixels: (0, 0) gives 0 and is magenta, (8, 0) gives 1 and is black, (8, 8)
      // gives 2 and is magenta again.
      const bool on = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = on ? 255 : 0;
      p[1] = 0;
      p[2] = on ? 255 : 0;
      p[3] = 255;
    }
  }
}

TextureCache* TextureCache::getInstance() {
  static TextureCache cache;
  return &cache;
}

Texture* TextureCache::addImage(const std::string& filename) {
  auto it = textures_.find(filename);
  if (it != textures_.end()) return it->second.get();
  std::string path = FileUtils::getInstance()->fullPathForFilename(filename);
  Texture* texture = nullptr;
  if (path.empty()) {
    logError("Texture", "missing picture %s", filename.c_str());
    // The placeholder is stored under the name like a real picture, so later requests find it
    // without another search or log line.
    texture = Texture::createFromSurface(nullptr, filename);
  } else {
    texture = Texture::createFromFile(path);
  }
  if (!texture) return nullptr;
  textures_[filename] = texture;
  return texture;
}

// Looks in the cache alone and loads nothing; null means the name was not requested since the last
// clearing.
Texture* TextureCache::getTextureForKey(const std::string& filename) const {
  auto it = textures_.find(filename);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::getPlaceholder() {
  if (!placeholder_) placeholder_ = Texture::createFromSurface(nullptr, "placeholder");
  return placeholder_.get();
}

// Later requests read their files again and make a new placeholder.
void TextureCache::removeAllTextures() {
  textures_.clear();
  placeholder_.reset();
}

}  // namespace engine
