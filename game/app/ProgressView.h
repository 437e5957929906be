#pragma once

#include "engine/base/Types.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"

// The bar widget: a background picture with a foreground cut on the right to show a value out of a total.
class ProgressView : public engine::Node {
 public:
  // A plain allocation handed to the autorelease pool; the bar needs no init step.
  static ProgressView* create();
  ~ProgressView() override;

  void setBackgroundTexture(const char* file);
  void setForegroundTexture(const char* file);
  void setTotalProgress(float total);
  void setCurrentProgress(float value);
  void setForegroundTextureRect(const engine::Rect& rect);
  float getCurrentProgress() const { return currentProgress; }
  float getTotalProgress() const { return totalProgress; }

  engine::Sprite* progressBackground = nullptr;
  engine::Sprite* progressForeground = nullptr;
  float totalProgress = 0;
  float currentProgress = 0;
  float widthPerUnit = 1.0f;
};
