// The hero's close combat and its end: kicks, the three swings of a melee weapon, being hit, and the death. The
// hero only plays these and publishes its state; the enemies decide on their own frames whether a kick or swing
// lands and call HeroHitedLittle when they hurt the hero.

#include <string>

#include "actors/HeroObject.h"
#include "app/DataSave.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

constexpr int kFlashZ = 99999999;
constexpr int kHitPoints = 10;

}  // namespace

void HeroObject::kick(const char* animation) {
  if (isMeleeBusy) return;
  // A running reload is abandoned: the clip stays as it was.
  isLoading = false;
  isMeleeHitDealt = false;
  melee_step = 1;
  upper_timeline->clearLastFrameCallback();
  legs_timeline->clearLastFrameCallback();
  isMeleeBusy = true;
  isMoving = false;
  isCanNotMove = true;
  action_code = 100;
  for (Timeline* timeline : {upper_timeline.get(), legs_timeline.get()}) {
    timeline->play(animation, false);
    timeline->setLastFrameCallback([this] { HeroWait(); });
  }
}

void HeroObject::HeroKick() { kick((std::string(anim_prefix) + "_kick").c_str()); }

void HeroObject::HeroBigKick() { kick("role_kick_2"); }

void HeroObject::HeroStickAttack(int n) {
  if (isMeleeBusy) return;
  melee_step = n;
  upper_timeline->clearLastFrameCallback();
  isMeleeBusy = true;
  action_code = 100 + n;
  isMeleeHitDealt = false;
  upper_timeline->play(std::string(anim_prefix) + "_attack_" + std::to_string(n), false);
  upper_timeline->setLastFrameCallback([this] { HeroStickEnd(); });
  Audio::getInstance()->playEffect("sound/player/sound_wood_swing2.mp3");
}

void HeroObject::HeroStickAttack_1() { HeroStickAttack(1); }

void HeroObject::HeroStickAttack_2() { HeroStickAttack(2); }

void HeroObject::HeroStickAttack_3() { HeroStickAttack(3); }

void HeroObject::HeroStickEnd() {
  if (isLoading && !isHurt) {
    isReadyToFire = true;
    return;
  }
  upper_timeline->clearLastFrameCallback();
  action_code = 1;
  isLoading = false;
  isCanNotMove = false;
  playUpper(readyPoseSuffix(), true);
  isMeleeBusy = false;
  isHurt = false;
  isReadyToFire = true;
}

void HeroObject::HeroHitedLittle(Node* scene) {
  // Armour takes the whole hit while it has a point left, even into the negative.
  if (DataSave::hero_total_armor_life >= 1) {
    DataSave::hero_total_armor_life -= kHitPoints;
  } else {
    DataSave::hero_life -= kHitPoints;
  }

  if (scene) {
    Sprite* flash = Sprite::create("hitbg.png");
    flash->setPosition(visibleSizeOfHero.width / 2, visibleSizeOfHero.height / 2);
    scene->addChild(flash, kFlashZ);
    flash->runAction(Sequence::create(FadeOut::create(0.2f), CallFuncND::create(removeHitTipSprite, flash)));
  }

  // A fallen hero does not flinch: the flinch would take the death animation over.
  if (isHurt || isMeleeBusy || isLoading || isDown) return;
  Audio::getInstance()->playEffect("sound/player/sound_playerHurt3.mp3");
  upper_timeline->clearLastFrameCallback();
  isMoving = false;
  isCanNotMove = true;
  isHurt = true;
  playUpper("_hited_little", false);
  upper_timeline->setLastFrameCallback([this] { HeroWait(); });
}

void HeroObject::removeHitTipSprite(Node*, void* data) {
  if (auto* flash = static_cast<Node*>(data)) flash->removeFromParent();
}

void HeroObject::HeroDown() {
  isDown = true;
  // A recoil still running would end in the ready pose, over the fall.
  bone_body->stopAllActions();
  for (Timeline* timeline : {upper_timeline.get(), legs_timeline.get()}) {
    timeline->clearLastFrameCallback();
    timeline->play("role_dead", false);
    timeline->setLastFrameCallback([this] { HeroDead(); });
  }
}

void HeroObject::HeroDead() {
  isDown = true;
  isDead = true;
}
