/*
 * Checks one parsed skeleton against the needs a game lists for it and gathers a line of text for
 * each mismatch. lintSkeleton() takes the requirement lists in turn and carries on after a
 * problem, so one run shows them together in the order of the checks. Duration limits go through
 * updatesToLastFrame(), which counts in the same fixed-point speed units as Timeline, and a last
 * pass looks for animations whose keys hold still.
 */
#include "engine/skeleton/SkeletonLint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/skeleton/Timeline.h"

namespace engine {
namespace {

// Text beyond 511 characters is cut, since snprintf stops at the buffer's size. The arguments
// travel as C varargs, so a std::string has to be passed through c_str().
std::string format(const char* fmt, auto... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

// Compares later keys with the first of their channel. A channel with one key, or with several
// equal ones, is a held pose and does not count as movement.
bool moves(const AnimationData& animation) {
  for (const BoneTrack& track : animation.tracks) {
    for (const auto& keys : track.channels) {
      for (size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].value != keys[0].value) return true;
      }
    }
  }
  return false;
}

}  // namespace

// Assumes updates of Timeline::kFrameUs. The division rounds up because a part of an update still
// costs a whole one: 10 frames at speed 0.3 are 100000 units at 3000 per update, which gives 34.
int updatesToLastFrame(const AnimationData& animation, float speed) {
  const int64_t perUpdate = std::llround(speed * static_cast<float>(Timeline::kSpeedUnit));
  // A speed that is negative or rounds to zero units never arrives; lintSkeleton() counts the -1
  // as a broken limit.
  if (perUpdate <= 0) return -1;
  const int64_t distance = static_cast<int64_t>(animation.last - animation.first) * Timeline::kSpeedUnit;
  return static_cast<int>((distance + perUpdate - 1) / perUpdate);
}

std::vector<std::string> lintSkeleton(const SkeletonData& data, const SkeletonRequirements& req) {
  std::vector<std::string> problems;
  const char* file = req.file;
  auto report = [&](const std::string& text) { problems.push_back(std::string(file) + ": " + text); };

  for (const char* bone : req.bones) {
    if (data.findBone(bone) < 0) report(format("missing bone %s", bone));
  }
  for (const char* bone : req.skinnedBones) {
    const int index = data.findBone(bone);
    // An absent bone is passed over here; reporting it is left to the bones list.
    if (index >= 0 && data.getBones()[static_cast<size_t>(index)].skin.empty()) {
      report(format("bone %s has no default skin", bone));
    }
  }
  for (const char* name : req.animations) {
    if (!data.findAnimation(name)) report(format("missing animation %s", name));
  }
  for (const char* prefix : req.prefixes) {
    for (const char* suffix : req.suffixes) {
      const std::string name = std::string(prefix) + suffix;
      if (!data.findAnimation(name)) report(format("missing animation %s", name.c_str()));
    }
  }

  for (const SkeletonFrameTest& test : req.frameTests) {
    const AnimationData* home = data.findAnimation(test.animation);
    if (!home) {
      report(format("frame %d (%s) belongs in animation %s, which is missing", test.frame, test.what, test.animation));
    } else if (!(test.frame > home->first && test.frame < home->last)) {
      report(format("frame %d (%s) must lie strictly inside %s, which runs %d-%d", test.frame, test.what,
                    test.animation, home->first, home->last));
    }
    for (const AnimationData& other : data.getAnimations()) {
      // contains() includes both end frames, so a test on frame 20 is reported if another
      // animation runs 20-30.
      if (other.name != test.animation && other.contains(test.frame)) {
        report(format("frame %d (%s) also lies in %s (%d-%d)", test.frame, test.what, other.name.c_str(), other.first,
                      other.last));
      }
    }
  }

  for (const SkeletonOwnedChannel& owned : req.ownedChannels) {
    const int bone = data.findBone(owned.bone);
    if (bone < 0) continue;
    for (const AnimationData& animation : data.getAnimations()) {
      const bool allowed = std::any_of(owned.exceptIn.begin(), owned.exceptIn.end(),
                                       [&](const char* name) { return animation.name == name; });
      if (!allowed && animation.keys(bone, owned.channel)) {
        report(format("animation %s keys %s of %s, which the game sets itself", animation.name.c_str(),
                      channelName(owned.channel), owned.bone));
      }
    }
  }

  for (const SkeletonDurationLimit& limit : req.durations) {
    const AnimationData* animation = data.findAnimation(limit.animation);
    if (!animation) continue;
    const int updates = updatesToLastFrame(*animation, limit.speed);
    if (updates < 0 || updates >= limit.fewerThanUpdates) {
      report(format("animation %s takes %d updates at speed %.2f; it must take fewer than %d", limit.animation, updates,
                    static_cast<double>(limit.speed), limit.fewerThanUpdates));
    }
  }

  for (const AnimationData& animation : data.getAnimations()) {
    if (!moves(animation)) report(format("animation %s moves nothing", animation.name.c_str()));
  }
  return problems;
}

}  // namespace engine
