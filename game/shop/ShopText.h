#pragma once

#include <string>

#include "engine/base/Types.h"
#include "engine/display/Label.h"

// The bag's and the shops' texts: the game's font with a black shadow down and to the right, mostly in gold.
namespace shop_text {

inline const engine::Color3B kGold{238, 217, 100};

inline engine::Label* label(const std::string& text, float size, const engine::Color3B& colour = kGold) {
  engine::Label* label = engine::Label::createWithTTF(text, "font/font.ttf", size);
  label->setColor(colour);
  label->enableShadow(engine::Color4B{0, 0, 0, 255}, engine::Vec2(2, -2));
  return label;
}

}  // namespace shop_text
