/*
 * Turns an action's progress into a frame index and sets that frame on the target sprite only when
 * the index changes. Starting forgets the last index, so the next update sets a frame again.
 */
#include "engine/display/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Sprite.h"

namespace engine {

bool Animate::init(Animation* animation) {
  if (!animation) return false;
  animation_ = animation;
  setDuration(animation->getDuration());
  return true;
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  shown_ = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(target_);
  const auto& frames = animation_->getFrames();
  if (!sprite || frames.empty()) return;
  const size_t n = frames.size();
  // A loop count of 0 is treated as 1.
  const size_t total = n * std::max(1u, animation_->getLoops());
  // Frame k shows from k * delay; the last frame stays once the time is up.
  size_t k = static_cast<size_t>(std::floor(static_cast<double>(t) * static_cast<double>(total) + 1e-6));
  // With 4 frames and 2 loops, t = 0.625 gives k = 5 and index 1; t = 1 gives 8, held to 7, so
  // index 3.
  k = std::min(k, total - 1);
  const int index = static_cast<int>(k % n);
  if (index == shown_) return;
  shown_ = index;
  sprite->setSpriteFrame(frames[static_cast<size_t>(index)].get());
}

}  // namespace engine
