/*
 * Keeps a sprite's picture, source rectangle, trim and flips, and turns them into a quad for the
 * renderer. Changes of picture or rectangle end in the three-argument setTextureRect, which sets
 * the quad's key to 0. The next visit, draw or prepareToDraw sees through quadReady that the key
 * does not match and calls makeQuad. A field that feeds the quad must therefore not change without
 * the key being cleared.
 */
#include "engine/display/Sprite.h"

#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/display/QuadBatch.h"

namespace engine {
namespace {

// Once per name: a game asks for the same frame every time it builds an effect.
void reportMissingFrame(const std::string& name) {
  static std::unordered_set<std::string> reported;
  // insert gives true in second just for a name not yet in the set, which the factory and the
  // setter by name share.
  if (reported.insert(name).second) logError("Sprite", "missing sprite frame %s", name.c_str());
}

}  // namespace

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (frame) return createWithSpriteFrame(frame);
  reportMissingFrame(name);
  return createWithTexture(TextureCache::getInstance()->getPlaceholder());
}

bool Sprite::init() { return true; }

bool Sprite::init(const std::string& filename) {
  setTexture(filename);
  return true;
}

// Sets texture_ directly, as setTexture would first select the whole picture.
bool Sprite::init(Texture* texture, const Rect& rect) {
  if (!texture) return false;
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
  // The new picture did not come from a frame, so isFrameDisplayed must stop matching the old one.
  frame_.reset();
  setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  quad_.key = 0;
  Renderer::noteNewContent();
  rect_ = rect;
  rotated_ = rotated;
  untrimmed_ = untrimmedSize;
  // A plain rectangle sits in the middle of its untrimmed picture; a frame puts its own offset in
  // afterwards.
  frameOffset_ = Vec2();
  setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  frame_ = frame;
  texture_ = frame->getTexture();
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  // Must follow setTextureRect, which zeroes the offset. The offset moves the draw box, so the key
  // is cleared again after it.
  frameOffset_ = frame->getOffset();
  quad_.key = 0;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) {
    reportMissingFrame(frameName);
    return;
  }
  setSpriteFrame(frame);
}

// Example: a 40x20 rectangle from a 100x80 picture, offset (10, 5), content size 200x80. The
// scales are 2 and 1, x is (30 + 10) * 2 = 80, y is 30 + 5 = 35, and the box measures 80x20.
// Flipped in x, it starts at 200 - 160 = 40.
Rect Sprite::getDrawBox() const {
  // An untrimmed side of zero takes scale 1, which avoids dividing by zero.
  const float sx = untrimmed_.width > 0 ? contentSize_.width / untrimmed_.width : 1.0f;
  const float sy = untrimmed_.height > 0 ? contentSize_.height / untrimmed_.height : 1.0f;
  // The offset is from the centre of the untrimmed picture, y upward.
  const float x = ((untrimmed_.width - rect_.size.width) / 2 + frameOffset_.x) * sx;
  const float y = ((untrimmed_.height - rect_.size.height) / 2 + frameOffset_.y) * sy;
  Rect box(x, y, rect_.size.width * sx, rect_.size.height * sy);
  // A flipped sprite mirrors the trimmed part's place as well as the picture.
  if (flippedX_) box.origin.x = contentSize_.width - box.getMaxX();
  if (flippedY_) box.origin.y = contentSize_.height - box.getMaxY();
  return box;
}

bool Sprite::makeQuad(Renderer& renderer) {
  // A quad of this renderer was made from a texture: the check of texture_ waits for one to be made.
  return texture_ && renderer.prepareQuad(texture_.get(), rect_, rotated_, getDrawBox(), flippedX_, flippedY_, quad_);
}

void Sprite::prepareToDraw(Renderer& renderer) { quadReady(renderer); }

void Sprite::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
  if (getChildrenCount() != 0) {
    Node::visit(renderer, parentTransform, parentOpacity);
    return;
  }
  // Visibility is tested first, so a hidden sprite costs no quad.
  if (!visible_ || !quadReady(renderer)) return;
  // Opacities multiply as fractions of 255: 128 under a parent of 128 gives 16384 / 255 = 64. An
  // own opacity of 255 would give back the parent's value, so the division is skipped.
  const uint8_t opacity =
      opacity_ == 255 ? parentOpacity : static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
  const AffineTransform t = getTransformUnder(parentTransform);
  renderer.writeQuad(quad_, t.a, t.b, t.c, t.d, t.tx, t.ty, Color4B{color_.r, color_.g, color_.b, opacity});
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) {
  if (quadReady(renderer)) renderer.drawQuad(quad_, transform, Color4B{color_.r, color_.g, color_.b, opacity});
}

}  // namespace engine
