// One story game from a new save, by real touches and frames through every wipe: the title page's STORY into the
// hero editor, the city map with its starter kit, the mission panel and APPLY into street 1, a fight and a pick-up,
// back through the doors, home to the title page, STORY again straight to the map, the safe house walked end to
// end with its weapon shop, the change-model button into the editor and back, the door to the map; the save game
// and the bag checked at the end.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menus/CustomHero.h"
#include "menus/HouseScene.h"
#include "menus/MapScene.h"
#include "scenario/StoryFixture.h"

using namespace engine;

namespace {

class StoryGameTest : public StoryTest {
 protected:
  template <class T>
  static T* runningLayer() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
      if (auto* layer = dynamic_cast<T*>(child)) return layer;
    }
    return nullptr;
  }

  void tapAndWipe(const Vec2& where) {
    host_.tap(where, kFinger);
    ASSERT_TRUE(Director::getInstance()->isSwitchingScene());
    finishWipe();
  }

  // The editor's rows, top to bottom: hair style, hair colour, skin; and a row's left or right arrow.
  static Button* row(int index) {
    std::vector<Button*> rows;
    for (Node* child : runningLayer<CustomHero>()->getChildren()) {
      auto* button = dynamic_cast<Button*>(child);
      if (button && testsupport::shows(button->getNormalPicture(), "head_big/btn_custom_style.png"))
        rows.push_back(button);
    }
    return rows.at(static_cast<size_t>(index));
  }
  static Button* arrow(int index, bool right) {
    Button* body = row(index);
    for (Node* child : body->getChildren()) {
      auto* button = dynamic_cast<Button*>(child);
      if (button && (button->getPositionX() > body->getContentSize().width / 2) == right) return button;
    }
    return nullptr;
  }

  void holdHouseControl(Sprite* control, int frames) {
    host_.touchBegan(kThumb, centreOf(control));
    step(frames);
    host_.touchEnded(kThumb, centreOf(control));
    step(1);
  }

  static size_t bagCount(const std::string& name) {
    return DataManager::getInstance()->getStuffByNameInBag(name).size();
  }
};

