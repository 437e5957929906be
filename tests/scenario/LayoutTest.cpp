// Every screen built as a player reaches it, by real taps and real frames from a fresh install, on the reference
// 960 x 640 window and on a 2:1 phone (1280 units wide at the same 640 high), each drawn to test-output/ and
// checked for what a player would see wrong (LayoutCheck.h). What the screens' own positions and depths cause is
// kept in LayoutKept.h; anything else fails, and so does a kept row that no longer happens.

#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "app/NativeStartUp.h"
#include "engine/display/Renderer.h"
#include "engine/scene/View.h"
#include "menus/CustomHero.h"
#include "menus/HouseScene.h"
#include "menus/MapScene.h"
#include "scenario/LayoutKept.h"
#include "scenario/StoryFixture.h"
#include "shop/CareUserPage.h"

using namespace engine;
using layout::Fault;
using layout::Named;

namespace {

// '*' stands for any text, anything else for itself.
bool matches(const char* pattern, const std::string& text) {
  const std::string p = pattern;
  size_t star = p.find('*');
  // Without a star the texts must be equal. This also ends the recursion for the part after the
  // last star, where an empty rest matches only an empty text.
  if (star == std::string::npos) return p == text;
  const std::string head = p.substr(0, star);
  // A text shorter than the head compares unequal here, so the loop below starts at a position
  // that exists.
  if (text.compare(0, head.size(), head) != 0) return false;
  std::string rest = p.substr(star + 1);
  // Tries each length the star could stand for, from nothing up to the whole remainder; the <= is
  // needed so that a trailing star can swallow everything. For "block *'s bar" and "block 3's bar"
  // the head is "block ", position 6 leaves "3's bar", which fails, and position 7 leaves "'s
  // bar", which matches.
  for (size_t from = head.size(); from <= text.size(); ++from) {
    if (matches(rest.c_str(), text.substr(from))) return true;
  }
  return false;
}

// Decides whether a row explains a finding. The cheap exact tests on fault and width come first,
// then the patterns, and all of them must hold.
bool keeps(const layout::Kept& row, const std::string& screen, int width, const layout::Finding& f) {
  if (row.fault != f.fault || (row.width != 0 && row.width != width) || !matches(row.screen, screen)) return false;
  // In these two faults neither side has a fixed role, so the check may name them in either order:
  // a row for "block 4" and "block 5" also takes "block 5" and "block 4". For the others a swap
  // would change the meaning, such as which picture lies beneath.
  const bool pair = f.fault == Fault::Overlap || f.fault == Fault::LabelOverLabel;
  // The taker is compared on its own and is not swapped with the pair, since it names the one who
  // gets the touch whichever way round the two are listed.
  if (*row.taker && !matches(row.taker, f.taker)) return false;
  return (matches(row.what, f.what) && matches(row.other, f.other)) ||
         (pair && matches(row.what, f.other) && matches(row.other, f.what));
}

// Turns a name into a C++ string literal for the printed rows. Label names contain double quotes,
// so label "APPLY" comes out as "label \"APPLY\"" and can stand in the table as it is.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\\\"") : std::string(1, c);
  return out + "\"";
}

// Indexed by the value of Fault, so the entries must keep the enum's order and number; an
// enumerator added there needs its name here. These are the bare enumerator names, which the
// printed rows put after "Fault::".
constexpr const char* kFaultNames[] = {"OffScreen",      "Overlap",          "PastItsPicture",
                                       "LabelOverLabel", "LabelOverControl", "Covered"};

