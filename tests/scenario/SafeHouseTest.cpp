// The safe house played by real touches and frames: walking and running through the room with its scroll and
// the drawing's clamps, on a 960-wide screen and on one wider than the room; the weapon swap; the door, which
// answers only within reach and not while a bag or shop is up; the weapon shop and the bag over the running room,
// and the rounds bought there, which the bag's next opening keeps; the way to the hero editor and back to the map.

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "actors/BgObject.h"
#include "app/Screens.h"
#include "engine/display/Renderer.h"
#include "engine/scene/View.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/CustomHero.h"
#include "menus/HouseScene.h"
#include "menus/MapScene.h"
#include "scenario/BagFixture.h"

using namespace engine;

namespace {

class SafeHouseTest : public BagTest {
 protected:
  void enterHouse() {
    switchToScreen(HouseScene::createHouseScene());
    finishWipe();
    ASSERT_NE(houseHero, nullptr);
  }

  float heroX() const { return houseHero->upper_skeleton->getPositionX(); }

  // Holds the left or right control with the thumb for that many frames, then lifts it.
  void hold(Sprite* control, int frames) {
    const Vec2 at = centreOf(control);
    host_.touchBegan(kThumb, at);
    step(frames);
    host_.touchEnded(kThumb, at);
    step(1);
  }

  static BgObject* door() {
    for (Ref* object : bgInHouseList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      if (piece->sceneryKind == 1) return piece;
    }
    return nullptr;
  }

  // The weapon shop laid over the room by its rocking button, or null.
  WeaponShop* openShop() {
    host_.tap(centreOf(btn_house_weapon_shop), kFinger);
    for (Node* child : houseHero->getParent()->getChildren()) {
      if (auto* found = dynamic_cast<WeaponShop*>(child)) return found;
    }
    return nullptr;
  }

  // A mac10 in the first slot and an AK47 in the second, both equipped with a full clip, the mac10 in hand.
  static void armBothSlots() {
    own("weapon_mac10", "weapon_mac10.png", 3, 30, 2);
    own("weapon_ak47", "weapon_ak47.png", 3, 30, 2);
    DataSave::hero_firstWeapon_type = 8;
    DataSave::firstWeaponName = "weapon_mac10";
    DataSave::hero_secondWeapon_type = 17;
    DataSave::secondWeaponName = "weapon_ak47";
    DataSave::hero_nowUse_first_or_second = 1;
  }

  static int storedInt(const std::map<std::string, KeyValueStore::Value>& saved, const char* key) {
    return std::get<int>(saved.at(key));
  }

  template <class T>
  static bool running() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    for (Node* child : scene->getChildren()) {
      if (dynamic_cast<T*>(child)) return true;
    }
    return false;
  }
};

TEST_F(SafeHouseTest, WalkingScrollsTheRoomBetweenTheCentreAndItsEndsAndTheDrawingKeepsOffTheEdges) {
  enterHouse();
  ASSERT_EQ(max_house_off_set_x, 640);
  EXPECT_EQ(houseHero->hero_init_x, 100);
  EXPECT_EQ(house_off_set_x, 0);

  // Right: the hero walks to the centre, then the room scrolls its 640 units, then the hero walks on to the edge.
  int lastOffset = 0;
  bool scrolledBeforeCentre = false;
  host_.touchBegan(kThumb, centreOf(btn_house_to_right));
  for (int frame = 0; frame < 400; ++frame) {
    step();
    if (house_off_set_x != lastOffset && heroX() < 480 - 5) scrolledBeforeCentre = true;
    lastOffset = house_off_set_x;
  }
  host_.touchEnded(kThumb, centreOf(btn_house_to_right));
  step(1);
  EXPECT_FALSE(scrolledBeforeCentre);
  EXPECT_EQ(house_off_set_x, -640);
  EXPECT_FLOAT_EQ(heroX(), 960 - 101) << "the picture stops short of the right edge";
  const int beyond = houseHero->hero_init_x;
  EXPECT_GT(beyond, 960 - 101) << "while the hero's own x went on";
  EXPECT_FALSE(houseHero->isMoving);

  // Back left: first the hero's x comes back inside, then the picture moves, then the room scrolls back at the
  // centre, and the hero walks on to the left edge.
  hold(btn_house_to_left, 2);
  EXPECT_FLOAT_EQ(heroX(), 960 - 101);
  EXPECT_LT(houseHero->hero_init_x, beyond);
  hold(btn_house_to_left, 600);
  EXPECT_EQ(house_off_set_x, 0);
  EXPECT_FLOAT_EQ(heroX(), 101);

  // Running: holding the run control with a second finger, the same control moves faster.
  const int before = houseHero->hero_init_x;
  host_.touchBegan(kFinger, centreOf(btn_house_walk_or_run));
  EXPECT_EQ(houseHero->move_mode, 2);
  hold(btn_house_to_right, 10);
  const int ran = houseHero->hero_init_x - before;
  host_.touchEnded(kFinger, centreOf(btn_house_walk_or_run));
  EXPECT_EQ(houseHero->move_mode, 1);
  const int walkedFrom = houseHero->hero_init_x;
  hold(btn_house_to_right, 10);
  EXPECT_GT(ran, houseHero->hero_init_x - walkedFrom);
}

