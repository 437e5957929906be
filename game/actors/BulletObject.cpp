/*
 * Builds a projectile's sprite as a still picture, a scaled picture or an endless frame animation,
 * and stores its speed and damage for other code to act on. The init methods make the sprite,
 * place it and add it as a child; nothing here moves it by the velocity. The frame animation needs
 * its sheet in the shared frame cache first. A separate path sends a given sprite along a Bezier
 * curve instead.
 */
#include "actors/BulletObject.h"

#include <cstdio>
#include <vector>

#include "engine/display/Animate.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/scene/Actions.h"
#include "engine/scene/BezierTo.h"

using namespace engine;

namespace {

// Frames "<prefix><n>.png", n = 1 to count, of sheets already in the frame cache.
Animation* frameAnimation(const char* framePrefix, int frameCount, float frameDelay) {
  std::vector<SpriteFrame*> frames;
  SpriteFrameCache* cache = SpriteFrameCache::getInstance();
  for (int n = 1; n <= frameCount; ++n) {
    char name[256];
    std::snprintf(name, sizeof name, "%s%d.png", framePrefix ? framePrefix : "", n);
    // A number the cache lacks is skipped and leaves no gap: with frame 3 of 4 missing, frames 1,
    // 2 and 4 play in three delays.
    if (SpriteFrame* frame = cache->getSpriteFrameByName(name)) frames.push_back(frame);
  }
  return Animation::create(frames, frameDelay);
}

}  // namespace

// A running animation would otherwise keep the sprite alive after the bullet is gone.
BulletObject::~BulletObject() {
  for (Node* child : getChildren()) child->stopAllActions();
}

void BulletObject::InitBulletObjectFirst(Scene*, float x, float y, const char* picture, float vx, float vy, bool, int,
                                         int, int damageValue) {
  sprite = Sprite::create(picture ? picture : "");
  sprite->setPosition(x, y);
  addChild(sprite);
  velocityX = vx;
  velocityY = vy;
  damage = damageValue;
}

void BulletObject::initAnimationBullet(float x, float y, const char* sheet, const char* texture,
                                       const char* framePrefix, int frameCount, int kindValue, bool spent, float vx,
                                       float vy, float scale, float damageValue, float frameDelay, float rotation,
                                       bool) {
  isSpent = spent;
  // The fraction is cut off, so 12.9 is stored as 12.
  damage = static_cast<int>(damageValue);
  kind = kindValue;
  velocityX = vx;
  velocityY = vy;
  sprite = Sprite::create("emptySprite.png");
  sprite->setPosition(x, y);
  sprite->setScale(scale);
  sprite->setRotation(rotation);
  addChild(sprite);
  // The frame names are looked up while the next statement builds its arguments, so the sheet has
  // to be loaded by then.
  SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet ? sheet : "", texture ? texture : "");
  sprite->runAction(RepeatForever::create(Animate::create(frameAnimation(framePrefix, frameCount, frameDelay))));
}

void BulletObject::initEasyBullet(float x, float y, const char* picture, int kindValue, float vx, float vy, float scale,
                                  bool spent, float damageValue, int) {
  sprite = Sprite::create(picture ? picture : "");
  sprite->setPosition(x, y);
  sprite->setScale(scale);
  addChild(sprite);
  velocityX = vx;
  velocityY = vy;
  kind = kindValue;
  isSpent = spent;
  damage = static_cast<int>(damageValue);
}

void BulletObject::moveWithParabola(Sprite* target, Vec2 start, Vec2 end, int height, float duration) {
  if (!target) return;
  target->setPosition(start);
  // The curve does not reach its control points, so height is not the peak: from (0, 0) to (200,
  // 0) with height 100 they are (0, 100) and (100, 100), and the top is at 75.
  BezierPath path;
  path.controlPoint1 = Vec2(start.x, start.y + static_cast<float>(height));
  path.controlPoint2 =
      Vec2(start.x + (end.x - start.x) * 0.5f, start.y + (end.y - start.y) * 0.5f + static_cast<float>(height));
  path.endPosition = end;
  target->runAction(BezierTo::create(duration, path));
}

void BulletObject::BulletAttackEnd() {}
