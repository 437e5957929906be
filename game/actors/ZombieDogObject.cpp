// The zombie dog: its body, its three states and its frame. Unlike a zombie it tests every projectile, spent or
// not, so one shot can hurt a whole pack standing on one spot.

#include "actors/ZombieDogObject.h"

#include <cmath>

#include "actors/BulletObject.h"
#include "actors/HeroObject.h"
#include "actors/SkeletonRequirements.h"
#include "actors/StageEffects.h"
#include "actors/ZombieObject.h"
#include "engine/audio/Audio.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Actions.h"

using namespace engine;
namespace req = skeleton_requirements;
namespace fx = stage_effects;

namespace {

constexpr const char* kSkeletonFile = "SkeletonZombieDog.vsk";
constexpr float kSkeletonScale = 0.58f;
constexpr int kShadowZ = -100;
constexpr int kEffectZ = 6;
constexpr int kRunSpeed = 10;
constexpr float kBoxSize = 100;
constexpr int kLabelSpread = 30;

// Within kBiteReach the dog barks and attacks every kAttackTicks; at kChaseDistance or more it runs at the hero
// again every kChaseTicks.
constexpr int kBiteReach = 180;
constexpr int kChaseDistance = 300;
constexpr int kAttackTicks = 100;
constexpr int kChaseTicks = 300;

constexpr int kKickDamage = 15;

// A dead dog lies as long as a zombie's corpse, then leaves: in a long endless game hundreds would otherwise stay,
// each ticked and drawn every frame.
constexpr float kCorpseFadeSeconds = 60.0f;

void play(const char* sound) { Audio::getInstance()->playEffect(sound); }

}  // namespace

// The timeline and the body's fade call back into the dog; neither may outlive it.
ZombieDogObject::~ZombieDogObject() {
  if (timeline) timeline->clearLastFrameCallback();
  if (skeleton) skeleton->cleanup();
}

void ZombieDogObject::InitNewZombieDog(Node*, int x, int y, int, int) {
  worldX = x;
  worldY = y;
  moveSpeed = -kRunSpeed;
  skeleton = Skeleton::createWithFile(kSkeletonFile);
  skeleton->setPosition(static_cast<float>(x), static_cast<float>(y));
  skeleton->setScale(kSkeletonScale);
  skeleton->setRotationY(180);
  addChild(skeleton);
  Sprite* shadow = Sprite::create("shadow.png");
  shadow->setPosition(0, -80);
  skeleton->addChild(shadow, kShadowZ);
  timeline = Timeline::createWithFile(kSkeletonFile);
  skeleton->runAction(timeline);
  timeline->play("zombie_dog_run", true);
}

// Neither the run nor the bark clears the last-frame callback: once the dog has attacked, every pass of either loop
// ends in ZombieDogRun again.
void ZombieDogObject::ZombieDogRun() {
  play("sound/sound_zombieDog.mp3");
  isBiteDealt = false;
  dogState = 1;
  moveSpeed = isFacingRight ? kRunSpeed : -kRunSpeed;
  timeline->play("zombie_dog_run", true);
}

void ZombieDogObject::ZombieDogWait() {
  if (dogState == 2 || dogState == 3) return;
  play("sound/sound_zombieDog.mp3");
  isBiteDealt = false;
  dogState = 2;
  moveSpeed = 0;
  timeline->play("zombie_dog_bark", true);
}

void ZombieDogObject::ZombieDogAttack() {
  play("sound/sound_zombieAttack_dog1.mp3");
  dogState = 3;
  timeline->play("zombie_dog_attack", false);
  timeline->setLastFrameCallback([this] { ZombieDogRun(); });
}

void ZombieDogObject::ZombieDogRunDead() { die("zombie_dog_run_dead"); }

void ZombieDogObject::ZombieDogDead() { die("zombie_dog_dead"); }

void ZombieDogObject::die(const char* animation) {
  play("sound/sound_zombieDeath_dog.mp3");
  timeline->clearLastFrameCallback();
  timeline->play(animation, false);
  skeleton->runAction(
      Sequence::create(FadeOut::create(kCorpseFadeSeconds), CallFuncN::create([this](Node*) { isFinished = true; })));
}

