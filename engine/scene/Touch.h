#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// One finger. Ids are non-negative and reused once a finger lifts, as on a phone.
class Touch : public Ref {
 public:
  static Touch* create(int id, const Vec2& location) { return createAutoreleased<Touch>(id, location); }
  bool init(int id, const Vec2& location) {
    id_ = id;
    location_ = start_ = previous_ = location;
    return true;
  }
  int getID() const { return id_; }
  // In design units, y upward.
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  void moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_ = 0;
  Vec2 location_;
  Vec2 previous_;
  Vec2 start_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace engine
