#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// What a game needs of one skeleton file, for checking the file before it ships.
struct SkeletonFrameTest {
  int frame;
  const char* animation;  // the one animation that must hold the frame, strictly between its first and last
  const char* what;       // what the game does on that frame, for the message
};

// A channel the game drives itself; no animation may key it except the ones listed.
struct SkeletonOwnedChannel {
  const char* bone;
  Channel channel;
  std::span<const char* const> exceptIn;
};

// An animation that must end within a number of updates at a given speed.
struct SkeletonDurationLimit {
  const char* animation;
  float speed;
  int fewerThanUpdates;
};

struct SkeletonRequirements {
  const char* file;
  std::span<const char* const> bones;
  std::span<const char* const> animations;
  // Every prefix joined to every suffix must exist too.
  std::span<const char* const> prefixes;
  std::span<const char* const> suffixes;
  // Bones that must carry a default skin from the file (the game dresses the others).
  std::span<const char* const> skinnedBones;
  std::span<const SkeletonFrameTest> frameTests;
  std::span<const SkeletonOwnedChannel> ownedChannels;
  std::span<const SkeletonDurationLimit> durations;
};

// Every way the file falls short, one line each ("file: what"); empty when it meets them all. Also reports an
// animation that moves nothing.
std::vector<std::string> lintSkeleton(const SkeletonData& data, const SkeletonRequirements& requirements);

// Updates a timeline at that speed needs from an animation's first frame to its last.
int updatesToLastFrame(const AnimationData& animation, float speed);

}  // namespace engine
