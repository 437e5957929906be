#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "shop/CareUserPage.h"
#include "support/Arena.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

bool shows(const Sprite* sprite, const std::string& picture) {
  const std::string& name = sprite->getTexture()->getName();
  return name.size() >= picture.size() && name.compare(name.size() - picture.size(), picture.size(), picture) == 0;
}

bool shows(const Button* button, const std::string& picture) { return shows(button->getNormalPicture(), picture); }

Vec2 centreOf(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

std::vector<Button*> starsOf(const CareUserPage* page) {
  return {page->starButton1, page->starButton2, page->starButton3, page->starButton4, page->starButton5};
}

// Stars lit, as a string of 1s and 0s from the left.
std::string litStars(const CareUserPage* page) {
  std::string out;
  for (Button* star : starsOf(page)) out += shows(star, "user_ui/star.png") ? '1' : '0';
  return out;
}

// Thank-you pictures lying directly in a node.
int thanksIn(const Node* parent) {
  int count = 0;
  for (Node* child : parent->getChildren()) {
    if (auto* s = dynamic_cast<Sprite*>(child); s && shows(s, "user_ui/suggest_done.png")) ++count;
  }
  return count;
}

// The panel on its own, over an empty running scene, with its own OK and NO.
class CareUserPageTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startScene();
    page_ = CareUserPage::create();
    ASSERT_NE(page_, nullptr);
    EXPECT_EQ(page_->starCount, 0);
    EXPECT_EQ(page_->getChildrenCount(), 0u) << "init builds nothing";
    page_->initCareUserPage();
    Director::getInstance()->getRunningScene()->addChild(page_, 888888);
  }
  void TearDown() override {
    page_ = nullptr;
    GameTest::TearDown();
  }

  CareUserPage* page_ = nullptr;
};

TEST_F(CareUserPageTest, LaysOutThePanelFiveStarsAndTwoButtonsThatRealTapsHit) {
  Sprite* panel = page_->ratingPanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(shows(panel, "user_ui/suggest_bg.png"));
  EXPECT_EQ(panel->getParent(), page_);
  EXPECT_EQ(panel->getPosition(), Vec2(480, 320));
  EXPECT_EQ(careUserPageVisibleSize, Size(960, 640));
  const float PW = panel->getContentSize().width;
  const float PH = panel->getContentSize().height;

  // In the order added: OK, the five stars, NO.
  const std::vector<Button*> stars = starsOf(page_);
  const std::vector<Node*> order = {page_->okButton, stars[0], stars[1], stars[2], stars[3], stars[4], page_->noButton};
  ASSERT_EQ(panel->getChildren(), order);
  const float xs[] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(stars[i]->getPosition(), Vec2(xs[i] * PW, PH / 2)) << "star " << i + 1;
    EXPECT_TRUE(shows(stars[i], "user_ui/star_bg.png"));
  }
  const Size ok = page_->okButton->getContentSize();
  const Size no = page_->noButton->getContentSize();
  EXPECT_TRUE(shows(page_->okButton, "user_ui/btn_ok.png"));
  EXPECT_TRUE(shows(page_->noButton, "user_ui/btn_no.png"));
  EXPECT_EQ(page_->okButton->getPosition(), Vec2(PW / 2 + 0.6f * ok.width, ok.height));
  EXPECT_EQ(page_->noButton->getPosition(), Vec2(PW / 2 - 0.6f * no.width, no.height));
  EXPECT_EQ(log_.count("btn_start->getContentSize().width =  " + std::to_string(no.width)), 1u);

  // Each star and both buttons lie inside the panel and apart from each other, so a tap at one hits that one.
  const Rect panelBox = panel->getBoundingBox();
  for (Node* control : order) {
    const Vec2 c = centreOf(control);
    EXPECT_TRUE(panelBox.containsPoint(c));
    for (Node* other : order) {
      if (other == control) continue;
      EXPECT_FALSE(other->getBoundingBox().containsPoint(control->getPosition()));
    }
  }
}

