#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Timeline.h"

// A zombie dog: runs at the hero, barks and bites within reach, takes projectiles, kicks and swings, and dies. The
// battle scene creates it, sets its life and calls UpdateZombieDog every frame, dead or alive. Its body fades out
// for 60 s after its death, as a zombie's does, and then the battle scene removes it; it gives no reward.
class ZombieDogObject : public engine::Node {
 public:
  static ZombieDogObject* create() { return engine::createAutoreleased<ZombieDogObject>(); }
  ZombieDogObject() = default;
  ~ZombieDogObject() override;

  // The dog at stage position (x, y), running left. The scene and the last two arguments are not used.
  void InitNewZombieDog(engine::Node* scene, int x, int y, int spare1 = 0, int spare2 = 0);
  // One frame. offX and offY are the stage's scroll; labels and effects go into the scene. The falling list is not
  // used: a dog sheds nothing.
  void UpdateZombieDog(engine::Node* scene, engine::Array* heroList, engine::Array* bulletList,
                       engine::Array* effectList, engine::Array* freeFallingList, engine::Array* gameLabelList,
                       int offX, int offY);

  // States: 1 running, 2 barking, 3 attacking.
  void ZombieDogRun();
  void ZombieDogWait();
  void ZombieDogAttack();
  // The two deaths, from running and from barking or attacking.
  void ZombieDogRunDead();
  void ZombieDogDead();

  // A frame-animation effect at screen point (x, y), kept at its stage position, in the scene.
  void AddZombieDogEffectAnimation(engine::Node* scene, engine::Array* effectList, float x, float y, const char* plist,
                                   const char* texture, const char* prefix, int frameCount, bool loopForever,
                                   bool flipX, float scale, float delayPerFrame, bool fadeOut, int offX, int offY);

  engine::Skeleton* skeleton = nullptr;
  // Held, so that it outlives the cleanup of the skeleton as long as the dog is there.
  engine::RefPtr<engine::Timeline> timeline;
  bool isBiteDealt = false;
  bool isFacingRight = false;
  int life = 10;
  int dogState = 1;
  int tickCount = 1;
  int worldX = 0;
  int worldY = 0;
  int moveSpeed = 0;  // positive moves right
  // The body has faded out; the battle scene removes the dog.
  bool isFinished = false;

 private:
  // The death's animation, after its sound, and the fade that ends in isFinished.
  void die(const char* animation);
};
