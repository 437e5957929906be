// The bag opened over the running endless arena by real touches and frames: the stage freezes under it, a thumb
// lifted meanwhile still stops the hero and the fire, headgear and clothes show on the preview at once and on the
// stage hero after closing, a medkit heals and leaves the stage's count, guns go into both slots (the clip of the
// weapon in hand saved first) and arm the stage hero after closing, ammunition is bought for the weapon in hand,
// the weapon shop sells a rifle, a melee weapon and a helmet into the bag, the cash shop opens from the bag and
// from the HUD, and everything closes back to a running stage. And a reload begun before the HUD's cash shop opened,
// which ends beneath it.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "scenario/BagFixture.h"

using namespace engine;

namespace {

class BagGameTest : public BagTest {
 protected:
  static Stuff row(const std::string& name) {
    const std::vector<Stuff> rows = DataManager::getInstance()->getStuffByNameInBag(name);
    return rows.empty() ? Stuff{} : rows.front();
  }

  static bool helmShows(HeroObject* hero, const char* picture) {
    return hero->bone_helm->isVisible() && testsupport::shows(hero->bone_helm->getDisplayedSkin(), picture);
  }

  static std::vector<MoneyBuyShopScene*> cashShopsIn(Node* node) {
    std::vector<MoneyBuyShopScene*> out;
    for (Node* child : node->getChildren()) {
      if (auto* cash = dynamic_cast<MoneyBuyShopScene*>(child)) out.push_back(cash);
    }
    return out;
  }
};

TEST_F(BagGameTest, OverTheRunningArenaTheBagDressesHealsArmsAndSellsThenTheStageRunsOn) {
  // A player who played the arena before and found a few things.
  host_.tap(Vec2(0.65f * 960, 0.15f * 640));
  finishWipe();
  host_.tap(at(gameUi->homeButton), kFinger);
  finishWipe();
  own("hero_hat_5", "hero_hat_5.png", 1);
  own("hero_helm_2", "hero_helm_2.png", 1, 150);
  own("hero_clother_2_color_3", "hero_clother_2_color_3.png", 2);
  own("supply_2", "supply_2.png", 5);
  own("supply_2", "supply_2.png", 5);
  own("weapon_ak47", "weapon_ak47.png", 3, 30);
  DataSave::money = 450;
  DataSave::saveData();
  enterArena();
  ASSERT_EQ(DataSave::medicines_number, 2);
  ASSERT_EQ(newhero->weapon_type, 8);

  // Walking right with the fire held, when the bag is opened by a third finger.
  thumbDown();
  thumbTo(60);
  const Vec2 aim(860, 250);
  host_.touchBegan(kFinger, aim);
  step(30);
  ASSERT_LT(newhero->now_bullet_in_clip, 30);
  const int clipAtOpen = newhero->now_bullet_in_clip;
  openBag();
  EXPECT_TRUE(DataSave::isHasOpenBag);
  EXPECT_EQ(row("weapon_mac10").number, clipAtOpen) << "the clip in hand is in its bag row before anything re-arms";

  // Frozen: no spawns, no walking, no shots. The fingers lifted over the bag still stop the hero and the fire.
  const int spawnClock = addZombieCount;
  const int offset = scene_off_set_x;
  step(40);
  EXPECT_EQ(addZombieCount, spawnClock);
  EXPECT_EQ(scene_off_set_x, offset);
  EXPECT_EQ(newhero->now_bullet_in_clip, clipAtOpen);
  thumbUp();
  host_.touchEnded(kFinger, aim);
  EXPECT_FALSE(isHeroGameFire);
  EXPECT_FALSE(newhero->isMoving);

  // Headgear: the preview wears the hat at once, the stage hero not yet.
  tab(1);
  EXPECT_EQ(tileNames(), (std::vector<std::string>{"hero_hat_5", "hero_helm_2"}));
  use("hero_hat_5");
  EXPECT_EQ(DataSave::hero_helmet_type, 5);
  EXPECT_TRUE(helmShows(bagHeroStateIcon, "hero_hat_5.png"));
  EXPECT_FALSE(helmShows(newhero, "hero_hat_5.png"));
  EXPECT_NE(tile("hero_hat_5"), nullptr) << "a hat stays in the bag";
  // A helmet is used up and its number becomes the armour.
  use("hero_helm_2");
  EXPECT_EQ(DataSave::hero_helmet_type, 14);
  EXPECT_EQ(DataSave::hero_total_armor_life, 150);
  EXPECT_EQ(tile("hero_helm_2"), nullptr);
  EXPECT_TRUE(DataManager::getInstance()->getStuffByNameInBag("hero_helm_2").empty());
  EXPECT_TRUE(helmShows(bagHeroStateIcon, "hero_helm_2.png"));

  tab(2);
  use("hero_clother_2_color_3");
  EXPECT_EQ(DataSave::hero_clothes_type, 6);
  EXPECT_NE(tile("hero_clother_2_color_3"), nullptr);

  // A medkit heals without a cap and leaves the stage's count with its row.
  tab(5);
  audio_->clear();
  use("supply_2");
  EXPECT_EQ(DataSave::hero_life, 400);
  EXPECT_EQ(DataSave::medicines_number, 1);
  EXPECT_EQ(DataManager::getInstance()->getStuffByNameInBag("supply_2").size(), 1u);
  EXPECT_EQ(audio_->callsNamed("playEffect").back().file, "sound/use_medkit.mp3");
  EXPECT_EQ(std::get<int>(stored().at("hero_life")), 400);

  // Both slots: the rifle into the first (the mac10 goes back into the bag), the flame thrower into the second.
  tab(3);
  equip("weapon_ak47", 1);
  EXPECT_EQ(DataSave::hero_firstWeapon_type, 17);
  EXPECT_EQ(DataSave::firstWeaponName, "weapon_ak47");
  EXPECT_EQ(row("weapon_ak47").position, 2);
  EXPECT_EQ(row("weapon_mac10").position, 1);
  EXPECT_EQ(bagHeroStateIcon->weapon_type, 17) << "the preview holds the first slot's weapon, which is in hand";
  EXPECT_EQ(tileNames().size(), DataManager::getInstance()->getStuffsInBag().size()) << "rebuilt with every row";
  equip("weapon_flame", 2);
  EXPECT_EQ(DataSave::hero_secondWeapon_type, 51);
  EXPECT_EQ(DataSave::secondWeaponName, "weapon_flame");
  EXPECT_EQ(row("weapon_stick_1").position, 1);
  EXPECT_EQ(row("weapon_flame").position, 2);
  EXPECT_EQ(newhero->weapon_type, 8) << "the stage hero is re-armed only once the bag is closed";
  {
    const auto saved = stored();
    EXPECT_EQ(std::get<int>(saved.at("hero_firstWeapon_type")), 17);
    EXPECT_EQ(std::get<std::string>(saved.at("secondWeaponName")), "weapon_flame");
    EXPECT_EQ(std::get<int>(saved.at("guideState")), 10);
  }

  // Rifle rounds (kind 4) for 200: the reserve, the money and their labels follow, and the save game.
  const int rifleRounds = DataSave::ammo_4_number;
  ASSERT_NE(plusButton(4), nullptr);
  host_.tap(centreOf(plusButton(4)), kOtherFinger);
  tapLabelled(openHeroBag, "Buy");
  EXPECT_EQ(DataSave::ammo_4_number, rifleRounds + 100);
  EXPECT_EQ(DataSave::money, 250);
  EXPECT_EQ(openHeroBag->ammoLabels[3]->getString(), std::to_string(rifleRounds + 100));
  EXPECT_EQ(openHeroBag->moneyLabel->getString(), "$  250");
  EXPECT_EQ(buttonLabelled(openHeroBag, "Buy"), nullptr) << "the popup goes with the purchase";
  EXPECT_EQ(std::get<int>(stored().at("ammo_4_number")), rifleRounds + 100);
  EXPECT_EQ(std::get<int>(stored().at("money")), 250);

  // The weapon shop from the bag's chest: a rifle, a melee weapon and a helmet, each paid and written into the bag.
  DataSave::money += 4248 + 1696 + 568;
  DataSave::saveData();
  host_.tap(centreOf(buttonShowing(openHeroBag, "bonus_trunk_premium1.png")), kOtherFinger);
  ASSERT_NE(shop, nullptr);
  struct Purchase {
    const char* tab;
    int tile;
    const char* name;
  };
  for (const Purchase& p :
       {Purchase{"btn_rifle.png", 0, "weapon_hk416"}, Purchase{"btn_stick.png", 1, "weapon_stick_2"},
        Purchase{"btn_helm.png", 0, "hero_helm_1"}}) {
    SCOPED_TRACE(p.name);
    host_.tap(centreOf(buttonShowing(shop->background, p.tab)), kOtherFinger);
    host_.tap(centreOf(shop->itemSlots[p.tile]), kOtherFinger);
    ASSERT_NE(shop->detailPanel, nullptr);
    host_.tap(centreOf(buttonShowing(shop->detailPanel, "button3.png")), kOtherFinger);
    EXPECT_EQ(shop->detailPanel, nullptr) << "the panel goes with the purchase";
    EXPECT_EQ(DataManager::getInstance()->getStuffByNameInBag(p.name).size(), 1u);
  }
  EXPECT_EQ(DataSave::money, 250);
  EXPECT_EQ(std::get<int>(stored().at("money")), 250);
  // Closed, it leaves the bag on the weapons tab with what was just bought.
  host_.tap(centreOf(shop->closeButton), kOtherFinger);
  EXPECT_EQ(shop, nullptr);
  ASSERT_NE(openHeroBag, nullptr);
  EXPECT_NE(tile("weapon_hk416"), nullptr);
  EXPECT_NE(tile("weapon_stick_2"), nullptr);
  EXPECT_EQ(tile("hero_helm_1"), nullptr) << "the weapons tab, not every row";
  EXPECT_TRUE(DataSave::isHasOpenBag);

  // The cash shop over the bag; its close leaves the bag open and the stage frozen.
  host_.tap(centreOf(plusButton(-1)), kOtherFinger);
  ASSERT_EQ(cashShopsIn(openHeroBag).size(), 1u);
  host_.tap(centreOf(buttonShowing(cashShopsIn(openHeroBag)[0], "btn_gun_close.png")), kOtherFinger);
  EXPECT_TRUE(cashShopsIn(openHeroBag).empty());
  EXPECT_TRUE(DataSave::isHasOpenBag);
  step(10);
  EXPECT_EQ(addZombieCount, spawnClock);

  // Closed: the stage hero wears the helmet and holds the rifle with the rounds just bought.
  closeBag();
  EXPECT_FALSE(DataSave::isHasOpenBag);
  EXPECT_EQ(newhero->weapon_type, 17);
  EXPECT_TRUE(helmShows(newhero, "hero_helm_2.png"));
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, rifleRounds + 100);
  EXPECT_EQ(gameUi->ammoLabel->getString(),
            std::to_string(newhero->now_bullet_in_clip) + " / " + std::to_string(rifleRounds + 100));
  EXPECT_EQ(scene_off_set_x, offset) << "the lifted thumb left the hero standing";
  EXPECT_EQ(addZombieCount, spawnClock + 1) << "the stage runs again";