TEST_F(CareUserPageTest, EachStarTappedSetsTheCountAndLightsThatManyFromTheLeft) {
  struct Case {
    std::vector<int> taps;
    int count;
    const char* lit;
  };
  const Case cases[] = {
      {{1}, 1, "10000"}, {{2}, 2, "11000"},    {{3}, 3, "11100"},    {{4}, 4, "11110"},
      {{5}, 5, "11111"}, {{4, 2}, 2, "11000"}, {{5, 1}, 1, "10000"}, {{2, 2, 3}, 3, "11100"},
  };
  for (const Case& c : cases) {
    std::string label;
    for (int t : c.taps) label += std::to_string(t) + " ";
    SCOPED_TRACE("taps " + label);
    for (int t : c.taps) {
      host_.tap(centreOf(starsOf(page_)[t - 1]));
      host_.step();
    }
    EXPECT_EQ(page_->starCount, c.count);
    EXPECT_EQ(litStars(page_), c.lit);
  }
}

TEST_F(CareUserPageTest, StarsActOnTheEndOfATouchOnly) {
  const Vec2 star3 = centreOf(page_->starButton3);
  host_.touchBegan(0, star3);
  EXPECT_EQ(page_->starCount, 0);
  EXPECT_EQ(litStars(page_), "00000");
  host_.touchEnded(0, star3);
  EXPECT_EQ(page_->starCount, 3);
  // A finger that slides off the star before it lifts chooses nothing.
  const Vec2 star5 = centreOf(page_->starButton5);
  host_.touchBegan(0, star5);
  host_.touchMoved(0, star5 + Vec2(0, 200));
  host_.touchEnded(0, star5 + Vec2(0, 200));
  EXPECT_EQ(page_->starCount, 3);
  EXPECT_EQ(litStars(page_), "11100");
}

TEST_F(CareUserPageTest, OwnNoRemovesOnlyThePanel) {
  host_.tap(centreOf(page_->starButton2));
  host_.tap(centreOf(page_->noButton));
  EXPECT_EQ(page_->ratingPanel, nullptr);
  EXPECT_EQ(page_->getChildrenCount(), 0u);
  EXPECT_EQ(page_->getParent(), Director::getInstance()->getRunningScene()) << "the empty layer stays";
  EXPECT_EQ(page_->starCount, 2);
  host_.step(100);
  EXPECT_EQ(thanksIn(page_), 0);
}

// Without five stars the thank-you picture fades out over 2 s and is gone; with five the store page is asked
// for instead (its arrival on the Java side is tested with a Java VM).
TEST_F(CareUserPageTest, OwnOkThanksUnlessFiveStars) {
  struct Case {
    int stars;
    bool thanks;
  };
  for (const Case c : {Case{0, true}, Case{4, true}, Case{5, false}}) {
    SCOPED_TRACE(c.stars);
    RefPtr<CareUserPage> page = CareUserPage::create();
    page->initCareUserPage();
    Director::getInstance()->getRunningScene()->addChild(page.get(), 888889);
    if (c.stars > 0) host_.tap(centreOf(starsOf(page.get())[c.stars - 1]));
    host_.tap(centreOf(page->okButton));
    EXPECT_EQ(page->ratingPanel, nullptr);
    ASSERT_EQ(thanksIn(page.get()), c.thanks ? 1 : 0);
    if (!c.thanks) continue;
    auto* thanks = static_cast<Sprite*>(page->getChildren().at(0));
    EXPECT_EQ(thanks->getPosition(), Vec2(480, 320));
    host_.step(40);
    EXPECT_EQ(thanksIn(page.get()), 1);
    EXPECT_GT(thanks->getOpacity(), 0);
    EXPECT_LT(thanks->getOpacity(), 255);
    host_.step(42);
    EXPECT_EQ(thanksIn(page.get()), 0);
    page->removeFromParent();
  }
}

