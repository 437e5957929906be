/*
 * Holds a sprite's texture, the rectangle shown from it and, if it came from one, its sheet frame.
 * The setters end in the three-argument setTextureRect, so the content size follows each change of
 * picture. A null texture or frame leaves the sprite as it was.
 */
#include "engine/graphics/Sprite.h"

#include <unordered_set>

#include "engine/platform/Log.h"

namespace engine {

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame) return createWithSpriteFrame(frame);
  // Remembers the names already logged, so repeated requests for one missing frame give one line.
  static std::unordered_set<std::string> reported;
  if (reported.insert(name).second) logError("Sprite", "missing sprite frame %s", name.c_str());
  return createWithTexture(TextureCache::getInstance()->getPlaceholder());
}

bool Sprite::init() { return true; }

bool Sprite::init(const std::string& filename) {
  setTexture(filename);
  return true;
}

bool Sprite::init(Texture* texture, const Rect& rect) {
  if (!texture) return false;
  // Stored directly, as setTexture would select the whole picture before the wanted rectangle.
  texture_ = texture;
  setTextureRect(rect);
  return true;
}

bool Sprite::init(SpriteFrame* frame) {
  if (!frame) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::setTexture(const std::string& filename) { setTexture(TextureCache::getInstance()->addImage(filename)); }

void Sprite::setTexture(Texture* texture) {
  if (!texture) return;
  texture_ = texture;
  // The sprite no longer shows a sheet frame once it has a texture of its own.
  frame_.reset();
  setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

// A plain rectangle counts as unrotated and untrimmed, so its own size becomes the content size.
void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  rect_ = rect;
  rotated_ = rotated;
  setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  texture_ = frame->getTexture();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  // An unknown name keeps the present picture, where the factory above gives a placeholder.
  if (!frame) {
    logError("Sprite", "missing sprite frame %s", frameName.c_str());
    return;
  }
  setSpriteFrame(frame);
}

void Sprite::draw(Renderer&, const AffineTransform&, uint8_t) {}

}  // namespace engine
