/*
 * Builds a tree of Bone nodes from SkeletonData and looks bones up by name. The bone list runs
 * parallel to the data's, so an index from the data also selects the node; names the data lacks
 * get a hidden node kept in a separate map.
 */
#include "engine/skeleton/Skeleton.h"

#include "engine/base/Log.h"
#include "engine/display/Sprite.h"

namespace engine {

Skeleton* Skeleton::createWithFile(const std::string& filename) {
  return createWithData(SkeletonData::load(filename), filename);
}

Skeleton* Skeleton::createWithData(SkeletonData* data, const std::string& filename) {
  return createAutoreleased<Skeleton>(data, filename);
}

bool Skeleton::init(SkeletonData* data, const std::string& filename) {
  data_ = data;
  fileName_ = filename;
  if (!data) return true;
  const auto& bones = data->getBones();
  bones_.reserve(bones.size());
  for (const BoneData& b : bones) {
    Bone* bone = Bone::create(b.name);
    if (!bone) return false;
    bone->setPosition(b.x, b.y);
    bone->setRotation(b.rotation);
    bone->setScaleX(b.scaleX);
    bone->setScaleY(b.scaleY);
    bone->setRestPose(Vec2(b.x, b.y), b.rotation, b.scaleX, b.scaleY);
    bone->setSkinPlacement(Vec2(b.skinX, b.skinY), b.skinRotation);
    // The reader accepts only parents defined earlier, so the parent's node is already in bones_;
    // a negative index means the skeleton itself.
    Node* parent = b.parent < 0 ? static_cast<Node*>(this) : bones_[static_cast<size_t>(b.parent)];
    // Skins sit at 0 among a bone's children: bones of draw order 0 and above go in front of them, so a skin
    // the game adds later never covers a child bone.
    parent->addChild(bone, b.z < 0 ? b.z : b.z + 1);
    if (!b.skin.empty()) {
      if (Sprite* skin = Sprite::create(b.skin)) bone->addSkin(skin, true);
    }
    bones_.push_back(bone);
  }
  return true;
}

Bone* Skeleton::findBone(std::string_view name) {
  if (data_) {
    const int index = data_->findBone(name);
    if (index >= 0) return bones_[static_cast<size_t>(index)];
  }
  const std::string key(name);
  auto it = standIns_.find(key);
  if (it != standIns_.end()) return it->second;
  logError("Skeleton", "skeleton file %s has no bone %s; a hidden stand-in takes its place", fileName_.c_str(),
           key.c_str());
  Bone* standIn = Bone::create(key);
  if (!standIn) return nullptr;
  standIn->setVisible(false);
  addChild(standIn);
  standIns_[key] = standIn;
  return standIn;
}

}  // namespace engine
