#include <SDL.h>
#include <gtest/gtest.h>

#include "app/DataSave.h"
#include "app/NativeStartUp.h"
#include "engine/display/Renderer.h"
#include "engine/host/DesktopHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchListener.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// The game in a real SDL window (SDL's offscreen video driver), fed real SDL events.
class DesktopHostTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    nativeStartUp(nullptr);
    ASSERT_TRUE(desktop_.launch());
    view_ = dynamic_cast<DesktopView*>(Director::getInstance()->getView());
  }
  void TearDown() override {
    desktop_.shutdown();
    EngineTest::TearDown();
  }

  void push(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    desktop_.pollEvents();
  }
  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    push(e);
  }
  void window(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    push(e);
  }

  DesktopHost desktop_;
  DesktopView* view_ = nullptr;
};

}  // namespace

TEST_F(DesktopHostTest, TheGamesLaunchOpensItsWindowAndDrawsIntoIt) {
  ASSERT_NE(view_, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(view_->getWindow()), "Quellmoor");
  EXPECT_TRUE(SDL_GetWindowFlags(view_->getWindow()) & SDL_WINDOW_RESIZABLE);
  EXPECT_EQ(view_->getFrameSize(), Size(960, 640));
  ASSERT_NE(desktop_.getRenderer(), nullptr);
  EXPECT_FALSE(desktop_.getRenderer()->isOffscreen());
  EXPECT_EQ(desktop_.run({3, ""}), 0);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 3u);
}

TEST_F(DesktopHostTest, TheMouseIsOneFingerAndScreenFingersGetSmallReusedIds) {
  std::vector<std::string> heard;
  TouchListener* listener = TouchListener::create();
  auto record = [&heard](const char* phase) {
    return [&heard, phase](const std::vector<Touch*>& touches, Event*) {
      for (Touch* t : touches) {
        heard.push_back(std::string(phase) + std::to_string(t->getID()) + "@" +
                        std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(t->getLocation().y)));
      }
    };
  };
  listener->onTouchesBegan = record("began");
  listener->onTouchesMoved = record("moved");
  listener->onTouchesEnded = record("ended");
  Director::getInstance()->getEventDispatcher()->addListener(listener, Director::getInstance()->getRunningScene());

  // Window pixels (y down) become design units (y up).
  mouse(SDL_MOUSEBUTTONDOWN, 100, 40);
  mouse(SDL_MOUSEMOTION, 110, 40);
  finger(SDL_FINGERDOWN, 501, 0.5f, 0.5f);  // (480, 320)
  finger(SDL_FINGERDOWN, 502, 0.25f, 0.25f);
  mouse(SDL_MOUSEBUTTONUP, 120, 40);
  finger(SDL_FINGERDOWN, 503, 0.75f, 0.75f);  // takes the mouse's freed id
  finger(SDL_FINGERMOTION, 502, 0.25f, 0.5f);
  finger(SDL_FINGERUP, 501, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 502, 0.25f, 0.5f);
  finger(SDL_FINGERUP, 503, 0.75f, 0.75f);
  mouse(SDL_MOUSEMOTION, 300, 300);  // no button held: nothing
  EXPECT_EQ(heard, (std::vector<std::string>{"began0@100,600", "moved0@110,600", "began1@480,320", "began2@240,480",
                                             "ended0@120,600", "began0@720,160", "moved2@240,320", "ended1@480,320",
                                             "ended2@240,320", "ended0@720,160"}));

  // A click on the ENDLESS button reaches the game.
  DataSave::nowPlaySceneNumber = 1;
  mouse(SDL_MOUSEBUTTONDOWN, 624, 640 - 96);
  mouse(SDL_MOUSEBUTTONUP, 624, 640 - 96);
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 601);
}

TEST_F(DesktopHostTest, MinimiseRestoreResizeAndCloseDriveTheGame) {
  Director* director = Director::getInstance();
  window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(desktop_.isInBackground());
  EXPECT_FALSE(director->isAnimating());
  window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(desktop_.isInBackground());
  EXPECT_TRUE(director->isAnimating());

  // Fixed height: the design height stays 640 and the width follows the window.
  window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 640);
  EXPECT_EQ(director->getVisibleSize(), Size(1280, 640));
  window(SDL_WINDOWEVENT_SIZE_CHANGED, 960, 320);
  EXPECT_EQ(director->getVisibleSize(), Size(1920, 640));
  window(SDL_WINDOWEVENT_SIZE_CHANGED, 960, 640);

  window(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(desktop_.isQuitRequested());
  EXPECT_EQ(desktop_.run({}), 0);
  EXPECT_EQ(director->getTotalFrames(), 0u);
}

TEST_F(DesktopHostTest, EscapeClosesTheGameAsTheWindowsCloseButtonDoesAndWhatItSavedIsOnTheDisk) {
  // ENDLESS saves the arena's scene number as it starts it.
  mouse(SDL_MOUSEBUTTONDOWN, 624, 640 - 96);
  mouse(SDL_MOUSEBUTTONUP, 624, 640 - 96);
  ASSERT_EQ(DataSave::nowPlaySceneNumber, 601);
  // A held Escape's repeats and its release, and other keys, are not a second request; only the press counts.
  key(SDL_KEYDOWN, SDLK_q);
  EXPECT_FALSE(desktop_.isQuitRequested());
  key(SDL_KEYDOWN, SDLK_ESCAPE, true);
  EXPECT_FALSE(desktop_.isQuitRequested());
  key(SDL_KEYUP, SDLK_ESCAPE);
  EXPECT_FALSE(desktop_.isQuitRequested());
  key(SDL_KEYDOWN, SDLK_ESCAPE);
  EXPECT_TRUE(desktop_.isQuitRequested());
  EXPECT_EQ(desktop_.run({}), 0);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);

  desktop_.shutdown();
  // Read straight from the file, past the store the game wrote through.
  const auto values = KeyValueStore(writable_.path() + "settings.kv").values();
  ASSERT_TRUE(values.count("nowPlaySceneNumber"));
  EXPECT_EQ(std::get<int>(values.at("nowPlaySceneNumber")), 601);
}

