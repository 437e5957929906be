#pragma once

#include <string>

#include "engine/display/Renderer.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture, or a rectangle of one. Its content size is the rectangle's size; setting another content size
// stretches the picture.
class Sprite : public Node {
 public:
  static Sprite* create() { return createAutoreleased<Sprite>(); }
  static Sprite* create(const std::string& filename) { return createAutoreleased<Sprite>(filename); }
  static Sprite* createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    return createAutoreleased<Sprite>(texture,
                                      Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  }
  static Sprite* createWithTexture(Texture* texture, const Rect& rect) {
    return createAutoreleased<Sprite>(texture, rect);
  }
  static Sprite* createWithSpriteFrame(SpriteFrame* frame) { return createAutoreleased<Sprite>(frame); }
  // A frame that no loaded sheet holds logs one line and gives a placeholder picture.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  bool init() override;
  bool init(const std::string& filename);
  bool init(Texture* texture, const Rect& rect);
  bool init(SpriteFrame* frame);

  // A new picture by file name; the rectangle and content size follow it.
  void setTexture(const std::string& filename);
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }
  void setTextureRect(const Rect& rect);
  // untrimmedSize is the whole picture the rectangle was cut from; the content size becomes that size.
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& frameName);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }

  void setFlippedX(bool flipped) {
    if (flipped != flippedX_) quad_.key = 0;
    flippedX_ = flipped;
  }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool flipped) {
    if (flipped != flippedY_) quad_.key = 0;
    flippedY_ = flipped;
  }
  bool isFlippedY() const { return flippedY_; }

  void setContentSize(const Size& size) override {
    Node::setContentSize(size);
    quad_.key = 0;
  }

  // A sprite without children, as every skin and most pictures are, is drawn in one go.
  void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override;
  void prepareToDraw(Renderer& renderer) override;
  // Where the rectangle is drawn in node space: the trimmed part of a sheet frame sits at its offset inside the
  // untrimmed picture, and the whole picture is stretched over the content size.
  Rect getDrawBox() const;

 public:
  Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

 protected:
  // The quad made for this renderer if it is not yet; false when there is nothing to draw. Inline, as every
  // sprite of every frame asks.
  bool quadReady(Renderer& renderer) { return quad_.key == renderer.getQuadKey() || makeQuad(renderer); }
  bool makeQuad(Renderer& renderer);

  // What the renderer worked out of the fields below; key 0 (set by every change to them) makes it again. First, so
  // that it shares cache lines with the node's own fields.
  Renderer::Quad quad_;

  Size untrimmed_;
  Vec2 frameOffset_;

  RefPtr<Texture> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  bool rotated_ = false;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace engine
