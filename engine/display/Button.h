#pragma once

#include <functional>
#include <string>

#include "engine/scene/TouchTarget.h"

namespace engine {

class Label;
class Sprite;

// A push button: a picture, an optional title, and a callback for each phase of a touch that began on it.
// A touch that ends outside the button reports Cancelled rather than Ended.
class Button : public TouchTarget {
 public:
  using Callback = std::function<void(Ref* sender, TouchPhase type, Node* node)>;

  static Button* create(const std::string& normalImage) { return createAutoreleased<Button>(normalImage); }
  bool init(const std::string& normalImage);
  ~Button() override;

  void loadTextureNormal(const std::string& normalImage);
  Sprite* getNormalPicture() const { return picture_; }

  void setTitleText(const std::string& text);
  std::string getTitleText() const;
  void setTitleFontName(const std::string& fontFile);
  void setTitleFontSize(float size);
  void setTitleColor(const Color3B& color);
  Label* getTitleLabel() const { return title_; }

  // Replaces any earlier callback. The node is handed back to the callback as its third argument.
  void addTouchEventListener(Callback callback, Node* node = nullptr);
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The hit area is the content box, through the button's full transform.
  bool hitTest(const Vec2& world) const;
  // Enabled, visible with all its ancestors, and hit.
  bool acceptsTouchAt(const Vec2& world) const override;
  void handleTouch(TouchPhase phase, Touch* touch) override;

  void setContentSize(const Size& size) override;
  void onEnter() override;
  void onExit() override;

 public:
  Button() { anchor_ = Vec2(0.5f, 0.5f); }

 protected:
  void layoutChildren();

  Sprite* picture_ = nullptr;
  Label* title_ = nullptr;
  std::string titleFont_;
  float titleSize_ = 20;
  Callback callback_;
  Node* boundNode_ = nullptr;
  bool enabled_ = true;
  bool registered_ = false;
};

}  // namespace engine
