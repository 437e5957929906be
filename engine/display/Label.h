#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

// TTF text, one line or several split at '\n'. Its content size is the measured size of the text in the font,
// outline included.
class Label : public Node {
 public:
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    return createAutoreleased<Label>(text, fontFile, fontSize);
  }
  bool init(const std::string& text, const std::string& fontFile, float fontSize);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setFontFile(const std::string& fontFile);
  const std::string& getFontFile() const { return fontFile_; }
  void setFontSize(float size);
  float getFontSize() const { return fontSize_; }
  // The text colour is the node's tint.
  void setTextColor(const Color3B& c) { setColor(c); }
  void enableOutline(const Color4B& color, int width);
  void disableOutline() {
    outlineWidth_ = 0;
    measure();
  }
  void enableShadow(const Color4B& color, const Vec2& offset);
  void disableShadow() {
    shadow_ = false;
    changed();
  }

  const Color4B& getOutlineColor() const { return outlineColor_; }
  int getOutlineWidth() const { return outlineWidth_; }
  bool hasShadow() const { return shadow_; }
  const Color4B& getShadowColor() const { return shadowColor_; }
  const Vec2& getShadowOffset() const { return shadowOffset_; }
  // Bumped whenever what is drawn changes, so the renderer knows to render the text again.
  uint64_t getRevision() const { return revision_; }

  // An outlined text's glyphs are of its colours.
  void setColor(const Color3B& c) override;
  void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override;
  void prepareToDraw(Renderer& renderer) override;

  // The renderer keeps the rasterised text here, freed with the label.
  std::shared_ptr<void> rendererHandle;

 public:
  Label() { anchor_ = Vec2(0.5f, 0.5f); }

 protected:
  void measure();
  void changed();

  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12;
  Color4B outlineColor_{0, 0, 0, 255};
  int outlineWidth_ = 0;
  bool shadow_ = false;
  Color4B shadowColor_{0, 0, 0, 255};
  Vec2 shadowOffset_;
  uint64_t revision_ = 0;
};

}  // namespace engine
