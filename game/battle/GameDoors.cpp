// Doors: a tap on the door the hero stands at leaves the area, remembering where the hero was so that coming back
// puts it there again; some doors go through the next-area panel, one also through the rating prompt.

#include <cmath>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "app/AdmobHelper.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/UiOfGame.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Touch.h"

using namespace engine;

namespace {

constexpr const char* kTag = "GameScene";
constexpr int kDoor = 999;
constexpr float kDoorReach = 100;
constexpr int kRoomWithOffer = 6;
constexpr int kOffers = 3;

// The door under the touch that the hero stands at, first in the list if several overlap.
BgObject* doorAt(const Vec2& location) {
  const float heroX = newhero->upper_skeleton->getPositionX();
  for (Ref* object : bgList->data()) {
    auto* piece = static_cast<BgObject*>(object);
    if (piece->sceneryKind != kDoor || std::fabs(piece->sprite->getPositionX() - heroX) > kDoorReach) continue;
    if (piece->sprite->getBoundingBox().containsPoint(location)) return piece;
  }
  return nullptr;
}

// Where the next area puts the hero: where it left that area, if it came from there; from a room back out to the
// street, at the hall's entrance.
void prepareReturnPosition(int target) {
  if (DataSave::lastSceneIndex == target) {
    DataSave::isNeedChangeHeroPosition = true;
    DataSave::changeHeroInit_x = DataSave::lastHeroInit_x;
    DataSave::changeHeroInit_y = DataSave::lastHeroInit_y;
    DataSave::changeOffset_x = DataSave::lastOffset_x;
    DataSave::changeOffset_y = DataSave::lastOffset_y;
  } else if (target == 1 && (DataSave::lastSceneIndex == 3 || DataSave::lastSceneIndex == 4)) {
    DataSave::isNeedChangeHeroPosition = true;
    DataSave::changeHeroInit_x = 570;
    DataSave::changeHeroInit_y = 260;
    DataSave::changeOffset_x = -3750;
    DataSave::changeOffset_y = 0;
  }
}

}  // namespace

bool GameScene::doorTakesTouch(Touch* touch) {
  const Vec2 location = touch->getLocation();
  BgObject* door = doorAt(location);
  if (!door) return false;
  logDebug(kTag, "indooor ");
  logDebug(kTag, "location x =  %d", static_cast<int>(location.x));
  logDebug(kTag, "location y =  %d", static_cast<int>(location.y));

  const int target = door->doorTargetScene;
  const int from = DataSave::nowPlaySceneNumber;
  // Area 12 has no way in, and a door to the area itself goes nowhere; both still take the touch.
  const bool hasRule = target == 1 || target == 2 || target == 3 || target == 4 || target == 5 || target == 6 ||
                       target == 7 || target == 8 || target == 11;
  if (target == from || !hasRule) return true;

  prepareReturnPosition(target);
  if (target == 2) {
    logDebug(kTag, " newhero->hero_init_x= %d", newhero->hero_init_x);
    logDebug(kTag, " newhero->hero_init_y= %d", newhero->hero_init_y);
    logDebug(kTag, " scene_off_set_x= %d", scene_off_set_x);
    logDebug(kTag, " scene_off_set_y= %d", scene_off_set_y);
  }
  DataSave::lastSceneIndex = from;
  DataSave::lastHeroInit_x = newhero->hero_init_x;
  DataSave::lastHeroInit_y = newhero->hero_init_y;
  DataSave::lastOffset_x = scene_off_set_x;
  DataSave::lastOffset_y = scene_off_set_y;
  DataSave::nowPlaySceneNumber = target;

  if (target == kRoomWithOffer) {
    if (DataSave::showAdsIndex <= kOffers) AdmobHelper::showAdsBtn();
    DataSave::showAdsIndex += 1;
  }
  if (target == 2 || target == 8) AdmobHelper::showAdsRoom();
  DataSave::saveData();
  unscheduleUpdate();

  const bool streetToStreet = target == 5 && from == 1;
  if (target == 2 || target == 6 || target == 8 || streetToStreet) {
    newhero->HeroSaveAmmoInWeapon(DataSave::weaponTypeInHand());
    gameUi->ShowNextAreanTip(target);
    if (streetToStreet && !DataSave::isHasShowUserCare) showOwnCustermCare();
  } else {
    HeroGoToNewScene();
  }
  return true;
}

void GameScene::HeroGoToNewScene() {
  logDebug(kTag, "DataSave::nowPlaySceneNumber=%d", DataSave::nowPlaySceneNumber);
  newhero->HeroSaveAmmoInWeapon(DataSave::weaponTypeInHand());
  Audio::getInstance()->stopBackgroundMusic(false);
  switchToScreen(Screen::Battle);
}
