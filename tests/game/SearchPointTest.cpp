// A search point built as the area builders build one, played through real taps: the search panel with its items,
// the item detail view, TAKE, TAKE ALL and the rebuilt panel, with what each writes to the bag and the save game.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/TouchListener.h"
#include "game/LootFixture.h"

using namespace engine;

namespace {

constexpr int kWindowZ = 1410065407;
constexpr int kRebuiltZ = 99999999;
constexpr int kPanelButtonZ = 88888889;
const Color3B kGold{238, 217, 100};

// The label a text button carries, or null.
Label* labelOf(const Node* button) {
  for (Node* child : button->getChildren()) {
    if (auto* label = dynamic_cast<Label*>(child)) return label;
  }
  return nullptr;
}

// The button among the node's children that carries that text.
Button* textButtonIn(const Node* parent, const std::string& text) {
  for (Node* child : parent->getChildren()) {
    auto* button = dynamic_cast<Button*>(child);
    if (button && labelOf(button) && labelOf(button)->getString() == text) return button;
  }
  return nullptr;
}

// The button among the node's children that shows that picture.
Button* pictureButtonIn(const Node* parent, const char* picture) {
  for (Node* child : parent->getChildren()) {
    auto* button = dynamic_cast<Button*>(child);
    if (button && HeroTest::shows(button->getNormalPicture(), picture)) return button;
  }
  return nullptr;
}

class SearchPointTest : public LootTest {
 protected:
  void SetUp() override {
    LootTest::SetUp();
    seedAreaOne();
    // The first car of area 1; its search button at the middle of the car, right of where the panel opens.
    point_ = buildSearchPoint(900, 300, "car_1.png", 1.3f, 101);
  }

  StuffObject* item(size_t i) const { return static_cast<StuffObject*>(point_->searchItems->objectAtIndex(i)); }
  std::vector<std::string> itemNames() const {
    std::vector<std::string> names;
    for (Ref* object : point_->searchItems->data()) names.push_back(static_cast<StuffObject*>(object)->name);
    return names;
  }
  std::vector<std::string> foundNames(int position) const {
    std::vector<std::string> names;
    for (const Stuff& s : DataManager::getInstance()->getStuffsGameFoundByPosition(position)) names.push_back(s.name);
    return names;
  }
  // What the search panel shows.
  size_t panelsUp() const { return spritesShowing(runningScene(), "map_begin_ui.png").size(); }
  size_t detailsUp() const {
    return point_->searchPanel ? spritesShowing(point_->searchPanel, "map_begin_ui.png").size() : 0;
  }

  void openByTap() {
    point_->searchButton->setVisible(true);
    host_.tap(centreOf(point_->searchButton));
  }
  void tapButton(const Node* button) {
    ASSERT_NE(button, nullptr);
    host_.tap(centreOf(button));
  }
  // The items lie in the panel in list order, 150 apart, each with its detail button shown.
  void expectItemsLaidOut() {
    ASSERT_NE(point_->searchPanel, nullptr);
    const float height = point_->searchPanel->getContentSize().height;
    for (size_t i = 0; i < point_->searchItems->count(); ++i) {
      SCOPED_TRACE(item(i)->name);
      EXPECT_EQ(item(i)->getParent(), point_->searchPanel);
      EXPECT_EQ(item(i)->stuffSprite->getPosition(), Vec2(100 + 150.0f * static_cast<float>(i), height - 100));
      EXPECT_TRUE(item(i)->detailButton->isVisible());
      EXPECT_FALSE(item(i)->catchButton->isVisible());
    }
  }

  BgObject* point_ = nullptr;
};

}  // namespace

