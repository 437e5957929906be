// Every panel of the bag, the shops, the stage and its search points, each opened by taps over the running game:
// no control that was on the screen before a panel opened and is drawn above it takes a touch begun on the panel's
// face. And a search panel open when the hero falls, which must not hide the game over.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "battle/GameGlobals.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "scenario/StoryFixture.h"
#include "shop/CareUserPage.h"

using namespace engine;

namespace {

class PanelTouchesTest : public StoryTest {
 protected:
  static constexpr int kProbe = 5;

  // Every button on the running screen that could take a touch now, held so that a rebuild frees none of them.
  static std::vector<RefPtr<Button>> liveButtons() {
    std::vector<RefPtr<Button>> out;
    Director::getInstance()->getRunningScene()->walkInDrawOrder([&](Node* n) {
      if (auto* b = dynamic_cast<Button*>(n); b && b->isEnabled() && b->isVisibleInTree()) out.emplace_back(b);
    });
    return out;
  }

  // A finger put down on every point of every control drawn above the panel and not part of it (among `before`
  // when given: the controls that were there before the panel opened) that lies on the panel's face; the dispatcher
  // says who took it, then the finger is cancelled, which no handler acts on. The panel or a part of it must hold
  // every one. Gives the number of controls found above the panel.
  int expectPanelOwnsItsFace(Node* panel, const std::string& name,
                             const std::vector<RefPtr<Button>>* before = nullptr) {
    SCOPED_TRACE(name);
    EXPECT_NE(panel, nullptr) << "it did not open";
    if (!panel) return 0;
    std::vector<Node*> drawn;
    Director::getInstance()->getRunningScene()->walkInDrawOrder([&](Node* n) { drawn.push_back(n); });
    auto at = std::find(drawn.begin(), drawn.end(), panel);
    EXPECT_NE(at, drawn.end()) << "it is not on the screen";
    if (at == drawn.end()) return 0;
    const EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    int controls = 0;
    for (auto it = at + 1; it != drawn.end(); ++it) {
      auto* control = dynamic_cast<Button*>(*it);
      if (!control || isPartOf(control, panel) || !control->isEnabled() || !control->isVisibleInTree()) continue;
      if (before && std::none_of(before->begin(), before->end(), [&](const auto& b) { return b.get() == control; }))
        continue;
      const std::vector<Vec2> points = pointsOnBoth(control, panel, true);
      if (points.empty()) continue;
      ++controls;
      std::vector<Vec2> lost;
      for (const Vec2& p : points) {
        host_.touchBegan(kProbe, p);
        const Node* holder = dispatcher->holderOf(kProbe);
        host_.touchCancelled(kProbe, p);
        if (!holder || !isPartOf(holder, panel)) lost.push_back(p);
      }
      EXPECT_TRUE(lost.empty()) << "the control at " << centreOf(control).x << "," << centreOf(control).y << " (z "
                                << control->getLocalZOrder() << ") took " << lost.size() << " of " << points.size()
                                << " touches begun on the panel, the first at " << lost.front().x << ","
                                << lost.front().y;
    }
    std::cout << name << ": " << controls << " older controls drawn above it, on its face\n";
    return controls;
  }

  // The bag, with whatever it opened, and the HUD's cash shops closed, as their close buttons do.
  void closeEverything() {
    if (openHeroBag) openHeroBag->btnCloseBagCallback(nullptr, TouchPhase::Ended, nullptr);
    for (MoneyBuyShopScene* cash : found<MoneyBuyShopScene>(gameUi)) {
      cash->btnCloseMoneyShopCallback(nullptr, TouchPhase::Ended, nullptr);
    }
    step(1);
    ASSERT_FALSE(DataSave::isHasOpenBag);
  }

  // The sprites of that picture anywhere under node.
  static std::vector<Sprite*> showing(Node* node, const char* picture) {
    std::vector<Sprite*> out;
    walk(node, [&](Node* n) {
      if (testsupport::shows(n, picture)) out.push_back(static_cast<Sprite*>(n));
    });
    return out;
  }

  // The background of the cash shop opened over node: the panel that takes its touches.
  static Node* cashShopFace(Node* node) {
    MoneyBuyShopScene* cash = cashShopIn(node);
    return cash ? cash->getChildren().front() : nullptr;
  }

  static Button* hudCashButton() { return buttonShowing(gameUi, "btn_add_3.png"); }

