#include "engine/scene/Node.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Touch.h"

namespace engine {
namespace {

uint64_t nextOrderOfArrival() {
  static uint64_t counter = 0;
  return ++counter;
}

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

}  // namespace

Node::~Node() {
  Director::getInstance()->getEventDispatcher()->removeListenersForNode(this);
  for (Node* child : children_) {
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
}

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child || child == this || child->parent_) return;
  insertChild(child, localZOrder, tag);
}

void Node::insertChild(Node* child, int z, int tag) {
  child->retain();
  child->parent_ = this;
  child->localZOrder_ = z;
  child->tag_ = tag;
  child->orderOfArrival_ = nextOrderOfArrival();
  children_.push_back(child);
  childrenDirty_ = true;
  if (running_) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->orderOfArrival_ < b->orderOfArrival_;
  });
  childrenDirty_ = false;
}

void Node::removeFromParentAndCleanup(bool cleanupToo) {
  if (parent_) parent_->removeChild(this, cleanupToo);
}

void Node::removeChild(Node* child, bool cleanupToo) {
  if (!child) return;
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  detachChild(child, cleanupToo);
}

void Node::detachChild(Node* child, bool cleanupToo) {
  // Keep the child alive through its exit and cleanup even if nothing else holds it.
  RefPtr<Node> hold(child);
  if (child->running_) child->onExit();
  if (cleanupToo) child->cleanup();
  // onExit may have changed the list (a child removing a sibling); look it up again.
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanupToo) { removeChild(getChildByTag(tag), cleanupToo); }

void Node::removeAllChildrenWithCleanup(bool cleanupToo) {
  while (!children_.empty()) detachChild(children_.back(), cleanupToo);
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  child->orderOfArrival_ = nextOrderOfArrival();
  childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  if (parent_) {
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

Scene* Node::getScene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

uint8_t Node::getDisplayedOpacity() const {
  unsigned o = opacity_;
  for (const Node* n = parent_; n; n = n->parent_) o = o * n->opacity_ / 255;
  return static_cast<uint8_t>(o);
}

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

uint32_t bitsOf(float f) { return std::bit_cast<uint32_t>(f); }

struct Turn {
  float c, s;
};

// Bones turn every frame, so this is single precision and without branches that a new angle every frame would
// mispredict. The angle is split into whole quarter turns and a rest within an eighth of a turn either way, whose
// sine and cosine come from short polynomials (accurate to a unit or two in the last place there); the quarter turns
// swap them and flip their signs. A whole number of quarter turns leaves a rest of 0, whose sine is 0 and cosine 1
// exactly, so mirrored and quarter-turned nodes land on whole pixels. Only a spin longer than a turn either way is
// brought back into one first, with fmodf, so the rest keeps its digits.
inline Turn cosSin(float degrees) {
  if (!(std::fabs(degrees) <= 360.0f)) {
    degrees = std::fmod(degrees, 360.0f);
    if (std::isnan(degrees)) return {degrees, degrees};
  }
  const int quarters = static_cast<int>(degrees * (1.0f / 90.0f) + (degrees < 0 ? -0.5f : 0.5f));
  const float x = (degrees - 90.0f * static_cast<float>(quarters)) * kRadiansPerDegree;
  const float x2 = x * x;
  const float sine = x + x * x2 * (-1.6666654611e-1f + x2 * (8.3321608736e-3f + x2 * -1.9515295891e-4f));
  const float cosine =
      1.0f - 0.5f * x2 + x2 * x2 * (4.166664568298827e-2f + x2 * (-1.388731625493765e-3f + x2 * 2.443315711809948e-5f));
  // Odd quarters swap sine and cosine; the second and third flip the cosine's sign, the third and fourth the sine's.
  const uint32_t swap = 0u - static_cast<uint32_t>(quarters & 1);
  const uint32_t cosBits = (bitsOf(sine) & swap) | (bitsOf(cosine) & ~swap);
  const uint32_t sinBits = (bitsOf(cosine) & swap) | (bitsOf(sine) & ~swap);
  const auto q = static_cast<uint32_t>(quarters);
  return {std::bit_cast<float>(cosBits ^ (((q + 1) & 2u) << 30)), std::bit_cast<float>(sinBits ^ ((q & 2u) << 30))};
}

}  // namespace

const AffineTransform& Node::computeNodeToParentTransform() const {
  transformDirty_ = false;
  const Turn turn = rotation_ != 0 ? cosSin(rotation_) : Turn{1, 0};
  // A mirror is a turn about the vertical axis: only its cosine counts.
  const float sx = rotationY_ != 0 ? scaleX_ * cosSin(rotationY_).c : scaleX_;
  const float sy = scaleY_;
  AffineTransform& t = toParent_;
  // Clockwise rotation with y upward.
  t.a = turn.c * sx;
  t.b = -turn.s * sx;
  t.c = turn.s * sy;
  t.d = turn.c * sy;
  const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* n = parent_; n; n = n->parent_) t = n->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
  running_ = true;
  resume();
  sortChildrenIfNeeded();
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExit() {
  running_ = false;
  pause();
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids) child->cleanup();
}

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  actionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

void Node::scheduleUpdate() { scheduler()->scheduleUpdate(this, !running_); }
void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }
void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, -1, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key) {
  scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::pause() {
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
}

void Node::resume() {
  scheduler()->resumeTarget(this);
  actionManager()->resumeTarget(this);
}

void Node::pauseRecursive() {
  pause();
  for (Node* child : children_) child->pauseRecursive();
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
  if (!visible_) return;
  const AffineTransform transform = parentTransform * getNodeToParentTransform();
  const uint8_t opacity =
      opacity_ == 255 ? parentOpacity : static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
  if (children_.empty()) {
    draw(renderer, transform, opacity);
    return;
  }
  sortChildrenIfNeeded();
  size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, transform, opacity);
  }
  draw(renderer, transform, opacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
  sortChildrenIfNeeded();
  size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->walkInDrawOrder(fn);
  fn(this);
  for (; i < children_.size(); ++i) children_[i]->walkInDrawOrder(fn);
}

}  // namespace engine
