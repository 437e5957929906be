#include "actors/EffectObject.h"

#include <cstdio>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/graphics/SpriteFrame.h"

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

  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  cache->addSpriteFramesWithFile(sheet ? sheet : "", texture ? texture : "");
  std::vector<SpriteFrame*> frames;
  for (int n = 1; n <= frameCount; ++n) {
    char name[256];
    std::snprintf(name, sizeof name, "%s%d.png", framePrefix ? framePrefix : "", n);
    if (SpriteFrame* frame = cache->getSpriteFrameByName(name)) frames.push_back(frame);
  }
  Animate* animate = Animate::create(Animation::create(frames, frameDelay));

  auto finish = CallFuncND::create([this](Node* node, void* data) { removeEffectObjectSprite(node, data); }, this);
  if (loopForever) {
    sprite->runAction(RepeatForever::create(animate));
  } else if (fadeOut) {
    sprite->runAction(animate);
    sprite->runAction(Sequence::create(FadeOut::create(30.0f), finish));
  } else {
    sprite->runAction(Sequence::create(animate, finish));
  }
}

void EffectObject::removeEffectObjectSprite(Node*, void* data) {
  if (auto* effect = static_cast<EffectObject*>(data)) effect->isFinished = true;
}
