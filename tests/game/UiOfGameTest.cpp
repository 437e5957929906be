// The battle HUD over a hero on the test stage: the refresh of its bars and counters, the power that comes back
// with the frames, its buttons hit by real taps where they stand, and the two end panels.

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "battle/UiOfGame.h"
#include "engine/display/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TouchListener.h"
#include "engine/storage/KeyValueStore.h"
#include "game/HeroFixture.h"
#include "menus/FirstPage.h"
#include "shop/HeroBagUi.h"
#include "shop/MoneyBuyShopScene.h"
#include "shop/WeaponShop.h"

using namespace engine;

namespace {

constexpr float W = 960, H = 640;

// Where the HUD's buttons stand on a 960 x 640 screen.
const Vec2 kBagAt{0.2f * W + 10, 0.88f * H + 20};
const Vec2 kCashAt{W / 2 - 200 + 16, H - 58};
// btn_home.png is 80 x 80, tucked into the top right corner.
const Vec2 kHomeAt{W - 40, H - 40};
const Vec2 kRestartAt{0.35f * W, 0.35f * H};
const Vec2 kShopAt{0.65f * W, 0.35f * H};
const Vec2 kOkAt{0.5f * W, 0.35f * H};

class UiOfGameTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    stage_ = makeStage(1);
    ASSERT_NE(stage_, nullptr);
    hud_ = UiOfGame::create();
    ASSERT_NE(hud_, nullptr);
    hud_->initUiOfGameFirst(W / 2, H / 2, "emptySprite.png");
    Director::getInstance()->getRunningScene()->addChild(hud_, 6000);
  }

  void TearDown() override {
    DataSave::isHasOpenBag = false;
    HeroTest::TearDown();
  }

  // The HUD's buttons showing that picture, in the order they were added.
  std::vector<Button*> buttonsShowing(const char* picture) const {
    std::vector<Button*> out;
    for (Node* child : hud_->getChildren()) {
      auto* button = dynamic_cast<Button*>(child);
      if (button && shows(button->getNormalPicture(), picture)) out.push_back(button);
    }
    return out;
  }

  // The HUD's children that isPanel picks.
  std::vector<Node*> panels(const std::function<bool(Node*)>& isPanel) const {
    std::vector<Node*> out;
    for (Node* child : hud_->getChildren()) {
      if (isPanel(child)) out.push_back(child);
    }
    return out;
  }

  // Takes away a bag or cash shop a button opened, as their own close buttons would.
  void closeWhatOpened() {
    for (Node* open :
         panels([](Node* n) { return dynamic_cast<HeroBagUi*>(n) || dynamic_cast<MoneyBuyShopScene*>(n); }))
      open->removeFromParent();
    DataSave::isHasOpenBag = false;
  }

  static Label* textOn(Button* button) {
    for (Node* child : button->getChildren()) {
      if (auto* label = dynamic_cast<Label*>(child); label && label != button->getTitleLabel()) return label;
    }
    return nullptr;
  }

  // The colour most of a picture's middle row has (a bar is shaded from top to bottom, so one row is one colour).
  static Color4B middleRowOf(const SDL_Surface* picture) {
    std::map<uint32_t, int> counts;
    for (int x = 0; x < picture->w; ++x) {
      const Color4B c = testsupport::pixelAt(picture, x, picture->h / 2);
      if (c.a == 255) ++counts[(uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a];
    }
    uint32_t best = 0;
    int most = 0;
    for (auto [colour, n] : counts) {
      if (n > most) std::tie(best, most) = std::pair{colour, n};
    }
    return Color4B{static_cast<uint8_t>(best >> 24), static_cast<uint8_t>(best >> 16), static_cast<uint8_t>(best >> 8),
                   static_cast<uint8_t>(best)};
  }

  static float shownWidth(const ProgressView* bar) { return bar->progressForeground->getTextureRect().size.width; }

  testsupport::HeroStage* stage_ = nullptr;
  UiOfGame* hud_ = nullptr;
};

}  // namespace

