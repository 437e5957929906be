/*
 * Keeps a bone's list of skins in step with its child nodes and switches which of them show. The
 * list holds references, so a skin removed elsewhere stays listed until prune drops it; the
 * mutators therefore prune first, and the const getters filter by parent instead.
 */
#include "engine/skeleton/Bone.h"

#include <algorithm>

namespace engine {

void Bone::prune() {
  // A skin the game took off the bone is no skin any more.
  skins_.erase(
      std::remove_if(skins_.begin(), skins_.end(), [this](const RefPtr<Node>& s) { return s->getParent() != this; }),
      skins_.end());
}

void Bone::addSkin(Node* skin, bool display) {
  if (!skin) return;
  prune();
  // Adding a listed skin again does not duplicate or re-place it, but the lines after this block
  // still hide it unless display is set.
  if (std::none_of(skins_.begin(), skins_.end(), [skin](const RefPtr<Node>& s) { return s.get() == skin; })) {
    if (skin->getParent() && skin->getParent() != this) skin->removeFromParentAndCleanup(false);
    if (!skin->getParent()) addChild(skin, 0);
    skin->setPosition(skinPosition_);
    skin->setRotation(skinRotation_);
    skins_.emplace_back(skin);
  }
  skin->setVisible(false);
  if (display) displaySkin(skin, true);
}

void Bone::displaySkin(Node* skin, bool hideOthers) {
  if (!skin) return;
  prune();
  // The nested call passes display as false, so it cannot call back into this method.
  if (std::none_of(skins_.begin(), skins_.end(), [skin](const RefPtr<Node>& s) { return s.get() == skin; })) {
    addSkin(skin, false);
  }
  for (const RefPtr<Node>& s : skins_) {
    if (s.get() == skin) {
      s->setVisible(true);
    } else if (hideOthers) {
      s->setVisible(false);
    }
  }
}

std::vector<Node*> Bone::getSkins() const {
  std::vector<Node*> out;
  for (const RefPtr<Node>& s : skins_) {
    if (s->getParent() == this) out.push_back(s.get());
  }
  return out;
}

// Searches from the back, so the newest wins when displaySkin without hideOthers left several
// visible.
Node* Bone::getDisplayedSkin() const {
  for (auto it = skins_.rbegin(); it != skins_.rend(); ++it) {
    if ((*it)->getParent() == this && (*it)->isVisible()) return it->get();
  }
  return nullptr;
}

void Bone::setRestPose(const Vec2& position, float rotation, float scaleX, float scaleY) {
  restPosition_ = position;
  restRotation_ = rotation;
  restScaleX_ = scaleX;
  restScaleY_ = scaleY;
}

void Bone::resetToRestPose() {
  setPosition(restPosition_);
  setRotation(restRotation_);
  setScaleX(restScaleX_);
  setScaleY(restScaleY_);
}

}  // namespace engine
