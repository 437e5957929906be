/*
 * Holds the incoming scene and turns the microseconds counted since start into a progress from 0
 * to 1.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace engine {

bool TransitionScene::init(float duration, Scene* scene) {
  if (!scene || !Scene::init()) return false;
  in_ = scene;
  durationUs_ = std::max<int64_t>(0, Scheduler::toMicros(duration));
  return true;
}

float TransitionScene::getProgress() const {
  // A zero duration counts as finished, which also avoids dividing by zero.
  if (durationUs_ <= 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(elapsedUs_) / static_cast<float>(durationUs_));
}

void TransitionScene::start(Scene* out, Scene*) {
  out_ = out;
  elapsedUs_ = 0;
}

}  // namespace engine
