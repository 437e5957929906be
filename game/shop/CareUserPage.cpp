/*
 * Runs a five-star rating panel and a second panel with OK and a close button, each a picture
 * whose buttons are its children. init records the visible area in globals that both builders
 * read, so it has to run before them. Pressing a star leaves its number in starCount, and OK reads
 * that after the rating panel has gone: five leads to AdmobHelper::custermCare, every other count
 * to a thank-you picture that fades out. The two panels share the okButton pointer, so each
 * removal first checks which panel holds the button.
 */
#include "shop/CareUserPage.h"

#include <functional>

#include "app/AdmobHelper.h"
#include "app/Screens.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

Size careUserPageVisibleSize;
Vec2 careUserPageorigin;

namespace {

constexpr const char* kTag = "CareUserPage";
constexpr const char* kStarOn = "user_ui/star.png";
constexpr const char* kStarOff = "user_ui/star_bg.png";
// Sizes kStarX and the pointer arrays below, but the five button members and their handlers are
// written out one by one, so a sixth star needs more than a new number here.
constexpr int kStars = 5;
// The stars' x across the panel, as a share of its width.
constexpr float kStarX[kStars] = {0.2f, 0.35f, 0.5f, 0.65f, 0.8f};
// In seconds.
constexpr float kThanksFade = 2.0f;

}  // namespace

Scene* CareUserPage::createCareUserPageScene() { return createScreenScene<CareUserPage>(); }

// Only measures the screen and resets the rating; the panels are built by separate calls. The
// measurements are globals, so with several pages the latest init sets them for all.
bool CareUserPage::init() {
  if (!Layer::init()) return false;
  careUserPageVisibleSize = Director::getInstance()->getVisibleSize();
  careUserPageorigin = Director::getInstance()->getVisibleOrigin();
  starCount = 0;
  return true;
}

void CareUserPage::initCareUserPage() {
  using namespace std::placeholders;
  const float W = careUserPageVisibleSize.width;
  const float H = careUserPageVisibleSize.height;

  ratingPanel = Sprite::create("user_ui/suggest_bg.png");
  ratingPanel->setPosition(0.5f * W, 0.5f * H);
  addChild(ratingPanel, 0);
  Director::getInstance()->getEventDispatcher()->addModalShield(ratingPanel);
  const float PW = ratingPanel->getContentSize().width;
  const float PH = ratingPanel->getContentSize().height;

  okButton = Button::create("user_ui/btn_ok.png");
  const Size ok = okButton->getContentSize();
  // Positions are in the panel's own space. With both buttons 100 wide, OK sits 60 right of the
  // middle and NO 60 left of it, which leaves 20 between their edges.
  okButton->setPosition(PW / 2 + 0.6f * ok.width, ok.height);
  ratingPanel->addChild(okButton, 0);

  // Addresses of the members, so that one loop can fill all five. On a panel 600 wide the stars
  // land at x 120, 210, 300, 390 and 480.
  Button** stars[kStars] = {&starButton1, &starButton2, &starButton3, &starButton4, &starButton5};
  for (int i = 0; i < kStars; ++i) {
    // Every star starts dark, which matches the 0 that init puts in starCount.
    Button* star = Button::create(kStarOff);
    star->setPosition(kStarX[i] * PW, PH / 2);
    ratingPanel->addChild(star, 0);
    *stars[i] = star;
  }
  starButton1->addTouchEventListener(std::bind(&CareUserPage::btnStar_1_Callback, this, _1, _2, _3), starButton1);
  starButton2->addTouchEventListener(std::bind(&CareUserPage::btnStar_2_Callback, this, _1, _2, _3), starButton2);
  starButton3->addTouchEventListener(std::bind(&CareUserPage::btnStar_3_Callback, this, _1, _2, _3), starButton3);
  starButton4->addTouchEventListener(std::bind(&CareUserPage::btnStar_4_Callback, this, _1, _2, _3), starButton4);
  starButton5->addTouchEventListener(std::bind(&CareUserPage::btnStar_5_Callback, this, _1, _2, _3), starButton5);

  noButton = Button::create("user_ui/btn_no.png");
  const Size no = noButton->getContentSize();
  noButton->setPosition(PW / 2 - 0.6f * no.width, no.height);
  logDebug(kTag, "btn_start->getContentSize().width =  %f", no.width);
  ratingPanel->addChild(noButton, 0);

  okButton->addTouchEventListener(std::bind(&CareUserPage::btnRateOkCallback, this, _1, _2, _3), okButton);
  noButton->addTouchEventListener(std::bind(&CareUserPage::btnRateNoCallback, this, _1, _2, _3), noButton);
}