TEST_F(SearchPointTest, OpensOnePanelByTapAndOneItemDetailAtATime) {
  // As built: the rows of its own position in table order, one stacked glow each, the last in tipSprite.
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"hero_clother_2_color_6", "supply_2", "supply_6"}));
  std::vector<Node*> glows;
  for (Node* child : point_->sprite->getChildren()) {
    if (child != point_->searchButton) glows.push_back(child);
  }
  ASSERT_EQ(glows.size(), 3u);
  EXPECT_EQ(glows.back(), point_->tipSprite);
  const Size car = point_->sprite->getContentSize();
  for (Node* glow : glows) {
    EXPECT_EQ(glow->getPosition(), Vec2(car.width / 2, car.height / 2));
    EXPECT_FLOAT_EQ(glow->getScaleX(), car.width / 200);
    EXPECT_FLOAT_EQ(glow->getScaleY(), car.height / 60);
    EXPECT_EQ(glow->getNumberOfRunningActions(), 1u);
  }
  EXPECT_FLOAT_EQ(point_->searchButton->getScale(), car.height / 240);
  EXPECT_EQ(point_->searchButton->getPosition(), Vec2(car.width / 2, car.height / 2));

  // Hidden, as the battle scene keeps it while the hero is far, the button takes no tap.
  host_.tap(centreOf(point_->searchButton));
  EXPECT_EQ(point_->searchPanel, nullptr);
  // Only the end of a touch opens.
  point_->btnOpenSearchPointCallback(point_->searchButton, TouchPhase::Began, nullptr);
  EXPECT_EQ(point_->searchPanel, nullptr);

  openByTap();
  Sprite* panel = point_->searchPanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getParent(), runningScene());
  EXPECT_EQ(panel->getLocalZOrder(), kWindowZ);
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  EXPECT_FLOAT_EQ(panel->getScale(), 0.8f);
  const Size size = panel->getContentSize();
  Button* close = pictureButtonIn(panel, "btn_gun_close.png");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getPosition(), Vec2(0.9f * size.width, 0.9f * size.height));
  EXPECT_EQ(close->getLocalZOrder(), kPanelButtonZ);
  Button* takeAll = textButtonIn(panel, "TAKE ALL");
  ASSERT_NE(takeAll, nullptr);
  EXPECT_EQ(takeAll->getPosition(), Vec2(0.2f * size.width, 0.1f * size.height));
  EXPECT_EQ(takeAll->getLocalZOrder(), kPanelButtonZ);
  EXPECT_TRUE(shows(takeAll->getNormalPicture(), "btn_bg.png"));
  const Label* text = labelOf(takeAll);
  EXPECT_EQ(text->getFontFile(), "font/font.ttf");
  EXPECT_EQ(text->getFontSize(), 20);
  EXPECT_EQ(text->getColor(), kGold);
  EXPECT_TRUE(text->hasShadow());
  EXPECT_EQ(text->getShadowColor(), (Color4B{0, 0, 0, 255}));
  EXPECT_EQ(text->getShadowOffset(), Vec2(2, -2));
  EXPECT_EQ(text->getLocalZOrder(), 121);
  EXPECT_EQ(text->getPosition(), Vec2(takeAll->getContentSize().width / 2, takeAll->getContentSize().height / 2));
  expectItemsLaidOut();

  // A second tap on the search button while the panel is up opens no second panel.
  tapButton(point_->searchButton);
  EXPECT_EQ(point_->searchPanel, panel);
  EXPECT_EQ(panelsUp(), 1u);

  // Taps on the panel's empty part do not reach the stage's controls beneath; taps beside it do.
  int stageTouches = 0;
  TouchListener* stage = TouchListener::create();
  stage->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
    stageTouches += static_cast<int>(touches.size());
  };
  Director::getInstance()->getEventDispatcher()->addListener(stage, runningScene());
  host_.tap(panel->convertToWorldSpace(Vec2(0.6f * size.width, 0.3f * size.height)));
  EXPECT_EQ(stageTouches, 0);
  host_.tap(Vec2(930, 620));
  EXPECT_EQ(stageTouches, 1);
  Director::getInstance()->getEventDispatcher()->removeListener(stage);

  // Item detail: the item's picture enlarged, TAKE and Close.
  tapButton(item(0)->detailButton);
  Sprite* detail = point_->detailPanel;
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getParent(), panel);
  EXPECT_EQ(detail->getLocalZOrder(), kWindowZ);
  EXPECT_EQ(detail->getPosition(), Vec2(size.width / 2, size.height / 2));
  EXPECT_FLOAT_EQ(detail->getScale(), 0.5f);
  const Size detailSize = detail->getContentSize();
  auto pictureIn = [&](const Node* view) -> const Sprite* {
    for (Node* child : view->getChildren()) {
      if (dynamic_cast<Sprite*>(child)) return static_cast<Sprite*>(child);
    }
    return nullptr;
  };
  ASSERT_NE(pictureIn(detail), nullptr);
  EXPECT_EQ(pictureIn(detail)->getTexture(), item(0)->stuffSprite->getTexture());
  EXPECT_FLOAT_EQ(pictureIn(detail)->getScale(), 2.5f);
  EXPECT_EQ(pictureIn(detail)->getPosition(), Vec2(detailSize.width / 2, detailSize.height / 2));
  Button* take = textButtonIn(detail, "TAKE");
  Button* closeDetail = textButtonIn(detail, "Close");
  ASSERT_NE(take, nullptr);
  ASSERT_NE(closeDetail, nullptr);
  EXPECT_EQ(take->getPosition(), Vec2(0.3f * detailSize.width, 0.2f * detailSize.height));
  EXPECT_EQ(closeDetail->getPosition(), Vec2(0.7f * detailSize.width, 0.2f * detailSize.height));
  EXPECT_FLOAT_EQ(take->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(closeDetail->getScale(), 1.5f);
  ASSERT_NE(pictureButtonIn(detail, "btn_gun_close.png"), nullptr);
  EXPECT_EQ(pictureButtonIn(detail, "btn_gun_close.png")->getPosition(),
            Vec2(0.9f * detailSize.width, 0.9f * detailSize.height));

  // A second item's detail replaces the first.
  tapButton(item(1)->detailButton);
  EXPECT_EQ(detailsUp(), 1u);
  ASSERT_NE(point_->detailPanel, nullptr);
  EXPECT_EQ(pictureIn(point_->detailPanel)->getTexture(), item(1)->stuffSprite->getTexture());

  // Close removes the detail view only.
  tapButton(textButtonIn(point_->detailPanel, "Close"));
  EXPECT_EQ(point_->detailPanel, nullptr);
  EXPECT_EQ(detailsUp(), 0u);
  EXPECT_EQ(point_->searchPanel, panel);

  // Closing the panel (with a detail view open) leaves the items out of the scene, and reopening lays them out anew.
  tapButton(item(2)->detailButton);
  tapButton(close);
  EXPECT_EQ(point_->searchPanel, nullptr);
  EXPECT_EQ(point_->detailPanel, nullptr);
  EXPECT_EQ(panelsUp(), 0u);
  for (Ref* object : point_->searchItems->data()) EXPECT_EQ(static_cast<StuffObject*>(object)->getParent(), nullptr);
  openByTap();
  EXPECT_EQ(panelsUp(), 1u);
  EXPECT_NE(textButtonIn(point_->searchPanel, "TAKE ALL"), nullptr);
  expectItemsLaidOut();
  // Nothing was taken by looking.
  EXPECT_TRUE(bag().empty());
  EXPECT_EQ(foundNames(101).size(), 3u);
}