// Walks the whole game once per width, the parameter being the width in units. Each look() only
// collects findings, and the test judges them after the walk, so one run reports the faults of all
// the screens it reached.
class LayoutTest : public StoryTest, public ::testing::WithParamInterface<int> {
 protected:
  // Calls GameTest's SetUp directly and does the launch itself, because the view's size has to be
  // chosen per width before the game starts. A failed ASSERT here keeps the test body from
  // running.
  void SetUp() override {
    testsupport::GameTest::SetUp();
    // The phone's surface is there before the game starts, as the launch expects of a phone.
    Director::getInstance()->setView(View::create("phone", Rect(0, 0, static_cast<float>(width()), 640), 1.0f));
    nativeStartUp(nullptr);
    ASSERT_TRUE(host_.launch());
    // The taps and the kept rows' positions count in these units, so a visible size other than the
    // one asked for would make both meaningless.
    ASSERT_EQ(Director::getInstance()->getVisibleSize(), Size(static_cast<float>(width()), 640));
    renderer_ = host_.attachRenderer(width(), 640);
    ASSERT_NE(renderer_, nullptr);
  }

  static int width() { return GetParam(); }
  static float W() { return static_cast<float>(width()); }

  // Draws the running screen to test-output/ and keeps what the check finds on it.
  void look(const std::string& screen, const layout::Screen& parts = {}) {
    // Runs one more step first, so that the picture and the check both see the screen after the
    // last tap or change.
    step(1);
    const std::string path = testsupport::testOutputPath("layout-" + screen + "-" + std::to_string(width()) + ".png");
    EXPECT_TRUE(renderer_->savePng(path));
    std::cout << "screen: " << path << "\n";
    screens_.push_back(screen);
    // Each finding is stored with its screen's name, since the same fault may be kept on one
    // screen and not on another.
    for (const layout::Finding& f : layout::check(parts)) seen_.push_back({screen, f});
  }

  // The HUD's bars and ammunition icon.
  static std::vector<Named> hud(const UiOfGame* ui) {
    return {{"life bar", ui->lifeBar->progressBackground},
            {"armour bar", ui->armorBar->progressBackground},
            {"power bar", ui->powerBar->progressBackground},
            {"ammunition icon", ui->ammoIcon}};
  }

  // The pictures the battle scene's handler hit-tests itself, its doors, and the HUD.
  static layout::Screen battleScreen() { return {battleControls(), hud(gameUi)}; }

  // Reads the globals of the battle scene that is running, so it must be called again for each
  // look after an area change; the pointers belong to that scene and are not owned here.
  static std::vector<Named> battleControls() {
    std::vector<Named> out = {{"reload control", btn_reload},
                              {"kick control", btn_kick},
                              {"big-kick control", btn_big_kick},
                              {"weapon-switch control", btn_change_weapon},
                              {"joystick knob", rocker_move->knob}};
    for (Ref* object : bgList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      // Doors are named by the scene they lead to, which is what the "door to *" row matches.
      if (piece->sceneryKind == 999)
        out.push_back({"door to " + std::to_string(piece->doorTargetScene), piece->sprite});
    }
    return out;
  }

  static layout::Screen houseScreen() {
    std::vector<Named> out = {{"right control", btn_house_to_right},
                              {"left control", btn_house_to_left},
                              {"run control", btn_house_walk_or_run},
                              {"weapon-switch control", btn_house_change_weapon}};
    for (Ref* object : bgInHouseList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      if (piece->sceneryKind == 1) out.push_back({"door to the map", piece->sprite});
    }
    return {out, hud(gameInHouseUi)};
  }

  // The blocks a tap picks (block 1 always, the others once unlocked) and their safety bars.
  static layout::Screen mapScreen() {
    // The three arrays run in step: entry b of each belongs to block b + 1.
    engine::Sprite* blocks[] = {block_1_sprite, block_2_sprite, block_3_sprite, block_4_sprite, block_5_sprite,
                                block_6_sprite, block_7_sprite, block_8_sprite, block_9_sprite};
    int* states[] = {&DataSave::stage_1_state, &DataSave::stage_2_state, &DataSave::stage_3_state,
                     &DataSave::stage_4_state, &DataSave::stage_5_state, &DataSave::stage_6_state,
                     &DataSave::stage_7_state, &DataSave::stage_8_state, &DataSave::stage_9_state};
    ProgressView* bars[] = {block_1_pProgressView, block_2_pProgressView, block_3_pProgressView,
                            block_4_pProgressView, block_5_pProgressView, block_6_pProgressView,
                            block_7_pProgressView, block_8_pProgressView, block_9_pProgressView};
    layout::Screen out;
    for (int b = 0; b < 9; ++b) {
      const std::string name = "block " + std::to_string(b + 1);
      // On the first map, with the other blocks locked, only block 1 is listed, so block 2 lying
      // on it is found as a picture covering a control. Once unlocked, both are controls and the
      // same 50 units are an Overlap, which is why the two maps have separate rows.
      if (b == 0 || *states[b] == 1) {
        out.hitPictures.push_back({name, blocks[b]});
        out.shownPictures.push_back({name + "'s bar", bars[b]->progressBackground});
      }
    }
    return out;
  }

