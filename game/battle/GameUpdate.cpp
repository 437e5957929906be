// The battle scene's frame: spawn timers, the hero's death, the bag's requests, hold-to-fire, the HUD, movement
// and scrolling, then every object list in a fixed order.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actors/BgObject.h"
#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/GameLabelObject.h"
#include "actors/HeroObject.h"
#include "actors/HeroWeaponTable.h"
#include "actors/StuffObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/AdmobHelper.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/UiOfGame.h"
#include "engine/audio/Audio.h"
#include "engine/base/Random.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

namespace {

// Draw order among siblings: high enough that cash labels and the trap's smoke lie over their
// neighbours.
constexpr int kLabelZ = 999999999;
constexpr int kDropZ = 2001;
// These four numbers are compared with a piece's sceneryKind in updateScenery; a piece of another
// kind only follows the scroll there and, in scene 1, is tinted.
constexpr int kStreetBackdrop = 1;
constexpr int kCeilingTrap = 101;
constexpr int kSearchPoint = 666;
constexpr int kDoor = 999;
// Screen distance at which tips and search buttons appear, the limit included: 100 is still near,
// 101 is not.
constexpr float kNear = 100;
constexpr float kTrapReach = 250;

bool isEndless() { return DataSave::nowPlaySceneNumber >= 600; }

// The save flag that keeps a scripted zombie from being placed again once killed.
struct SpawnFlag {
  int placementId;
  // A row may name one flag or two; a second entry left out is null by aggregate initialisation,
  // which setSpawnFlag tests for. Placement 9, for instance, sets two flags with one kill.
  bool* flags[2];
};
const SpawnFlag kSpawnFlags[] = {
    {1, {&DataSave::is_stage_1_scene_1_zombie_1_hasAdd}},
    {2, {&DataSave::is_stage_1_scene_1_zombie_2_hasAdd}},
    {3, {&DataSave::is_stage_1_scene_1_zombie_3_hasAdd}},
    {4, {&DataSave::is_stage_1_scene_1_zombie_4_hasAdd}},
    {5, {&DataSave::is_stage_1_scene_1_zombie_5_hasAdd}},
    {6, {&DataSave::is_stage_1_scene_1_zombie_6_hasAdd}},
    {7, {&DataSave::is_stage_1_scene_1_zombie_7_hasAdd}},
    {8, {&DataSave::is_stage_1_scene_1_zombie_8_hasAdd}},
    {9, {&DataSave::is_stage_1_scene_2_zombie_1_hasAdd, &DataSave::is_stage_1_scene_2_zombie_2_hasAdd}},
    {10, {&DataSave::is_stage_1_scene_3_zombie_1_hasAdd}},
    {11, {&DataSave::is_stage_1_scene_3_zombie_2_hasAdd}},
    {12, {&DataSave::is_stage_1_scene_3_zombie_3_hasAdd}},
    {13, {&DataSave::is_stage_1_scene_4_zombie_1_hasAdd}},
    {14, {&DataSave::is_stage_1_scene_4_zombie_2_hasAdd}},
    {15, {&DataSave::is_stage_1_scene_4_zombie_3_hasAdd}},
    {21, {&DataSave::is_stage_2_scene_1_zombie_1_hasAdd}},
    {22, {&DataSave::is_stage_2_scene_1_zombie_2_hasAdd}},
    {23, {&DataSave::is_stage_2_scene_1_zombie_3_hasAdd}},
    {24, {&DataSave::is_stage_2_scene_1_zombie_4_hasAdd}},
    {25, {&DataSave::is_stage_2_scene_1_zombie_5_hasAdd}},
    {26, {&DataSave::is_stage_2_scene_1_zombie_6_hasAdd}},
    {27, {&DataSave::is_stage_2_scene_1_zombie_7_hasAdd}},
    {28, {&DataSave::is_stage_2_scene_1_zombie_8_hasAdd}},
    {31, {&DataSave::is_stage_2_scene_2_zombie_1_hasAdd, &DataSave::is_stage_2_scene_2_zombie_2_hasAdd}},
    {32, {&DataSave::is_stage_2_scene_3_zombie_1_hasAdd, &DataSave::is_stage_2_scene_3_zombie_2_hasAdd}},
    {301, {&DataSave::is_stage_3_scene_1_zombie_1_hasAdd}},
    {302, {&DataSave::is_stage_3_scene_1_zombie_2_hasAdd}},
    {303, {&DataSave::is_stage_3_scene_1_zombie_3_hasAdd}},
    {304, {&DataSave::is_stage_3_scene_1_zombie_4_hasAdd}},
    {305, {&DataSave::is_stage_3_scene_1_zombie_5_hasAdd}},
    {306, {&DataSave::is_stage_3_scene_1_zombie_6_hasAdd}},
    {307, {&DataSave::is_stage_3_scene_1_zombie_7_hasAdd}},
    {308, {&DataSave::is_stage_3_scene_1_zombie_8_hasAdd}},
};

// Does nothing for a placementId that has no row, so zombies placed outside the table can be
// passed in as well. The flags change in memory only; payForKill saves them afterwards.
void setSpawnFlag(int placementId) {
  for (const SpawnFlag& row : kSpawnFlags) {
    if (row.placementId != placementId) continue;
    for (bool* flag : row.flags) {
      if (flag) *flag = true;
    }
  }
}

// The place where the hero is drawn on screen, which differs from hero_init_x when
// updateHeroMovement holds the drawing inside the edges. Compare it with other screen positions,
// not with worldX.
float heroX() { return newhero->upper_skeleton->getPositionX(); }

// The upper body and the legs are separate skeletons, so both must get the same x or the hero
// comes apart.
void placeHeroAt(float x) {
  newhero->upper_skeleton->setPositionX(x);
  newhero->legs_skeleton->setPositionX(x);
}

// Each list walk keeps its index after a removal, so the object that moves into the freed place waits for the
// next frame.
template <class T, class Visit>
void walk(Array* list, Visit visit) {
  // The count is read again on each pass, so the visitor may remove its own entry or append new
  // ones. With A, B, C, removing B at index 1 moves C there, index 2 then meets a count of 2 and C
  // is visited next frame.
  for (size_t i = 0; i < list->count(); ++i) visit(static_cast<T*>(list->objectAtIndex(i)), i);
}

// The object may be freed once it has left both its parent and the list, so a visitor must return
// after this call or make it the last use of the object.
void removeAt(Array* list, Node* object, size_t i) {
  object->removeFromParent();
  list->removeObjectAtIndex(i);
}

// Tint by the hero's distance: 255 when near, the given grey when far.
void tintByDistance(Sprite* sprite, bool near, uint8_t far) {
  const uint8_t v = near ? 255 : far;
  sprite->setColor(Color3B{v, v, v});
}

bool isNear(const BgObject* piece) { return std::fabs(piece->sprite->getPositionX() - heroX()) <= kNear; }

void showTipWhenNear(BgObject* piece) {
  const bool near = isNear(piece);
  tintByDistance(piece->sprite, near, 216);
  if (piece->tipSprite) piece->tipSprite->setVisible(near);
}

// A fallen hero searches nothing: no panel may cover the game over.
void showSearchButtonWhenNear(BgObject* piece) {
  if (piece->searchButton) piece->searchButton->setVisible(isNear(piece) && !newhero->isDown);
}

void fireCeilingTrap(BgObject* trap) {
  // Frees each zombie waiting above, however far from the trap it is. The flag only permits the
  // drop; updateZombies moves them down frame by frame.
  for (Ref* object : zombieList->data()) {
    auto* zombie = static_cast<ZombieObject*>(object);
    if (zombie->isWaitingAbove) zombie->isReleased = true;
  }
  Audio::getInstance()->playEffect("sound/roofBreak.mp3", false, 1.0f, 0.0f, 1.0f);
  // updateScenery tests this flag, which keeps the trap from firing again on each frame the hero
  // stays within reach.
  trap->isTrapFired = true;
  Sprite* smoke = Sprite::create("house/wall_break_smoke.png");
  // The smoke becomes a child of the trap's sprite, so this position is relative to that sprite
  // and the smoke scrolls along with it.
  smoke->setPosition(130, -100);
  trap->sprite->addChild(smoke, kLabelZ);
  smoke->runAction(FadeOut::create(1.6f));
  Audio::getInstance()->playEffect("sound/rushStart.mp3", false, 1.0f, 0.0f, 1.0f);
  trap->sprite->setVisible(true);
}

}  // namespace

