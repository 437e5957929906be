// How a batch of quads goes to SDL: in the cheapest state that draws the same pixels, and the frame's first batch
// handed to the driver at once. Under Mesa's software rasteriser the frame's time is the pixels' time: a blend reads
// and mixes every pixel it covers, linear filtering reads four texels for each.
#include <SDL.h>
#include <SDL_opengl.h>

#include <cmath>
#include <string>

#include "engine/display/Renderer.h"

namespace engine {
namespace {

using GlFlush = void(APIENTRY*)();

// The tag kept in the SDL texture of a picture whose every pixel is opaque.
char gOpaqueTag;

bool isWhole(float v) { return std::fabs(v - std::nearbyint(v)) < 1e-3f; }
bool isUnit(float v) { return std::fabs(std::fabs(v) - 1) < 1e-3f; }
bool isZero(float v) { return std::fabs(v) < 1e-3f; }

bool fullyOpaque(const SDL_Vertex* v, int count) {
  for (int i = 0; i < count; ++i) {
    if (v[i].color.a != 255) return false;
  }
  return true;
}

// Whether every triangle lays its picture on the output texel for pixel: corners on whole pixels and whole texels,
// no scale, at most mirrored and turned by quarters. Each pixel's centre then falls on a texel's centre, where
// linear filtering reads that texel alone, as nearest does.
bool texelForPixel(const SDL_Vertex* v, int count, float width, float height) {
  for (int i = 0; i + 2 < count; i += 3) {
    const SDL_Vertex* t = v + i;
    for (int k = 0; k < 3; ++k) {
      if (!isWhole(t[k].position.x) || !isWhole(t[k].position.y) || !isWhole(t[k].tex_coord.x * width) ||
          !isWhole(t[k].tex_coord.y * height)) {
        return false;
      }
    }
    const float ex = t[1].position.x - t[0].position.x, ey = t[1].position.y - t[0].position.y;
    const float fx = t[2].position.x - t[0].position.x, fy = t[2].position.y - t[0].position.y;
    const float det = ex * fy - ey * fx;
    if (isZero(det)) continue;  // covers no pixel
    const float du1 = (t[1].tex_coord.x - t[0].tex_coord.x) * width,
                dv1 = (t[1].tex_coord.y - t[0].tex_coord.y) * height;
    const float du2 = (t[2].tex_coord.x - t[0].tex_coord.x) * width,
                dv2 = (t[2].tex_coord.y - t[0].tex_coord.y) * height;
    // Texels per pixel along x and y.
    const float ux = (du1 * fy - du2 * ey) / det, uy = (du2 * ex - du1 * fx) / det;
    const float vx = (dv1 * fy - dv2 * ey) / det, vy = (dv2 * ex - dv1 * fx) / det;
    const bool upright = isUnit(ux) && isZero(uy) && isZero(vx) && isUnit(vy);
    const bool turned = isZero(ux) && isUnit(uy) && isUnit(vx) && isZero(vy);
    if (!upright && !turned) return false;
  }
  return true;
}

}  // namespace

void Renderer::markOpaque(SDL_Texture* texture) { SDL_SetTextureUserData(texture, &gOpaqueTag); }

void Renderer::findDriverFlush() {
  const std::string driver = getDriverName();
  if (driver.rfind("opengl", 0) == 0) driverFlush_ = SDL_GL_GetProcAddress("glFlush");
}

void Renderer::submitBatch(const SDL_Vertex* v, int count) {
  SDL_Texture* texture = batchTexture_;
  bool opaque = false, exact = false;
  if (!software_) {
    // Blending an opaque picture at full opacity gives each pixel the picture's own.
    opaque = SDL_GetTextureUserData(texture) == &gOpaqueTag && fullyOpaque(v, count);
    int w = 0, h = 0;
    exact = SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 &&
            texelForPixel(v, count, static_cast<float>(w), static_cast<float>(h));
  }
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_ScaleMode scale = SDL_ScaleModeLinear;
  if (opaque) {
    // A call takes the blend mode the texture has when it is made.
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  }
  if (exact) {
    // SDL hands a scale mode to the driver at once, not with the next call: what is queued goes first with the old
    // one, and this call goes before the old one is back.
    SDL_GetTextureScaleMode(texture, &scale);
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  SDL_RenderGeometry(renderer_, texture, v, count, nullptr, 0);
  if (exact) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureScaleMode(texture, scale);
  }
  if (opaque) SDL_SetTextureBlendMode(texture, blend);
  if (firstBatchDue_) {
    // The frame's first layer, the backdrop as a rule, is drawn while the rest of the tree is still walked: a
    // software rasteriser waits for a flush, and SDL's queue only reaches the driver at the end of the frame.
    firstBatchDue_ = false;
    if (driverFlush_) {
      SDL_RenderFlush(renderer_);
      reinterpret_cast<GlFlush>(driverFlush_)();
    }
  }
}

}  // namespace engine
