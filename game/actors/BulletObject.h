#pragma once

#include "engine/base/Types.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A projectile: its sprite is a child of the bullet and lives in screen coordinates; the battle scene moves the
// sprite by the velocity every frame and removes the bullet once it is spent.
class BulletObject : public engine::Node {
 public:
  static BulletObject* create() { return engine::createAutoreleased<BulletObject>(); }
  ~BulletObject() override;

  // Every bullet and pellet: the picture at (x, y) with its speed and damage. The scene and the three middle
  // arguments are not used.
  void InitBulletObjectFirst(engine::Scene* scene, float x, float y, const char* picture, float vx, float vy, bool, int,
                             int, int damage);
  // The flame: an invisible holder at (x, y) playing the sheet's frames "<framePrefix><n>.png", n = 1 to
  // frameCount, frameDelay seconds each, for ever. The last argument is not used.
  void initAnimationBullet(float x, float y, const char* sheet, const char* texture, const char* framePrefix,
                           int frameCount, int kind, bool spent, float vx, float vy, float scale, float damage,
                           float frameDelay, float rotation, bool);
  // A plain sprite bullet, scaled. spare is not used.
  void initEasyBullet(float x, float y, const char* picture, int kind, float vx, float vy, float scale, bool spent,
                      float damage, int spare);
  // Puts the sprite at start and moves it along a curve raised by height to end.
  void moveWithParabola(engine::Sprite* sprite, engine::Vec2 start, engine::Vec2 end, int height, float duration);
  void BulletAttackEnd();

  engine::Sprite* sprite = nullptr;
  int age = 0;
  int lifetime = 10;
  bool isSpent = false;
  int kind = 0;
  int damage = 0;
  float velocityX = 0;
  float velocityY = 0;
};
