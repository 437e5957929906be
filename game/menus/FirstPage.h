#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Types.h"

extern engine::Size firstUiVisibleSize;
extern engine::Vec2 firstUiorigin;

// The title page.
class FirstPage : public engine::Layer {
 public:
  static engine::Scene* createFirstPageScene();
  bool init() override;
  virtual void initFirstPage();
};