// The elapsed time is ignored: spawn timers, speeds and bullet ages count frames. The order below
// matters. Death and bag requests come before firing and movement, and movement comes before the
// lists, because it changes scene_off_set_x, by which they are placed.
void GameScene::update(float) {
  if (DataSave::isHasOpenBag) {
    // Frozen; only the reserve follows what the bag sells.
    if (int* counter = hero_weapons::reserveCounterOf(newhero->weapon_type))
      DataSave::nowUse_weapon_ammoNumber = *counter;
    return;
  }

  if (isEndless()) {
    // One spawn check in 100 frames. The counter is raised before the test, so starting from 0 the
    // first check falls on the 100th frame.
    if (++addZombieCount % 100 == 0) {
      // With nothing more owed the wave may already be over: its last spawns may have been dogs, whose deaths
      // never ask.
      if (needAddNowWaveZombieNumber <= 0) {
        isNowWaveClear();
      } else {
        addSurvivalModeZombie();
      }
    }
  } else {
    showSupplyCounts();
    const int n = DataSave::nowPlaySceneNumber;
    // The increment stands first in the condition, so the counter runs in every story scene,
    // though only scenes 1, 5 and 11 get timed spawns, one call in 500 frames.
    if (++addZombieCount % 500 == 0 && (n == 1 || n == 5 || n == 11)) addStoryModeZombie();
  }

  updateHeroDeath();
  updateBagRequests();
  updateHoldToFire();
  gameUi->UpdateUiOfGame(scene, newhero);
  updateHeroMovement();
  // Melee weapons, numbered above 99, leave the arm's rotation alone. This follows
  // updateBagRequests, so a weapon just changed in the bag is judged by its new number.
  if (newhero->weapon_type <= 99) {
    newhero->bone_right_big_arm->setRotation(static_cast<float>(newhero->aim_angle + newhero->arm_angle_offset));
  }
  // Bullets move before the dogs and zombies, which are handed bulletList and so see this frame's
  // positions. A bullet marked spent later in the frame is taken out on the next one.
  updateBullets();
  updateDroppedLoot();
  updateDogs();
  updateLabels();
  updateZombies();
  // Runs after the dogs and zombies, so an effect they add to effectList is placed by the current
  // scroll before it is first drawn.
  updateEffects();
  newhero->UpdateHero(scene, scene_off_set_x, scene_off_set_y, freeFallingList);
  updateDebris();
  updateScenery();
}

