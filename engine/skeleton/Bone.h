#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// One bone of a skeleton: a plain node, so the game can turn, move and hide it and hang pictures on it. Its
// skins are pictures of which at most one is meant to show; anything else added to it is an ordinary child.
class Bone : public Node {
 public:
  static Bone* create(const std::string& name) { return createAutoreleased<Bone>(name); }
  bool init(const std::string& name) {
    setName(name);
    return true;
  }

  // The node becomes one of the bone's skins (a child at z-order 0), placed where the file says a skin sits on
  // this bone. Shown only when display is set (and then alone).
  void addSkin(Node* skin, bool display);
  // Shows that skin; with hideOthers the bone's other skins are hidden. A node that is no skin yet is added
  // first.
  void displaySkin(Node* skin, bool hideOthers);
  // Skins still on the bone, oldest first.
  std::vector<Node*> getSkins() const;
  // The newest skin that shows, or null.
  Node* getDisplayedSkin() const;

  void setSkinPlacement(const Vec2& position, float rotation) {
    skinPosition_ = position;
    skinRotation_ = rotation;
  }

  // Where the file puts the bone when nothing animates it.
  void setRestPose(const Vec2& position, float rotation, float scaleX, float scaleY);
  void resetToRestPose();

 public:
  Bone() = default;

 private:
  void prune();

  std::vector<RefPtr<Node>> skins_;
  Vec2 skinPosition_;
  float skinRotation_ = 0;
  Vec2 restPosition_;
  float restRotation_ = 0, restScaleX_ = 1, restScaleY_ = 1;
};

}  // namespace engine