TEST_F(UiOfGameTest, RefreshShowsTheBarsTheRoundsAndTheMoney) {
  struct Case {
    const char* name;
    int life, armor, helm, power, clip, reserve, money;
    float lifeShown, armorShown, powerShown;
    const char* rounds;
  };
  const Case cases[] = {
      {"a fresh hero", 200, 0, 0, 200, 7, 120, 0, 200, 0, 200, "7 / 120"},
      {"armour and helmet add up", 150, 60, 40, 90, 30, 999, 42, 150, 100, 90, "30 / 999"},
      {"armour past 200 shows full", 120, 100, 200, 150, 0, 0, 12345, 120, 200, 150, "0 / 0"},
      {"life and armour below 0 show empty", -20, -50, 20, 0, 12, 3, 7, 0, 0, 0, "12 / 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataSave::hero_life = c.life;
    DataSave::hero_total_armor_life = c.armor;
    DataSave::hero_helm_life = c.helm;
    DataSave::hero_power = c.power;
    DataSave::nowUse_weapon_ammoNumber = c.reserve;
    DataSave::money = c.money;
    stage_->hero->now_bullet_in_clip = c.clip;
    hud_->UpdateUiOfGame(Director::getInstance()->getRunningScene(), stage_->hero);

    EXPECT_EQ(hud_->lifeBar->getCurrentProgress(), c.lifeShown);
    EXPECT_EQ(hud_->armorBar->getCurrentProgress(), c.armorShown);
    EXPECT_EQ(hud_->powerBar->getCurrentProgress(), c.powerShown);
    // The foreground is cut to value out of 200 of the bar picture's width.
    const float full = hud_->lifeBar->progressForeground->getTexture()->getContentSize().width;
    EXPECT_FLOAT_EQ(shownWidth(hud_->lifeBar), c.lifeShown * full / 200);
    EXPECT_FLOAT_EQ(shownWidth(hud_->armorBar), c.armorShown * full / 200);
    EXPECT_FLOAT_EQ(shownWidth(hud_->powerBar), c.powerShown * full / 200);
    EXPECT_EQ(hud_->ammoLabel->getString(), c.rounds);
    EXPECT_EQ(hud_->moneyLabel->getString(), std::to_string(c.money));
    // The figures are the save game's own: the refresh never clamps them.
    EXPECT_EQ(DataSave::hero_life, c.life);
    EXPECT_EQ(DataSave::hero_total_armor_life + DataSave::hero_helm_life, c.armor + c.helm);
  }

  // Without a hero the rest still follows, the count stays, and one line says why.
  DataSave::money = 5;
  hud_->UpdateUiOfGame(nullptr, nullptr);
  hud_->UpdateUiOfGame(nullptr, nullptr);
  EXPECT_EQ(hud_->moneyLabel->getString(), "5");
  EXPECT_EQ(hud_->ammoLabel->getString(), "12 / 3");
  EXPECT_EQ(log_.count("without a hero"), 1u);
}

TEST_F(UiOfGameTest, PowerComesBackOnePointEveryFifthOfASecondUpTo200) {
  struct Case {
    const char* name;
    int start;
    bool bagOpen;
    int frames;  // 40 a second
    int expected;
  };
  const Case cases[] = {
      {"150 for 2 s", 150, false, 80, 160},
      {"with the bag open too", 150, true, 80, 160},
      {"one point short of full", 199, false, 80, 200},
      {"full stays full", 200, false, 80, 200},
      {"drained", 0, false, 400, 50},
      {"half a step gives nothing", 100, false, 4, 100},
  };
  // The timer's phase: each case starts on a whole number of steps.
  int framesSoFar = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    step((8 - framesSoFar % 8) % 8);
    DataSave::hero_power = c.start;
    DataSave::isHasOpenBag = c.bagOpen;
    step(c.frames);
    framesSoFar = c.frames;
    EXPECT_EQ(DataSave::hero_power, c.expected);
    // The bar follows at each step of the timer; between steps it keeps what it showed.
    if (c.frames >= 8) {
      EXPECT_EQ(hud_->powerBar->getCurrentProgress(), c.expected);
    }
  }
}