  // The bag's tile pictures and ammunition icons.
  static layout::Screen bagScreen() {
    layout::Screen out;
    // Only the pictures are listed, because the check finds the tiles' buttons by itself. The list
    // is read at each call, so it gives the tiles the bag holds at that moment.
    for (Ref* object : bagStuffGoodsList->data()) {
      auto* tile = static_cast<StuffObject*>(object);
      out.shownPictures.push_back({"picture of " + tile->name, tile->stuffSprite});
    }
    for (int k = 0; k < 4; ++k) {
      out.shownPictures.push_back({"ammunition icon " + std::to_string(k + 1), openHeroBag->ammoIcons[k]});
    }
    return out;
  }

  // The ASSERT leaves only this function: a missing button fails the test, but the caller goes on.
  // Callers that would then follow a null pointer assert on what the tap should have opened.
  void tapOn(const Node* node) {
    ASSERT_NE(node, nullptr);
    host_.tap(centreOf(node), kOtherFinger);
  }

  // Looks at direct children only and gives the first shop, or null if none is open.
  static WeaponShop* shopIn(Node* under) {
    for (Node* child : under->getChildren()) {
      if (auto* shop = dynamic_cast<WeaponShop*>(child)) return shop;
    }
    return nullptr;
  }

  static MoneyBuyShopScene* cashShopIn(Node* under) {
    for (Node* child : under->getChildren()) {
      if (auto* cash = dynamic_cast<MoneyBuyShopScene*>(child)) return cash;
    }
    return nullptr;
  }

  // The bag's "+" of that tag: 1 to 4 the ammunition kinds, -1 the money.
  Button* plus(int tag) {
    // Both picture and tag must fit, as the five '+' buttons share a picture and differ by tag.
    // Null if there is none, which tapOn reports.
    for (Node* child : openHeroBag->getChildren()) {
      auto* button = dynamic_cast<Button*>(child);
      if (button && testsupport::shows(button->getNormalPicture(), "btn_add_3.png") && button->getTag() == tag) {
        return button;
      }
    }
    return nullptr;
  }

  // The front end: title page, hero editor, city map with its mission panel, and the safe house.
  void frontEnd() {
    look("title");
    // The place is a share of the width, so it follows the layout: (336, 96) at 960 wide and (448,
    // 96) at 1280.
    host_.tap(Vec2(0.35f * W(), 0.15f * 640));
    finishWipe();
    ASSERT_NE(dynamic_cast<CustomHero*>(Director::getInstance()->getRunningScene()->getChildren()[0]), nullptr);
    look("hero-editor", {{{"male box", male_sprite}, {"female box", female_sprite}}, {}});
    tapOn(testsupport::buttonShowing(Director::getInstance()->getRunningScene(), "head_big/btn_next.png"));
    finishWipe();
    look("city-map", mapScreen());
    host_.tap(centreOf(block_1_sprite), kOtherFinger);
    step(9);
    ASSERT_NE(littleMissionUi, nullptr);
    look("mission-panel", {{{"search box", mission_search}}, {}});
    tapOn(testsupport::buttonShowing(littleMissionUi, "btn_gun_close.png"));

    // Every block unlocked, in each band of safety.
    int* states[] = {&DataSave::stage_2_state, &DataSave::stage_3_state, &DataSave::stage_4_state,
                     &DataSave::stage_5_state, &DataSave::stage_6_state, &DataSave::stage_7_state,
                     &DataSave::stage_8_state, &DataSave::stage_9_state};
    // Block 1 is not among these because mapScreen() lists it whatever its state. The values are
    // set and saved before the new map scene is created, so that it is built from them.
    for (int* state : states) *state = 1;
    DataSave::stage_1_safe_rate = 100;
    DataSave::stage_3_safe_rate = 50;
    DataSave::stage_5_safe_rate = 90;
    DataSave::saveData();
    switchToScreen(MapScene::createMapScene());
    finishWipe();
    look("city-map-unlocked", mapScreen());
    tapOn(testsupport::buttonShowing(Director::getInstance()->getRunningScene(), "btn_to_safe_house.png"));
    finishWipe();
    ASSERT_NE(houseHero, nullptr);
    look("safe-house", houseScreen());
  }

