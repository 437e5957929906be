#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Actions change a node over time. Time is counted in whole microseconds; an action run during a frame gets its
// first step on the next frame. step() returns the part of dt left over when the action finished within it, so
// that a sequence moves on without losing time.
class Action : public Ref {
 public:
  virtual void startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
  }
  virtual void stop() { target_ = nullptr; }
  virtual int64_t step(int64_t dtUs) = 0;
  bool isDone() const { return done_; }
  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  bool done_ = false;
  int tag_ = -1;
};

class FiniteTimeAction : public Action {
 public:
  int64_t getDurationUs() const { return durationUs_; }
  float getDuration() const { return static_cast<float>(durationUs_) / 1e6f; }

 protected:
  void setDuration(float seconds);
  int64_t durationUs_ = 0;
};

// An action with a duration: update(t) is called with t running from 0 to 1.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  int64_t step(int64_t dtUs) override;
  virtual void update(float t) = 0;
  float getElapsed() const { return static_cast<float>(elapsedUs_) / 1e6f; }

 protected:
  int64_t elapsedUs_ = 0;
};

// An action that happens at once when it is reached.
class ActionInstant : public FiniteTimeAction {
 public:
  int64_t step(int64_t dtUs) override;
  virtual void execute() = 0;
};

}  // namespace engine