TEST_F(UiOfGameTest, TheHomeBagAndCashButtonsAreHitByTapsWhereTheyStand) {
  int homeEnded = 0;
  hud_->homeButton->addTouchEventListener(
      [&](Ref*, TouchPhase type, Node*) { homeEnded += type == TouchPhase::Ended; });
  host_.tap(kHomeAt);
  EXPECT_EQ(homeEnded, 1);
  // Scaled to 0.8, the 80-unit picture takes taps 32 units around its centre only.
  host_.tap(kHomeAt + Vec2(-36, 0));
  host_.tap(kHomeAt + Vec2(0, -36));
  EXPECT_EQ(homeEnded, 1);
  host_.tap(kHomeAt + Vec2(-30, -30));
  EXPECT_EQ(homeEnded, 2);

  ASSERT_EQ(buttonsShowing("btn_bag.png").size(), 1u);
  EXPECT_EQ(btn_bag, buttonsShowing("btn_bag.png").front());
  for (Vec2 at : {kBagAt, kCashAt}) {
    clearSounds();
    host_.tap(at);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/openBag.mp3"}) << at.x << "," << at.y;
    closeWhatOpened();
  }
  const std::vector<AudioCall> calls = audio_->callsNamed("playEffect");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].loop);
  EXPECT_EQ(calls[0].pitch, 1.0f);
  EXPECT_EQ(calls[0].pan, 0.0f);
  EXPECT_EQ(calls[0].gain, 1.0f);
  EXPECT_EQ(homeEnded, 2);
}

