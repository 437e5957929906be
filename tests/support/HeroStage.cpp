/*
 * Runs a small battle loop around one hero, with object lists that the stage owns and hands to the
 * actors. Touch methods set the held-fire flag and the target; update reads both each frame and
 * repeats the shot or swing until releaseFire. Shots and their by-products go into the shared
 * lists, which update then moves, ages and clears in a fixed order. A scene must already be
 * running when the stage is created, or init fails.
 */
#include "support/HeroStage.h"

#include <cstdlib>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/GameLabelObject.h"
#include "battle/GameScene.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace testsupport {

namespace {

// Visits each object of the list, but a finished one leaves the list and the scene instead.
template <class T, class Visit>
void visitUnfinished(Array* list, Visit visit) {
  // The loop walks a copy, because removing an item here, or a visit that changes the list, would
  // upset iteration over the list itself.
  for (Ref* object : std::vector<Ref*>(list->data())) {
    auto* item = static_cast<T*>(object);
    if (item->isFinished) {
      item->removeFromParent();
      list->removeObject(item);
      continue;
    }
    visit(item);
  }
}

}  // namespace

HeroStage* HeroStage::create(int x, int y, int weaponType) { return createAutoreleased<HeroStage>(x, y, weaponType); }

bool HeroStage::init(int x, int y, int weaponType) {
  if (!Layer::init()) return false;
  scene = Director::getInstance()->getRunningScene();
  if (!scene) return false;
  bullets = Array::create();
  effects = Array::create();
  pieces = Array::create();
  heroes = Array::create();
  zombies = Array::create();
  dogs = Array::create();
  labels = Array::create();
  stuff = Array::create();
  // The stage adds itself to the running scene, so a caller of create does not add it again.
  scene->addChild(this, 0);
  hero = HeroObject::create();
  hero->InitNewHero(x, y, weaponType);
  // A lower position gets a higher order number: y 200 gives 440, y 300 gives 340.
  scene->addChild(hero, static_cast<int>(640 - hero->upper_skeleton->getPositionY()));
  heroes->addObject(hero);
  hero->RoleSetRota(960, 320);
  hero->isReadyToFire = true;
  scheduleUpdate();
  return true;
}

HeroStage::~HeroStage() = default;

void HeroStage::faceLeft(bool left) {
  // Both skeletons turn about the vertical axis together with the flag, so the picture and
  // isFacingLeft agree.
  const float rotation = left ? 180.0f : 0.0f;
  hero->upper_skeleton->setRotationY(rotation);
  hero->legs_skeleton->setRotationY(rotation);
  hero->isFacingLeft = left;
}

void HeroStage::fireOnce() { hero->HeroFire(scene, bullets, effects, pieces, offX, offY); }

// Step 2 runs the third attack, step 1 the second, and any other value the first. The step is only
// read here.
void HeroStage::swingByStep() {
  if (hero->melee_step == 2) {
    hero->HeroStickAttack_3();
  } else if (hero->melee_step == 1) {
    hero->HeroStickAttack_2();
  } else {
    hero->HeroStickAttack_1();
  }
}

ZombieObject* HeroStage::addZombie(int x, int y, int skin) {
  ZombieObject* zombie = ZombieObject::create();
  zombie->InitNewZombie(scene, x, y, skin, 0);
  scene->addChild(zombie, 640 - y);
  zombies->addObject(zombie);
  return zombie;
}

ZombieDogObject* HeroStage::addDog(int x, int y, int life) {
  ZombieDogObject* dog = ZombieDogObject::create();
  dog->InitNewZombieDog(scene, x, y, 0, 0);
  // Set after InitNewZombieDog, so the caller's life replaces whatever the set-up gave.
  dog->life = life;
  addChild(dog, 640 - y);
  dogs->addObject(dog);
  return dog;
}

void HeroStage::pressFire(int x, int y) {
  // Weapon types above 99 are swung, not aimed, so the press leaves the fire target as it was.
  if (hero->weapon_type > 99) {
    isHeroGameFire = true;
    swingByStep();
    return;
  }
  fire_target_x = x;
  fire_target_y = y;
  hero->RoleSetRota(x, y);
  fireOnce();
  // The press has already fired once; with the flag up, the next update fires again.
  isHeroGameFire = true;
}