  // The first search point of the area that holds loot.
  static BgObject* searchPointWithLoot() {
    for (Ref* object : bgList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      if (piece->sceneryKind == 666 && piece->searchItems && piece->searchItems->count() > 0) return piece;
    }
    return nullptr;
  }

  void openSearchPanel(BgObject* point) {
    standAt(point);
    ASSERT_TRUE(point->searchButton->isVisible());
    host_.tap(centreOf(point->searchButton), kFinger);
    ASSERT_NE(point->searchPanel, nullptr) << "the search panel did not open";
  }
};

TEST_F(PanelTouchesTest, NoOlderControlAboveAPanelOfTheBagTheShopsOrTheStageTakesATouchBegunOnIt) {
  for (int i = 0; i < 4; ++i) own("supply_1", "supply_1.png", 5);
  own("weapon_ak47", "weapon_ak47.png", 3, 30);
  enterArena();
  // Short of everything, so that each Buy opens a cash shop; saved, since the weapon shop reloads the save game.
  DataSave::money = 0;
  DataSave::saveData();

  struct Case {
    const char* name;
    std::function<Node*()> open;
  };
  // The bag opened, then its chest tapped.
  auto weaponShop = [this] {
    openBag();
    host_.tap(centreOf(buttonShowing(openHeroBag, "bonus_trunk_premium1.png")), kOtherFinger);
    return shop;
  };
  const Case cases[] = {
      {"item detail",
       [&]() -> Node* {
         openBag();
         tapTile("supply_1");
         return openHeroBag->stuffDetailPanel;
       }},
      {"slot chooser",
       [&]() -> Node* {
         openBag();
         tab(3);
         use("weapon_ak47");
         return openHeroBag->chooseWeaponPanel;
       }},
      {"ammunition popup",
       [&]() -> Node* {
         openBag();
         host_.tap(centreOf(plusButton(1)), kOtherFinger);
         std::vector<Sprite*> popups = showing(openHeroBag, "game_ui/buy_ammo_bg.png");
         return popups.empty() ? nullptr : popups.front();
       }},
      {"cash shop over the bag",
       [&]() -> Node* {
         openBag();
         host_.tap(centreOf(plusButton(-1)), kOtherFinger);
         return cashShopFace(openHeroBag);
       }},
      {"cash shop over the ammunition popup",
       [&]() -> Node* {
         openBag();
         host_.tap(centreOf(plusButton(2)), kOtherFinger);
         tapLabelled(openHeroBag, "Buy");
         return cashShopFace(openHeroBag);
       }},
      {"weapon shop over the bag",
       [&]() -> Node* {
         WeaponShop* opened = weaponShop();
         return opened ? opened->background : nullptr;
       }},
      {"weapon shop's detail",
       [&]() -> Node* {
         WeaponShop* opened = weaponShop();
         if (!opened) return nullptr;
         host_.tap(centreOf(opened->itemSlots[0]), kOtherFinger);
         return opened->detailPanel;
       }},
      {"weapon shop's watch-ad tip",
       [&]() -> Node* {
         WeaponShop* opened = weaponShop();
         if (!opened) return nullptr;
         opened->showWeaponShopWatchAdUi();  // nothing in the game opens it
         std::vector<Sprite*> tips = showing(opened, "watchtip_bg.png");
         return tips.empty() ? nullptr : tips.front();
       }},
      {"cash shop over the weapon shop",
       [&]() -> Node* {
         WeaponShop* opened = weaponShop();
         if (!opened) return nullptr;
         // The first tile the bag does not own yet: an owned item's detail has no Buy.
         for (Button* tile : opened->itemSlots) {
           host_.tap(centreOf(tile), kOtherFinger);
           Button* buy = buttonLabelled(opened->detailPanel, "Buy");
           if (buy && buy->isVisible()) break;
           host_.tap(centreOf(buttonShowing(opened->detailPanel, "btn_close_quest.png")), kOtherFinger);
         }
         tapLabelled(opened->detailPanel, "Buy");
         return cashShopFace(opened);
       }},
      {"the HUD's cash shop",
       [&]() -> Node* {
         host_.tap(centreOf(hudCashButton()), kOtherFinger);
         return cashShopFace(gameUi);
       }},
  };
  int above = 0;
  for (const Case& c : cases) {
    above += expectPanelOwnsItsFace(c.open(), c.name);
    closeEverything();
  }
  EXPECT_GT(above, 0) << "no control lies over any panel: the walk shows nothing";

  // The bag itself and the game-over panel own their faces only against what was there before them: their own
  // controls are drawn over them as siblings, made after them, and work.
  std::vector<RefPtr<Button>> before = liveButtons();
  openBag();
  expectPanelOwnsItsFace(bagBg, "the bag", &before);
  closeEverything();

  battle()->showOwnCustermCare();
  CareUserPage* page = rateGamePageUi;
  ASSERT_NE(page, nullptr);
  expectPanelOwnsItsFace(page->ratingPanel, "rating panel");
  page->Add_Watch_Tips();  // nothing in the game opens it
  expectPanelOwnsItsFace(page->tipPanel, "rating panel's watch-ad tip");
  host_.tap(centreOf(page->tipCloseButton), kFinger);
  host_.tap(centreOf(page->noButton), kFinger);
  ASSERT_EQ(rateGamePageUi, nullptr);
  page = nullptr;

  before = liveButtons();
  DataSave::hero_life = 0;
  ASSERT_LT(stepUntil([] { return gameUi->panelSprite != nullptr; }, 400), 400);
  expectPanelOwnsItsFace(gameUi->panelSprite, "game-over panel", &before);
  host_.tap(centreOf(buttonShowing(gameUi, "btn_shop_2.png")), kFinger);
  std::vector<WeaponShop*> shops = found<WeaponShop>(gameUi);
  ASSERT_EQ(shops.size(), 1u);
  expectPanelOwnsItsFace(shops.front()->background, "weapon shop over the game over");
}

TEST_F(PanelTouchesTest, NoOlderControlAboveTheSearchPanelOrItsDetailTakesATouchBegunOnThem) {
  withoutPlacements();
  enterFromMap(1);
  BgObject* point = searchPointWithLoot();
  ASSERT_NE(point, nullptr);
  openSearchPanel(point);
  expectPanelOwnsItsFace(point->searchPanel, "search panel");
  auto* item = static_cast<StuffObject*>(point->searchItems->objectAtIndex(0));
  host_.tap(centreOf(item->detailButton), kFinger);
  expectPanelOwnsItsFace(point->detailPanel, "search panel's item detail");
  tapLabelled(point->detailPanel, "TAKE");
  expectPanelOwnsItsFace(point->searchPanel, "search panel rebuilt after TAKE");
}

TEST_F(PanelTouchesTest, AHeroThatFallsWhileSearchingDiesInSightOfTheGameOver) {
  withoutPlacements();
  enterFromMap(1);
  BgObject* point = searchPointWithLoot();
  ASSERT_NE(point, nullptr);
  openSearchPanel(point);

  // Beside the panel, the HUD's bag and cash buttons wait for it as they wait for the end panels.
  ASSERT_FALSE(onFace(point->searchPanel, centreOf(btn_bag)));
  ASSERT_FALSE(onFace(point->searchPanel, centreOf(hudCashButton())));
  host_.tap(centreOf(btn_bag), kOtherFinger);
  EXPECT_EQ(openHeroBag, nullptr) << "the bag opened beneath the search panel";
  host_.tap(centreOf(hudCashButton()), kOtherFinger);
  EXPECT_EQ(cashShopIn(gameUi), nullptr) << "the cash shop opened beneath the search panel";
  EXPECT_FALSE(DataSave::isHasOpenBag);
  // Closed, they answer again.
  host_.tap(centreOf(buttonShowing(point->searchPanel, "btn_gun_close.png")), kFinger);
  ASSERT_EQ(point->searchPanel, nullptr);
  openBag();
  closeBag();

  // The hero falls with the panel open: it closes at once, and the search button is gone until the game over.
  openSearchPanel(point);
  DataSave::hero_life = 0;
  step(1);
  ASSERT_TRUE(newhero->isDown);
  EXPECT_EQ(point->searchPanel, nullptr);
  EXPECT_TRUE(showing(Director::getInstance()->getRunningScene(), "map_begin_ui.png").empty());
  EXPECT_FALSE(point->searchButton->isVisible());
  host_.tap(centreOf(point->searchButton), kFinger);
  EXPECT_EQ(point->searchPanel, nullptr);
  ASSERT_LT(stepUntil([] { return gameUi->panelSprite != nullptr; }, 400), 400);
  step(1);
  EXPECT_FALSE(point->searchButton->isVisible());
  EXPECT_TRUE(showing(Director::getInstance()->getRunningScene(), "map_begin_ui.png").empty());
  // The game over is in sight and answers: RESTART goes back to the title page.
  host_.tap(Vec2(0.35f * 960, 0.35f * 640), kFinger);
  finishWipe();
  EXPECT_TRUE(onTitlePage());
}

}  // namespace
