#include "app/ProgressView.h"

#include <algorithm>

using namespace engine;

ProgressView* ProgressView::create() {
  auto* bar = new (std::nothrow) ProgressView();
  if (bar) bar->autorelease();
  return bar;
}

ProgressView::~ProgressView() = default;

void ProgressView::setBackgroundTexture(const char* file) {
  progressBackground = Sprite::create(file);
  progressBackground->setPosition(0, 0);
  addChild(progressBackground);
}

void ProgressView::setForegroundTexture(const char* file) {
  // A second foreground is added beside the first, which stays where it is; only the new one is cut.
  progressForeground = Sprite::create(file);
  progressForeground->setAnchorPoint(Vec2(0, 0.5f));
  progressForeground->setPosition(-progressForeground->getContentSize().width / 2, 0);
  addChild(progressForeground);
}

void ProgressView::setTotalProgress(float total) {
  if (!progressForeground) return;
  // A total of 0 or less has no width per unit.
  if (total <= 0) return;
  totalProgress = total;
  widthPerUnit = progressForeground->getContentSize().width / total;
}

void ProgressView::setCurrentProgress(float value) {
  if (!progressForeground) return;
  currentProgress = std::clamp(value, 0.0f, std::max(0.0f, totalProgress));
  const Rect& rect = progressForeground->getTextureRect();
  progressForeground->setTextureRect(
      Rect(rect.origin.x, rect.origin.y, currentProgress * widthPerUnit, progressForeground->getContentSize().height));
}

void ProgressView::setForegroundTextureRect(const Rect& rect) {
  if (progressForeground) progressForeground->setTextureRect(rect);
}
