#pragma once

#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// An ejected shell, a dropped magazine or a severed body part: it falls with gravity, spins, bounces and comes
// to rest. The battle scene ticks it every frame; its creator fades the sprite out and marks it finished.
class FreeFallingObject : public engine::Node {
 public:
  static FreeFallingObject* create() { return engine::createAutoreleased<FreeFallingObject>(); }
  ~FreeFallingObject() override;

  void InitFreeFallingObjectFirst(float x, float y, const char* picture);
  // One tick at the stage's scroll offsets.
  void UpdateFreeFallingObject(engine::Scene* scene, int offX, int offY);
  // End of the fade its creator runs on the sprite; data is the piece.
  void RemoveFreeFallingObjectSprite(engine::Node* node, void* data);

  engine::Sprite* sprite = nullptr;
  int partKind = 0;  // landing sound: 1 cartridge case, 2 shotgun shell, 11 magazine, 0 body part (silent)
  int hasLanded = 0;
  float originX = 0;
  float originY = 0;
  int velocityX = 0;
  int velocityY = 0;
  int fallTicks = 0;
  bool isFinished = false;
  bool isFalling = true;
};
