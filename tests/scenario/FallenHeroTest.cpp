// A hero who fell, with the game saved after the fall and ended there: by real touches and frames, a story stage
// where the zombies get the hero, the game-over advertisement's money and a purchase in the game-over panel's
// weapon shop (each a full save), then a new launch over the same files, a story stage and the safe house. No
// screen starts with a fallen hero, and the room's hero walks and stops.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/NativeCallbacks.h"
#include "app/NativeStartUp.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/HouseScene.h"
#include "scenario/StoryFixture.h"

using namespace engine;

namespace {

class FallenHeroTest : public StoryTest {
 protected:
  int storedInt(const char* key) { return std::get<int>(stored().at(key)); }

  // The process ends where it stands and the game is launched again over the same writable directory: only what
  // reached the settings store and the item database comes back.
  void relaunch() {
    KeyValueStore::getInstance()->waitForFlush();
    Director::getInstance()->reset();
    KeyValueStore::destroyInstance();
    DataManager::reset();
    DataSave::forgetLoaded();
    // What the old process held in memory; the new one must not see it.
    DataSave::hero_life = DataSave::hero_power = 200;
    nativeStartUp(nullptr);
    ASSERT_TRUE(host_.launch());
    ASSERT_TRUE(onTitlePage());
  }

  // The thumb holds the joystick out for a while, then lets go: the hero walks, then stands.
  void walkAndStop() {
    const int from = newhero->hero_init_x;
    thumbDown();
    thumbTo(60);
    step(20);
    EXPECT_TRUE(newhero->isMoving);
    EXPECT_NE(newhero->hero_init_x, from) << "the hero did not walk";
    thumbUp();
    step(2);
    EXPECT_FALSE(newhero->isMoving) << "the hero did not stop";
  }
};

TEST_F(FallenHeroTest, AGameSavedAfterTheFallStartsTheNextStageWithALivingHero) {
  DataSave::hero_life = 10;
  DataSave::money = 1000;
  DataSave::saveData();
  enterFromMap(1);
  // The hero stands and lets the street's zombies come.
  ASSERT_LT(stepUntil([] { return newhero->isDown; }, 20000), 20000) << "the zombies never got the hero";
  ASSERT_LT(stepUntil([] { return newhero->isDead; }, 400), 400);
  ASSERT_NE(gameUi->panelSprite, nullptr);

  // The game-over advertisement's reward, then a helmet from the panel's weapon shop: each saves the whole game.
  NativeCallbacks::rewardInGameDone();
  host_.tap(Vec2(0.65f * 960, 0.35f * 640), kFinger);
  const std::vector<WeaponShop*> shops = found<WeaponShop>(gameUi);
  ASSERT_EQ(shops.size(), 1u);
  WeaponShop* weaponShop = shops.front();
  host_.tap(centreOf(buttonShowing(weaponShop->background, "btn_helm.png")), kFinger);
  host_.tap(centreOf(weaponShop->itemSlots[0]), kFinger);
  host_.tap(centreOf(buttonShowing(weaponShop->detailPanel, "button3.png")), kFinger);
  EXPECT_EQ(DataManager::getInstance()->getStuffByNameInBag("hero_helm_1").size(), 1u);
  EXPECT_EQ(storedInt("money"), 1000 + 100 - 568);
  host_.tap(centreOf(weaponShop->closeButton), kFinger);
  step(10);

  // Under the panel the hero still lies as it fell, and the save holds what memory holds.
  EXPECT_TRUE(newhero->isDead);
  EXPECT_LT(DataSave::hero_life, 1);
  EXPECT_LE(gameUi->lifeBar->getCurrentProgress(), 0);
  EXPECT_NE(gameUi->panelSprite, nullptr);
  EXPECT_LT(storedInt("hero_life"), 1);

  // The game ends here; the next launch goes into a story stage.
  relaunch();
  enterFromMap(1);
  step(5);
  EXPECT_FALSE(newhero->isDown) << "the stage started with a fallen hero";
  EXPECT_EQ(DataSave::hero_life, 200);
  EXPECT_EQ(DataSave::hero_power, 200);
  EXPECT_EQ(storedInt("hero_life"), 200) << "a shop's reload of the save game must not bring the fall back";
  EXPECT_EQ(storedInt("money"), 1000 + 100 - 568);
  walkAndStop();
}

// A save with a fallen hero, as this game or an earlier build may have left it: the safe house built over it.
TEST_F(FallenHeroTest, TheRoomBuiltOverASaveWithAFallenHeroHasAHeroWhoWalksAndStops) {
  DataSave::hero_life = -20;
  DataSave::hero_power = 35;
  DataSave::saveData();
  relaunch();
  switchToScreen(HouseScene::createHouseScene());
  finishWipe();
  ASSERT_NE(houseHero, nullptr);
  EXPECT_EQ(DataSave::hero_life, 200);
  EXPECT_EQ(DataSave::hero_power, 200);
  EXPECT_EQ(storedInt("hero_life"), 200);

  const int from = houseHero->hero_init_x;
  host_.touchBegan(kThumb, centreOf(btn_house_to_right));
  step(20);
  EXPECT_GT(houseHero->hero_init_x, from);
  host_.touchEnded(kThumb, centreOf(btn_house_to_right));
  step(2);
  EXPECT_FALSE(houseHero->isMoving) << "the hero walks on after the thumb let go";
  const int stoppedAt = houseHero->hero_init_x;
  step(20);
  EXPECT_EQ(houseHero->hero_init_x, stoppedAt);
}

}  // namespace