TEST_F(CareUserPageTest, WatchTipClosesByEitherOfItsButtons) {
  const Button* panelOk = page_->okButton;
  for (bool viaClose : {true, false}) {
    SCOPED_TRACE(viaClose ? "close" : "OK");
    page_->Add_Watch_Tips();
    Sprite* tip = page_->tipPanel;
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(shows(tip, "user_ui/reward_ads_tip2.png"));
    EXPECT_EQ(tip->getPosition(), Vec2(480, 320));
    const Size T = tip->getContentSize();
    const Size close = page_->tipCloseButton->getContentSize();
    EXPECT_EQ(page_->tipCloseButton->getPosition(), Vec2(T.width - 0.6f * close.width, T.height - 0.6f * close.height));
    EXPECT_NE(page_->okButton, panelOk);
    EXPECT_EQ(page_->okButton->getParent(), tip);
    EXPECT_EQ(page_->okButton->getPosition(), Vec2(T.width / 2, page_->okButton->getContentSize().height));
    host_.tap(centreOf(viaClose ? page_->tipCloseButton : page_->okButton));
    EXPECT_EQ(page_->tipPanel, nullptr);
    EXPECT_EQ(page_->tipCloseButton, nullptr);
    // The rating panel beneath is untouched.
    ASSERT_NE(page_->ratingPanel, nullptr);
    EXPECT_EQ(page_->ratingPanel->getChildrenCount(), 7u);
    EXPECT_EQ(page_->starCount, 0);
  }
}

TEST_F(CareUserPageTest, SceneFactoryHoldsOneLayerWhosePanelIsNotBuilt) {
  RefPtr<Scene> made = CareUserPage::createCareUserPageScene();
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->getChildrenCount(), 1u);
  auto* page = dynamic_cast<CareUserPage*>(made->getChildren()[0]);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ratingPanel, nullptr);
  EXPECT_EQ(page->getChildrenCount(), 0u);
  EXPECT_EQ(page->starCount, 0);
}

// The prompt over a running stage, answered by the player's taps.
class RatingPromptTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    enterArena();
  }

  CareUserPage* showPrompt() {
    battle()->showOwnCustermCare();
    return rateGamePageUi;
  }

  // The save game as stored, read back through a fresh store.
  bool storedAnswered() {
    const auto values = stored();
    auto it = values.find("isHasShowUserCare");
    return it != values.end() && std::get<bool>(it->second);
  }

  size_t callsNamed(const char* name) { return audio_->callsNamed(name).size(); }
};

TEST_F(RatingPromptTest, ShowsAbovePanelsWithTheBattlesOwnButtons) {
  CareUserPage* page = showPrompt();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getParent(), scene);
  EXPECT_EQ(page->getLocalZOrder(), 888888);
  EXPECT_EQ(page->starCount, 0);
  ASSERT_NE(page->ratingPanel, nullptr);
  // Shown twice, the second panel would answer for the first one's stars: only one is made.
  battle()->showOwnCustermCare();
  int panels = 0;
  for (Node* child : scene->getChildren()) panels += dynamic_cast<CareUserPage*>(child) != nullptr;
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(rateGamePageUi, page);
  // OK is the battle's: the whole layer goes and the thank-you picture lies in the stage's scene.
  host_.tap(at(page->okButton));
  EXPECT_EQ(rateGamePageUi, nullptr);
  for (Node* child : scene->getChildren()) EXPECT_EQ(dynamic_cast<CareUserPage*>(child), nullptr);
  ASSERT_EQ(thanksIn(scene), 1);
  for (Node* child : scene->getChildren()) {
    if (auto* s = dynamic_cast<Sprite*>(child); s && shows(s, "user_ui/suggest_done.png")) {
      EXPECT_EQ(s->getLocalZOrder(), 888);
      EXPECT_EQ(s->getPosition(), Vec2(480, 320));
    }
  }
}

