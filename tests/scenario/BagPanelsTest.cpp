// The bag's own rules, played by taps over the running arena: what each panel over the tiles lets through, the
// ammunition sales at the edges of the money, the cash shop's close by who opened it, the chooser's empty slot,
// and the guide's hand.

#include <gtest/gtest.h>

#include <string>

#include "scenario/BagFixture.h"

using namespace engine;

namespace {

class BagPanelsTest : public BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    // Ten tiles: two rows under every panel the bag opens.
    for (int i = 0; i < 8; ++i) own("supply_1", "supply_1.png", 5);
    own("weapon_ak47", "weapon_ak47.png", 3, 30);
    own("weapon_mp5", "weapon_mp5.png", 3, 25);
    enterArena();
  }

  // A tile whose button lies under the panel, away from the panel's own buttons.
  static StuffObject* tileUnder(Node* panel) {
    for (Ref* object : bagStuffGoodsList->data()) {
      auto* tile = static_cast<StuffObject*>(object);
      const Vec2 c = centreOf(tile->bagButton);
      if (!onFace(panel, c)) continue;
      bool onButton = false;
      walk(panel, [&](Node* n) {
        if (auto* b = dynamic_cast<Button*>(n); b && b->hitTest(c)) onButton = true;
      });
      if (!onButton) return tile;
    }
    return nullptr;
  }
};

TEST_F(BagPanelsTest, EveryPanelOverTheTilesTakesTheTouchesBegunOnIt) {
  struct Case {
    const char* panel;
    std::function<Node*()> open;
  };
  const Case cases[] = {
      {"ammunition popup",
       [this]() -> Node* {
         host_.tap(centreOf(plusButton(1)), kOtherFinger);
         for (Node* child : openHeroBag->getChildren()) {
           if (testsupport::shows(child, "game_ui/buy_ammo_bg.png")) return child;
         }
         return nullptr;
       }},
      {"slot chooser",
       [this]() -> Node* {
         tab(3);
         use("weapon_ak47");
         return openHeroBag->chooseWeaponPanel;
       }},
      {"cash shop",
       [this]() -> Node* {
         host_.tap(centreOf(plusButton(-1)), kOtherFinger);
         MoneyBuyShopScene* cash = cashShopIn(openHeroBag);
         return cash ? cash->getChildren().front() : nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    openBag();
    Node* panel = c.open();
    ASSERT_NE(panel, nullptr);
    StuffObject* beneath = tileUnder(panel);
    ASSERT_NE(beneath, nullptr) << "no tile lies under the panel";
    host_.tap(centreOf(beneath->bagButton), kOtherFinger);
    EXPECT_EQ(openHeroBag->stuffDetailPanel, nullptr) << "a tile under the panel opened its detail";
    // Away from the panel the bag still answers.
    openHeroBag->removeAllChildren();
    openHeroBag->initHeroBagByType(0);
    closeBag();
  }
}

// The bag's money "+", its ammunition "+" buttons and its shop button are drawn over the panels the bag opens later;
// a touch that begins on such a panel is the panel's all the same.
TEST_F(BagPanelsTest, TheBagsOwnControlsLeaveTheTouchesBegunOnALaterPanelToIt) {
  openBag();
  tapTile("supply_1");
  Sprite* detail = openHeroBag->stuffDetailPanel;
  ASSERT_NE(detail, nullptr);
  Button* close = buttonShowing(detail, "btn_gun_close.png");
  ASSERT_NE(close, nullptr);
  ASSERT_TRUE(plusButton(-1)->acceptsTouchAt(centreOf(close))) << "the money \"+\" no longer lies over the close";
  host_.tap(centreOf(close), kOtherFinger);
  EXPECT_EQ(openHeroBag->stuffDetailPanel, nullptr) << "the detail's close did not close it";
  EXPECT_EQ(cashShopIn(openHeroBag), nullptr) << "the money \"+\" over the close opened the cash shop";

  // The detail's top strip, under the four ammunition "+" buttons.
  tapTile("supply_1");
  detail = openHeroBag->stuffDetailPanel;
  ASSERT_NE(detail, nullptr);
  int probed = 0;
  for (int kind = 1; kind <= 4; ++kind) {
    for (const Vec2& p : pointsOnBoth(plusButton(kind), detail)) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
      host_.tap(p, kOtherFinger);
      ++probed;
      ASSERT_EQ(buttonLabelled(openHeroBag, "Buy"), nullptr) << "an ammunition popup opened over the detail";
      EXPECT_EQ(openHeroBag->stuffDetailPanel, detail);
    }
  }
  EXPECT_GT(probed, 0) << "no ammunition \"+\" lies over the detail";
  host_.tap(centreOf(buttonShowing(detail, "btn_gun_close.png")), kOtherFinger);

  // The cash shop opened from the bag, under the rocking shop button.
  host_.tap(centreOf(plusButton(-1)), kOtherFinger);
  MoneyBuyShopScene* cash = cashShopIn(openHeroBag);
  ASSERT_NE(cash, nullptr);
  Button* shopButton = buttonShowing(openHeroBag, "btn_shop.png");
  ASSERT_NE(shopButton, nullptr);
  const std::vector<Vec2> points = pointsOnBoth(shopButton, cash->getChildren().front());
  ASSERT_FALSE(points.empty()) << "the shop button no longer lies over the cash shop";
  for (const Vec2& p : points) {
    host_.tap(p, kOtherFinger);
    ASSERT_TRUE(found<WeaponShop>(openHeroBag).empty()) << "the shop button over the cash shop opened the weapon shop";
  }
  EXPECT_EQ(cashShopIn(openHeroBag), cash);
  // Beside the cash shop the shop button still opens the weapon shop.
  bool besideCashShop = false;
  const Size size = shopButton->getContentSize();
  for (float x = 0.1f; x < 1 && !besideCashShop; x += 0.1f) {
    for (float y = 0.1f; y < 1 && !besideCashShop; y += 0.1f) {
      const Vec2 p = shopButton->convertToWorldSpace(Vec2(x * size.width, y * size.height));
      if (onFace(cash->getChildren().front(), p) || p.x >= 960) continue;
      besideCashShop = true;
      host_.tap(p, kOtherFinger);
    }
  }
  ASSERT_TRUE(besideCashShop);
  EXPECT_EQ(found<WeaponShop>(openHeroBag).size(), 1u);
}

TEST_F(BagPanelsTest, AmmunitionCostsTwoHundredAndShortMoneyOpensTheCashShopInstead) {
  struct Case {
    int kind;
    int money;
    bool buys;
    int added;
  };
  const Case cases[] = {{3, 250, true, 50}, {1, 200, true, 100}, {2, 199, false, 0}, {4, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " with " + std::to_string(c.money));
    DataSave::money = c.money;
    int* reserves[] = {&DataSave::ammo_1_number, &DataSave::ammo_2_number, &DataSave::ammo_3_number,
                       &DataSave::ammo_4_number};
    const int before = *reserves[c.kind - 1];
    openBag();
    host_.tap(centreOf(plusButton(c.kind)), kOtherFinger);
    tapLabelled(openHeroBag, "Buy");
    EXPECT_EQ(*reserves[c.kind - 1], before + c.added);
    EXPECT_EQ(DataSave::money, c.buys ? c.money - 200 : c.money);
    EXPECT_EQ(cashShopIn(openHeroBag) != nullptr, !c.buys);
    EXPECT_EQ(buttonLabelled(openHeroBag, "Buy") != nullptr, !c.buys) << "the popup stays when nothing was bought";
    if (c.buys) {
      EXPECT_EQ(openHeroBag->moneyLabel->getString(), "$  " + std::to_string(c.money - 200));
    }
    closeBag();
    EXPECT_FALSE(DataSave::isHasOpenBag);
  }
}

TEST_F(BagPanelsTest, TheChooserShowsEachSlotsWeaponAndAnEmptySlotShowsNone) {
  DataSave::hero_secondWeapon_type = 0;
  DataSave::secondWeaponName = "";
  openBag();
  tab(3);
  use("weapon_mp5");
  Sprite* chooser = openHeroBag->chooseWeaponPanel;
  ASSERT_NE(chooser, nullptr);
  std::vector<Label*> names;
  int pictures = 0;
  for (Node* box : chooser->getChildren()) {
    for (Node* inner : box->getChildren()) {
      auto* label = dynamic_cast<Label*>(inner);
      if (label && label->getString() != "CLICK HERE TO SELECT SLOT") names.push_back(label);
      if (testsupport::shows(inner, "weapon_mac10.png")) ++pictures;
    }
  }
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0]->getString(), "weapon_mac10");
  EXPECT_EQ(names[1]->getString(), "");
  EXPECT_EQ(pictures, 1) << "the first slot's gun, and nothing in the empty one";

  // The chooser's close takes only the chooser away.
  host_.tap(centreOf(buttonShowing(chooser, "btn_gun_close.png")), kOtherFinger);
  EXPECT_EQ(openHeroBag->chooseWeaponPanel, nullptr);
  EXPECT_FALSE(tileNames().empty());
  // An equipped weapon opens no chooser: the weapons tab is only built again.
  use("weapon_mac10");
  EXPECT_EQ(openHeroBag->chooseWeaponPanel, nullptr);
  EXPECT_EQ(openHeroBag->stuffDetailPanel, nullptr);
}