void HeroStage::moveFire(int x, int y) {
  fire_target_x = x;
  fire_target_y = y;
  if (hero->weapon_type <= 99) hero->RoleSetRota(x, y);
}

void HeroStage::releaseFire() {
  isHeroGameFire = false;
  hero->isWalkingBack = false;
  hero->bone_body->setRotation(10);
  hero->bone_body->setPositionX(28);
}

void HeroStage::update(float) {
  if (isHeroGameFire) {
    if (hero->weapon_type > 99) {
      swingByStep();
    } else {
      // Aimed anew each frame, since the hero may have walked while the target on screen stayed
      // put.
      hero->RoleSetRota(fire_target_x, fire_target_y);
      fireOnce();
    }
  }

  if (hero->isMoving) {
    // A positive speed walks left: from 480, speed 3 gives 477 and speed -3 gives 483. The
    // distance walked grows by 3 either way.
    const int s = hero->move_speed;
    hero->walk_distance += std::abs(s);
    hero->hero_init_x -= s;
    hero->upper_skeleton->setPositionX(static_cast<float>(hero->hero_init_x));
    hero->legs_skeleton->setPositionX(static_cast<float>(hero->hero_init_x));
  }
  if (hero->weapon_type <= 99) {
    hero->bone_right_big_arm->setRotation(static_cast<float>(hero->aim_angle + hero->arm_angle_offset));
  }

  for (Ref* object : std::vector<Ref*>(bullets->data())) {
    auto* bullet = static_cast<BulletObject*>(object);
    // Age is 0 only before the first pass, so each bullet is counted once, including one fired
    // earlier in this same frame.
    if (bullet->age == 0) ++bulletsSeen;
    bullet->sprite->setPosition(bullet->sprite->getPositionX() + bullet->velocityX,
                                bullet->sprite->getPositionY() + bullet->velocityY);
    // With lifetime 2 the age reaches 1, 2, then 3, so the bullet goes on its third update. One
    // already marked spent still moves once more before it is removed.
    if (++bullet->age > bullet->lifetime) bullet->isSpent = true;
    if (bullet->isSpent) {
      bullet->removeFromParent();
      bullets->removeObject(bullet);
    }
  }
  visitUnfinished<ZombieDogObject>(dogs, [&](ZombieDogObject* dog) {
    dog->UpdateZombieDog(scene, heroes, bullets, effects, pieces, labels, offX, offY);
  });
  visitUnfinished<GameLabelObject>(labels, [&](GameLabelObject* label) {
    label->worldX += label->velocityX;
    label->worldY += label->velocityY;
    label->label->setPosition(static_cast<float>(label->worldX + offX), static_cast<float>(label->worldY + offY));
  });
  // Unlike dogs, a zombie is checked for being finished after its update, so one that finishes
  // there leaves in the same frame. One with life below 1 that is not finished stays in the list
  // without updates and only has its x follow the scroll.
  for (Ref* object : std::vector<Ref*>(zombies->data())) {
    auto* zombie = static_cast<ZombieObject*>(object);
    if (!zombie->isFinished && zombie->life >= 1) {
      zombie->UpdateZombie(scene, heroes, bullets, effects, pieces, stuff, labels, offX, offY);
      turnZombieTowardHero(zombie, hero->upper_skeleton->getPositionX());
    }
    if (zombie->life < 1) zombie->skeleton->setPositionX(static_cast<float>(zombie->worldX + offX));
    if (zombie->isFinished) {
      zombie->removeFromParent();
      zombies->removeObject(zombie);
    }
  }
  visitUnfinished<EffectObject>(effects, [&](EffectObject* effect) {
    effect->sprite->setPosition(effect->worldX + static_cast<float>(offX), effect->worldY + static_cast<float>(offY));
  });
  // Runs before the loop over the pieces, so a piece the hero adds here is also updated this
  // frame.
  hero->UpdateHero(scene, offX, offY, pieces);
  for (Ref* object : pieces->data())
    static_cast<FreeFallingObject*>(object)->UpdateFreeFallingObject(scene, offX, offY);
}

}  // namespace testsupport
