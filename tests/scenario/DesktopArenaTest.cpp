// The endless arena played in a real window (SDL's offscreen video driver) the way a person at a desktop plays
// it: a mouse click on ENDLESS, the D key walking the hero on the joystick, Shift making it run, and the mouse
// held on the street firing at the same time.

#include <SDL.h>
#include <gtest/gtest.h>

#include "actors/HeroObject.h"
#include "app/NativeStartUp.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/host/DesktopHost.h"
#include "engine/scene/Director.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class DesktopArenaTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    nativeStartUp(nullptr);
    ASSERT_TRUE(desktop_.launch());
    desktop_.setKeyStick({Vec2(0.15f, 0.2f), 60, 170, {}});
  }
  void TearDown() override {
    desktop_.shutdown();
    GameTest::TearDown();
  }

  void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    desktop_.pollEvents();
  }
  // Window pixels, y down.
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    push(e);
  }
  void frames(int n) { ASSERT_EQ(desktop_.run({n, ""}), 0); }

  DesktopHost desktop_;
};

}  // namespace

TEST_F(DesktopArenaTest, MouseAndKeysWalkRunAimAndFireAtOnce) {
  mouse(SDL_MOUSEBUTTONDOWN, 624, 640 - 96);
  mouse(SDL_MOUSEBUTTONUP, 624, 640 - 96);
  frames(45);
  ASSERT_FALSE(Director::getInstance()->isSwitchingScene());
  ASSERT_NE(newhero, nullptr) << "ENDLESS did not open the arena";
  const int startX = newhero->hero_init_x;

  key(SDL_KEYDOWN, SDLK_d);
  mouse(SDL_MOUSEBUTTONDOWN, 800, 640 - 300);
  EXPECT_TRUE(isHeroGameFire);
  frames(10);
  EXPECT_TRUE(newhero->isMoving);
  EXPECT_EQ(newhero->move_speed, -5);
  EXPECT_GT(newhero->hero_init_x, startX);
  EXPECT_LT(newhero->now_bullet_in_clip, 30) << "the held mouse did not fire";

  key(SDL_KEYDOWN, SDLK_LSHIFT);
  frames(2);
  EXPECT_EQ(newhero->move_mode, 2);
  EXPECT_EQ(newhero->move_speed, -8);

  key(SDL_KEYUP, SDLK_LSHIFT);
  key(SDL_KEYUP, SDLK_d);
  mouse(SDL_MOUSEBUTTONUP, 800, 640 - 300);
  frames(2);
  EXPECT_FALSE(newhero->isMoving);
  EXPECT_FALSE(isHeroGameFire);
}