TEST_F(BagPanelsTest, SuppliesHealUncappedButNotAFallenHero) {
  DataSave::hero_life = 150;
  openBag();
  tab(5);
  use("supply_1");
  EXPECT_EQ(DataSave::hero_life, 180);
  EXPECT_EQ(DataManager::getInstance()->getStuffByNameInBag("supply_1").size(), 7u);
  closeBag();

  // Down, the game is over: the bag still opens, but a bandage brings nobody back.
  DataSave::hero_life = 0;
  step(2);
  ASSERT_TRUE(newhero->isDown);
  openBag();
  tab(5);
  use("supply_1");
  EXPECT_EQ(DataSave::hero_life, 0);
  EXPECT_EQ(DataManager::getInstance()->getStuffByNameInBag("supply_1").size(), 7u);
}

TEST_F(BagPanelsTest, TheGuidesHandShowsOnTheShotgunOnlyInTheFirstBuildWhileTheGuideIsOn) {
  own("weapon_mossberg", "weapon_mossberg.png", 3, 5);
  auto handShown = [] {
    StuffObject* shotgun = tile("weapon_mossberg");
    if (!shotgun) return false;
    for (Node* child : shotgun->stuffSprite->getChildren()) {
      if (testsupport::shows(child, "hand.png")) return true;
    }
    return false;
  };
  for (int guide : {1, 3, 4, 10}) {
    SCOPED_TRACE(guide);
    DataSave::guideState = guide;
    openBag();
    EXPECT_EQ(handShown(), guide <= 3);
    tab(0);
    EXPECT_FALSE(handShown()) << "not after a tab";
    closeBag();
  }
}

}  // namespace