// Choosing 3 lights indices 0 to 2 and darkens 3 and 4, so a lower choice after a higher one also
// puts stars out. The null test covers a call after removeRatingPanel has cleared the pointers.
void CareUserPage::chooseStars(int count) {
  starCount = count;
  Button* stars[kStars] = {starButton1, starButton2, starButton3, starButton4, starButton5};
  for (int i = 0; i < kStars; ++i) {
    if (stars[i]) stars[i]->loadTextureNormal(i < count ? kStarOn : kStarOff);
  }
}

// The star handlers act on Ended alone; other phases leave the rating as it was.
void CareUserPage::btnStar_1_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) chooseStars(1);
}

void CareUserPage::btnStar_2_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) chooseStars(2);
}

void CareUserPage::btnStar_3_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) chooseStars(3);
}

void CareUserPage::btnStar_4_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) chooseStars(4);
}

void CareUserPage::btnStar_5_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) chooseStars(5);
}

void CareUserPage::removeRatingPanel() {
  if (!ratingPanel) return;
  // The buttons go with the panel; the tip may hold okButton instead.
  if (okButton && okButton->getParent() == ratingPanel) okButton = nullptr;
  // Cleared before the panel goes, because removing it can destroy the buttons.
  starButton1 = starButton2 = starButton3 = starButton4 = starButton5 = nullptr;
  noButton = nullptr;
  ratingPanel->removeFromParent();
  ratingPanel = nullptr;
}

// Does nothing when no tip is up. An okButton that belongs to the rating panel keeps its pointer.
void CareUserPage::removeTipPanel() {
  if (!tipPanel) return;
  if (okButton && okButton->getParent() == tipPanel) okButton = nullptr;
  tipCloseButton = nullptr;
  tipPanel->removeFromParent();
  tipPanel = nullptr;
}

void CareUserPage::btnRateOkCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended || !ratingPanel) return;
  // The panel is removed whatever the rating. starCount is a member of the page, not of the panel,
  // so it can still be read below.
  removeRatingPanel();
  // Exactly five takes this branch; 0, meaning no star was pressed, gets the thank-you picture
  // like 1 to 4.
  if (starCount == 5) {
    AdmobHelper::custermCare();
    return;
  }
  const float W = careUserPageVisibleSize.width;
  const float H = careUserPageVisibleSize.height;
  Sprite* thanks = Sprite::create("user_ui/suggest_done.png");
  if (!thanks) return;
  thanks->setPosition(0.5f * W, 0.5f * H);
  addChild(thanks, 0);
  // Fading only makes the picture invisible; the call at the end of the sequence takes it out of
  // the layer.
  thanks->runAction(
      Sequence::create(FadeOut::create(kThanksFade), CallFuncN::create([this](Node* node) { removeTipSprite(node); })));
}

// Closes the panel and does nothing with the stars already chosen.
void CareUserPage::btnRateNoCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  removeRatingPanel();
}

void CareUserPage::removeTipSprite(Node* node) {
  if (node) node->removeFromParent();
}

void CareUserPage::Add_Watch_Tips() {
  using namespace std::placeholders;
  const float W = careUserPageVisibleSize.width;
  const float H = careUserPageVisibleSize.height;

  tipPanel = Sprite::create("user_ui/reward_ads_tip2.png");
  tipPanel->setPosition(0.5f * W, 0.5f * H);
  addChild(tipPanel, 0);
  Director::getInstance()->getEventDispatcher()->addModalShield(tipPanel);
  const float TW = tipPanel->getContentSize().width;
  const float TH = tipPanel->getContentSize().height;

  tipCloseButton = Button::create("user_ui/btn_close_tip.png");
  const Size close = tipCloseButton->getContentSize();
  tipCloseButton->setPosition(TW - 0.6f * close.width, TH - 0.6f * close.height);
  tipPanel->addChild(tipCloseButton, 0);
  tipCloseButton->addTouchEventListener(std::bind(&CareUserPage::btnCloseWatchRewardAdsCallback, this, _1, _2, _3),
                                        tipCloseButton);

  // Takes over the okButton pointer, even from a rating panel that is still up; this is why
  // removeRatingPanel checks the button's parent.
  okButton = Button::create("user_ui/btn_ok.png");
  okButton->setPosition(TW / 2, okButton->getContentSize().height);
  okButton->addTouchEventListener(std::bind(&CareUserPage::btnWatchRewardAdsCallback, this, _1, _2, _3), okButton);
  tipPanel->addChild(okButton, 0);
}

void CareUserPage::btnWatchRewardAdsCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  removeTipPanel();
}

void CareUserPage::btnCloseWatchRewardAdsCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  removeTipPanel();
}

void CareUserPage::Buy_Gold_Tips() {}

void CareUserPage::Buy_Gift_Big_Bag_Tips() {}

void CareUserPage::addSpecialLegendary_1_Buy() {}
