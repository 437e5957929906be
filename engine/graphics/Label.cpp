/*
 * Works out a label's size from its text, font and outline; each change that goes through raises
 * revision_.
 */
#include "engine/graphics/Label.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/graphics/Font.h"

namespace engine {

bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
  text_ = text;
  fontFile_ = fontFile;
  fontSize_ = fontSize;
  measure();
  return true;
}

void Label::setString(const std::string& text) {
  // Setting the same text again neither measures nor raises revision_.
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

// The shadow does not count towards the content size, so nothing is measured here.
void Label::enableShadow(const Color4B& color, const Vec2& offset) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  ++revision_;
}

// The outline adds its width on both sides: text of 100x30 with outline 2 gives 104x34. Empty text
// keeps the font's line height, and without a font just the outline's share is left.
void Label::measure() {
  ++revision_;
  TTF_Font* font = FontCache::getInstance()->get(fontFile_, static_cast<int>(std::lround(fontSize_)));
  int w = 0, h = 0;
  if (font && !text_.empty()) TTF_SizeUTF8(font, text_.c_str(), &w, &h);
  if (font && text_.empty()) h = TTF_FontHeight(font);
  setContentSize(Size(static_cast<float>(w + 2 * outlineWidth_), static_cast<float>(h + 2 * outlineWidth_)));
}

void Label::draw(Renderer&, const AffineTransform&, uint8_t) {}

}  // namespace engine
