#pragma once

#include <cstdint>

#include "engine/scene/Scene.h"

namespace engine {

// A scene that carries another one in through a timed effect. The director shows the incoming scene (which runs
// as usual) over the frozen outgoing one until the effect ends, then releases the outgoing scene.
class TransitionScene : public Scene {
 public:
  bool init(float duration, Scene* scene);
  Scene* getInScene() const { return in_.get(); }
  Scene* getOutScene() const { return out_; }
  float getDuration() const { return static_cast<float>(durationUs_) / 1e6f; }
  // 0 at the start, 1 at the end.
  float getProgress() const;
  bool isFinished() const { return elapsedUs_ >= durationUs_; }

  void start(Scene* out, Scene* in);
  void advance(int64_t dtUs) { elapsedUs_ += dtUs; }

 protected:
  RefPtr<Scene> in_;
  Scene* out_ = nullptr;
  int64_t durationUs_ = 0;
  int64_t elapsedUs_ = 0;
};

}  // namespace engine
