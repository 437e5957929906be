#include "actors/EffectObject.h"

#include "actors/FrameAnimation.h"
#include "engine/display/Animate.h"
#include "engine/scene/Actions.h"

using namespace engine;

// The sprite's actions call back into the effect; they must not outlive it.
EffectObject::~EffectObject() {
  for (Node* child : getChildren()) child->stopAllActions();
}

void EffectObject::initEffectObjectFirst(float x, float y, const char* picture) {
  sprite = Sprite::create(picture ? picture : "");
  sprite->setPosition(x, y);
  addChild(sprite);
  worldX = x;
  worldY = y;
}

void EffectObject::initAnimationEffectObject(Scene*, Array*, float x, float y, const char* sheet, const char* texture,
                                             const char* framePrefix, int frameCount, bool loopForever, bool flipX,
                                             float scale, float frameDelay, bool fadeOut, int offX, int offY) {
  sprite = Sprite::create("emptySprite.png");
  worldX = x;
  worldY = y;
  // Where the scene will draw it, so it does not show at the origin before the scene's next placement.
  sprite->setPosition(x + static_cast<float>(offX), y + static_cast<float>(offY));
  addChild(sprite);
  sprite->stopAllActions();
  sprite->setFlippedX(flipX);
  sprite->setScale(scale);

  Animate* animate = createFrameAnimate(sheet, texture, framePrefix, frameCount, frameDelay);

  auto finish = CallFuncND::create([this](Node* node, void* data) { removeEffectObjectSprite(node, data); }, this);
  runFrameAnimation(sprite, animate, loopForever, fadeOut, finish);
}

void EffectObject::removeEffectObjectSprite(Node*, void* data) {
  if (auto* effect = static_cast<EffectObject*>(data)) effect->isFinished = true;
}
