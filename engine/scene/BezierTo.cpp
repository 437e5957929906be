/*
 * Moves a node along a cubic curve, from its position at the start of the action to an absolute
 * end point.
 */
#include "engine/scene/BezierTo.h"

#include "engine/scene/Node.h"

namespace engine {

bool BezierTo::init(float duration, const BezierPath& path) {
  setDuration(duration);
  path_ = path;
  return true;
}

void BezierTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void BezierTo::update(float t) {
  if (!target_) return;
  const float u = 1.0f - t;
  // The four weights add up to 1. At t = 0 only a is left, giving start_; at t = 1 only d, giving
  // endPosition; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  target_->setPosition(start_ * a + path_.controlPoint1 * b + path_.controlPoint2 * c + path_.endPosition * d);
}

}  // namespace engine