TEST_F(SearchPointTest, TakeWritesAtOnceAndTheRebuiltPanelHasNoTakeAllUntilReopened) {
  const int medicines = DataSave::medicines_number;
  const int drinks = DataSave::energy_drink_number;
  const float W = 960, H = 640;
  openByTap();
  tapButton(item(1)->detailButton);
  ASSERT_NE(point_->detailPanel, nullptr);
  clearSounds();
  // Changed in memory only: the pick-up's save writes it.
  DataSave::money = 91;
  tapButton(textButtonIn(point_->detailPanel, "TAKE"));

  // Written before the icon has flown: the bag row, the counter, the found row gone, the save game.
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/interfacePage2.mp3"}));
  EXPECT_EQ(bag(), (std::vector<std::string>{"supply_2 supply_2.png 5 101 1 1"}));
  EXPECT_EQ(DataSave::medicines_number, medicines + 1);
  EXPECT_EQ(storedInt("medicines_number"), medicines + 1);
  EXPECT_EQ(storedInt("money"), 91);
  EXPECT_EQ(foundNames(101), (std::vector<std::string>{"hero_clother_2_color_6", "supply_6"}));
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"hero_clother_2_color_6", "supply_6"}));
  std::vector<Sprite*> icons = spritesShowing(runningScene(), "supply_2.png");
  ASSERT_EQ(icons.size(), 1u);
  RefPtr<Sprite> icon = icons[0];
  EXPECT_EQ(icon->getPosition(), Vec2(0.2f * W, 0.8f * H));
  EXPECT_EQ(icon->getLocalZOrder(), kWindowZ);

  // The panel comes back lower, without TAKE ALL, and with the items left.
  Sprite* rebuilt = point_->searchPanel;
  ASSERT_NE(rebuilt, nullptr);
  EXPECT_EQ(panelsUp(), 1u);
  EXPECT_EQ(point_->detailPanel, nullptr);
  EXPECT_EQ(rebuilt->getLocalZOrder(), kRebuiltZ);
  EXPECT_EQ(rebuilt->getPosition(), Vec2(480, 320));
  EXPECT_FLOAT_EQ(rebuilt->getScale(), 0.8f);
  EXPECT_EQ(textButtonIn(rebuilt, "TAKE ALL"), nullptr);
  Button* close = pictureButtonIn(rebuilt, "btn_gun_close.png");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->getLocalZOrder(), 1);
  expectItemsLaidOut();
  // Opening again while it is up changes nothing.
  tapButton(point_->searchButton);
  EXPECT_EQ(point_->searchPanel, rebuilt);
  EXPECT_EQ(textButtonIn(rebuilt, "TAKE ALL"), nullptr);
  // Its items still open their detail.
  tapButton(item(1)->detailButton);
  ASSERT_NE(point_->detailPanel, nullptr);
  tapButton(textButtonIn(point_->detailPanel, "Close"));

  // The icon flies to (600, 300), then up toward the HUD, and goes.
  std::vector<Vec2> path;
  for (int f = 0; f < 200 && icon->getParent(); ++f) {
    path.push_back(icon->getPosition());
    step();
  }
  EXPECT_EQ(icon->getParent(), nullptr);
  EXPECT_TRUE(std::any_of(path.begin(), path.end(), [](const Vec2& p) {
    return std::abs(p.x - 600) < 0.01f && std::abs(p.y - 300) < 0.01f;
  })) << "never at (600, 300)";
  EXPECT_NEAR(path.back().x, 0.35f * W, 20);
  EXPECT_NEAR(path.back().y, 0.9f * H, 20);

  // Closed and opened again: TAKE ALL is back, on top.
  tapButton(close);
  EXPECT_EQ(panelsUp(), 0u);
  openByTap();
  ASSERT_NE(point_->searchPanel, nullptr);
  EXPECT_EQ(point_->searchPanel->getLocalZOrder(), kWindowZ);
  Button* takeAll = textButtonIn(point_->searchPanel, "TAKE ALL");
  ASSERT_NE(takeAll, nullptr);

  // TAKE ALL takes every item, each icon 120 to the right of the one before, and closes the panel.
  clearSounds();
  tapButton(takeAll);
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/interfacePage2.mp3"}));
  EXPECT_EQ(bag(), (std::vector<std::string>{"supply_2 supply_2.png 5 101 1 1",
                                             "hero_clother_2_color_6 hero_clother_2_color_6.png 2 101 1 1",
                                             "supply_6 supply_6.png 5 101 1 1"}));
  EXPECT_EQ(DataSave::energy_drink_number, drinks + 1);
  EXPECT_EQ(storedInt("energy_drink_number"), drinks + 1);
  EXPECT_TRUE(foundNames(101).empty());
  EXPECT_EQ(foundNames(102).size(), 3u);
  EXPECT_EQ(point_->searchItems->count(), 0u);
  EXPECT_EQ(point_->searchPanel, nullptr);
  EXPECT_EQ(panelsUp(), 0u);
  const std::vector<Sprite*> clothes = spritesShowing(runningScene(), "hero_clother_2_color_6.png");
  const std::vector<Sprite*> drink = spritesShowing(runningScene(), "supply_6.png");
  ASSERT_EQ(clothes.size(), 1u);
  ASSERT_EQ(drink.size(), 1u);
  EXPECT_EQ(clothes[0]->getPosition(), Vec2(0.2f * W, 0.8f * H));
  EXPECT_EQ(drink[0]->getPosition(), Vec2(0.2f * W + 120, 0.8f * H));
  step(60);
  EXPECT_TRUE(spritesShowing(runningScene(), "supply_6.png").empty());

  // Emptied, the point still opens, with TAKE ALL, which only plays its sound and closes the panel. The glows stay.
  openByTap();
  ASSERT_NE(point_->searchPanel, nullptr);
  EXPECT_EQ(point_->searchPanel->getChildrenCount(), 2u) << "the close button and TAKE ALL only";
  const size_t sceneChildren = runningScene()->getChildrenCount();
  clearSounds();
  tapButton(textButtonIn(point_->searchPanel, "TAKE ALL"));
  EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"sound/interfacePage2.mp3"}));
  EXPECT_EQ(point_->searchPanel, nullptr);
  EXPECT_EQ(runningScene()->getChildrenCount(), sceneChildren - 1);
  EXPECT_EQ(bag().size(), 3u);
  EXPECT_EQ(point_->sprite->getChildrenCount(), 4u) << "three glows and the search button";
}

