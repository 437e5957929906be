// One story run, headless, by real touches and frames: the starter kit from the title page, then street 1 started
// as the city map starts it, and every area on the way fought clear of what is placed in it and searched: street 1,
// its hall and rooms, street 5 and its rooms, street 11. Between fights the player uses the bag as one would: a
// medkit, the flame thrower for the close rooms, a helmet; with money from a completed cash purchase the weapon
// shop's AK47 and rifle rounds for the streets. The save game and the bag are checked at the end.

#include <gtest/gtest.h>

#include <set>

#include "app/DataManager.h"
#include "app/NativeCallbacks.h"
#include "engine/storage/KeyValueStore.h"
#include "scenario/StoryFixture.h"
#include "shop/BagTables.h"
#include "shop/CareUserPage.h"

using namespace engine;

namespace {

class StoryRunTest : public StoryTest {
 protected:
  int slotInHand() const { return DataSave::hero_nowUse_first_or_second == 1 ? 1 : 2; }

  // Fights the area clear; the hero must still stand, and nothing placed may be left.
  void fightClear() {
    fight(8000);
    ASSERT_FALSE(newhero->isDown) << "the hero fell in scene " << DataSave::nowPlaySceneNumber;
    for (ZombieObject* zombie : zombies()) {
      EXPECT_LT(zombie->life, 1) << "scene " << DataSave::nowPlaySceneNumber << ": placement " << zombie->placementId
                                 << " still stands";
    }
  }

  // Through the bag: the weapon into the slot in hand, and the supply (if any) used.
  void arm(const char* weapon, const char* supply) {
    openBag();
    tab(3);
    equip(weapon, slotInHand());
    if (supply) {
      tab(5);
      use(supply);
    }
    closeBag();
    EXPECT_EQ(newhero->weapon_type, bag_tables::weaponTypeOfPicture(std::string(weapon) + ".png"));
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
  fightClear();
  EXPECT_GE(DataSave::money, moneyAtStart + 8);
  {
    const auto saved = stored();
    for (int k = 1; k <= 8; ++k) {
      const std::string key = "is_stage_1_scene_1_zombie_" + std::to_string(k) + "_hasAdd";
      EXPECT_TRUE(std::get<bool>(saved.at(key))) << key;
    }
    EXPECT_EQ(std::get<int>(saved.at("money")), DataSave::money);
  }
  takeAllAt(101);
  takeAllAt(102);
  // The medkit just found, and the flame thrower for the rooms, where everything stands close.
  arm("weapon_flame", "supply_2");

  goThrough(2, true);
  fightClear();
  takeAllAt(201);
  goThrough(3, false);
  fightClear();
  takeAllAt(301);
  goThrough(2, true);
  goThrough(4, false);
  fightClear();
  takeAllAt(401);
  goThrough(2, true);
  goThrough(1, false);
  EXPECT_EQ(newhero->hero_init_x, 570);

  // A pack of money bought through the cash shop comes back; the weapon shop's AK47 and eight packs of rifle
  // rounds, bought from the bag, for street 5's crowd and its dogs.
  NativeCallbacks::buyMoneyLotDone();
  const int moneyBeforeShopping = DataSave::money;
  openBag();
  host_.tap(centreOf(buttonShowing(openHeroBag, "bonus_trunk_premium1.png")), kOtherFinger);
  ASSERT_NE(shop, nullptr);
  host_.tap(centreOf(buttonShowing(shop->background, "btn_rifle.png")), kOtherFinger);
  host_.tap(centreOf(shop->itemSlots[2]), kOtherFinger);
  host_.tap(centreOf(buttonShowing(shop->detailPanel, "button3.png")), kOtherFinger);
  host_.tap(centreOf(shop->closeButton), kOtherFinger);
  equip("weapon_ak47", slotInHand());
  for (int pack = 0; pack < 8; ++pack) {
    for (Node* child : openHeroBag->getChildren()) {
      auto* button = dynamic_cast<Button*>(child);
      if (button && testsupport::shows(button->getNormalPicture(), "btn_add_3.png") && button->getTag() == 4) {
        host_.tap(centreOf(button), kOtherFinger);
        break;
      }
    }
    tapLabelled(openHeroBag, "Buy");
  }
  closeBag();
  EXPECT_EQ(DataSave::money, moneyBeforeShopping - 5352 - 8 * 200);
  EXPECT_EQ(newhero->weapon_type, 17);

  // Street 5, past the rating prompt (not now).
  tapDoor(5);
  ASSERT_NE(rateGamePageUi, nullptr);
  host_.tap(centreOf(rateGamePageUi->noButton), kFinger);
  host_.tap(Vec2(0.5f * 960, 0.35f * 640), kFinger);
  finishWipe();
  ASSERT_EQ(DataSave::nowPlaySceneNumber, 5);
  fightClear();
  goThrough(6, true);
  fightClear();
  takeAllAt(601);
  goThrough(5, false);
  // The ceiling traps of room 7 drop their runners on the hero: the helmet found on the way, and the flame.
  openBag();
  tab(1);
  use("hero_helm_1");
  closeBag();
  EXPECT_EQ(DataSave::hero_total_armor_life, 100);
  arm("weapon_flame", nullptr);
  goThrough(7, false);
  fightClear();
  takeAllAt(701);
  goThrough(5, false);
  goThrough(8, true);
  fightClear();
  goThrough(5, false);
  goThrough(11, false);
  fightClear();

  // The save game: every placed zombie of the way killed, every area seeded once, and the ammunition of kind 3
  // found on the way.
  const auto saved = stored();
  DataSave::getData();
  const std::vector<bool*> placed = placementFlags();
  for (size_t i = 0; i < placed.size(); ++i) EXPECT_TRUE(*placed[i]) << "placement flag " << i << " not saved";
  for (const char* key : {"isScene_1_init_data", "isScene_2_init_data", "isScene_3_init_data", "isScene_4_init_data",
                          "isScene_6_init_data", "isScene_7_init_data", "isScene_8_init_data"}) {
    ASSERT_TRUE(saved.count(key)) << key;
    EXPECT_TRUE(std::get<bool>(saved.at(key))) << key;
  }
  EXPECT_EQ(std::get<int>(saved.at("ammo_3_number")), ammo3AtStart + 20 + 10 + 20 + 100);
  // The bag: the kit, what the search points held and what was bought; the first medkit and the helmet used.
  const std::multiset<std::string> bag = bagNames();
  for (const char* name : {"weapon_mac10", "weapon_flame", "weapon_stick_1", "weapon_ak47", "hero_clother_2_color_6",
                           "supply_6", "weapon_mossberg", "hero_clother_2_color_8", "hero_clother_2_color_3"}) {
    EXPECT_TRUE(bag.count(name)) << name;
  }
  EXPECT_EQ(bag.count("hero_helm_1"), 0u);
  // Only the lobby's row, which no search point shows, is left lying.
  const std::vector<Stuff> left = DataManager::getInstance()->getStuffsGameFound();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].position, 801);
}

}  // namespace