TEST_F(SafeHouseTest, OnAScreenWiderThanTheRoomNothingScrolls) {
  Director::getInstance()->getView()->setFrameSize(Size(1800 * 2, 640 * 2));
  Director::getInstance()->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FixedHeight);
  enterHouse();
  ASSERT_GT(houseUiVisibleSize.width, 1600);
  EXPECT_EQ(max_house_off_set_x, 0);
  hold(btn_house_to_right, 100);
  EXPECT_EQ(house_off_set_x, 0);
  hold(btn_house_to_left, 200);
  EXPECT_EQ(house_off_set_x, 0);
  EXPECT_FLOAT_EQ(heroX(), 101);
}

TEST_F(SafeHouseTest, TheSwapChangesTheWeaponInHandAndKeepsTheIconOfTheBuild) {
  DataSave::hero_firstWeapon_type = 8;
  DataSave::hero_secondWeapon_type = 101;
  DataSave::hero_nowUse_first_or_second = 1;
  DataSave::saveData();
  enterHouse();
  EXPECT_TRUE(testsupport::shows(gameInHouseUi->ammoIcon, "icon_ammo_1.png"));
  host_.tap(centreOf(btn_house_change_weapon), kFinger);
  EXPECT_EQ(DataSave::hero_nowUse_first_or_second, 2);
  EXPECT_EQ(houseHero->weapon_type, 101);
  host_.tap(centreOf(btn_house_change_weapon), kFinger);
  EXPECT_EQ(DataSave::hero_nowUse_first_or_second, 1);
  EXPECT_EQ(houseHero->weapon_type, 8);
  EXPECT_TRUE(testsupport::shows(gameInHouseUi->ammoIcon, "icon_ammo_1.png"));
}

TEST_F(SafeHouseTest, TheDoorAnswersWithinReachAndNotWhileABagOrShopIsUpAndEndsTheGuide) {
  DataSave::guideState = 1;
  DataSave::saveData();
  enterHouse();
  BgObject* theDoor = door();
  ASSERT_NE(theDoor, nullptr);
  // Far from the door: lit down, no tip, and a tap on it does nothing.
  step(1);
  EXPECT_FALSE(theDoor->tipSprite->isVisible());
  host_.tap(centreOf(theDoor->sprite), kFinger);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene());

  // Walked up to it: the tip shows.
  host_.touchBegan(kThumb, centreOf(btn_house_to_right));
  stepUntil([&] { return theDoor->tipSprite->isVisible(); }, 300);
  host_.touchEnded(kThumb, centreOf(btn_house_to_right));
  step(1);
  ASSERT_TRUE(theDoor->tipSprite->isVisible());

  // While a bag or shop is up the door waits; then it leads to the map and the guide's first step is over.
  DataSave::isHasOpenBag = true;
  host_.tap(centreOf(theDoor->sprite), kFinger);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
  DataSave::isHasOpenBag = false;
  host_.tap(centreOf(theDoor->sprite), kFinger);
  EXPECT_TRUE(Director::getInstance()->isSwitchingScene());
  EXPECT_EQ(DataSave::guideState, 2);
  finishWipe();
  EXPECT_TRUE(running<MapScene>());
}

// The game-over panel's Restart does not ask whether a bag is open: a flag left set that way must not lock the
// next room's door and buttons.
TEST_F(SafeHouseTest, ARoomJustBuiltHasNoBagOpenOverIt) {
  DataSave::isHasOpenBag = true;
  enterHouse();
  EXPECT_FALSE(DataSave::isHasOpenBag);
  host_.tap(centreOf(btn_bag), kFinger);
  EXPECT_NE(openHeroBag, nullptr);
}

TEST_F(SafeHouseTest, TheShopAndTheBagLieOverTheRunningRoomAndChangeModelLeadsToTheEditor) {
  enterHouse();
  WeaponShop* weaponShop = openShop();
  ASSERT_NE(weaponShop, nullptr);
  EXPECT_EQ(weaponShop->getLocalZOrder(), 1410065407);
  host_.tap(centreOf(weaponShop->closeButton), kFinger);
  step(1);

  // A hat put on in the bag shows on the room's hero at once, the bag still open.
  own("hero_hat_3", "hero_hat_3.png", 1);
  openBag();
  tab(1);
  use("hero_hat_3");
  step(1);
  EXPECT_TRUE(testsupport::shows(houseHero->bone_helm->getDisplayedSkin(), "hero_hat_3.png"));
  closeBag();
  // While a bag or shop is up the change-model button waits.
  DataSave::isHasOpenBag = true;
  host_.tap(centreOf(btn_model_change), kFinger);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
  DataSave::isHasOpenBag = false;

  host_.tap(centreOf(btn_model_change), kFinger);
  ASSERT_TRUE(Director::getInstance()->isSwitchingScene());
  finishWipe();
  EXPECT_TRUE(running<CustomHero>());
  EXPECT_EQ(houseHero, nullptr) << "the room's globals went with it";
}