TEST_F(SearchPointTest, AnItemTheBagRefusesStaysInThePoint) {
  bagRefuses("supply_6");
  const int drinks = DataSave::energy_drink_number;
  openByTap();
  Sprite* panel = point_->searchPanel;
  tapButton(item(2)->detailButton);
  ASSERT_NE(point_->detailPanel, nullptr);
  tapButton(textButtonIn(point_->detailPanel, "TAKE"));

  // Nothing moved: the item, its found row, the counter, the open panel and its detail view.
  EXPECT_EQ(itemNames().size(), 3u);
  EXPECT_EQ(foundNames(101).size(), 3u);
  EXPECT_EQ(DataSave::energy_drink_number, drinks);
  EXPECT_TRUE(bag().empty());
  EXPECT_EQ(point_->searchPanel, panel);
  EXPECT_NE(point_->detailPanel, nullptr);
  EXPECT_TRUE(spritesShowing(runningScene(), "supply_6.png").empty());
  EXPECT_EQ(log_.count("could not write \"supply_6\" into the bag"), 1u);

  // TAKE ALL takes the others and leaves it, to be found again.
  tapButton(textButtonIn(panel, "TAKE ALL"));
  EXPECT_EQ(itemNames(), (std::vector<std::string>{"supply_6"}));
  EXPECT_EQ(foundNames(101), (std::vector<std::string>{"supply_6"}));
  EXPECT_EQ(bag().size(), 2u);
  EXPECT_EQ(DataSave::energy_drink_number, drinks);
  openByTap();
  expectItemsLaidOut();
}

