/*
 * Implements the actions that change a node's properties and those that run other actions. The
 * first kind reads the node's state in startWithTarget() and works out each value from that start,
 * so rounding does not build up from frame to frame. The second kind drives its inner actions
 * through startWithTarget(), step() and stop(), passing unused time along. After an inner step it
 * checks target_ again, because that step may have stopped the container itself.
 */
#include "engine/scene/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

bool MoveBy::init(float duration, const Vec2& delta) {
  setDuration(duration);
  delta_ = delta;
  return true;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
  if (!target_) return;
  // Moves made by others meanwhile (another MoveBy, the game) are kept rather than overwritten.
  const Vec2 now = target_->getPosition();
  // If the last update left the node at x 10 and it now stands at 13, the start shifts by 3 and
  // the path goes on from there.
  start_ += now - previous_;
  const Vec2 next = start_ + delta_ * t;
  target_->setPosition(next);
  previous_ = next;
}

bool MoveTo::init(float duration, const Vec2& position) {
  setDuration(duration);
  end_ = position;
  return true;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // Measured at the start rather than in init(), so a move inside a sequence sets out from
  // wherever the earlier actions left the node.
  delta_ = end_ - target->getPosition();
}

bool ScaleTo::init(float duration, float sx, float sy) {
  setDuration(duration);
  endX_ = sx;
  endY_ = sy;
  return true;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(startX_ + (endX_ - startX_) * t);
  target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

bool RotateTo::init(float duration, float degrees) {
  setDuration(duration);
  end_ = degrees;
  return true;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // The shorter way round, between -180 and 180: from 350 to 10 the plain difference is -340,
  // which becomes 20, and the node ends at 370.
  diff_ = std::remainder(end_ - start_, 360.0f);
}

void RotateTo::update(float t) {
  if (target_) target_->setRotation(t >= 1.0f ? start_ + diff_ : start_ + diff_ * t);
}

bool RotateBy::init(float duration, float degrees) {
  setDuration(duration);
  delta_ = degrees;
  return true;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}

void RotateBy::update(float t) {
  if (target_) target_->setRotation(start_ + delta_ * t);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  setDuration(duration);
  end_ = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  const float o = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
  // Rounded rather than cut: halfway from 255 to 0 is 127.5, which gives 128.
  target_->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(o), 0L, 255L)));
}

bool DelayTime::init(float duration) {
  setDuration(duration);
  return true;
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  durationUs_ = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    actions_.emplace_back(a);
    durationUs_ += a->getDurationUs();
  }
  return true;
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Earlier actions have finished and later ones have not begun, so the current one alone may need
  // stopping.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  ActionInterval::stop();
}

int64_t Sequence::step(int64_t dtUs) {
  if (done_) return dtUs;
  Node* target = target_;
  while (current_ < actions_.size()) {
    RefPtr<FiniteTimeAction> action = actions_[current_];
    if (!currentStarted_) {
      // Started when its turn comes, so that it reads the node as the action before it left it.
      action->startWithTarget(target);
      currentStarted_ = true;
    }
    // With two actions of 100 us, a step of 150 finishes the first, which returns 50, and the
    // second starts and uses those 50 in the same frame.
    dtUs = action->step(dtUs);
    // A call-back may have stopped this sequence (say, by removing its node).
    if (!target_) return 0;
    if (!action->isDone()) return 0;
    ++current_;
    currentStarted_ = false;
  }
  done_ = true;
  return dtUs;
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  durationUs_ = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    actions_.emplace_back(a);
    // The longest action sets the length, as all of them run side by side.
    durationUs_ = std::max(durationUs_, a->getDurationUs());
  }
  return true;
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  for (auto& a : actions_) {
    if (!a->isDone()) a->stop();
  }
  ActionInterval::stop();
}

int64_t Spawn::step(int64_t dtUs) {
  if (done_) return dtUs;
  int64_t left = dtUs;
  bool all = true;
  for (size_t i = 0; i < actions_.size(); ++i) {
    RefPtr<FiniteTimeAction> a = actions_[i];
    // The last to finish decides what is left: actions of 100 and 300 us stepped by 400 return 300
    // and 100, so 100 is passed on. One that finished in an earlier frame returns the whole step
    // and does not lower the result.
    left = std::min(left, a->step(dtUs));
    if (!target_) return 0;
    all = all && a->isDone();
  }
  if (!all) return 0;
  done_ = true;
  return left;
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  // Refusing null here lets the other methods use inner_ unchecked.
  if (!action) return false;
  inner_ = action;
  times_ = times;
  durationUs_ = action->getDurationUs() * times;
  return true;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  if (!inner_->isDone()) inner_->stop();
  ActionInterval::stop();
}

int64_t Repeat::step(int64_t dtUs) {
  if (done_) return dtUs;
  Node* target = target_;
  // With times_ at 0 the inner action is not started, and the whole step is returned as unused.
  while (count_ < times_) {
    dtUs = inner_->step(dtUs);
    if (!target_) return 0;
    if (!inner_->isDone()) return 0;
    // Not restarted after the last round, so the inner action stays done and stop() leaves it
    // alone.
    if (++count_ < times_) inner_->startWithTarget(target);
  }
  done_ = true;
  return dtUs;
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) return false;
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

// Leaves done_ unset, so the action goes on until it is removed. A body of 100 us stepped by 250
// runs two full rounds and gets 50 us into the third.
int64_t RepeatForever::step(int64_t dtUs) {
  Node* target = target_;
  while (true) {
    dtUs = inner_->step(dtUs);
    // A body that stopped this action must not be started again on the old target.
    if (!target_ || !inner_->isDone()) return 0;
    inner_->startWithTarget(target);
    // A zero-length body runs once a frame rather than forever within one.
    if (inner_->getDurationUs() == 0 || dtUs == 0) return 0;
  }
}

}  // namespace engine