// The bag's button saves the clip and the reserve in hand; the room never fires or reloads, so what the bag sells
// must reach the reserve in hand before that save, or the next opening takes the purchase back.
TEST_F(SafeHouseTest, RoundsBoughtInTheBagOverTheRoomStayWhenTheBagOpensAgain) {
  armBothSlots();
  DataSave::ammo_1_number = 50;
  DataSave::money = 1000;
  DataSave::saveData();
  enterHouse();
  ASSERT_EQ(DataSave::nowUse_weapon_ammoNumber, 50);

  openBag();
  // The first kind's "+", then the popup's Buy.
  host_.tap(Vec2(0.3f * 960 + 16, 640 - 68), kOtherFinger);
  tapLabelled(openHeroBag, "Buy");
  ASSERT_EQ(DataSave::money, 800);
  ASSERT_EQ(DataSave::ammo_1_number, 150);
  closeBag();
  EXPECT_EQ(gameInHouseUi->ammoLabel->getString(), "30 / 150") << "the room's HUD counts the rounds just bought";

  openBag();
  EXPECT_EQ(DataSave::ammo_1_number, 150);
  EXPECT_EQ(openHeroBag->ammoLabels[0]->getString(), "150");
  closeBag();
  const auto saved = stored();
  EXPECT_EQ(storedInt(saved, "ammo_1_number"), 150);
  EXPECT_EQ(storedInt(saved, "money"), 800);
}

// The swap is not saved, and the weapon shop's build reloads the save game: the slot in hand and the reserve in
// hand go back to the stored ones while the hero keeps the AK47. Opening the bag then must not write the mac10's
// reserve over the AK47's rounds.
TEST_F(SafeHouseTest, ASwapTheWeaponShopsReloadUndoesCostsNoRoundsWhenTheBagOpens) {
  armBothSlots();
  DataSave::ammo_1_number = 120;
  DataSave::nowUse_weapon_ammoNumber = 120;
  DataSave::ammo_4_number = 300;
  DataSave::saveData();
  enterHouse();
  host_.tap(centreOf(btn_house_change_weapon), kFinger);
  ASSERT_EQ(houseHero->weapon_type, 17);
  ASSERT_EQ(DataSave::nowUse_weapon_ammoNumber, 300);

  WeaponShop* weaponShop = openShop();
  ASSERT_NE(weaponShop, nullptr);
  host_.tap(centreOf(weaponShop->closeButton), kFinger);
  step(1);
  ASSERT_EQ(houseHero->weapon_type, 17) << "the hero keeps what it holds";

  openBag();
  EXPECT_EQ(DataSave::ammo_4_number, 300);
  EXPECT_EQ(DataSave::ammo_1_number, 120);
  EXPECT_EQ(openHeroBag->ammoLabels[3]->getString(), "300");
  closeBag();
  EXPECT_EQ(gameInHouseUi->ammoLabel->getString(), "30 / 300");
  const auto saved = stored();
  EXPECT_EQ(storedInt(saved, "ammo_4_number"), 300);
  EXPECT_EQ(storedInt(saved, "ammo_1_number"), 120);
}

// The room as a player first sees it, with the guide's hand on the door, and once walked up to the door.
TEST_F(SafeHouseTest, ScreenshotsOfTheRoom) {
  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  DataSave::guideState = 1;
  DataSave::saveData();
  enterHouse();
  step(1);
  ASSERT_TRUE(renderer->savePng(testsupport::testOutputPath("safe-house.png")));
  // The hero is drawn where the room puts it: the upper body's picture, not the wall behind.
  SDL_Surface* pixels = renderer->readPixels();
  const Vec2 hero = houseHero->bone_body->getDisplayedSkin()->convertToWorldSpace(Vec2(0, 0));
  const Color4B under = testsupport::pixelAt(pixels, static_cast<int>(hero.x), 640 - static_cast<int>(hero.y));
  SDL_FreeSurface(pixels);
  EXPECT_EQ(under.a, 255);
  hold(btn_house_to_right, 120);
  ASSERT_TRUE(renderer->savePng(testsupport::testOutputPath("safe-house-door.png")));
  EXPECT_TRUE(door()->tipSprite->isVisible());
}

}  // namespace
