#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

// A node that takes the touches beginning on it before any all-at-once listener hears them, such as a push button.
// It registers with the dispatcher while it is in the running tree.
class TouchTarget : public Node {
 public:
  // Whether a touch beginning at this point of the world is its own.
  virtual bool acceptsTouchAt(const Vec2& world) const = 0;
  // Each phase of a touch it took.
  virtual void handleTouch(TouchPhase phase, Touch* touch) = 0;
};

}  // namespace engine
