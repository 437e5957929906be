/*
 * Adds up the time of timed actions, hands update() the elapsed share, and returns the time an
 * action did not use.
 */
#include "engine/scene/Action.h"

#include <algorithm>

#include "engine/scene/Scheduler.h"

namespace engine {

void FiniteTimeAction::setDuration(float seconds) { durationUs_ = std::max<int64_t>(0, Scheduler::toMicros(seconds)); }

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsedUs_ = 0;
}

int64_t ActionInterval::step(int64_t dtUs) {
  if (done_) return dtUs;
  elapsedUs_ += dtUs;
  if (durationUs_ <= 0 || elapsedUs_ >= durationUs_) {
    // A 300 us action already at 250 us and stepped by 100 us returns 50; one of zero length uses
    // nothing and returns it all.
    const int64_t left = durationUs_ <= 0 ? dtUs : elapsedUs_ - durationUs_;
    elapsedUs_ = durationUs_;
    done_ = true;
    update(1.0f);
    return left;
  }
  update(static_cast<float>(static_cast<double>(elapsedUs_) / static_cast<double>(durationUs_)));
  return 0;
}

int64_t ActionInstant::step(int64_t dtUs) {
  if (done_) return dtUs;
  done_ = true;
  execute();
  return dtUs;
}

}  // namespace engine
