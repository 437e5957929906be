#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "engine/input/Touch.h"

extern engine::Size firstUiVisibleSize;
extern engine::Vec2 firstUiorigin;

// The title page: the background, the title music and the STORY and ENDLESS buttons.
class FirstPage : public engine::Layer {
 public:
  static engine::Scene* createFirstPageScene();
  bool init() override;
  virtual void initFirstPage();
  // Both buttons' handler; node is the button touched (the ENDLESS one has tag 2). Acts on the end of a touch only.
  virtual void btnStartCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnExitCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
};
