#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

// The node of a skeleton file: its bones are nodes under it, each added to its parent bone (or to the skeleton)
// in the file's draw order (below 0 behind the parent's skins, 0 and above in front of them), with the file's
// default skins shown. Skins, and whatever else the game hangs on a bone at the default z-order, sit at 0. A Timeline
// run on it as an action animates it.
class Skeleton : public Node {
 public:
  // A new skeleton of that file. A file that cannot be used has been reported by the loader; the skeleton is then
  // empty (every bone asked for is a hidden stand-in), so the game goes on.
  static Skeleton* createWithFile(const std::string& filename);
  static Skeleton* createWithData(SkeletonData* data, const std::string& filename);
  bool init(SkeletonData* data, const std::string& filename);

  // The named bone. A name the file lacks logs once and gives a hidden stand-in bone, never null.
  Bone* findBone(std::string_view name);
  // The file's bones in file order (index = the file's bone index).
  const std::vector<Bone*>& getBones() const { return bones_; }
  SkeletonData* getData() const { return data_.get(); }
  const std::string& getFileName() const { return fileName_; }
  bool isEmpty() const { return !data_; }

 public:
  Skeleton() = default;

 private:
  RefPtr<SkeletonData> data_;
  std::string fileName_;
  std::vector<Bone*> bones_;
  std::unordered_map<std::string, Bone*> standIns_;
};

}  // namespace engine
