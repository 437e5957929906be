#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

// The two control points and the end of a cubic Bezier path; the start is where the node is when it begins.
struct BezierPath {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// Moves a node along a cubic Bezier curve to an absolute end point.
class BezierTo : public ActionInterval {
 public:
  static BezierTo* create(float duration, const BezierPath& path) {
    return createAutoreleased<BezierTo>(duration, path);
  }
  bool init(float duration, const BezierPath& path);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  BezierPath path_;
  Vec2 start_;
};

}  // namespace engine
