#pragma once

#include "actors/HeroObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace testsupport {

// A bare stage for a hero and its enemies until the battle scene exists: the running scene holds the hero and the
// zombies at depth 640 - y and what they spawn, the stage (a layer at depth 0) holds the dogs; the stage keeps the
// object lists and, every frame, does what the battle scene does with them, in its order: hold-to-fire or swing,
// walking on screen, the arm turned for the weapon, bullets moved, aged and removed when spent, dogs (finished
// ones removed), labels, zombies (turned toward the hero, finished ones removed), effects placed by the scroll,
// the hero's upkeep and the falling pieces.
class HeroStage : public engine::Layer {
 public:
  // Builds the hero at (x, y) with that weapon in the running scene and starts the stage's update.
  static HeroStage* create(int x, int y, int weaponType);
  bool init(int x, int y, int weaponType);
  ~HeroStage() override;
  void update(float dt) override;

  // The touches a stage turns into hero calls.
  void faceLeft(bool left);
  // A finger down on free space: aim there and fire at once (or swing), then hold.
  void pressFire(int x, int y);
  void moveFire(int x, int y);
  void releaseFire();
  // One shot, as the first touch of a fire finger makes it.
  void fireOnce();
  void swingByStep();

  // A zombie of that skin at stage position (x, y), in the scene and the list, with no state yet.
  ZombieObject* addZombie(int x, int y, int skin = 1);
  // A dog at stage position (x, y) with that life, running left.
  ZombieDogObject* addDog(int x, int y, int life = 10);

  HeroObject* hero = nullptr;
  engine::Scene* scene = nullptr;
  engine::RefPtr<engine::Array> bullets;
  engine::RefPtr<engine::Array> effects;
  engine::RefPtr<engine::Array> pieces;
  engine::RefPtr<engine::Array> heroes;
  engine::RefPtr<engine::Array> zombies;
  engine::RefPtr<engine::Array> dogs;
  engine::RefPtr<engine::Array> labels;
  engine::RefPtr<engine::Array> stuff;
  bool isHeroGameFire = false;
  int fire_target_x = 0;
  int fire_target_y = 0;
  int offX = 0;
  int offY = 0;
  // Every bullet the hero put into the list, also those spent since.
  int bulletsSeen = 0;
};

}  // namespace testsupport