void ZombieDogObject::AddZombieDogEffectAnimation(Node* scene, Array* effectList, float x, float y, const char* plist,
                                                  const char* texture, const char* prefix, int frameCount,
                                                  bool loopForever, bool flipX, float scale, float delayPerFrame,
                                                  bool fadeOut, int offX, int offY) {
  fx::addEffect(scene, kEffectZ, effectList, x, y, plist, texture, prefix, frameCount, loopForever, flipX, scale,
                delayPerFrame, fadeOut, offX, offY);
}

void ZombieDogObject::UpdateZombieDog(Node* scene, Array* heroList, Array* bulletList, Array* effectList, Array*,
                                      Array* gameLabelList, int offX, int offY) {
  if (life < 1) {
    skeleton->setPositionX(static_cast<float>(worldX + offX));
    return;
  }
  worldX += moveSpeed;
  skeleton->setPositionX(static_cast<float>(worldX + offX));

  auto blood = [&](const fx::Blood& kind, float x, float y) {
    AddZombieDogEffectAnimation(scene, effectList, x, y, kind.plist, kind.texture, kind.prefix, kind.frames, false,
                                false, 1.0f, fx::kBloodFrameDelay, kind.fadeOut, offX, offY);
  };
  auto label = [&](int damage) {
    fx::addDamageLabel(scene, gameLabelList, damage, kLabelSpread, worldX, worldY, offX, offY);
  };

  const Rect box(skeleton->getPositionX(), skeleton->getPositionY(), kBoxSize, kBoxSize);
  for (Ref* object : bulletList->data()) {
    auto* bullet = static_cast<BulletObject*>(object);
    if (!ZombieObject::IsRectCollisionZombie(box, bullet->sprite->getBoundingBox())) continue;
    bullet->isSpent = true;
    label(bullet->damage);
    life -= bullet->damage;
    play("sound/bodyHit2.mp3");
    blood(fx::kBloodSpray, bullet->sprite->getPositionX(), bullet->sprite->getPositionY());
  }

  if (life >= 1) {
    for (Ref* object : heroList->data()) {
      auto* hero = static_cast<HeroObject*>(object);
      const float hx = hero->upper_skeleton->getPositionX();
      const float dx = skeleton->getPositionX();
      isFacingRight = hx > dx;
      skeleton->setRotationY(isFacingRight ? 0 : 180);

      const float distance = std::fabs(hx - dx);
      if (distance >= kChaseDistance) {
        if (++tickCount % kChaseTicks == 0) ZombieDogRun();
        continue;
      }
      if (distance < kBiteReach) {
        ZombieDogWait();
        if (++tickCount % kAttackTicks == 0) ZombieDogAttack();
        const int frame = timeline->getCurrentFrame();
        if (frame >= req::kDogBiteFirstFrame && frame <= req::kDogBiteLastFrame && !isBiteDealt) {
          isBiteDealt = true;
          hero->HeroHitedLittle(scene);
          blood(fx::kGroundBlood, hero->upper_skeleton->getPositionX(), hero->upper_skeleton->getPositionY());
        }
      }

      // Kicks and swings land anywhere within the chase distance, also where the dog neither barks nor bites.
      const bool facesDog = hero->isFacingLeft ? hx > dx : hx < dx;
      if (!facesDog || hero->isMeleeHitDealt) continue;
      const int f = hero->upper_timeline->getCurrentFrame();
      if (hero->action_code == 100 && req::isOneOf(f, req::kKickHitFrames)) {
        life -= kKickDamage;
        hero->isMeleeHitDealt = true;
        play("sound/bodyHit3.mp3");
        label(kKickDamage);
        blood(fx::kGroundBlood, skeleton->getPositionX(), skeleton->getPositionY());
      } else if (hero->action_code >= 101 && hero->action_code <= 103 && req::isOneOf(f, req::kSwingHitFrames)) {
        life -= hero->melee_damage;
        hero->isMeleeHitDealt = true;
        play("sound/bodyHit1.mp3");
        label(hero->melee_damage);
        blood(fx::kGroundBlood, skeleton->getPositionX(), skeleton->getPositionY());
      }
    }
  }

  if (life <= 0) {
    if (dogState == 1) {
      ZombieDogRunDead();
    } else {
      ZombieDogDead();
    }
  }
}
