#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Surface;

namespace engine {

// A picture in memory (RGBA, straight alpha). A picture that cannot be found or read becomes a placeholder of a
// fixed size, so that the game goes on and the gap shows.
class Texture : public Ref {
 public:
  static constexpr int kPlaceholderSize = 32;

  static Texture* createFromFile(const std::string& path) { return createAutoreleased<Texture>(path); }
  static Texture* createFromSurface(SDL_Surface* surface, const std::string& name) {
    return createAutoreleased<Texture>(surface, name);
  }
  // Loads the file; on failure logs one line naming it and becomes a placeholder (init still succeeds).
  bool init(const std::string& path);
  // Takes ownership of the surface.
  bool init(SDL_Surface* surface, const std::string& name);
  ~Texture() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  const std::string& getName() const { return name_; }
  bool isPlaceholder() const {
    waitForPixels();
    return placeholder_;
  }
  // RGBA32 pixels, kept for the renderer to upload.
  SDL_Surface* getSurface() const {
    waitForPixels();
    return surface_;
  }

  // The renderer keeps its own copy of the picture here, freed with the texture.
  std::shared_ptr<void> rendererHandle;

  // A picture being decoded on the worker thread (Texture.cpp).
  struct Decoding;

 private:
  void makePlaceholder(int width = kPlaceholderSize, int height = kPlaceholderSize);
  // A PNG picture whose file runs whole to its end is decoded on a worker thread from the moment it is asked for,
  // while the game goes on building its screen and the renderer starts; its size comes from the file's header.
  // Whoever needs the pixels first waits for them (or decodes them, if the worker has not begun).
  bool startDecoding(const std::string& path);
  void waitForPixels() const {
    if (decoding_) finishDecoding();
  }
  void finishDecoding() const;

  std::string name_;
  mutable std::shared_ptr<Decoding> decoding_;
  mutable SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  mutable bool placeholder_ = false;
};

// Pictures are loaded once by file name and shared.
class TextureCache {
 public:
  static TextureCache* getInstance();
  // Looks the name up through the search paths; a missing picture logs once and gives a placeholder.
  Texture* addImage(const std::string& filename);
  Texture* getTextureForKey(const std::string& filename) const;
  // The shared stand-in for pictures that cannot be had.
  Texture* getPlaceholder();
  void removeAllTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::unordered_map<std::string, RefPtr<Texture>> textures_;
  RefPtr<Texture> placeholder_;
};

}  // namespace engine
