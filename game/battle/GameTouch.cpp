// The battle controls: the joystick thumb walks and runs, the kick, weapon-switch and reload controls act once,
// and any other finger aims and fires (or swings) for as long as it stays down.

#include <cmath>

#include "actors/HeroObject.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/HRocker.h"
#include "battle/UiOfGame.h"
#include "engine/base/Log.h"
#include "engine/scene/Touch.h"

using namespace engine;

namespace {

constexpr float kRunReach = 120;

bool inside(const Node* node, const Vec2& location) { return node->getBoundingBox().containsPoint(location); }

bool onKnob(const Vec2& location) { return inside(rocker_move->knob, location); }

// Faces the hero toward the knob's side of the centre; 1 right, 2 left.
int faceTowardKnob() {
  const bool right = rocker_move->knob->getPositionX() >= rocker_move->rockerCenter.x;
  const float rotation = right ? 0.0f : 180.0f;
  newhero->upper_skeleton->setRotationY(rotation);
  newhero->legs_skeleton->setRotationY(rotation);
  newhero->isFacingLeft = !right;
  return right ? 1 : 2;
}

bool holdsGun() { return newhero->weapon_type <= 99; }

// The ended handler draws the line between guns and melee weapons at 101.
bool holdsGunOnRelease() { return newhero->weapon_type <= 100; }

void stopWalking() {
  newhero->isMoving = false;
  newhero->isCanNotMove = true;
  newhero->isWalkingBack = false;
  newhero->HeroStop();
}

}  // namespace

void GameScene::reloadIfGun() {
  if (!holdsGun() || newhero->isLoading) return;
  newhero->isReadyToFire = false;
  newhero->HeroLoad();
}

void GameScene::switchWeaponSlot() {
  const bool toSecond = DataSave::hero_nowUse_first_or_second == 1;
  DataSave::hero_nowUse_first_or_second = toSecond ? 2 : 1;
  newhero->HeroSaveAmmoInWeapon(toSecond ? DataSave::hero_firstWeapon_type : DataSave::hero_secondWeapon_type);
  newhero->HeroChangeWeapon(toSecond ? DataSave::hero_secondWeapon_type : DataSave::hero_firstWeapon_type);
  gameUi->ammoIcon->setTexture(ammoIconOf(newhero->weapon_type));
}

// The controls a beginning touch can land on, in the order they are tested; false for free screen space.
bool GameScene::takeControlTouch(Touch* touch) {
  const Vec2 location = touch->getLocation();
  if (onKnob(location)) {
    const int direction = faceTowardKnob();
    roleMoveButtonIndex = touch->getID();
    if (std::fabs(rocker_move->knob->getPositionX() - rocker_move->rockerCenter.x) > kRunReach) {
      newhero->HeroRun(direction);
    } else {
      newhero->HeroWalk(direction, false);
    }
  } else if (inside(btn_kick, location)) {
    roleKickButtonIndex = touch->getID();
    newhero->HeroKick();
  } else if (inside(btn_big_kick, location)) {
    roleKickButtonIndex = touch->getID();
    newhero->HeroBigKick();
  } else if (inside(btn_change_weapon, location)) {
    switchWeaponSlot();
  } else if (inside(btn_reload, location)) {
    reloadIfGun();
  } else {
    return false;
  }
  return true;
}

void GameScene::onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {
  // The bag or the cash shop is over the stage.
  if (DataSave::isHasOpenBag) return;
  for (Touch* touch : touches) {
    if (doorTakesTouch(touch)) {
      // The area is left: nothing more of this event belongs to it, nor to the next one.
      if (event) event->stopPropagation();
      return;
    }
    if (takeControlTouch(touch) || touch->getID() == roleMoveButtonIndex) continue;
    const Vec2 location = touch->getLocation();
    if (holdsGun()) {
      fire_target_x = static_cast<int>(location.x);
      fire_target_y = static_cast<int>(location.y);
      newhero->RoleSetRota(fire_target_x, fire_target_y);
      newhero->HeroFire(scene, bulletList, effectList, freeFallingList, scene_off_set_x, scene_off_set_y);
    } else {
      swingByStep();
    }
    isHeroGameFire = true;
    roleFireButtonIndex = touch->getID();
  }
}

