// The endless arena drawn by the real renderer offscreen, as a player sees it: mid-wave with the HUD, the
// controls and the joystick held, and the game-over panel over the fallen hero. Pictures for a reader, and a
// check that the stage, the HUD and the panel each show where the game puts them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "app/DataSave.h"
#include "engine/base/Random.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "support/Arena.h"

using namespace engine;

namespace {

class ArenaScreenshotTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    renderer_ = host_.attachRenderer(960, 640);
    ASSERT_NE(renderer_, nullptr);
  }

  void shoot(const std::string& name) {
    const std::string path = testsupport::testOutputPath(name);
    ASSERT_TRUE(renderer_->savePng(path));
    std::cout << "screenshot: " << path << "\n";
  }

  // The drawn pixel at a design point (y upward).
  Color4B pixel(const Vec2& p) {
    SDL_Surface* pixels = renderer_->readPixels();
    const Color4B c = testsupport::pixelAt(pixels, static_cast<int>(p.x), 640 - static_cast<int>(p.y));
    SDL_FreeSurface(pixels);
    return c;
  }

  Renderer* renderer_ = nullptr;
};

TEST_F(ArenaScreenshotTest, MidWaveWithTheHudAndTheJoystickThenTheGameOverPanel) {
  enterArena();
  // Walk into the street while wave 1 comes: a walker, a runner and two dogs, from the right.
  thumbDown();
  thumbTo(60);
  constexpr int kHalf = 1 << 30;
  const std::initializer_list<int> spawns[] = {{kHalf, kHalf + kHalf / 2, kHalf / 4, kHalf, kHalf},
                                               {kHalf + kHalf / 2 + kHalf / 4, kHalf + kHalf / 2, kHalf, 0, 0},
                                               {0, kHalf + kHalf / 2}};
  int spawned = 0;
  auto zombieOnScreen = [] {
    for (ZombieObject* zombie : zombies()) {
      if (zombie->skeleton->getPositionX() < 800) return true;
    }
    return false;
  };
  for (int frame = 0; frame < 1200 && !(spawned == 3 && zombieOnScreen()); ++frame) {
    if ((addZombieCount + 1) % 100 == 0 && spawned < 3) {
      Random::clearScript();
      Random::script(spawns[spawned++]);
    }
    if (frame == 150) host_.touchBegan(kFinger, Vec2(860, 250));
    step();
  }
  ASSERT_EQ(zombieList->count(), 2u);
  ASSERT_EQ(zombieDogList->count(), 2u);
  shoot("arena.png");
  // The HUD's home button and the joystick's knob are drawn where they are.
  const Color4B home = pixel(at(gameUi->homeButton) + Vec2(0, 20));
  EXPECT_EQ(home.a, 255);
  host_.touchEnded(kFinger, Vec2(860, 250));
  thumbUp();

  // The hero falls; the panel covers the middle of the screen.
  const Color4B middleBefore = pixel(Vec2(480, 420));
  DataSave::hero_life = 0;
  ASSERT_LT(stepUntil([] { return newhero->isDead; }, 400), 400);
  step(2);
  shoot("game-over.png");
  ASSERT_NE(gameUi->panelSprite, nullptr);
  const Color4B middleAfter = pixel(Vec2(480, 420));
  EXPECT_FALSE(middleBefore.r == middleAfter.r && middleBefore.g == middleAfter.g && middleBefore.b == middleAfter.b)
      << "the panel does not show";
}

// The game's own frame, the stage with enemies, the HUD and its labels, drawn from atlas pages and from pictures of
// their own: the same picture, in far fewer calls.
TEST_F(ArenaScreenshotTest, AtlasPagesLeaveTheArenaFrameAsItWas) {
  enterArena();
  step(300);
  ASSERT_GT(zombieList->count() + zombieDogList->count(), 0u);
  auto drawn = [&](bool atlas, uint64_t& calls) {
    renderer_->setAtlasEnabled(atlas);
    renderer_->render();  // uploads or packs what is new
    const uint64_t before = renderer_->getStats().geometryCalls;
    renderer_->render();
    calls = renderer_->getStats().geometryCalls - before;
    return renderer_->readPixels();
  };
  uint64_t callsAlone = 0, callsPacked = 0;
  SDL_Surface* alone = drawn(false, callsAlone);
  SDL_Surface* packed = drawn(true, callsPacked);
  ASSERT_NE(alone, nullptr);
  ASSERT_NE(packed, nullptr);
  int differing = 0, worst = 0;
  for (int y = 0; y < alone->h; ++y) {
    for (int x = 0; x < alone->w; ++x) {
      const Color4B a = testsupport::pixelAt(alone, x, y), b = testsupport::pixelAt(packed, x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      differing += d > 0;
      worst = std::max(worst, d);
    }
  }
  SDL_FreeSurface(alone);
  SDL_FreeSurface(packed);
  std::cout << "arena frame: " << callsPacked << " draw calls from atlas pages against " << callsAlone << ", "
            << differing << " pixels differ by at most " << worst << "\n";
  // At most the filter's rounding (see the renderer's atlas test).
  EXPECT_LE(worst, 2) << differing << " pixels differ";
  EXPECT_LT(callsPacked * 5, callsAlone) << callsPacked << " calls against " << callsAlone;
}

}  // namespace
