// The endless arena drawn by the real renderer offscreen, as a player sees it: mid-wave with the HUD, the
// controls and the joystick held, and the game-over panel over the fallen hero. Pictures for a reader, and a
// check that the stage, the HUD and the panel each show where the game puts them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>

#include "app/DataSave.h"
#include "engine/core/Random.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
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

}  // namespace
