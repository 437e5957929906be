// The city map and its mission panel drawn by the real renderer offscreen at 960 x 640, checked by pixel against
// the pictures themselves: each block, overlay, bar and panel part must show where the map puts it.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/display/Button.h"
#include "engine/display/Renderer.h"
#include "scenario/MapFixture.h"

using namespace engine;

namespace {

class MapSceneScreenshotTest : public testsupport::MapFixture {
 protected:
  void SetUp() override {
    MapFixture::SetUp();
    renderer_ = host_.attachRenderer(960, 640);
    ASSERT_NE(renderer_, nullptr);
  }

  // The colour the renderer drew at a screen point (y upward).
  Color4B screenAt(const Vec2& p) {
    SDL_Surface* pixels = renderer_->readPixels();
    const Color4B c = testsupport::pixelAt(pixels, static_cast<int>(p.x), 640 - static_cast<int>(p.y));
    SDL_FreeSurface(pixels);
    return c;
  }

  static SDL_Surface* loadPicture(const std::string& picture) {
    SDL_Surface* loaded = IMG_Load((std::string(QM_BUILD_DIR) + "/res/" + picture).c_str());
    if (!loaded) {
      ADD_FAILURE() << "cannot read " << picture;
      return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
  }

  // A pixel of a picture of the pack, counted from its top left.
  static Color4B pictureAt(const std::string& picture, int x, int y) {
    SDL_Surface* rgba = loadPicture(picture);
    const Color4B c = testsupport::pixelAt(rgba, x, y);
    if (rgba) SDL_FreeSurface(rgba);
    return c;
  }

  // The picture's steady pixel nearest to (x, y) (testsupport::steadyPixel).
  static SDL_Point steadyIn(const std::string& picture, int x, int y) {
    SDL_Surface* rgba = loadPicture(picture);
    const SDL_Point p = testsupport::steadyPixel(rgba, x, y);
    if (rgba) SDL_FreeSurface(rgba);
    EXPECT_GE(p.x, 0) << picture << " has no steady point";
    return p;
  }

  // A picture drawn unscaled with its top left corner at a screen point shows there near its pixel (x, y).
  ::testing::AssertionResult shownFrom(const std::string& picture, const Vec2& topLeft, int x, int y,
                                       int tolerance = 6) {
    const SDL_Point p = steadyIn(picture, x, y);
    return near(screenAt(topLeft + Vec2(p.x + 0.5f, -p.y - 0.5f)), pictureAt(picture, p.x, p.y), tolerance);
  }

  // A translucent wash over an opaque colour.
  static Color4B over(const Color4B& wash, const Color4B& under) {
    const float a = wash.a / 255.0f;
    auto mix = [a](uint8_t top, uint8_t bottom) { return static_cast<uint8_t>(top * a + bottom * (1 - a) + 0.5f); };
    return {mix(wash.r, under.r), mix(wash.g, under.g), mix(wash.b, under.b), 255};
  }

  static ::testing::AssertionResult near(const Color4B& seen, const Color4B& want, int tolerance = 6) {
    if (std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
        std::abs(seen.b - want.b) <= tolerance) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "drawn (" << +seen.r << ", " << +seen.g << ", " << +seen.b << "), wanted ("
                                         << +want.r << ", " << +want.g << ", " << +want.b << ")";
  }

  static std::string blockPicture(int n, const char* suffix = "") {
    return "city_block_" + std::to_string(n) + suffix + ".png";
  }

  // A steady point in the upper left of a block's picture, clear of its name, bar, label and lock, and of every
  // block drawn later; on the screen, and the colours of the block and of an overlay there.
  static SDL_Point blockSpot(int n) {
    const Size s = blockSprite(n)->getContentSize();
    return steadyIn(blockPicture(n), static_cast<int>(0.2f * s.width), static_cast<int>(0.2f * s.height));
  }
  static Vec2 sampleOf(int n) {
    const Size s = blockSprite(n)->getContentSize();
    const SDL_Point p = blockSpot(n);
    return blockSprite(n)->convertToWorldSpace(Vec2(p.x + 0.5f, s.height - p.y - 0.5f));
  }
  static Color4B blockColour(int n) {
    const SDL_Point p = blockSpot(n);
    return pictureAt(blockPicture(n), p.x, p.y);
  }
  static Color4B overlayColour(int n, const char* suffix) {
    const SDL_Point p = blockSpot(n);
    return pictureAt(blockPicture(n, suffix), p.x, p.y);
  }

  void save(const char* name) {
    const std::string path = testsupport::testOutputPath(name);
    ASSERT_TRUE(renderer_->savePng(path));
    std::cout << "screenshot: " << path << "\n";
  }

  Renderer* renderer_ = nullptr;
};

TEST_F(MapSceneScreenshotTest, AFreshInstallShowsBlockOneGreyedAndTheRestLocked) {
  ASSERT_NE(openMap(), nullptr);
  step(1);
  save("city-map-fresh.png");

  // Block 1 under its grey wash; the locked ones as their own picture drawn again.
  EXPECT_TRUE(near(screenAt(sampleOf(1)), over(overlayColour(1, "_lock"), blockColour(1))));
  for (int n = 2; n <= 9; ++n) {
    EXPECT_TRUE(near(screenAt(sampleOf(n)), blockColour(n))) << "block " << n;
    // The lock sits on the block's centre.
    EXPECT_TRUE(shownFrom("state_lock.png", blockCentre(n) + Vec2(-40, 40), 40, 60)) << "block " << n;
  }
  // Right of the safe-house button in the top right corner, above block 8, lies the map itself.
  EXPECT_TRUE(shownFrom("map_main.jpg", {-240, 640}, 1196, 60, 10));
  EXPECT_TRUE(shownFrom("btn_to_safe_house.png", {850, 630}, 50, 20));
  // Block 1's empty bar shows only its background.
  const Vec2 c1 = blockCentre(1);
  EXPECT_TRUE(near(screenAt(c1 + Vec2(-50, 0)), pictureAt("xuetiao/xuetiao_xia.png", 5, 6)));
}

TEST_F(MapSceneScreenshotTest, RatesInEachBandColourTheBlocksAndFillTheirBars) {
  struct Case {
    int block;
    int rate;
    const char* overlay;
    const char* foreground;
  };
  // Block 1 at 100 unlocks block 2; block 9 stays locked.
  const Case cases[] = {
      {1, 100, "_green", "xuetiao/xuetiao_02.png"}, {2, 15, "_lock", "xuetiao/xuetiao_01.png"},
      {3, 45, "_yellow", "xuetiao/xuetiao_03.png"}, {4, 80, "_green", "xuetiao/xuetiao_02.png"},
      {5, 30, "_yellow", "xuetiao/xuetiao_03.png"}, {6, 0, "_lock", "xuetiao/xuetiao_01.png"},
      {7, 60, "_yellow", "xuetiao/xuetiao_03.png"}, {8, 90, "_green", "xuetiao/xuetiao_02.png"},
  };
  ASSERT_NE(openMap([&] {
              for (const Case& c : cases) {
                rateOf(c.block) = c.rate;
                if (c.block > 2) stateOf(c.block) = 1;
              }
            }),
            nullptr);
  step(1);
  save("city-map-rates.png");

  for (const Case& c : cases) {
    SCOPED_TRACE("block " + std::to_string(c.block));
    EXPECT_TRUE(near(screenAt(sampleOf(c.block)), over(overlayColour(c.block, c.overlay), blockColour(c.block))));
    // The bar is 120 wide on the block's centre and shows the band's colour from its left end for 1.2 units a
    // percent. Sampled beside the label: 50 left of the centre (reached from 9 %) and 45 right of it (from
    // 88 %), clear of block 2 over block 1's right side.
    const Vec2 centre = blockCentre(c.block);
    const Color4B left = screenAt(centre + Vec2(-50, 0));
    EXPECT_TRUE(near(left, pictureAt(c.rate >= 9 ? c.foreground : "xuetiao/xuetiao_xia.png", 5, 6)));
    const Color4B right = screenAt(centre + Vec2(45, 0));
    EXPECT_TRUE(near(right, pictureAt(c.rate >= 88 ? c.foreground : "xuetiao/xuetiao_xia.png", 52, 6)));
  }
  EXPECT_TRUE(near(screenAt(sampleOf(9)), blockColour(9)));
}

TEST_F(MapSceneScreenshotTest, TheMissionPanelAfterItsScaleUp) {
  ASSERT_NE(openMap(), nullptr);
  host_.tap(blockCentre(1));
  finishPanel();
  save("mission-panel.png");
  ASSERT_NE(littleMissionUi, nullptr);

  // The full panel covers the map from (30, 20) to (930, 620).
  EXPECT_TRUE(near(screenAt({210, 320}), pictureAt("map_begin_ui.png", 180, 300)));
  EXPECT_TRUE(near(screenAt({40, 30}), pictureAt("map_begin_ui.png", 10, 590)));
  // The chosen search box at the top, centred, 420 x 90; the two hidden boxes leave the panel showing below it.
  EXPECT_TRUE(near(screenAt({312, 536}), pictureAt("mission_kuang_choosed.png", 42, 45)));
  EXPECT_TRUE(near(screenAt({312, 437}), pictureAt("map_begin_ui.png", 282, 183)));
  // The close button near the top right corner and APPLY near the bottom right.
  EXPECT_TRUE(near(screenAt({820, 560}), pictureAt("btn_gun_close.png", 12, 32)));
  EXPECT_TRUE(near(screenAt({815, 80}), pictureAt("btn_bg.png", 150, 30)));
  // Where the panel does not reach, the map shows as before.
  EXPECT_TRUE(near(screenAt({956, 580}), pictureAt("map_main.jpg", 1196, 60), 10));
}

}  // namespace