// Works in two stages: the fall, when life drops below 1, and the game over, once both isDown and
// isDead are set. It has to run before updateHoldToFire and updateHeroMovement, which read the
// flags it clears.
void GameScene::updateHeroDeath() {
  if (DataSave::hero_life < 1 && !newhero->isDown) {
    newhero->HeroDown();
    Director::getInstance()->getEventDispatcher()->removeListener(listenerDuodian);
    // A fallen hero neither fires nor walks on, whatever the fingers were doing.
    isHeroGameFire = false;
    newhero->isMoving = false;
    // With the listener gone, no ended touch will arrive to reset these ids, so they are put back
    // here to -100, the value that onTouchesEnded also uses for no finger.
    roleMoveButtonIndex = roleFireButtonIndex = roleKickButtonIndex = -100;
    // The search panels lie over the HUD: the player must see the hero fall and the game over come.
    for (Ref* object : bgList->data()) static_cast<BgObject*>(object)->closeSearchPanel();
  }
  // Once down the game is over, even if something healed the hero in between.
  if (newhero->isDown && newhero->isDead) {
    if (isEndless()) {
      AdmobHelper::showAdsEndlessMode();
    } else {
      AdmobHelper::showAdsGame();
    }
    gameUi->ShowGameEnd();
    // No further frame follows, which also keeps the ad and the end panel from being shown twice.
    // The rest of the current frame still runs after this method returns.
    unscheduleUpdate();
    // The timelines play apart from this update, so unscheduling it would not halt them.
    for (Ref* object : zombieDogList->data()) static_cast<ZombieDogObject*>(object)->timeline->stopAnimation();
    for (Ref* object : zombieList->data()) static_cast<ZombieObject*>(object)->timeline->stopAnimation();
  }
}

