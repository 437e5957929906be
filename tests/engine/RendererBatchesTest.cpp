// The renderer draws an opaque picture at full opacity without blending, and a quad that lays one texel on each
// pixel without linear filtering: the frame must be the one that blending and filtering every quad gives, as raw
// SDL draws the same sprites.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;
using testsupport::pixelAt;

namespace {

// Half the design size: a sprite at scale 2 lays one texel on one pixel.
constexpr int kOutW = 480, kOutH = 320;

// Pixels that no filter could mistake for their neighbours.
uint32_t noise(int x, int y, uint32_t alpha) {
  const uint32_t r = (x * 53 + y * 7) & 0xff, g = (x * 11 + y * 71) & 0xff, b = ((x ^ y) * 29) & 0xff;
  return r << 24 | g << 16 | b << 8 | alpha;
}

class RendererBatchesTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::string& res = resources_.path();
    // Wider than an atlas page takes: drawn from a texture of its own.
    testsupport::writePng(res + "backdrop.png", 520, 40, [](int x, int y) { return noise(x, y, 255); });
    testsupport::writePng(res + "tile.png", 32, 32, [](int x, int y) { return noise(x + 5, y, 255); });
    testsupport::writePng(res + "spots.png", 64, 64, [](int x, int y) {
      return noise(x, y + 3, (x + y) % 5 == 0 ? 0 : (x * 3 + y) % 3 == 0 ? 128 : 255);
    });
    startScene();
    renderer_ = Renderer::createOffscreen(kOutW, kOutH);
    ASSERT_NE(renderer_, nullptr);
    if (renderer_->getDriverName() == "software") GTEST_SKIP() << "the software renderer blends and filters all";
    renderer_->attachToDirector();
  }
  void TearDown() override {
    renderer_.reset();
    EngineTest::TearDown();
  }
  Sprite* add(const std::string& file, Vec2 at, float scale = 2) {
    Sprite* s = Sprite::create(file);
    s->setPosition(at);
    s->setScale(scale);
    Director::getInstance()->getRunningScene()->addChild(s);
    sprites_.push_back(s);
    return s;
  }
  // The sprite as raw SDL draws it: its picture's own texture, blended and linearly filtered.
  void drawRaw(Sprite* s) {
    Texture* texture = s->getTexture();
    SDL_Texture* sdl = renderer_->textureFor(texture);
    ASSERT_NE(sdl, nullptr);
    const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    const AffineTransform t = renderer_->designToPixels() * s->getNodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0, h}), t.apply({w, h}), t.apply({w, 0}), t.apply({0, 0})};
    const float u0 = s->isFlippedX() ? 1.0f : 0.0f, u1 = 1 - u0;
    const float uv[4][2] = {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    const SDL_Color colour{s->getColor().r, s->getColor().g, s->getColor().b, s->getOpacity()};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, colour, {uv[i][0], uv[i][1]}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_->getSDLRenderer(), sdl, v, 4, indices, 6);
  }

  std::unique_ptr<Renderer> renderer_;
  std::vector<Sprite*> sprites_;
};

}  // namespace

TEST_F(RendererBatchesTest, UnblendedAndUnfilteredQuadsLookAsBlendedFilteredOnes) {
  // Even sizes at even places: every corner on a whole pixel. Consecutive sprites of one picture go to SDL
  // together, in the state all of them allow.
  add("backdrop.png", {500, 300});  // opaque and texel for pixel: neither blended nor filtered
  add("spots.png", {100, 300});     // in an atlas page, partly transparent: blended, not filtered
  add("spots.png", {260, 300})->setFlippedX(true);
  add("spots.png", {420, 300})->setRotation(90);
  add("tile.png", {880, 300});                       // opaque, but in a page of other pictures: blended
  add("backdrop.png", {500, 480})->setOpacity(180);  // faded: blended, not filtered
  // Filtered: half a pixel off, and two texels a pixel, each in a call of its own between backdrops half a pixel
  // off.
  Sprite* off = add("spots.png", {581, 301});
  add("backdrop.png", {501, 600});
  Sprite* halved = add("spots.png", {740, 300}, 1);
  add("backdrop.png", {503, 620});
  // The page unfiltered while it is still queued filtered.
  add("spots.png", {880, 600});
  host_.step(1);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> drawn(renderer_->readPixels(), SDL_FreeSurface);

  renderer_->renderTree(nullptr);
  for (Sprite* s : sprites_) drawRaw(s);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(renderer_->readPixels(), SDL_FreeSurface);
  ASSERT_NE(drawn, nullptr);
  ASSERT_NE(raw, nullptr);

  // Pixels of the filtered sprites may differ by a level or two: a picture's coordinates in a page are exact binary
  // fractions, in a picture of its own they are not. Any other pixel is the same.
  const Rect filtered[] = {off->getBoundingBox(), halved->getBoundingBox()};
  int differing = 0, worst = 0, covered = 0;
  for (int y = 0; y < kOutH; ++y) {
    for (int x = 0; x < kOutW; ++x) {
      const Color4B a = pixelAt(drawn.get(), x, y), b = pixelAt(raw.get(), x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      const Vec2 design((static_cast<float>(x) + 0.5f) * 2, 640 - (static_cast<float>(y) + 0.5f) * 2);
      const bool mayDiffer =
          std::any_of(std::begin(filtered), std::end(filtered), [&](const Rect& r) { return r.containsPoint(design); });
      worst = std::max(worst, d);
      differing += d > 0 && !mayDiffer;
      covered += a.r + a.g + a.b > 0;
    }
  }
  EXPECT_GT(covered, kOutW * kOutH / 3);
  EXPECT_EQ(differing, 0);
  EXPECT_LE(worst, 2);

  // The picture's own texture is left as it was for whoever else draws with it.
  SDL_Texture* own = renderer_->textureFor(sprites_[0]->getTexture());
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  SDL_GetTextureBlendMode(own, &blend);
  SDL_GetTextureScaleMode(own, &scale);
  EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
  EXPECT_EQ(scale, SDL_ScaleModeLinear);
}
