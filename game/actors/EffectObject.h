#pragma once

#include "engine/base/Array.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

// A picture or frame animation that stays at a stage position: the battle scene draws its sprite at the world
// position plus the scroll offsets every frame and removes the effect once it is finished.
class EffectObject : public engine::Node {
 public:
  static EffectObject* create() { return engine::createAutoreleased<EffectObject>(); }
  ~EffectObject() override;

  void initEffectObjectFirst(float x, float y, const char* picture);
  // Frames "<framePrefix><n>.png", n = 1 to frameCount, of the sheet, frameDelay seconds each: looped for ever,
  // or played once and then finished (with fadeOut, finished when a 30 s fade that runs alongside ends). The
  // scene and the list are not used; the creator adds the effect to both.
  void initAnimationEffectObject(engine::Scene* scene, engine::Array* list, float x, float y, const char* sheet,
                                 const char* texture, const char* framePrefix, int frameCount, bool loopForever,
                                 bool flipX, float scale, float frameDelay, bool fadeOut, int offX, int offY);
  // End of the effect's action; data is the effect.
  void removeEffectObjectSprite(engine::Node* node, void* data);

  engine::Sprite* sprite = nullptr;
  float worldX = 0;
  float worldY = 0;
  bool isFinished = false;
};