TEST_F(SearchPointTest, OneShotAnimationsFlagTheirPieceAndLoopingOnesNever) {
  struct Case {
    const char* what;
    bool tip;  // a glow on a picture, else the piece itself animated
    bool loopForever, fadeOut;
    int framesBefore;  // frames after which it is not yet finished
    int framesAfter;   // frames after which it is (0: never)
  };
  // 20 frames 0.05 s apart run 1 s, 40 frames; the fade 30 s, 1200 frames.
  const Case cases[] = {
      {"glow, looped", true, true, true, 1300, 0},
      {"glow, once", true, false, false, 38, 42},
      {"glow, once while fading", true, false, true, 1190, 1210},
      {"piece, looped", false, true, false, 1300, 0},
      {"piece, once", false, false, false, 38, 42},
      {"piece, once while fading", false, false, true, 1190, 1210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BgObject* piece = BgObject::create();
    if (c.tip) {
      piece->initBgObjectFirst(300, 200, "house/furniture_2.png");
      piece->addEffectAnimationTipObject(0, 0, "house/effect_36.plist", "house/effect_36.png", "effect_36_", 20,
                                         c.loopForever, false, 1, 0.05f, c.fadeOut, 0, 0);
    } else {
      piece->initAnimationBgObject(nullptr, nullptr, 300, 200, "house/effect_36.plist", "house/effect_36.png",
                                   "effect_36_", 20, c.loopForever, true, 2, 0.05f, c.fadeOut, 10, 20);
      EXPECT_EQ(piece->sprite->getPosition(), Vec2(290, 180));
      EXPECT_EQ(piece->worldX, 300);
      EXPECT_TRUE(piece->sprite->isFlippedX());
      EXPECT_FLOAT_EQ(piece->sprite->getScale(), 2);
    }
    runningScene()->addChild(piece, 1);
    step(c.framesBefore);
    EXPECT_FALSE(piece->isFinished);
    if (c.framesAfter) {
      step(c.framesAfter - c.framesBefore);
      EXPECT_TRUE(piece->isFinished);
    }
    // The owner removes it; whatever still runs on it goes with it.
    piece->removeFromParent();
    step();
  }
}