TEST_F(StoryGameTest, FromANewSaveThroughEveryScreenOfTheStoryRoad) {
  ASSERT_TRUE(onTitlePage());
  tapAndWipe(Vec2(0.35f * 960, 0.15f * 640));

  // The hero editor: every row steps within its range, the female box, and Next saves what is shown.
  ASSERT_NE(runningLayer<CustomHero>(), nullptr) << "STORY before an appearance opens the editor";
  for (int tap = 0; tap < 14; ++tap) host_.tap(centreOf(arrow(0, true)), kFinger);
  EXPECT_EQ(DataSave::hair_type, 3) << "fourteen steps from 1 through 12 and round";
  EXPECT_EQ(label_hairStyleTitle->getString(), "Special1");
  host_.tap(centreOf(arrow(1, false)), kFinger);
  EXPECT_EQ(DataSave::hair_color_type, 6);
  host_.tap(centreOf(row(2)), kFinger);
  EXPECT_EQ(DataSave::skin_color_type, 2);
  host_.tap(centreOf(female_sprite), kFinger);
  EXPECT_EQ(DataSave::maleOrFemale, 2);
  EXPECT_FALSE(stored().count("isHaveCustomAppearance") && std::get<bool>(stored().at("isHaveCustomAppearance")))
      << "nothing is confirmed before Next";
  tapAndWipe(centreOf(buttonShowing(runningLayer<CustomHero>(), "head_big/btn_next.png")));
  {
    const auto saved = stored();
    EXPECT_TRUE(std::get<bool>(saved.at("isHaveCustomAppearance")));
    EXPECT_EQ(std::get<int>(saved.at("maleOrFemale")), 2);
    EXPECT_EQ(std::get<int>(saved.at("hair_type")), 3);
    EXPECT_EQ(std::get<int>(saved.at("hair_color_type")), 6);
    EXPECT_EQ(std::get<int>(saved.at("skin_color_type")), 2);
  }

  // The city map: the starter kit written once, only block 1 open; its mission panel and APPLY into street 1.
  MapScene* map = runningLayer<MapScene>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(bagCount("weapon_mac10"), 1u);
  EXPECT_EQ(bagCount("weapon_flame"), 1u);
  EXPECT_EQ(bagCount("weapon_stick_1"), 1u);
  EXPECT_EQ(DataSave::hero_firstWeapon_type, 8);
  for (int* state :
       {&DataSave::stage_2_state, &DataSave::stage_3_state, &DataSave::stage_4_state, &DataSave::stage_5_state,
        &DataSave::stage_6_state, &DataSave::stage_7_state, &DataSave::stage_8_state, &DataSave::stage_9_state}) {
    EXPECT_EQ(*state, 0);
  }
  host_.tap(centreOf(block_1_sprite), kFinger);
  ASSERT_TRUE(map->isMissionPageOpen);
  step(9);
  host_.tap(centreOf(mission_search), kFinger);
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 1);
  tapAndWipe(centreOf(buttonLabelled(littleMissionUi, "APPLY")));
  ASSERT_NE(battle(), nullptr);
  ASSERT_EQ(DataSave::nowPlaySceneNumber, 1);
  EXPECT_EQ(newhero->weapon_type, 8);

  // Street 1: its placed cast fought down, its first car searched, into the hall and back.
  fight(6000);
  ASSERT_FALSE(newhero->isDown);
  takeAllAt(101);
  EXPECT_EQ(bagCount("supply_2"), 1u);
  goThrough(2, true);
  goThrough(1, false);
  step(1);
  ASSERT_NE(door(2), nullptr);
  EXPECT_NEAR(newhero->upper_skeleton->getPositionX(), door(2)->sprite->getPositionX(), 1) << "back at the hall's door";

  // Home, and STORY leads straight to the map now; no second kit.
  tapAndWipe(at(gameUi->homeButton));
  ASSERT_TRUE(onTitlePage());
  tapAndWipe(Vec2(0.35f * 960, 0.15f * 640));
  map = runningLayer<MapScene>();
  ASSERT_NE(map, nullptr) << "STORY after an appearance opens the map";
  EXPECT_EQ(bagCount("weapon_mac10"), 1u);

  // The safe house: to the right end and back to the left, the weapon shop, the editor and back.
  tapAndWipe(centreOf(buttonShowing(map, "btn_to_safe_house.png")));
  ASSERT_NE(runningLayer<HouseScene>(), nullptr);
  holdHouseControl(btn_house_to_right, 400);
  EXPECT_EQ(house_off_set_x, -max_house_off_set_x);
  EXPECT_FLOAT_EQ(houseHero->upper_skeleton->getPositionX(), 960 - 101);
  holdHouseControl(btn_house_to_left, 600);
  EXPECT_EQ(house_off_set_x, 0);
  EXPECT_FLOAT_EQ(houseHero->upper_skeleton->getPositionX(), 101);
  host_.tap(centreOf(btn_house_weapon_shop), kFinger);
  WeaponShop* weaponShop = nullptr;
  for (Node* child : runningLayer<HouseScene>()->getChildren()) {
    if (auto* found = dynamic_cast<WeaponShop*>(child)) weaponShop = found;
  }
  ASSERT_NE(weaponShop, nullptr);
  host_.tap(centreOf(weaponShop->closeButton), kFinger);
  step(1);
  tapAndWipe(centreOf(btn_model_change));
  ASSERT_NE(runningLayer<CustomHero>(), nullptr);
  EXPECT_EQ(label_hairStyleTitle->getString(), "Special1") << "the editor shows the saved appearance";
  tapAndWipe(centreOf(buttonShowing(runningLayer<CustomHero>(), "head_big/btn_next.png")));
  map = runningLayer<MapScene>();
  ASSERT_NE(map, nullptr);

  // Back in the house, walked up to its door, and through it to the map.
  tapAndWipe(centreOf(buttonShowing(map, "btn_to_safe_house.png")));
  BgObject* houseDoor = nullptr;
  for (Ref* object : bgInHouseList->data()) {
    if (static_cast<BgObject*>(object)->sceneryKind == 1) houseDoor = static_cast<BgObject*>(object);
  }
  ASSERT_NE(houseDoor, nullptr);
  host_.touchBegan(kThumb, centreOf(btn_house_to_right));
  stepUntil([&] { return houseDoor->tipSprite->isVisible(); }, 300);
  host_.touchEnded(kThumb, centreOf(btn_house_to_right));
  step(1);
  tapAndWipe(centreOf(houseDoor->sprite));
  ASSERT_NE(runningLayer<MapScene>(), nullptr);

  // The save game and the bag at the end.
  const auto saved = stored();
  EXPECT_TRUE(std::get<bool>(saved.at("isFirstTimePlay")));
  EXPECT_TRUE(std::get<bool>(saved.at("isHaveCustomAppearance")));
  EXPECT_EQ(std::get<int>(saved.at("maleOrFemale")), 2);
  EXPECT_EQ(std::get<int>(saved.at("nowPlaySceneNumber")), 1);
  EXPECT_TRUE(std::get<bool>(saved.at("isScene_1_init_data")));
  for (int k = 1; k <= 8; ++k) {
    const std::string key = "is_stage_1_scene_1_zombie_" + std::to_string(k) + "_hasAdd";
    EXPECT_TRUE(std::get<bool>(saved.at(key))) << key;
  }
  EXPECT_GE(std::get<int>(saved.at("money")), 8);
  std::multiset<std::string> bag;
  for (const Stuff& item : DataManager::getInstance()->getStuffsInBag()) bag.insert(item.name);
  EXPECT_EQ(bag, (std::multiset<std::string>{"weapon_mac10", "weapon_flame", "weapon_stick_1", "supply_2",
                                             "hero_clother_2_color_6", "supply_6"}));
}

}  // namespace
