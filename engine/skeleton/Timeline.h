#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/scene/Action.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

// Plays the animations of a skeleton file on a Skeleton node; run it on that node as an action (it never ends).
//
// Time: the file's frame axis runs at 40 frames per second of animation time. Each update advances the playing
// animation by its speed in frames per 0.025 s of frame time, counted exactly (speeds to 1/10000), so nothing
// drifts; the current frame is the integer part. At speed 1 or below no frame is skipped.
//
// Poses: a key sets only the channels it names; in between, rotation, position and scale are interpolated
// linearly. A channel that the playing animation does not key keeps whatever it had (the game's own value).
//
// Passes: a once-played animation stops on its last frame and holds it; its last-frame callback fires once, on
// the update that reaches that frame. A looped one shows its last frame for one frame's time, then wraps to its
// first; the callback fires once per pass, on reaching the last frame. The callback stays until cleared or
// replaced, and may play, set or clear from inside itself.
class Timeline : public Action {
 public:
  // A timeline of that file; a file that cannot be used gives a timeline that plays nothing.
  static Timeline* createWithFile(const std::string& filename);
  static Timeline* createWithData(SkeletonData* data, const std::string& filename);
  bool init(SkeletonData* data, const std::string& filename);

  // Starts the named animation at its first frame, even when it is already playing. An unknown name logs once
  // and leaves the timeline halted where it was.
  void play(std::string_view name, bool loop);
  // Plays the animation and halts it on that frame (clamped to its range): for posing a skeleton.
  void seek(std::string_view name, int frame);
  // Playback rate, 1.0 by default; negative rates count as 0.
  void setTimeSpeed(float speed);
  float getTimeSpeed() const { return static_cast<float>(speed_) / static_cast<float>(kSpeedUnit); }
  // The integer frame on the file's axis; 0 before anything has played.
  int getCurrentFrame() const;
  // The playing (or last played) animation, or empty.
  const std::string& getAnimationName() const;
  bool isLooping() const { return loop_; }
  // Advancing: a play is running and has not been halted nor come to rest on its last frame.
  bool isPlaying() const { return playing_; }
  bool hasAnimation(std::string_view name) const { return data_ && data_->findAnimation(name); }

  void setLastFrameCallback(std::function<void()> callback) { lastFrameCallback_ = std::move(callback); }
  void clearLastFrameCallback() { lastFrameCallback_ = nullptr; }
  bool hasLastFrameCallback() const { return static_cast<bool>(lastFrameCallback_); }

  // Called at the end of every update with the frame then shown.
  void addFrameEndCallback(std::function<void(int frame)> callback);
  void clearFrameEndCallbacks() { frameEndCallbacks_.clear(); }

  // Halts on the current frame; the next play starts again.
  void stopAnimation() { playing_ = false; }

  SkeletonData* getData() const { return data_.get(); }

  // Action.
  void startWithTarget(Node* target) override;
  int64_t step(int64_t dtUs) override;

  static constexpr int64_t kSpeedUnit = 10000;
  static constexpr int64_t kFrameUs = 25000;
  // Position is counted in these units per frame of animation.
  static constexpr int64_t kFrameUnit = kSpeedUnit * kFrameUs;

 private:
  // The action manager's detach. Private so that a halt of the animation, which is stopAnimation(), is never
  // mistaken for it: through a Timeline pointer only stopAnimation() compiles.
  void stop() override;

  void applyPose();
  void fireLastFrame();

  RefPtr<SkeletonData> data_;
  std::string fileName_;
  std::vector<RefPtr<Bone>> bound_;  // by the file's bone index; null where the target lacks the bone
  const AnimationData* animation_ = nullptr;
  int64_t position_ = 0;  // from the animation's first frame, in kFrameUnit per frame
  int64_t speed_ = kSpeedUnit;
  bool loop_ = false;
  bool playing_ = false;
  bool firedThisPass_ = false;
  std::function<void()> lastFrameCallback_;
  std::vector<std::function<void(int)>> frameEndCallbacks_;
  std::unordered_set<std::string> reportedNames_;
};

}  // namespace engine