// The bag only raises flags. Since update returns early while the bag is open, they are carried
// out on the first frame after it closes, each cleared first so that it is served once.
void GameScene::updateBagRequests() {
  if (DataSave::is_hero_changeSkin) {
    DataSave::is_hero_changeSkin = false;
    newhero->HeroChangeSkin();
    DataSave::saveData();
  }
  if (DataSave::is_hero_changeWeapon) {
    DataSave::is_hero_changeWeapon = false;
    newhero->HeroChangeWeapon(DataSave::weaponTypeInHand());
    gameUi->ammoIcon->setTexture(ammoIconOf(newhero->weapon_type));
    DataSave::saveData();
  }
}

// Picks the blow from melee_step: 1 leads to the second attack, 2 to the third, and another value
// starts again with the first. The touch handlers and updateHoldToFire share it, so a tap and a
// held finger go through the same sequence.
void GameScene::swingByStep() {
  if (newhero->melee_step == 2) {
    newhero->HeroStickAttack_3();
  } else if (newhero->melee_step == 1) {
    newhero->HeroStickAttack_2();
  } else {
    newhero->HeroStickAttack_1();
  }
}

// Repeats the attack on each frame while isHeroGameFire is set. The touch handlers set that flag
// and the target; lifting the firing finger clears it.
void GameScene::updateHoldToFire() {
  if (!isHeroGameFire) return;
  if (newhero->weapon_type > 99) {
    swingByStep();
    return;
  }
  // The target is a screen point kept from the last touch. The hero may have moved since, so the
  // aim is worked out again even when the finger rests.
  newhero->RoleSetRota(fire_target_x, fire_target_y);
  newhero->HeroFire(scene, bulletList, effectList, freeFallingList, scene_off_set_x, scene_off_set_y);
}

// Moves either the hero or the stage. A positive move_speed means left: it lowers hero_init_x or
// raises scene_off_set_x, which stays between -max_scene_off_set_x and 0.
void GameScene::updateHeroMovement() {
  if (newhero->isMoving) {
    const int s = newhero->move_speed;
    // Distance adds up without regard to direction, so walking back does not reduce it.
    newhero->walk_distance += std::abs(s);
    const float middle = visibleSize.width / 2;
    // Toward the middle the hero walks on screen; past it the stage scrolls, until an end is reached.
    const bool walks = s > 0 ? heroX() >= middle : heroX() <= middle;
    // On a screen 1000 wide with speed -5, a hero at 400 walks to 405. From 505, past the middle
    // at 500, he stays put and the offset goes from 0 to -5 instead.
    if (walks) {
      newhero->hero_init_x -= s;
    } else {
      scene_off_set_x += s;
      // At an end the offset is held and the hero takes the step himself. With a limit of 1000, an
      // offset of -998 and speed -5, the sum -1003 becomes -1000 and hero_init_x grows by 5.
      if (scene_off_set_x > 0) {
        scene_off_set_x = 0;
        newhero->hero_init_x -= s;
      } else if (scene_off_set_x < -max_scene_off_set_x) {
        scene_off_set_x = -max_scene_off_set_x;
        newhero->hero_init_x -= s;
      }
    }
  }
  // Done on standing frames too, so a change made to hero_init_x elsewhere still reaches the
  // skeletons.
  placeHeroAt(static_cast<float>(newhero->hero_init_x));
  // The drawing stays on screen; hero_init_x keeps where the hero really is.
  const float w = visibleSize.width;
  if (heroX() > w - 50) placeHeroAt(w - 51);
  if (heroX() < 50) placeHeroAt(51);
}