  // Every story area as the map starts it, the first street's search point and panel, its two end panels.
  void story() {
    for (int area : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}) {
      enterFromMap(area);
      look("area-" + std::to_string(area), battleScreen());
    }
    enterFromMap(1);
    BgObject* car = nullptr;
    for (Ref* object : bgList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      // Keeps the first search point in list order, the one the "street-1-at-the-car" rows
      // describe.
      if (piece->sceneryKind == 666 && !car) car = piece;
    }
    ASSERT_NE(car, nullptr);
    // The hero has to stand at the car before its search button can be tapped; the next line makes
    // sure the button is showing.
    standAt(car);
    ASSERT_TRUE(car->searchButton->isVisible());
    look("street-1-at-the-car", battleScreen());
    tapOn(car->searchButton);
    ASSERT_NE(car->searchPanel, nullptr);
    layout::Screen panel = battleScreen();
    for (Ref* object : car->searchItems->data()) {
      auto* item = static_cast<StuffObject*>(object);
      panel.shownPictures.push_back({"picture of " + item->name, item->stuffSprite});
    }
    look("search-panel", panel);
    tapOn(testsupport::buttonShowing(car->searchPanel, "btn_gun_close.png"));
    tapDoor(2);
    ASSERT_NE(gameUi->panelSprite, nullptr);
    look("next-area", battleScreen());

    // Enters the street anew, since the panel from the previous door is still open.
    enterFromMap(1);
    tapDoor(5);
    ASSERT_NE(rateGamePageUi, nullptr);
    look("rating", battleScreen());
  }

  // The arena with a gun and with a stick in hand, the bag with its panels, the shops, and the game-over panel.
  void arena() {
    enterFromMap(601);
    look("arena", battleScreen());
    host_.tap(at(btn_change_weapon), kOtherFinger);
    ASSERT_EQ(newhero->weapon_type, 101);
    look("arena-stick", battleScreen());
    // Goes back to the first weapon, so that the bag is opened from the same state as the "arena"
    // screen.
    host_.tap(at(btn_change_weapon), kOtherFinger);

    openBag();
    look("bag-all", bagScreen());
    for (int category = 1; category <= 5; ++category) {
      tab(category);
      look("bag-tab-" + std::to_string(category), bagScreen());
    }
    // The tile to be tapped has to be on the open tab, so the tab is chosen first; USE on its
    // detail panel then opens the slot chooser.
    tab(3);
    tapTile("weapon_ak47");
    look("bag-detail", bagScreen());
    tapLabelled(openHeroBag->stuffDetailPanel, "USE");
    ASSERT_NE(openHeroBag->chooseWeaponPanel, nullptr);
    look("bag-chooser", bagScreen());
    tapOn(testsupport::buttonShowing(openHeroBag->chooseWeaponPanel, "btn_gun_close.png"));
    tab(0);
    tapOn(plus(3));
    look("bag-ammunition", bagScreen());
    tab(0);
    tapOn(plus(-1));
    ASSERT_NE(cashShopIn(openHeroBag), nullptr);
    look("cash-shop");
    tapOn(testsupport::buttonShowing(cashShopIn(openHeroBag), "btn_gun_close.png"));

    tapOn(testsupport::buttonShowing(openHeroBag, "btn_shop.png"));
    WeaponShop* shop = shopIn(openHeroBag);
    ASSERT_NE(shop, nullptr);
    const char* tabs[] = {"btn_stick.png", "btn_pistol.png", "btn_shotgun.png",
                          "btn_mp5.png",   "btn_rifle.png",  "btn_helm.png"};
    const char* names[] = {"melee", "pistols", "shotguns", "smgs", "rifles", "helmets"};
    for (int t = 0; t < 6; ++t) {
      tapOn(testsupport::buttonShowing(shop, tabs[t]));
      look(std::string("weapon-shop-") + names[t]);
    }
    // The loop ended on the helmets tab, so this is the first helmet's slot. Afterwards the detail
    // panel, the shop and the bag are closed from the top down, which brings the battle scene back
    // for the hero's death.
    tapOn(shop->itemSlots[0]);
    ASSERT_NE(shop->detailPanel, nullptr);
    look("weapon-shop-detail");
    tapOn(testsupport::buttonShowing(shop->detailPanel, "btn_close_quest.png"));
    tapOn(shop->closeButton);
    closeBag();

    DataSave::hero_life = 0;
    // The wait is capped at 400 steps, and reaching the cap counts as the hero not dying. The two
    // steps after it give the panel time to appear.
    ASSERT_LT(stepUntil([] { return newhero->isDead; }, 400), 400);
    step(2);
    ASSERT_NE(gameUi->panelSprite, nullptr);
    look("game-over", battleScreen());
  }

  struct Seen {
    std::string screen;
    layout::Finding finding;
  };

  Renderer* renderer_ = nullptr;
  std::vector<std::string> screens_;
  std::vector<Seen> seen_;
};