TEST_F(UiOfGameTest, BagAndCashButtonsOpenTheirPanelOnceAndItsCloseUnfreezes) {
  struct Case {
    Vec2 at;
    const char* what;
    std::function<bool(Node*)> isPanel;
    std::function<Button*(Node*)> closeOf;
  };
  const Case cases[] = {
      {kBagAt, "bag", [](Node* n) { return dynamic_cast<HeroBagUi*>(n) != nullptr; },
       [](Node* n) { return static_cast<HeroBagUi*>(n)->closeButton; }},
      {kCashAt, "cash shop", [](Node* n) { return dynamic_cast<MoneyBuyShopScene*>(n) != nullptr; },
       [](Node* n) { return testsupport::buttonShowing(n, "btn_gun_close.png"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearSounds();
    // A touch that slides off the button, or is cancelled, opens nothing.
    host_.touchBegan(0, c.at);
    host_.touchMoved(0, c.at + Vec2(0, -200));
    host_.touchEnded(0, c.at + Vec2(0, -200));
    host_.touchBegan(1, c.at);
    host_.touchCancelled(1, c.at);
    EXPECT_EQ(played("sound/openBag.mp3"), 0);
    EXPECT_FALSE(DataSave::isHasOpenBag);

    host_.tap(c.at);
    EXPECT_EQ(played("sound/openBag.mp3"), 1);
    EXPECT_TRUE(DataSave::isHasOpenBag);
    std::vector<Node*> open = panels(c.isPanel);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0]->getLocalZOrder(), 88888889);
    // Up, it covers both buttons: neither opens a second one.
    host_.tap(kBagAt);
    host_.tap(kCashAt);
    step(1);
    EXPECT_EQ(played("sound/openBag.mp3"), 1);
    EXPECT_EQ(panels([](Node* n) { return dynamic_cast<HeroBagUi*>(n) || dynamic_cast<MoneyBuyShopScene*>(n); }), open);

    Button* close = c.closeOf(open[0]);
    ASSERT_NE(close, nullptr);
    host_.tap(testsupport::centreOf(close));
    EXPECT_FALSE(DataSave::isHasOpenBag);
    EXPECT_TRUE(panels(c.isPanel).empty());
    EXPECT_EQ(openHeroBag, nullptr);
  }
  // While a bag or shop is up elsewhere, neither button does anything.
  DataSave::isHasOpenBag = true;
  clearSounds();
  host_.tap(kBagAt);
  host_.tap(kCashAt);
  EXPECT_EQ(played("sound/openBag.mp3"), 0);
  EXPECT_TRUE(
      panels([](Node* n) { return dynamic_cast<HeroBagUi*>(n) || dynamic_cast<MoneyBuyShopScene*>(n); }).empty());
}

TEST_F(UiOfGameTest, GameOverRestartRefillsTheHeroSavesAndGoesToTheTitlePage) {
  hud_->ShowGameEnd();
  ASSERT_NE(hud_->panelSprite, nullptr);
  EXPECT_TRUE(shows(hud_->panelSprite, "game_ui/gamefailed_bg.png"));
  const std::vector<Button*> next = buttonsShowing("head_big/btn_next.png");
  ASSERT_EQ(next.size(), 1u);
  ASSERT_NE(textOn(next[0]), nullptr);
  EXPECT_EQ(textOn(next[0])->getString(), "RESTART");
  const std::vector<Button*> shops = buttonsShowing("btn_shop_2.png");
  ASSERT_EQ(shops.size(), 1u);
  Button* shop = shops[0];

  // The shop button rocks to 10 degrees and back, once a second.
  step(20);
  EXPECT_NEAR(shop->getRotation(), 10, 0.5);
  step(20);
  EXPECT_NEAR(shop->getRotation(), 0, 0.5);
  step(10);
  EXPECT_NEAR(shop->getRotation(), 5, 0.5);
  // It lays the weapon shop over the panel; the shop's own close takes it away.
  host_.tap(kShopAt);
  step(1);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
  std::vector<Node*> weaponShops = panels([](Node* n) { return dynamic_cast<WeaponShop*>(n) != nullptr; });
  ASSERT_EQ(weaponShops.size(), 1u);
  EXPECT_EQ(weaponShops[0]->getLocalZOrder(), 1410065407);
  host_.tap(testsupport::centreOf(static_cast<WeaponShop*>(weaponShops[0])->closeButton));
  EXPECT_TRUE(panels([](Node* n) { return dynamic_cast<WeaponShop*>(n) != nullptr; }).empty());

  // The panel is the only way on: a touch that begins on it reaches nothing beneath.
  int heardBeneath = 0;
  TouchListener* beneath = TouchListener::create();
  beneath->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++heardBeneath; };
  Director::getInstance()->getEventDispatcher()->addListener(beneath, stage_);
  host_.tap(Vec2(W / 2, 0.6f * H));
  EXPECT_EQ(heardBeneath, 0);
  host_.tap(Vec2(W / 2, 40));
  EXPECT_EQ(heardBeneath, 1);

  // The dead hero's figures, and an open bag, which Restart does not ask about.
  DataSave::hero_life = -15;
  DataSave::hero_power = 37;
  DataSave::isHasOpenBag = true;
  host_.tap(kRestartAt);
  EXPECT_EQ(DataSave::hero_life, 200);
  EXPECT_EQ(DataSave::hero_power, 200);
  const auto saved = stored();
  EXPECT_EQ(std::get<int>(saved.at("hero_life")), 200);
  EXPECT_EQ(std::get<int>(saved.at("hero_power")), 200);
  EXPECT_TRUE(Director::getInstance()->isSwitchingScene());

  // The wipe takes a second; then the title page runs and the stage with its HUD is gone.
  step(41);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
  Scene* running = Director::getInstance()->getRunningScene();
  ASSERT_NE(running, nullptr);
  ASSERT_EQ(running->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<FirstPage*>(running->getChildren().front()), nullptr);
  EXPECT_EQ(btn_bag, nullptr);
}

TEST_F(UiOfGameTest, NextAreaOkLogsTheSceneNumber) {
  hud_->ShowNextAreanTip(6);
  ASSERT_NE(hud_->panelSprite, nullptr);
  EXPECT_TRUE(shows(hud_->panelSprite, "game_ui/next_arean_bg.png"));
  const std::vector<Button*> next = buttonsShowing("head_big/btn_next.png");
  ASSERT_EQ(next.size(), 1u);
  ASSERT_NE(textOn(next[0]), nullptr);
  EXPECT_EQ(textOn(next[0])->getString(), "OK");

  DataSave::nowPlaySceneNumber = 6;
  host_.touchBegan(0, kOkAt);
  host_.touchMoved(0, kOkAt + Vec2(3, 0));
  EXPECT_EQ(log_.count("nowPlaySceneNumber = "), 0u) << "acted before the end of the touch";
  host_.touchEnded(0, kOkAt + Vec2(3, 0));
  EXPECT_EQ(log_.count("nowPlaySceneNumber = 6"), 1u);
}

