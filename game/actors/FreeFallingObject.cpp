/*
 * Moves a piece along a ballistic path worked out from its last launch point and the ticks since
 * then, not from its previous position. A landing makes the spot the new launch point with damped
 * speeds, until the bounce is too weak and the piece stays put. Launch points are kept without the
 * scroll offsets, which are added for drawing.
 */
#include "actors/FreeFallingObject.h"

#include "engine/audio/Audio.h"

using namespace engine;

// The creators' fade calls back into the piece; it must not outlive it.
FreeFallingObject::~FreeFallingObject() {
  for (Node* child : getChildren()) child->stopAllActions();
}

void FreeFallingObject::InitFreeFallingObjectFirst(float x, float y, const char* picture) {
  sprite = Sprite::create(picture ? picture : "");
  sprite->setPosition(x, y);
  addChild(sprite);
  originX = x;
  originY = y;
}

void FreeFallingObject::UpdateFreeFallingObject(Scene*, int offX, int offY) {
  const int t = fallTicks + 1;
  fallTicks = t;
  if (!sprite) return;
  if (!isFalling) {
    sprite->setPosition(originX + offX, originY + offY);
    return;
  }
  // The gravity term and the offset are taken in double precision.
  const double y = originY + velocityY * t - 0.98 * t * t + offY;
  const float x = originX + velocityX * t + offX;
  sprite->setPosition(x, static_cast<float>(y));
  sprite->setRotation(sprite->getRotation() + velocityY);

  // The six ticks let a piece that starts below 100 rise before it can land again.
  if (sprite->getPositionY() < 100 && t >= 6) {
    originX = sprite->getPositionX() - offX;
    originY = sprite->getPositionY() - offY;
    velocityX = static_cast<int>(velocityX * 0.5);
    // With velocityY 10 and t 20 this is (39.2 + 10) * 0.2 = 9.84, cut to 9, so the piece bounces
    // once more.
    velocityY = static_cast<int>((1.96 * t + velocityY) * 0.2);
    fallTicks = 0;
    if (hasLanded == 0) {
      hasLanded = 1;
      switch (partKind) {
        case 1: Audio::getInstance()->playEffect("sound/physics_shell_generic_1.mp3"); break;
        case 2: Audio::getInstance()->playEffect("sound/physics_shell_generic_2.mp3"); break;
        case 11: Audio::getInstance()->playEffect("sound/wpn_gear_1.mp3"); break;
        default: break;
      }
    }
    if (velocityY <= 4) isFalling = false;
  }
}

void FreeFallingObject::RemoveFreeFallingObjectSprite(Node*, void* data) {
  if (auto* piece = static_cast<FreeFallingObject*>(data)) piece->isFinished = true;
}
