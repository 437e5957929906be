// The renderer's pictures: each uploaded once, alone or packed into an atlas page, and the quads sprites draw
// them with.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/display/Renderer.h"
#include "engine/pictures/Texture.h"

namespace engine {
namespace {

// The renderer's copies of a picture, kept in Texture::rendererHandle: the picture alone, and its place in an
// atlas page.
struct UploadedTexture {
  std::weak_ptr<int> owner;
  SDL_Texture* texture = nullptr;
  std::shared_ptr<void> page;  // keeps the page while the picture lives
  SDL_Texture* pageTexture = nullptr;
  float pageSize = 0;
  float x = 0, y = 0;  // the picture's top-left in the page
  bool packTried = false;
  ~UploadedTexture() {
    // A renderer that is gone has freed its textures already.
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
};

// Whether every pixel has full alpha. A picture drawn on its own is a large one as a rule, a backdrop: once per
// upload, a small part of the upload's own cost.
bool isOpaque(const SDL_Surface* surface) {
  const uint32_t alpha = surface->format->Amask;
  if (alpha == 0) return true;
  if (surface->format->BytesPerPixel != 4) return false;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
    uint32_t all = alpha;
    for (int x = 0; x < surface->w; ++x) {
      uint32_t pixel;
      std::memcpy(&pixel, row + 4 * static_cast<size_t>(x), 4);
      all &= pixel;
    }
    if (all != alpha) return false;
  }
  return true;
}

}  // namespace

// One SDL texture shared by many small pictures. It goes when the renderer moves on to the next page and the last
// picture on it is gone.
struct Renderer::AtlasPage {
  std::weak_ptr<int> owner;
  SDL_Texture* texture = nullptr;
  ~AtlasPage() {
    if (texture && !owner.expired()) SDL_DestroyTexture(texture);
  }
};

SDL_Texture* Renderer::textureFor(Texture* texture) {
  if (!texture || !renderer_) return nullptr;
  auto* handle = static_cast<UploadedTexture*>(texture->rendererHandle.get());
  if (handle && !ownsHandle(handle->owner)) handle = nullptr;
  if (handle && handle->texture) return handle->texture;
  SDL_Surface* surface = texture->getSurface();
  if (!surface) return nullptr;
  SDL_Texture* uploaded = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!uploaded) {
    logError("Renderer", "cannot upload picture %s: %s", texture->getName().c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
  if (isOpaque(surface)) markOpaque(uploaded);
  if (!handle) {
    auto fresh = std::make_shared<UploadedTexture>();
    fresh->owner = token_;
    texture->rendererHandle = fresh;
    handle = fresh.get();
  }
  handle->texture = uploaded;
  ++stats_.uploads;
  return uploaded;
}

bool Renderer::placeFor(Texture* texture, Place& place) {
  if (!texture || !renderer_) return false;
  auto* handle = static_cast<UploadedTexture*>(texture->rendererHandle.get());
  if (handle && !ownsHandle(handle->owner)) handle = nullptr;
  const bool atlas = isAtlasEnabled() && packing_;
  if (atlas && handle && handle->pageTexture) {
    place = {handle->pageTexture, handle->x, handle->y, handle->pageSize, handle->pageSize};
    return true;
  }
  if (atlas && !(handle && handle->packTried) && pack(texture, place)) return true;
  place.texture = textureFor(texture);
  place.x = place.y = 0;
  place.width = static_cast<float>(texture->getPixelsWide());
  place.height = static_cast<float>(texture->getPixelsHigh());
  return place.texture != nullptr;
}

bool Renderer::pack(Texture* texture, Place& place) {
  auto* handle = static_cast<UploadedTexture*>(texture->rendererHandle.get());
  if (!handle || !ownsHandle(handle->owner)) {
    auto fresh = std::make_shared<UploadedTexture>();
    fresh->owner = token_;
    texture->rendererHandle = fresh;
    handle = fresh.get();
  }
  // Tried once: a picture that does not go into a page is drawn on its own from then on.
  handle->packTried = true;
  SDL_Surface* surface = texture->getSurface();
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  const int pw = surface->w, ph = surface->h;
  if (pw <= 0 || ph <= 0 || pw > kAtlasMaxSide || ph > kAtlasMaxSide) return false;
  const int w = pw + 2 * kAtlasPadding, h = ph + 2 * kAtlasPadding;
  if (page_ && shelfX_ + w > pageSize_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (!page_ || shelfY_ + h > pageSize_) {
    const int size = pagesMade_ == 0 ? kAtlasFirstPageSize : kAtlasPageSize;
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!sdl) {
      // Said once: from here on every picture is drawn on its own.
      logError("Renderer", "cannot make an atlas page, pictures are drawn one by one: %s", SDL_GetError());
      setAtlasEnabled(false);
      return false;
    }
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    auto fresh = std::make_shared<AtlasPage>();
    fresh->owner = token_;
    fresh->texture = sdl;
    page_ = fresh;
    pageSize_ = size;
    ++pagesMade_;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++stats_.atlasPages;
  }
  // The picture with its edge pixels repeated outward, as a picture of its own is clamped at its edges.
  std::vector<uint8_t> padded(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - kAtlasPadding, 0, ph - 1);
    const uint8_t* row = pixels + static_cast<size_t>(sy) * static_cast<size_t>(surface->pitch);
    uint8_t* out = padded.data() + static_cast<size_t>(y) * static_cast<size_t>(w) * 4;
    for (int x = 0; x < kAtlasPadding; ++x) std::memcpy(out + x * 4, row, 4);
    std::memcpy(out + kAtlasPadding * 4, row, static_cast<size_t>(pw) * 4);
    for (int x = kAtlasPadding + pw; x < w; ++x) std::memcpy(out + x * 4, row + (pw - 1) * 4, 4);
  }
  const SDL_Rect at{shelfX_, shelfY_, w, h};
  if (SDL_UpdateTexture(page_->texture, &at, padded.data(), w * 4) != 0) {
    logError("Renderer", "cannot pack picture %s: %s", texture->getName().c_str(), SDL_GetError());
    return false;
  }
  handle->page = page_;
  handle->pageTexture = page_->texture;
  handle->pageSize = static_cast<float>(pageSize_);
  handle->x = static_cast<float>(shelfX_ + kAtlasPadding);
  handle->y = static_cast<float>(shelfY_ + kAtlasPadding);
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);
  ++stats_.uploads;
  place = {handle->pageTexture, handle->x, handle->y, handle->pageSize, handle->pageSize};
  return true;
}

