#pragma once

#include "engine/scene/TransitionScene.h"

namespace engine {

// The incoming scene is uncovered by a hand sweeping clockwise from twelve o'clock.
class TransitionRadialWipe : public TransitionScene {
 public:
  static TransitionRadialWipe* create(float duration, Scene* scene) {
    return createAutoreleased<TransitionRadialWipe>(duration, scene);
  }
};

}  // namespace engine