TEST_F(RatingPromptTest, AnswersByStarsSavedAndReadBack) {
  struct Case {
    const char* label;
    int stars;  // -1: NO
    bool answeredAtOnce;
    bool storePage;  // music stopped and effects paused for the store's page
    bool answeredAfterToast;
  };
  const Case cases[] = {
      {"OK with 3 stars", 3, true, false, true},     {"OK with 4 stars", 4, true, true, true},
      {"OK with 5 stars", 5, true, true, true},      {"OK with no star", 0, false, false, true},
      {"NO after 5 stars", -5, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each answer starts from the stored opposite of what it must leave, so the save shows it was written.
    DataSave::isHasShowUserCare = c.stars < 0;
    DataSave::saveData();
    const size_t stopsBefore = callsNamed("stopMusic");
    const size_t pausesBefore = callsNamed("pauseAllEffects");

    CareUserPage* page = showPrompt();
    ASSERT_NE(page, nullptr);
    const int stars = c.stars < 0 ? -c.stars : c.stars;
    if (stars > 0) host_.tap(at(starsOf(page)[stars - 1]));
    EXPECT_EQ(page->starCount, stars);
    host_.tap(at(c.stars < 0 ? page->noButton : page->okButton));
    EXPECT_EQ(rateGamePageUi, nullptr);
    EXPECT_EQ(DataSave::isHasShowUserCare, c.answeredAtOnce);
    EXPECT_EQ(storedAnswered(), c.answeredAtOnce);
    EXPECT_EQ(callsNamed("stopMusic") - stopsBefore, c.storePage ? 1u : 0u);
    EXPECT_EQ(callsNamed("pauseAllEffects") - pausesBefore, c.storePage ? 1u : 0u);
    EXPECT_EQ(thanksIn(scene), c.stars < 0 ? 0 : 1);

    // The toast fades for 2 s; its end counts the prompt as answered.
    step(60);
    EXPECT_EQ(storedAnswered(), c.answeredAtOnce) << "before the toast has ended";
    step(25);
    EXPECT_EQ(thanksIn(scene), 0);
    EXPECT_EQ(DataSave::isHasShowUserCare, c.answeredAfterToast);
    EXPECT_EQ(storedAnswered(), c.answeredAfterToast);
  }
}

// The panel takes every touch that begins on it, so a tap between the stars never fires the gun beneath; once
// it is gone the same tap fires.
TEST_F(RatingPromptTest, TapsOnThePanelNeverReachTheGun) {
  CareUserPage* page = showPrompt();
  ASSERT_NE(page, nullptr);
  const Size panel = page->ratingPanel->getContentSize();
  const Vec2 blank = at(page->ratingPanel) + Vec2(0, 0.4f * panel.height);
  const Vec2 corner = at(page->ratingPanel) + Vec2(-0.45f * panel.width, -0.45f * panel.height);
  for (const Vec2& p : {blank, corner}) ASSERT_TRUE(page->ratingPanel->getBoundingBox().containsPoint(p));
  const size_t bulletsBefore = bulletList->count();
  for (const Vec2& p : {blank, corner, at(page->starButton4)}) {
    host_.touchBegan(kFinger, p);
    EXPECT_FALSE(isHeroGameFire);
    step(3);
    host_.touchEnded(kFinger, p);
  }
  EXPECT_EQ(bulletList->count(), bulletsBefore);
  EXPECT_EQ(roleFireButtonIndex, -100);
  EXPECT_EQ(page->starCount, 4);

  host_.tap(at(page->noButton));
  host_.touchBegan(kFinger, blank);
  EXPECT_TRUE(isHeroGameFire);
  EXPECT_EQ(bulletList->count(), bulletsBefore + 1);
  host_.touchEnded(kFinger, blank);
}

}  // namespace