TEST_F(DesktopHostTest, TheGamesOwnEndStopsTheLoop) {
  Director::getInstance()->getRunningScene()->scheduleOnce([](float) { Director::getInstance()->end(); }, 0.1f, "quit");
  EXPECT_EQ(desktop_.run({}), 0);
  EXPECT_EQ(Director::getInstance()->getTotalFrames(), 4u);
}

TEST_F(DesktopHostTest, TheKeyboardHoldsAStickFingerBesideTheMouse) {
  std::vector<std::string> heard;
  TouchListener* listener = TouchListener::create();
  auto record = [&heard](const char* phase) {
    return [&heard, phase](const std::vector<Touch*>& touches, Event*) {
      for (Touch* t : touches) {
        heard.push_back(std::string(phase) + std::to_string(t->getID()) + "@" +
                        std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                        std::to_string(static_cast<int>(t->getLocation().y)));
      }
    };
  };
  listener->onTouchesBegan = record("began");
  listener->onTouchesMoved = record("moved");
  listener->onTouchesEnded = record("ended");
  listener->onTouchesCancelled = record("cancelled");
  Director::getInstance()->getEventDispatcher()->addListener(listener, Director::getInstance()->getRunningScene());

  // Off until the host is asked for it.
  key(SDL_KEYDOWN, SDLK_a);
  key(SDL_KEYUP, SDLK_a);
  EXPECT_TRUE(heard.empty());

  // The game's stick: centre (0.15 w, 0.2 h) = (144, 128) of 960 x 640, walk 60, run 170.
  bool stickUp = true;
  desktop_.setKeyStick({Vec2(0.15f, 0.2f), 60, 170, [&] { return stickUp; }});
  mouse(SDL_MOUSEBUTTONDOWN, 700, 100);  // the fire finger, held throughout
  key(SDL_KEYDOWN, SDLK_a);
  key(SDL_KEYDOWN, SDLK_a, true);  // auto-repeat: nothing
  key(SDL_KEYDOWN, SDLK_LSHIFT);
  mouse(SDL_MOUSEMOTION, 710, 100);
  key(SDL_KEYDOWN, SDLK_d);  // both sides held: the last pressed wins
  key(SDL_KEYUP, SDLK_a);
  key(SDL_KEYUP, SDLK_LSHIFT);
  key(SDL_KEYDOWN, SDLK_w);  // not a stick key
  key(SDL_KEYUP, SDLK_d);
  EXPECT_EQ(heard, (std::vector<std::string>{"began0@700,540", "began1@144,128", "moved1@84,128", "moved1@-26,128",
                                             "moved0@710,540", "moved1@314,128", "moved1@204,128", "ended1@204,128"}));

  // The arrows do the same; letting go of the later side goes back to the other.
  heard.clear();
  key(SDL_KEYDOWN, SDLK_RIGHT);
  key(SDL_KEYDOWN, SDLK_LEFT);
  key(SDL_KEYDOWN, SDLK_RSHIFT);
  key(SDL_KEYUP, SDLK_LEFT);
  key(SDL_KEYUP, SDLK_RSHIFT);
  key(SDL_KEYUP, SDLK_RIGHT);
  EXPECT_EQ(heard, (std::vector<std::string>{"began1@144,128", "moved1@204,128", "moved1@84,128", "moved1@-26,128",
                                             "moved1@314,128", "moved1@204,128", "ended1@204,128"}));

  // Shift first, then a side: straight out to the run reach. Losing focus lifts the finger; the keys let go
  // afterwards do nothing.
  heard.clear();
  key(SDL_KEYDOWN, SDLK_LSHIFT);
  key(SDL_KEYDOWN, SDLK_d);
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  key(SDL_KEYUP, SDLK_d);
  key(SDL_KEYUP, SDLK_LSHIFT);
  // So does minimising, before the game goes to the background.
  key(SDL_KEYDOWN, SDLK_LEFT);
  window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_FALSE(Director::getInstance()->isAnimating());
  window(SDL_WINDOWEVENT_RESTORED);
  key(SDL_KEYUP, SDLK_LEFT);
  mouse(SDL_MOUSEBUTTONUP, 720, 100);
  EXPECT_EQ(heard, (std::vector<std::string>{"began1@144,128", "moved1@314,128", "ended1@314,128", "began1@144,128",
                                             "moved1@84,128", "ended1@84,128", "ended0@720,540"}));

  // With the mouse up the stick's finger takes the lowest free id.
  heard.clear();
  key(SDL_KEYDOWN, SDLK_d);
  key(SDL_KEYUP, SDLK_d);
  EXPECT_EQ(heard, (std::vector<std::string>{"began0@144,128", "moved0@204,128", "ended0@204,128"}));

  // On a screen without a stick the keys put no finger down; one held from the screen before still lifts.
  heard.clear();
  key(SDL_KEYDOWN, SDLK_d);
  stickUp = false;
  key(SDL_KEYDOWN, SDLK_LSHIFT);
  key(SDL_KEYUP, SDLK_d);
  key(SDL_KEYUP, SDLK_LSHIFT);
  key(SDL_KEYDOWN, SDLK_a);
  key(SDL_KEYUP, SDLK_a);
  EXPECT_EQ(heard, (std::vector<std::string>{"began0@144,128", "moved0@204,128", "ended0@204,128"}));
}