TEST_P(LayoutTest, EveryScreenShowsOnlyTheFaultsItsLayoutCauses) {
  // What the bag and the shops have to show, as a player would have found it.
  ownOneOfEachKind();
  own("weapon_m249", "weapon_m249.png", 3, 200);
  DataSave::money = 12345;
  DataSave::saveData();

  // The order matters: the front end needs the locked map of a fresh install before it unlocks the
  // blocks, and the arena ends with the hero dead, so it comes last.
  frontEnd();
  story();
  arena();

  std::set<const layout::Kept*> used;
  std::string unexplained;
  for (const Seen& s : seen_) {
    const layout::Kept* row = nullptr;
    for (const layout::Kept& k : layout::kKept) {
      // There is no break, so the last matching row is the one marked as used. Two rows that match
      // the same finding would leave the earlier one unused unless it explains another, so
      // patterns should not overlap.
      if (keeps(k, s.screen, width(), s.finding)) row = &k;
    }
    if (row) {
      used.insert(row);
      continue;
    }
    const layout::Finding& f = s.finding;
    // Builds a line in the form of a kKept row, with the reason left empty and the description as
    // a trailing comment. It carries this run's width, so a fault at both widths is printed once
    // by each run and can be kept as one row with width 0.
    unexplained += "    {" + quoted(s.screen) + ", " + std::to_string(width()) +
                   ", Fault::" + kFaultNames[static_cast<int>(f.fault)] + ", " + quoted(f.what) + ", " +
                   quoted(f.other) + ", " + quoted(f.taker) + ", \"\"},  // " + layout::describe(f) + "\n";
  }
  // EXPECT rather than ASSERT, so that the unused rows below are reported in the same run.
  EXPECT_TRUE(unexplained.empty()) << "faults no kept row explains:\n" << unexplained;
  for (const layout::Kept& k : layout::kKept) {
    // Rows for the other width are passed over, as this run could not have used them.
    if ((k.width == 0 || k.width == width()) && !used.count(&k)) {
      ADD_FAILURE() << "kept row that no longer happens at " << width() << ": " << k.screen << " / "
                    << layout::nameOf(k.fault) << " / " << k.what << " / " << k.other;
    }
  }
}

// Makes two separate tests, named 960x640 and 1280x640, each with its own launch, findings and set
// of used rows.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::Values(960, 1280),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x640"; });

}  // namespace
