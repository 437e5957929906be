#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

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
