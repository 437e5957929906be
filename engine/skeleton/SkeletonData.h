#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// What a ".vsk" skeleton file holds once read: the bone tree and the animations on the file's one frame axis.
// The format is described in res/README-skeletons.md.
struct BoneData {
  std::string name;
  int parent = -1;  // index into bones, always before this bone; -1: the skeleton itself
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  int z = 0;         // draw order among its siblings; below 0 draws behind the parent's skins
  std::string skin;  // default skin picture, or empty
  float skinX = 0, skinY = 0, skinRotation = 0;  // where a skin sits on the bone
};

enum class Channel { Rotation, X, Y, ScaleX, ScaleY };
constexpr int kChannelCount = 5;
const char* channelName(Channel channel);

struct KeyPoint {
  int frame = 0;
  float value = 0;
};

// The keys of one bone in one animation, split by channel. A channel without keys is left alone.
struct BoneTrack {
  int bone = -1;
  std::array<std::vector<KeyPoint>, kChannelCount> channels;
};

struct AnimationData {
  std::string name;
  int first = 0;
  int last = 0;
  std::vector<BoneTrack> tracks;

  bool contains(int frame) const { return frame >= first && frame <= last; }
  const BoneTrack* trackFor(int bone) const;
  bool keys(int bone, Channel channel) const;
};

class SkeletonData : public Ref {
 public:
  // Reads and checks a file through the search paths. A missing or malformed file gives one error line naming
  // the file and the fault, and null. Files are read once; later calls share the result (a bad file logs once).
  static SkeletonData* load(const std::string& filename);
  // Checks text as if read from a file of that name; null (and one error line) when it is malformed.
  static SkeletonData* parse(std::string_view text, const std::string& filename);
  // The same without logging: the fault goes to error instead.
  static SkeletonData* parse(std::string_view text, const std::string& filename, std::string& error);
  // Forgets every file read so far.
  static void purgeCache();

  bool init() { return true; }

  const std::string& getFileName() const { return fileName_; }
  const std::vector<BoneData>& getBones() const { return bones_; }
  const std::vector<AnimationData>& getAnimations() const { return animations_; }
  int findBone(std::string_view name) const;
  const AnimationData* findAnimation(std::string_view name) const;

 private:
  friend class SkeletonReader;
  std::string fileName_;
  std::vector<BoneData> bones_;
  std::vector<AnimationData> animations_;
  std::unordered_map<std::string, int> boneIndex_;
  std::unordered_map<std::string, int> animationIndex_;
};

}  // namespace engine