TEST_F(UiOfGameTest, ScreenshotOfTheHudWithTheGameOverPanel) {
  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  renderer->setClearColor(Color4B{70, 90, 110, 255});
  DataSave::hero_life = 100;
  DataSave::hero_total_armor_life = 100;
  DataSave::hero_helm_life = 200;
  DataSave::hero_power = 50;
  DataSave::money = 321;
  DataSave::nowUse_weapon_ammoNumber = 120;
  stage_->hero->now_bullet_in_clip = 7;
  hud_->UpdateUiOfGame(nullptr, stage_->hero);
  hud_->ShowGameEnd();
  step(1);

  const std::string path = testsupport::testOutputPath("hud-game-over.png");
  ASSERT_TRUE(renderer->savePng(path));
  std::cout << "screenshot: " << path << "\n";

  SDL_Surface* pixels = renderer->readPixels();
  ASSERT_NE(pixels, nullptr);
  auto at = [&](const Vec2& p) {
    return testsupport::pixelAt(pixels, static_cast<int>(p.x), static_cast<int>(H - p.y));
  };
  auto near = [](const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
  };
  // The panel covers the stage and the hero: where the hero stands the screen shows the panel's own picture.
  const SDL_Surface* panel = hud_->panelSprite->getTexture()->getSurface();
  for (Vec2 p : {Vec2(300, 300), Vec2(300, 360), Vec2(320, 420)}) {
    const Vec2 local = hud_->panelSprite->convertToNodeSpace(p);
    EXPECT_TRUE(
        near(at(p), testsupport::pixelAt(panel, static_cast<int>(local.x), static_cast<int>(panel->h - local.y))))
        << p.x << "," << p.y;
  }

  // Along each bar's middle row, where its foreground's fill shows and where its background's: life 100 of 200
  // is cut at the middle (screen x 120); armour 100 + 200 runs full to the bar's right end, short of the bag
  // button (from x 157).
  struct Shown {
    int firstForeground = -1, lastForeground = -1, firstBackground = -1;
  };
  auto shownAlong = [&](const ProgressView* bar) {
    const Color4B fg = middleRowOf(bar->progressForeground->getTexture()->getSurface());
    const Color4B bg = middleRowOf(bar->progressBackground->getTexture()->getSurface());
    EXPECT_FALSE(near(fg, bg));
    Shown shown;
    for (int x = 60; x < 157; ++x) {
      const Color4B c = at(Vec2(static_cast<float>(x), bar->getPositionY()));
      if (near(c, fg)) {
        if (shown.firstForeground < 0) shown.firstForeground = x;
        shown.lastForeground = x;
      } else if (near(c, bg) && shown.firstBackground < 0) {
        shown.firstBackground = x;
      }
    }
    return shown;
  };
  // At scale 0.5 about x 120.
  const float half = 0.25f * hud_->lifeBar->progressBackground->getTexture()->getContentSize().width;
  ASSERT_LE(120 + half, 157) << "the bars run under the bag button";
  const Shown life = shownAlong(hud_->lifeBar);
  EXPECT_NEAR(life.firstForeground, 120 - half, 3);
  EXPECT_NEAR(life.lastForeground, 119, 3);
  EXPECT_NEAR(life.firstBackground, 121, 3);
  const Shown armour = shownAlong(hud_->armorBar);
  EXPECT_NEAR(armour.firstForeground, 120 - half, 3);
  EXPECT_NEAR(armour.lastForeground, 120 + half, 2);
  EXPECT_EQ(armour.firstBackground, -1);

  // The gold RESTART text shows on its button.
  Button* restart = buttonsShowing("head_big/btn_next.png").front();
  const Rect box = restart->getBoundingBox();
  int gold = 0;
  for (int y = static_cast<int>(H - box.getMaxY()); y < H - box.getMinY(); ++y) {
    for (int x = static_cast<int>(box.getMinX()); x < box.getMaxX(); ++x) {
      gold += near(testsupport::pixelAt(pixels, x, y), Color4B{238, 217, 100, 255});
    }
  }
  EXPECT_GT(gold, 100);
  SDL_FreeSurface(pixels);
  EXPECT_EQ(hud_->ammoLabel->getString(), "7 / 120");
  EXPECT_EQ(hud_->moneyLabel->getString(), "321");
}