// Bullets live in screen coordinates: their speed is added to the sprite's position and the scroll
// is not applied.
void GameScene::updateBullets() {
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  walk<BulletObject>(bulletList, [&](BulletObject* bullet, size_t i) {
    if (!bullet->isSpent) {
      ++bullet->age;
      Sprite* sprite = bullet->sprite;
      sprite->setPosition(sprite->getPositionX() + bullet->velocityX, sprite->getPositionY() + bullet->velocityY);
      const float x = sprite->getPositionX();
      const float y = sprite->getPositionY();
      // The margin of 200 lets a bullet leave the view fully before it goes. Age must exceed the
      // lifetime, so a lifetime of 30 ends on the 31st update.
      if (x > w + 200 || x < -200 || y < -200 || y > h + 200 || bullet->age > bullet->lifetime) bullet->isSpent = true;
    }
    // Tested outside the block above, so a bullet that was already marked spent on entry is
    // removed without moving again.
    if (bullet->isSpent) removeAt(bulletList, bullet, i);
  });
}

void GameScene::updateDroppedLoot() {
  walk<StuffObject>(haveFindStuffList, [&](StuffObject* item, size_t i) {
    // The item is updated before isCollected is read, so one collected during this very call
    // leaves at once.
    item->UpdateStuffFallingObject(scene, scene_off_set_x, scene_off_set_y);
    if (item->isCollected) removeAt(haveFindStuffList, item, i);
  });
}

// A dead dog is still updated, to follow the scroll, until its body has faded out; then it leaves, as a zombie's
// corpse does.
void GameScene::updateDogs() {
  walk<ZombieDogObject>(zombieDogList, [&](ZombieDogObject* dog, size_t i) {
    if (dog->isFinished) {
      removeAt(zombieDogList, dog, i);
      return;
    }
    dog->UpdateZombieDog(scene, heroList, bulletList, effectList, freeFallingList, gameLabelList, scene_off_set_x,
                         scene_off_set_y);
  });
}

// Labels keep a world position and drift by their velocity each frame; the scroll is added only
// for drawing, so they stay with the spot where they arose.
void GameScene::updateLabels() {
  walk<GameLabelObject>(gameLabelList, [&](GameLabelObject* label, size_t i) {
    label->worldX += label->velocityX;
    label->worldY += label->velocityY;
    label->label->setPosition(static_cast<float>(label->worldX + scene_off_set_x),
                              static_cast<float>(label->worldY + scene_off_set_y));
    if (label->isFinished) removeAt(gameLabelList, label, i);
  });
}

