// Random enemies from the edges of the screen: on a timer in the story's streets, in growing waves in the arena.

#include <algorithm>
#include <cstdio>

#include "actors/GameLabelObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/base/Random.h"

using namespace engine;

namespace {

constexpr int kZombieZ = 300;
constexpr int kLabelZ = 999999999;
constexpr int kMaxOwed = 100;

bool isEndless() { return DataSave::nowPlaySceneNumber >= 600; }

// Waves count from 1; a 0 would read before the table. Wave 6 owes 15 enemies, and from wave 7 the
// formula takes over with 26.
int waveQuota(int wave) {
  constexpr int kFirstWaves[] = {3, 5, 8, 10, 12, 15};
  return wave <= 6 ? kFirstWaves[wave - 1] : 3 * wave + 5;
}

// The cast cuts off the fraction, so rnd(3, 0) gives 0, 1 or 2 for draws below 1.
int rnd(double scale, double base) { return static_cast<int>(scale * Random::unit() + base); }

}  // namespace

void GameScene::addStoryModeZombie() {
  addZombieCount = 1;
  addRandomEnemy();
}

void GameScene::addSurvivalModeZombie() {
  if (needAddNowWaveZombieNumber <= 0) return;
  // One call pays for one enemy of the wave, even when the draw brings two dogs.
  --needAddNowWaveZombieNumber;
  addZombieCount = 80;
  addRandomEnemy();
}

void GameScene::addRandomEnemy() {
  const int kind = rnd(3, 0);  // 1 walker, 2 runner, 0 two dogs
  const bool fromRight = rnd(2, 0) == 1;
  // Turns a screen edge into a stage x by taking the scroll off: at an offset of -300 the right
  // side is 1900 and the left 250.
  const int x = fromRight ? 1600 - scene_off_set_x : -scene_off_set_x - 50;
  if (kind != 0) {
    const int skin = std::clamp(rnd(16, 1), 1, 16);
    const int y = rnd(20, 210);
    ZombieObject* zombie = ZombieObject::create();
    zombie->InitNewZombie(scene, x, y, skin, 1);
    zombie->placementId = 0;
    zombie->isHatDropDone = true;
    // Grows with the wave: 30 in wave 1, 60 in wave 4.
    zombie->life = 10 * endlessWaveNumber + 20;
    zombie->skeleton->setRotationY(fromRight ? 180 : 0);
    zombie->isFacingRight = !fromRight;
    const bool runner = kind == 2;
    const int speed = runner ? rnd(3, 10) : rnd(3, 1);
    // The sign is the direction: those from the right need a negative speed to walk in.
    zombie->moveSpeed = fromRight ? -speed : speed;
    if (runner) {
      zombie->isRunner = true;
      zombie->Zombie_Run();
    } else {
      zombie->Zombie_Walk();
    }
    scene->addChild(zombie, kZombieZ);
    zombieList->addObject(zombie);
    return;
  }
  for (int i = 0; i < 2; ++i) {
    const int y = isEndless() ? 150 : rnd(20, 150);
    ZombieDogObject* dog = ZombieDogObject::create();
    dog->InitNewZombieDog(scene, x, y, 15, 1);
    addChild(dog, static_cast<int>(640 - dog->skeleton->getPositionY()));
    dog->life = 5 * endlessWaveNumber + 10;
    zombieDogList->addObject(dog);
  }
}

void GameScene::isNowWaveClear() {
  // A wave ends when nothing is owed and no zombie has life left. Dogs are not looked at, so they
  // do not hold up the next wave.
  if (needAddNowWaveZombieNumber != 0) return;
  for (Ref* object : zombieList->data()) {
    if (static_cast<ZombieObject*>(object)->life >= 1) return;
  }
  // Raised first, so the label, the quota and the life of the enemy added below all belong to the
  // new wave.
  ++endlessWaveNumber;
  char text[32];
  std::snprintf(text, sizeof text, "Zombie Wave %d", endlessWaveNumber);
  GameLabelObject* label = GameLabelObject::create();
  label->initGameLabel(text, static_cast<int>(visibleSize.width / 2 - scene_off_set_x),
                       static_cast<int>(visibleSize.height / 2), 0, 3, 1, scene_off_set_x, 0);
  scene->addChild(label, kLabelZ);
  label->label->setScale(2);
  gameLabelList->addObject(label);
  needAddNowWaveZombieNumber = waveQuota(endlessWaveNumber);
  addSurvivalModeZombie();
  // The limit comes after the first enemy: wave 40 owes 125, one appears at once, and the
  // remaining 124 are cut to 100.
  needAddNowWaveZombieNumber = std::min(needAddNowWaveZombieNumber, kMaxOwed);
}
