// The screen table as the game fills it: each of the five names leads from the title page to a new scene of its
// own screen through the 1 s radial wipe.

#include <gtest/gtest.h>

#include "app/DataSave.h"
#include "app/Screens.h"
#include "battle/GameScene.h"
#include "engine/display/Transition.h"
#include "engine/scene/Director.h"
#include "menus/CustomHero.h"
#include "menus/FirstPage.h"
#include "menus/HouseScene.h"
#include "menus/MapScene.h"
#include "support/Arena.h"

using namespace engine;

namespace {

template <class Layer>
bool holds(const Scene* scene) {
  if (!scene) return false;
  for (Node* child : scene->getChildren()) {
    if (dynamic_cast<Layer*>(child)) return true;
  }
  return false;
}

struct ScreenCase {
  const char* name;
  Screen screen;
  bool (*isIt)(const Scene*);
};

const ScreenCase kScreens[] = {
    {"title page", Screen::Title, &holds<FirstPage>},    {"hero editor", Screen::HeroEditor, &holds<CustomHero>},
    {"city map", Screen::CityMap, &holds<MapScene>},     {"safe house", Screen::SafeHouse, &holds<HouseScene>},
    {"battle scene", Screen::Battle, &holds<GameScene>},
};

using ScreensTest = testsupport::ArenaTest;

}  // namespace

TEST_F(ScreensTest, EveryNameLeadsToItsOwnScreenThroughTheOneSecondWipe) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(onTitlePage());
    DataSave::nowPlaySceneNumber = 601;
    DataSave::saveData();
    Scene* title = Director::getInstance()->getRunningScene();

    switchToScreen(c.screen);
    step();
    auto* wipe = dynamic_cast<TransitionRadialWipe*>(Director::getInstance()->getTransition());
    ASSERT_NE(wipe, nullptr);
    EXPECT_FLOAT_EQ(wipe->getDuration(), 1.0f);
    EXPECT_EQ(wipe->getOutScene(), title);
    EXPECT_TRUE(c.isIt(wipe->getInScene()));
    EXPECT_NE(wipe->getInScene(), title) << "a new scene each time";
    finishWipe();
    EXPECT_TRUE(c.isIt(Director::getInstance()->getRunningScene()));

    // Back for the next case, the way the battle scene's home button goes.
    switchToScreen(Screen::Title);
    finishWipe();
  }
}