// Takes each zombie through one of four cases: finished ones leave, living ones act, those above
// wait or drop, and dead ones are paid for and follow the scroll until they finish.
void GameScene::updateZombies() {
  walk<ZombieObject>(zombieList, [&](ZombieObject* zombie, size_t i) {
    if (zombie->isFinished) {
      removeAt(zombieList, zombie, i);
      return;
    }
    if (zombie->life >= 1) {
      if (!zombie->isWaitingAbove) {
        zombie->UpdateZombie(scene, heroList, bulletList, effectList, freeFallingList, haveFindStuffList, gameLabelList,
                             scene_off_set_x, scene_off_set_y);
      } else if (zombie->isReleased) {
        // A released zombie drops 30 a frame until it is below 221. From 400 it takes six steps to
        // 220; the seventh frame clears isWaitingAbove and UpdateZombie takes over on the eighth.
        if (zombie->worldY < 221) {
          zombie->isWaitingAbove = false;
        } else {
          zombie->worldY -= 30;
          zombie->skeleton->setPosition(static_cast<float>(zombie->worldX + scene_off_set_x),
                                        static_cast<float>(zombie->worldY));
        }
      }
      turnZombieTowardHero(zombie, heroX());
    }
    // Life is tested again rather than with an else, because it may have run out during
    // UpdateZombie; the kill is then paid for in the same frame.
    if (zombie->life < 1) {
      payForKill(zombie);
      zombie->skeleton->setPositionX(static_cast<float>(zombie->worldX + scene_off_set_x));
    }
    if (zombie->isFinished) removeAt(zombieList, zombie, i);
  });
}

// Turns a zombie by the sign of its speed, positive being right. In state 22 or 23, one at 600
// with speed 3 and the hero at 400 gets -3 and rotation 180; once the hero is past it, the speed
// becomes 3 again. In other states a zombie moving right is left alone.
void turnZombieTowardHero(ZombieObject* zombie, float heroX) {
  const bool walking = zombie->zombieState == 22 || zombie->zombieState == 23;
  if (zombie->skeleton->getPositionX() > heroX) {
    if (zombie->moveSpeed >= 1 && !walking) return;
    if (zombie->moveSpeed >= 1) zombie->moveSpeed = -zombie->moveSpeed;
    zombie->skeleton->setRotationY(180);
    zombie->isFacingRight = false;
  } else if (zombie->moveSpeed < 0 && walking) {
    zombie->moveSpeed = -zombie->moveSpeed;
    zombie->skeleton->setRotationY(0);
    zombie->isFacingRight = true;
  }
}

// Called on each frame a corpse remains, so the hat and the reward each have a flag, set before
// the work, that lets them happen once.
void GameScene::payForKill(ZombieObject* zombie) {
  const float x = zombie->skeleton->getPositionX();
  const float y = zombie->skeleton->getPositionY();
  if (!zombie->isHatDropDone) {
    zombie->isHatDropDone = true;
    // Hat number 0 means there is no hat to drop.
    if (zombie->hatNumber != 0) {
      char name[32];
      char picture[48];
      std::snprintf(name, sizeof name, "hat%d", zombie->hatNumber);
      std::snprintf(picture, sizeof picture, "hero_hat_%d.png", zombie->hatNumber);
      StuffObject* hat = StuffObject::create();
      hat->initStuffObject(1, name, picture, 1, 1, 1);
      scene->addChild(hat, kDropZ);
      hat->AddEffectAnimationStuffObject(0, 0, "house/effect_36.plist", "house/effect_36.png", "effect_36_", 20, true,
                                         false, 1, 0.05f, false, 0, 0);
      hat->isFalling = true;
      // The skeleton's position is on screen; subtracting the scroll turns it into the world
      // position that the loot update expects.
      hat->worldX = static_cast<int>(x - scene_off_set_x);
      hat->worldY = static_cast<int>(y - scene_off_set_y);
      const double r1 = Random::unit();
      const double r2 = Random::unit();
      // The casts cut toward zero: r1 = 0.25 gives a sideways speed of 2, r1 = 0.75 gives -2, and
      // r2 = 0.5 gives an upward speed of 15.
      hat->velocityX = static_cast<int>(5 - 10 * r1);
      hat->velocityY = static_cast<int>(10 * r2 + 10);
      haveFindStuffList->addObject(hat);
    }
  }
  if (!zombie->isRewardGiven) {
    zombie->isRewardGiven = true;
    DataSave::money += 1;
    GameLabelObject* cash = GameLabelObject::create();
    cash->initGameLabel("Cash +1", static_cast<int>(x - scene_off_set_x), static_cast<int>(y), 0, 3, 1, scene_off_set_x,
                        0);
    scene->addChild(cash, kLabelZ);
    cash->label->enableOutline(Color4B{80, 5, 0, 255}, 2);
    cash->label->setColor(Color3B{238, 217, 100});
    cash->label->setScale(1);
    gameLabelList->addObject(cash);
    // Must come before saveData, or the save would lack this kill and the scripted zombie could be
    // placed again.
    setSpawnFlag(zombie->placementId);
    DataSave::saveData();
    if (isEndless()) isNowWaveClear();
  }
}