// The thumb on the knob: beyond 120 from the centre the hero runs, within it walks, toward the knob's side. The
// thumb's own x decides, not the knob's: just past the rim the knob stays on it, nearer the centre than the thumb
// that still covers it.
void GameScene::walkOrRunFromKnob(const Vec2& thumb) {
  const int direction = faceTowardKnob();
  const float d = std::fabs(thumb.x - rocker_move->rockerCenter.x);
  int& speed = newhero->move_speed;
  if (d > kRunReach) {
    if (newhero->move_mode != 1) return;
    newhero->move_mode = 2;
    newhero->HeroWait();
    newhero->HeroRun(direction);
    if (direction == 2 && (speed == -5 || speed == -8)) speed = -speed;
    return;
  }
  if (newhero->move_mode == 2) {
    // Back from a run: a speed still pointing the other way follows the knob.
    if (direction == 1 && (speed == 8 || speed == 5)) speed = -speed;
    if (direction == 2 && (speed == -8 || speed == -5)) speed = -speed;
    newhero->HeroWait();
    newhero->move_mode = 1;
    newhero->HeroWalk(direction, false);
    return;
  }
  // A hero already walking keeps walking; only the speed turns with the thumb.
  newhero->move_mode = 1;
  speed = direction == 1 ? -5 : 5;
  newhero->HeroWalk(direction, false);
}

void GameScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
  if (DataSave::isHasOpenBag) return;
  for (Touch* touch : touches) {
    const Vec2 location = touch->getLocation();
    if (onKnob(location)) {
      walkOrRunFromKnob(location);
    } else if (inside(btn_kick, location) || inside(btn_big_kick, location)) {
      roleKickButtonIndex = touch->getID();
    } else if (inside(btn_change_weapon, location)) {
      // A slide over the switch changes nothing.
    } else if (inside(btn_reload, location)) {
      reloadIfGun();
    } else if (touch->getID() != roleMoveButtonIndex) {
      logDebug("GameScene", "Fire");
      if (holdsGun()) {
        // The aim follows the finger; only a touch that began on free space fires.
        fire_target_x = static_cast<int>(location.x);
        fire_target_y = static_cast<int>(location.y);
        newhero->RoleSetRota(fire_target_x, fire_target_y);
      } else {
        isHeroGameFire = true;
        roleFireButtonIndex = touch->getID();
        swingByStep();
      }
    }
  }
}

void GameScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
  for (Touch* touch : touches) {
    const int t = touch->getID();
    if (onKnob(touch->getLocation())) {
      newhero->isMoving = false;
      newhero->isWalkingBack = false;
      newhero->isCanNotMove = true;
      roleMoveButtonIndex = -5;
      newhero->HeroStop();
      if (!isHeroGameFire) {
        if (holdsGunOnRelease()) {
          newhero->upper_timeline->play(std::string(newhero->anim_prefix) + "_fire", false);
        } else {
          newhero->upper_timeline->play("stick_ready_attack", false);
        }
      }
    }
    if (holdsGunOnRelease()) {
      if (t != roleFireButtonIndex && t == roleMoveButtonIndex) {
        roleMoveButtonIndex = -100;
        stopWalking();
      }
    } else if (t == roleMoveButtonIndex) {
      roleMoveButtonIndex = -100;
      if (!newhero->isMeleeBusy) newhero->HeroWait();
    }
    // Each held control is released on its own: a kick finger that slid onto free space also holds the fire.
    if (t == roleKickButtonIndex) roleKickButtonIndex = -2;
    if (t == roleMoveButtonIndex) {
      roleMoveButtonIndex = -100;
      stopWalking();
    }
    if (t == roleFireButtonIndex) {
      roleFireButtonIndex = -100;
      isHeroGameFire = false;
      newhero->isWalkingBack = false;
      newhero->bone_body->setRotation(10);
      newhero->bone_body->setPositionX(28);
    }
  }
}
