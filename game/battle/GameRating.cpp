#include <functional>

#include "app/AdmobHelper.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "shop/CareUserPage.h"

using namespace engine;

namespace {

constexpr const char* kTag = "GameScene";
// Above the HUD and its next-area panel.
constexpr int kRatePageZ = 888888;
constexpr int kThanksZ = 888;
constexpr float kThanksFade = 2.0f;
// From this many stars on the player is sent to the store's rating page.
constexpr int kStoreStars = 4;

// The rating panel lying in the stage's scene, if any. The scene's children are asked rather than the global,
// which can outlive the scene it was made for.
CareUserPage* shownRatePage() {
  if (!scene) return nullptr;
  for (Node* child : scene->getChildren()) {
    if (auto* page = dynamic_cast<CareUserPage*>(child)) return page;
  }
  return nullptr;
}

void removeRatePage() {
  if (CareUserPage* page = shownRatePage()) page->removeFromParent();
  rateGamePageUi = nullptr;
}

}  // namespace

void GameScene::showOwnCustermCare() {
  if (!scene) return;
  if (shownRatePage()) {
    // A second panel would answer for the first one's stars.
    logWarn(kTag, "the rating panel is already shown");
    return;
  }
  CareUserPage* page = CareUserPage::create();
  if (!page) {
    logError(kTag, "the rating panel could not be made");
    return;
  }
  rateGamePageUi = page;
  page->initCareUserPage();
  using namespace std::placeholders;
  page->okButton->addTouchEventListener(std::bind(&GameScene::btnGameRateOkCallback, this, _1, _2, _3), page->okButton);
  page->noButton->addTouchEventListener(std::bind(&GameScene::btnGameRateNoCallback, this, _1, _2, _3), page->noButton);
  scene->addChild(page, kRatePageZ);
}

void GameScene::btnGameRateOkCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  CareUserPage* page = shownRatePage();
  const int stars = page ? page->starCount : 0;
  if (stars > 0) {
    DataSave::isHasShowUserCare = true;
    DataSave::saveData();
    if (stars >= kStoreStars) {
      Audio::getInstance()->stopBackgroundMusic();
      Audio::getInstance()->pauseAllEffects();
      DataSave::isHasShowUserCare = true;
      DataSave::saveData();
      AdmobHelper::custermCare();
    }
  }
  removeRatePage();
  Sprite* thanks = scene ? Sprite::create("user_ui/suggest_done.png") : nullptr;
  if (!thanks) return;
  thanks->setPosition(visibleSize.width / 2, visibleSize.height / 2);
  scene->addChild(thanks, kThanksZ);
  thanks->runAction(Sequence::create(FadeOut::create(kThanksFade),
                                     CallFuncN::create([this](Node* node) { ratePageRemoveFuc(node); })));
}

void GameScene::btnGameRateNoCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // Asked again at the next walk from street 1 into street 5.
  DataSave::isHasShowUserCare = false;
  DataSave::saveData();
  removeRatePage();
}

void GameScene::ratePageRemoveFuc(Node* node) {
  DataSave::isHasShowUserCare = true;
  DataSave::saveData();
  if (node) node->removeFromParent();
}