void GameScene::updateEffects() {
  walk<EffectObject>(effectList, [&](EffectObject* effect, size_t i) {
    effect->sprite->setPosition(effect->worldX + static_cast<float>(scene_off_set_x),
                                effect->worldY + static_cast<float>(scene_off_set_y));
    if (effect->isFinished) removeAt(effectList, effect, i);
  });
}

void GameScene::updateDebris() {
  size_t resting = 0;
  // This walk assumes that a piece's update does not change freeFallingList, since a range loop
  // breaks when its container does. Pieces are removed only in the second loop.
  for (Ref* object : freeFallingList->data()) {
    auto* piece = static_cast<FreeFallingObject*>(object);
    piece->UpdateFreeFallingObject(scene, scene_off_set_x, scene_off_set_y);
    if (!piece->isFalling) ++resting;
  }
  // Pieces stay where they came to rest, but a long game would leave thousands, and every frame ticks and draws
  // them all: beyond kMaxRestingDebris the oldest at rest go (the list runs oldest first, and those have long
  // faded out).
  for (size_t i = 0; i < freeFallingList->count() && resting > kMaxRestingDebris;) {
    // Unlike walk, the index stays after a removal, so the next piece is examined at once. With a
    // limit of 3 and four at rest, the oldest resting one goes; falling pieces are stepped over
    // and do not count.
    auto* piece = static_cast<FreeFallingObject*>(freeFallingList->objectAtIndex(i));
    if (piece->isFalling) {
      ++i;
      continue;
    }
    --resting;
    removeAt(freeFallingList, piece, i);
  }
}

// Runs last, so distances are measured from where the hero ends this frame. Each piece is moved
// with the scroll first, because the near tests read its sprite's position.
void GameScene::updateScenery() {
  const int n = DataSave::nowPlaySceneNumber;
  const bool interior = n == 2 || n == 6 || n == 7 || n == 8;
  walk<BgObject>(bgList, [&](BgObject* piece, size_t i) {
    piece->sprite->setPosition(piece->worldX + static_cast<float>(scene_off_set_x),
                               piece->worldY + static_cast<float>(scene_off_set_y));
    const int kind = piece->sceneryKind;
    if (interior) {
      if (kind == kStreetBackdrop || kind == kDoor) showTipWhenNear(piece);
      // Ceiling traps are looked at only in the interior scenes, 2, 6, 7 and 8.
      if (kind == kCeilingTrap && !piece->isTrapFired &&
          std::fabs(piece->sprite->getPositionX() - heroX()) < kTrapReach) {
        fireCeilingTrap(piece);
      }
      if (kind == kSearchPoint) showSearchButtonWhenNear(piece);
    } else if (n == 1) {
      // The first street is dark away from the hero.
      if (kind != kStreetBackdrop) tintByDistance(piece->sprite, isNear(piece), 67);
      // Must follow the tint above: a far door is first set to 67 and then to 216 here, so doors
      // stay bright in the dark street.
      if (kind == kDoor) showTipWhenNear(piece);
      if (kind == kSearchPoint) showSearchButtonWhenNear(piece);
    } else {
      if (kind == kStreetBackdrop) tintByDistance(piece->sprite, isNear(piece), 216);
      if (kind == kDoor) showTipWhenNear(piece);
      if (kind == kSearchPoint) showSearchButtonWhenNear(piece);
    }
    if (piece->isFinished) removeAt(bgList, piece, i);
  });
}
