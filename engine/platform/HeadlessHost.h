#pragma once

#include <vector>

#include "engine/core/Types.h"
#include "engine/input/EventDispatcher.h"

namespace engine {

// Runs the game without a window: launches the current application, steps frames on demand and injects
// touches through the real dispatcher. Tests and smoke runs use it.
class HeadlessHost {
 public:
  bool launch();
  void step(int frames = 1);

  void touchBegan(int id, const Vec2& location);
  void touchMoved(int id, const Vec2& location);
  void touchEnded(int id, const Vec2& location);
  void touchCancelled(int id, const Vec2& location);
  void touches(TouchPhase phase, const std::vector<TouchInput>& touches);
  // A finger down and up at one point, between two frames.
  void tap(const Vec2& location, int id = 0);

  void background();
  void foreground();
};

}  // namespace engine
