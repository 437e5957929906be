/*
 * Plays keyed animations by moving a fixed-point position along the frame axis and writing the
 * sampled values to the bones of a Skeleton. startWithTarget() binds the file's bones to the
 * target's, play() and seek() choose the animation and position, and step() advances, poses, and
 * then runs the callbacks. Playing and binding may come in either order: whichever is second
 * applies the pose. Without data or bound bones the timeline still runs but poses nothing.
 */
#include "engine/skeleton/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {
namespace {

// Needs at least one key, sorted by frame. Outside the keyed range the nearest end value holds;
// inside, keys 10:0 and 20:50 give 25 at frame 15.
float sample(const std::vector<KeyPoint>& keys, double frame) {
  if (frame <= keys.front().frame) return keys.front().value;
  if (frame >= keys.back().frame) return keys.back().value;
  // Finds the first key strictly after the frame. The two returns above guarantee a key on both
  // sides, and next lies later than prev, so the division below cannot be by zero.
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](double f, const KeyPoint& k) { return f < static_cast<double>(k.frame); });
  auto prev = next - 1;
  const double t = (frame - prev->frame) / static_cast<double>(next->frame - prev->frame);
  return static_cast<float>(prev->value + (next->value - prev->value) * t);
}

}  // namespace

Timeline* Timeline::createWithFile(const std::string& filename) {
  return createWithData(SkeletonData::load(filename), filename);
}

Timeline* Timeline::createWithData(SkeletonData* data, const std::string& filename) {
  return createAutoreleased<Timeline>(data, filename);
}

bool Timeline::init(SkeletonData* data, const std::string& filename) {
  data_ = data;
  fileName_ = filename;
  return true;
}

void Timeline::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  bound_.clear();
  auto* skeleton = dynamic_cast<Skeleton*>(target);
  if (!skeleton || !data_) return;
  const auto& bones = data_->getBones();
  // New entries are null, and applyPose() skips those, so a bone the target lacks costs nothing
  // but its own movement.
  bound_.resize(bones.size());
  SkeletonData* theirs = skeleton->getData();
  for (size_t i = 0; i < bones.size(); ++i) {
    // A skeleton of the same file has the bones in the same order; another file is matched by name.
    if (theirs == data_.get()) {
      bound_[i] = skeleton->getBones()[i];
    } else if (theirs) {
      const int j = theirs->findBone(bones[i].name);
      if (j >= 0) bound_[i] = skeleton->getBones()[static_cast<size_t>(j)];
    }
  }
  // A play() made before the timeline had a target found no bones to pose; this catches up.
  if (animation_) applyPose();
}

void Timeline::stop() {
  // Lets go of the target's bones. The animation and position stay, so a later start resumes the
  // pose.
  bound_.clear();
  Action::stop();
}

const std::string& Timeline::getAnimationName() const {
  static const std::string none;
  return animation_ ? animation_->name : none;
}

void Timeline::play(std::string_view name, bool loop) {
  const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
  if (!animation) {
    if (reportedNames_.insert(std::string(name)).second) {
      logError("Skeleton", "skeleton file %s has no animation %.*s", fileName_.c_str(), static_cast<int>(name.size()),
               name.data());
    }
    // animation_ and position_ are left alone, so the old pose and current frame remain readable.
    playing_ = false;
    return;
  }
  animation_ = animation;
  loop_ = loop;
  position_ = 0;
  playing_ = true;
  firedThisPass_ = false;
  applyPose();
}

void Timeline::seek(std::string_view name, int frame) {
  play(name, false);
  // After an unknown name animation_ still points to the earlier animation, or to nothing; without
  // this check that one would be moved to the wrong frame.
  if (!animation_ || animation_->name != name) return;
  const int clamped = std::clamp(frame, animation_->first, animation_->last);
  position_ = static_cast<int64_t>(clamped - animation_->first) * kFrameUnit;
  // Halted before step() can see it, so seeking to the last frame does not fire the last-frame
  // callback.
  playing_ = false;
  applyPose();
}

void Timeline::setTimeSpeed(float speed) {
  // Written as a negated test so that NaN ends up here too.
  if (!(speed > 0)) {
    speed_ = 0;
    return;
  }
  // A cap keeps the fixed-point position far from overflow.
  speed_ = std::llround(std::min(speed, 1000.0f) * static_cast<float>(kSpeedUnit));
}

int Timeline::getCurrentFrame() const {
  if (!animation_) return 0;
  return animation_->first + static_cast<int>(position_ / kFrameUnit);
}

void Timeline::addFrameEndCallback(std::function<void(int)> callback) {
  if (callback) frameEndCallbacks_.push_back(std::move(callback));
}

void Timeline::applyPose() {
  if (!animation_ || bound_.empty()) return;
  const double frame = animation_->first + static_cast<double>(position_) / static_cast<double>(kFrameUnit);
  for (const BoneTrack& track : animation_->tracks) {
    Bone* bone = bound_[static_cast<size_t>(track.bone)].get();
    if (!bone) continue;
    for (int c = 0; c < kChannelCount; ++c) {
      const auto& keys = track.channels[static_cast<size_t>(c)];
      if (keys.empty()) continue;
      const float v = sample(keys, frame);
      switch (static_cast<Channel>(c)) {
        case Channel::Rotation: bone->setRotation(v); break;
        case Channel::X: bone->setPositionX(v); break;
        case Channel::Y: bone->setPositionY(v); break;
        case Channel::ScaleX: bone->setScaleX(v); break;
        case Channel::ScaleY: bone->setScaleY(v); break;
      }
    }
  }
}

void Timeline::fireLastFrame() {
  if (!lastFrameCallback_) return;
  // The callback may replace or clear itself; run a copy.
  std::function<void()> callback = lastFrameCallback_;
  callback();
}

int64_t Timeline::step(int64_t dtUs) {
  if (playing_ && animation_) {
    const int64_t length = animation_->last - animation_->first;
    bool fire = false;
    // At speed 1, an update of 25000 microseconds adds 10000 * 25000, exactly one kFrameUnit.
    position_ += speed_ * dtUs;
    if (loop_) {
      // The extra frame gives the last one its own time on screen: frames 0-9 make a period of 10,
      // not 9.
      const int64_t period = (length + 1) * kFrameUnit;
      if (position_ >= period) {
        // Only a speed above 1 can pass the end without showing the last frame; the pass still ended.
        fire = !firedThisPass_;
        // Keeping the remainder instead of restarting at zero carries the overshoot into the next
        // pass.
        position_ %= period;
        firedThisPass_ = false;
      }
    } else if (position_ >= length * kFrameUnit) {
      position_ = length * kFrameUnit;
    }
    applyPose();
    if (!fire && getCurrentFrame() == animation_->last && !firedThisPass_) {
      fire = true;
      firedThisPass_ = true;
      // A once-played animation rests on its last frame from here on.
      if (!loop_) playing_ = false;
    }
    // Runs after the pose and the flags are settled, so a play() from the callback is not
    // overwritten. The frame read below is then the new animation's.
    if (fire) fireLastFrame();
  }
  if (!frameEndCallbacks_.empty()) {
    // Iterates over a copy, since a callback may add to or clear the list.
    auto callbacks = frameEndCallbacks_;
    const int frame = getCurrentFrame();
    for (auto& callback : callbacks) callback(frame);
  }
  return 0;
}

}  // namespace engine
