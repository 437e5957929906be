/*
 * Takes the application through its start-up and checks the state it leaves in the engine: view,
 * search paths, frame interval and first scene. Each test calls nativeStartUp first, which makes
 * the application, and then host_.launch(), which runs its launch step. The variations are a view
 * that already exists, a trip to the background and back, and a second start-up before the launch.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/DataSave.h"
#include "app/GameApplication.h"
#include "app/NativeStartUp.h"
#include "engine/host/Application.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/storage/FileUtils.h"
#include "menus/FirstPage.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class StartUpTest : public testsupport::EngineTest {
 protected:
  Director* director() const { return Director::getInstance(); }
  std::string settingsFile() const { return writable_.path() + "settings.kv"; }
};

// Gives null for a missing scene, for any number of children but one, and for a single child of
// another type. A non-null result thus also proves that the title page stands alone in the scene.
FirstPage* firstPageOf(Scene* scene) {
  if (!scene || scene->getChildrenCount() != 1) return nullptr;
  return dynamic_cast<FirstPage*>(scene->getChildren()[0]);
}

}  // namespace

TEST_F(StartUpTest, LaunchConfiguresTheEngineAndShowsTheTitlePageAtOnce) {
  nativeStartUp(nullptr);
  EXPECT_EQ(log_.count("main: nativeStartUp"), 1u);
  ASSERT_TRUE(host_.launch());

  GLContextAttrs attrs = Application::getGLContextAttrs();
  EXPECT_EQ((std::vector<int>{attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits, attrs.depthBits,
                              attrs.stencilBits, attrs.multisamplingCount}),
            (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
  ASSERT_NE(director()->getView(), nullptr);
  EXPECT_EQ(director()->getView()->getName(), "Quellmoor");
  EXPECT_EQ(director()->getView()->getFrameSize(), Size(960, 640));
  EXPECT_EQ(director()->getView()->getFrameZoom(), 1.0f);
  EXPECT_EQ(director()->getVisibleSize(), Size(960, 640));
  EXPECT_FALSE(director()->isDisplayStats());
  // 25000 microseconds a frame is 1000000 / 25000 = 40 frames a second.
  EXPECT_EQ(director()->getAnimationIntervalUs(), 25000);
  // "res" comes after the engine's own search path.
  const auto& paths = FileUtils::getInstance()->getSearchPaths();
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], "");
  EXPECT_EQ(paths[1], "res/");

  // The title page runs as the first scene, with no transition, and has loaded the save game.
  EXPECT_FALSE(director()->isSwitchingScene());
  FirstPage* page = firstPageOf(director()->getRunningScene());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getLocalZOrder(), 0);
  EXPECT_TRUE(page->isRunning());
  EXPECT_TRUE(DataSave::hasLoaded());
  EXPECT_EQ(firstUiVisibleSize, Size(960, 640));
}

TEST_F(StartUpTest, AnExistingViewIsKeptAndTheRestStillHappens) {
  // Set before the launch, so the launch finds a view in place. The shape is wider than the
  // default 960 x 640: at a fixed height of 640 the scale is 640 / 640 = 1, which leaves a visible
  // width of 1280.
  RefPtr<View> existing = View::create("phone surface", Rect(0, 0, 1280, 640), 1.0f);
  director()->setView(existing);
  nativeStartUp(nullptr);
  ASSERT_TRUE(host_.launch());
  EXPECT_EQ(director()->getView(), existing.get());
  EXPECT_EQ(existing->getName(), "phone surface");
  // Fixed height: 640 units high, the width follows the screen.
  EXPECT_EQ(director()->getVisibleSize(), Size(1280, 640));
  EXPECT_EQ(director()->getAnimationIntervalUs(), 25000);
  EXPECT_FALSE(director()->isDisplayStats());
  EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().back(), "res/");
  EXPECT_NE(firstPageOf(director()->getRunningScene()), nullptr);
}

TEST_F(StartUpTest, BackgroundStopsEverythingAndForegroundResumesWithoutSavingOrLoading) {
  nativeStartUp(nullptr);
  ASSERT_TRUE(host_.launch());
  Scene* scene = director()->getRunningScene();
  struct Counter : Node {
    int updates = 0;
    void update(float) override { ++updates; }
  };
  auto* c = createAutoreleased<Counter>();
  scene->addChild(c);
  c->scheduleUpdate();
  int timer = 0;
  c->schedule([&](float) { ++timer; }, 0.2f, "power");
  c->runAction(MoveBy::create(10.0f, Vec2(400, 0)));
  host_.step(8);

  DataSave::money = 4321;  // an unsaved change: a load would drop it, a save would store it
  // Saves are written behind the frame thread.
  KeyValueStore::flushInstance();
  // Taken after the flush, since a write still queued from the launch could otherwise create the
  // file later and look like a save made by going to the background.
  const bool fileBefore = std::filesystem::exists(settingsFile());
  host_.background();
  host_.step(200);
  // The 8 frames before the pause last 8 x 0.025 = 0.2 s: 8 updates, one timer call and 400 x 0.2
  // / 10 = 8 units of movement. The 200 background steps add nothing, and the 8 after them just
  // double each figure, so the pause is not caught up.
  EXPECT_EQ(c->updates, 8);
  EXPECT_EQ(timer, 1);
  EXPECT_FLOAT_EQ(c->getPositionX(), 8);
  host_.foreground();
  host_.step(8);
  EXPECT_EQ(c->updates, 16);
  EXPECT_EQ(timer, 2);
  EXPECT_FLOAT_EQ(c->getPositionX(), 16);
  EXPECT_EQ(director()->getRunningScene(), scene);
  EXPECT_EQ(DataSave::money, 4321);
  EXPECT_EQ(std::filesystem::exists(settingsFile()), fileBefore);
}

TEST_F(StartUpTest, ASecondStartUpLeavesOnlyTheNewerApplication) {
  nativeStartUp(nullptr);
  nativeStartUp(nullptr);
  // Counts live objects, so the first application must be gone and not merely replaced as the
  // current one.
  EXPECT_EQ(Application::liveCount(), 1);
  Application* current = Application::getInstance();
  ASSERT_NE(current, nullptr);
  EXPECT_NE(dynamic_cast<GameApplication*>(current), nullptr);
  // The hooks of the survivor work.
  ASSERT_TRUE(host_.launch());
  EXPECT_NE(firstPageOf(director()->getRunningScene()), nullptr);
}