  // The HUD's own cash button freezes the stage until its shop is closed.
  Button* cashButton = buttonShowing(gameUi, "btn_add_3.png");
  ASSERT_NE(cashButton, nullptr);
  host_.tap(centreOf(cashButton), kOtherFinger);
  EXPECT_TRUE(DataSave::isHasOpenBag);
  ASSERT_EQ(cashShopsIn(gameUi).size(), 1u);
  const int frozenAt = addZombieCount;
  step(10);
  EXPECT_EQ(addZombieCount, frozenAt);
  host_.tap(centreOf(buttonShowing(cashShopsIn(gameUi)[0], "btn_gun_close.png")), kOtherFinger);
  EXPECT_TRUE(cashShopsIn(gameUi).empty());
  EXPECT_FALSE(DataSave::isHasOpenBag);
  step(1);
  EXPECT_NE(addZombieCount, frozenAt);
}

// Frozen under the HUD's cash shop, the stage still runs the hero's animations: a reload begun before the shop opened
// ends beneath it with the reserve the frozen stage keeps in hand, its kind's counter in place of the arena's 999.
// The clip holds the whole smaller reserve, the rounds of the old magazine go with it, and no counter changes.
TEST_F(BagGameTest, AReloadBegunBeforeTheCashShopOpenedEndsBeneathItFromTheCounter) {
  enterArena();
  ASSERT_EQ(newhero->weapon_type, 8);
  DataSave::ammo_1_number = 20;
  newhero->now_bullet_in_clip = 25;
  host_.tap(at(btn_reload), kFinger);
  ASSERT_TRUE(newhero->isLoading);
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 999);
  host_.tap(centreOf(buttonShowing(gameUi, "btn_add_3.png")), kOtherFinger);
  ASSERT_EQ(cashShopsIn(gameUi).size(), 1u);
  step(1);
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 20);
  ASSERT_LT(stepUntil([] { return !newhero->isLoading; }, 400), 400);
  EXPECT_TRUE(DataSave::isHasOpenBag);
  EXPECT_EQ(newhero->now_bullet_in_clip, 20);
  EXPECT_EQ(DataSave::ammo_1_number, 20);
  step(1);
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 20);
}

}  // namespace