void Renderer::setAtlasEnabled(bool enabled) {
  if (enabled == atlasEnabled_) return;
  atlasEnabled_ = enabled;
  quadKey_ = newQuadKey();
}

bool Renderer::prepareQuad(Texture* texture, const Rect& rect, bool rotated, const Rect& box, bool flipX, bool flipY,
                           Quad& quad) {
  quad.key = 0;
  Place place;
  if (!placeFor(texture, place) || box.size.width == 0 || box.size.height == 0) return false;
  const float tw = place.width, th = place.height;
  if (tw <= 0 || th <= 0) return false;
  // Texture coordinates of the picture's corners: top-left, top-right, bottom-right, bottom-left; each edge divided
  // once.
  const float px0 = place.x + rect.getMinX(), py0 = place.y + rect.getMinY();
  const float w = rotated ? rect.size.height : rect.size.width, h = rotated ? rect.size.width : rect.size.height;
  const float x0 = px0 / tw, y0 = py0 / th, x1 = (px0 + w) / tw, y1 = (py0 + h) / th;
  float uv[4][2];
  if (!rotated) {
    const float k[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::copy(&k[0][0], &k[0][0] + 8, &uv[0][0]);
  } else {
    // Turned a quarter clockwise: the picture's top edge runs down the right side of its place in the texture.
    const float k[4][2] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    std::copy(&k[0][0], &k[0][0] + 8, &uv[0][0]);
  }
  int order[4] = {0, 1, 2, 3};
  if (flipX) {
    std::swap(order[0], order[1]);
    std::swap(order[2], order[3]);
  }
  if (flipY) {
    std::swap(order[0], order[3]);
    std::swap(order[1], order[2]);
  }
  for (int i = 0; i < 4; ++i) {
    quad.uv[i][0] = uv[order[i]][0];
    quad.uv[i][1] = uv[order[i]][1];
  }
  quad.texture = place.texture;
  quad.x0 = box.getMinX();
  quad.y0 = box.getMinY();
  quad.x1 = box.getMaxX();
  quad.y1 = box.getMaxY();
  // A picture packed from now on is drawn from its page only once packing was tried: the key is the state after it.
  quad.key = quadKey_;
  return true;
}

void Renderer::drawTexture(Texture* texture, const Rect& rect, bool rotated, const Rect& box, const AffineTransform& t,
                           const Color3B& color, uint8_t opacity, bool flipX, bool flipY) {
  Quad quad;
  if (prepareQuad(texture, rect, rotated, box, flipX, flipY, quad)) {
    drawQuad(quad, t, Color4B{color.r, color.g, color.b, opacity});
  }
}

}  // namespace engine
