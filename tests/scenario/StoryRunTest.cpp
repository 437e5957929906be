// One story run, headless, by real touches and frames: the starter kit from the title page, then street 1 started
// as the city map starts it, its cast fought down, its hall and rooms, street 5 and its rooms, on to street 11,
// taking what is found at every search point on the way; the save game and the bag checked at the end. Past
// street 1 the save is one whose scripted zombies are gone, so the rest of the run meets only the streets' random
// ones.

#include <gtest/gtest.h>

#include <set>

#include "app/DataManager.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/CareUserPage.h"
#include "scenario/StoryFixture.h"

using namespace engine;

namespace {

class StoryRunTest : public StoryTest {
 protected:
  std::map<std::string, KeyValueStore::Value> stored() {
    KeyValueStore::getInstance()->waitForFlush();
    KeyValueStore fresh(writable_.path() + "settings.kv");
    return fresh.values();
  }

  std::multiset<std::string> bagNames() {
    std::multiset<std::string> names;
    for (const Stuff& row : DataManager::getInstance()->getStuffsInBag()) names.insert(row.name);
    return names;
  }
};

TEST_F(StoryRunTest, FromStreetOneThroughBothHousesToStreetEleven) {
  // The starter kit, as a new player may get it first: ENDLESS, then home.
  host_.tap(Vec2(0.65f * 960, 0.15f * 640));
  finishWipe();
  host_.tap(at(gameUi->homeButton), kFinger);
  finishWipe();
  ASSERT_TRUE(onTitlePage());

  const int ammo3AtStart = DataSave::ammo_3_number;
  const int moneyAtStart = DataSave::money;
  enterFromMap(1);
  EXPECT_TRUE(DataSave::isScene_1_init_data);
  // Street 1's eight placed zombies, fought down; each kill pays and keeps its place empty from now on.
  ASSERT_EQ(zombieList->count(), 8u);
  fight(6000);
  ASSERT_FALSE(newhero->isDown) << "the hero fell in street 1";
  for (ZombieObject* zombie : zombies()) {
    if (zombie->placementId > 0) {
      EXPECT_LT(zombie->life, 1) << "placement " << zombie->placementId << " still stands";
    }
  }
  EXPECT_GE(DataSave::money, moneyAtStart + 8);
  {
    const auto saved = stored();
    for (int k = 1; k <= 8; ++k) {
      const std::string key = "is_stage_1_scene_1_zombie_" + std::to_string(k) + "_hasAdd";
      EXPECT_TRUE(std::get<bool>(saved.at(key))) << key;
    }
    EXPECT_EQ(std::get<int>(saved.at("money")), DataSave::money);
  }
  withoutPlacements();
  takeAllAt(101);
  takeAllAt(102);

  goThrough(2, true);
  takeAllAt(201);
  goThrough(3, false);
  takeAllAt(301);
  goThrough(2, true);
  goThrough(4, false);
  takeAllAt(401);
  goThrough(2, true);
  goThrough(1, false);
  EXPECT_EQ(newhero->hero_init_x, 570);

  // Street 5, past the rating prompt (not now).
  tapDoor(5);
  ASSERT_NE(rateGamePageUi, nullptr);
  host_.tap(centreOf(rateGamePageUi->noButton), kFinger);
  host_.tap(Vec2(0.5f * 960, 0.35f * 640), kFinger);
  finishWipe();
  ASSERT_EQ(DataSave::nowPlaySceneNumber, 5);
  goThrough(6, true);
  takeAllAt(601);
  goThrough(5, false);
  goThrough(7, false);
  takeAllAt(701);
  goThrough(5, false);
  goThrough(8, true);
  goThrough(5, false);
  goThrough(11, false);

  // The save game: every area seeded once, and the ammunition of kind 3 found on the way.
  const auto saved = stored();
  for (const char* key : {"isScene_1_init_data", "isScene_2_init_data", "isScene_3_init_data", "isScene_4_init_data",
                          "isScene_6_init_data", "isScene_7_init_data", "isScene_8_init_data"}) {
    ASSERT_TRUE(saved.count(key)) << key;
    EXPECT_TRUE(std::get<bool>(saved.at(key))) << key;
  }
  EXPECT_EQ(std::get<int>(saved.at("ammo_3_number")), ammo3AtStart + 20 + 10 + 20 + 100);
  // The bag: the kit, and what the search points held.
  const std::multiset<std::string> bag = bagNames();
  for (const char* name :
       {"weapon_mac10", "weapon_flame", "weapon_stick_1", "hero_clother_2_color_6", "supply_2", "supply_6",
        "weapon_mossberg", "hero_clother_2_color_8", "hero_clother_2_color_3", "hero_helm_1"}) {
    EXPECT_TRUE(bag.count(name)) << name;
  }
  EXPECT_EQ(bag.count("supply_2"), 2u) << "street 1's medkit and room 7's";
  // Only the lobby's row, which no search point shows, is left lying.
  const std::vector<Stuff> left = DataManager::getInstance()->getStuffsGameFound();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].position, 801);
}

}  // namespace
