#pragma once

#include "engine/pictures/SpriteFrame.h"
#include "engine/scene/Action.h"

namespace engine {

// Shows the frames of an animation on a sprite, each for the animation's delay.
class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation) { return createAutoreleased<Animate>(animation); }
  bool init(Animation* animation);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Animation* getAnimation() const { return animation_.get(); }

 private:
  RefPtr<Animation> animation_;
  int shown_ = -1;
};

}  // namespace engine
