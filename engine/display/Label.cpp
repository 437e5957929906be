/*
 * Keeps a label's content size in step with its text, font and outline, and marks earlier layouts
 * stale. Changes that can alter the extent go through measure(), which also bumps the revision; a
 * new shadow only bumps it. Drawing is left to the renderer, which compares that revision with the
 * one its cached layout was made from.
 */
#include "engine/display/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/display/Renderer.h"
#include "engine/pictures/Font.h"

namespace engine {

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
  text_ = text;
  fontFile_ = fontFile;
  fontSize_ = fontSize;
  measure();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  measure();
}

void Label::setFontFile(const std::string& fontFile) {
  fontFile_ = fontFile;
  measure();
}

void Label::setFontSize(float size) {
  fontSize_ = size;
  measure();
}

void Label::enableOutline(const Color4B& color, int width) {
  outlineColor_ = color;
  outlineWidth_ = width;
  measure();
}

void Label::enableShadow(const Color4B& color, const Vec2& offset) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  changed();
}

// The revision stays as it is, since the renderer compares the colour itself. Without an outline
// the glyphs are white and tinted, so they are reused.
void Label::setColor(const Color3B& c) {
  if (c == color_) return;
  Node::setColor(c);
  if (outlineWidth_ > 0) Renderer::noteNewContent();
}

void Label::changed() {
  ++revision_;
  Renderer::noteNewContent();
}

void Label::measure() {
  changed();
  TTF_Font* font = FontCache::getInstance()->get(fontFile_, static_cast<int>(std::lround(fontSize_)));
  int w = 0, h = 0;
  if (font && text_.find('\n') != std::string::npos) {
    // Lines are stacked a line skip apart, as the renderer draws them.
    size_t start = 0;
    int lines = 0;
    while (true) {
      const size_t end = text_.find('\n', start);
      const std::string line = text_.substr(start, end == std::string::npos ? std::string::npos : end - start);
      int lw = 0, lh = 0;
      // An empty line adds no width but still counts: "a\n\nb" with a line skip of 20 is 60 high.
      if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &lw, &lh);
      w = std::max(w, lw);
      ++lines;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    h = lines * TTF_FontLineSkip(font);
  } else if (font && !text_.empty()) {
    TTF_SizeUTF8(font, text_.c_str(), &w, &h);
  } else if (font) {
    h = TTF_FontHeight(font);
  }
  // Without a font w and h are still zero, so only the outline gives the label a size.
  setContentSize(Size(static_cast<float>(w + 2 * outlineWidth_), static_cast<float>(h + 2 * outlineWidth_)));
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) {
  renderer.drawLabel(*this, transform, opacity);
}

void Label::prepareToDraw(Renderer& renderer) { renderer.prepareLabel(*this); }

}  // namespace engine
