/*
 * Implements the scene tree: parents own their children by reference count, and entering, leaving,
 * drawing and cleaning up spread from a node to those below it. Timers and actions live in the
 * Director's scheduler and action manager, keyed by node; onEnter() resumes them, onExit() pauses
 * them and only cleanup() removes them. The child list is sorted when it is next needed, by z
 * order and then by arrival. Callbacks may change the tree, so the walks that call them go over
 * copies of the list.
 */
#include "engine/scene/Node.h"

#include <algorithm>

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
  // The dispatcher finds listeners by node address, so they must go before that address becomes
  // invalid.
  Director::getInstance()->getEventDispatcher()->removeListenersForNode(this);
  for (Node* child : children_) {
    // A child held elsewhere outlives this node and must not keep a pointer to it.
    child->parent_ = nullptr;
    child->release();
  }
  children_.clear();
}

// Keeps the z order the child already has. Null is let through here and turned away by the last
// overload.
void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  // A child that still has a parent is ignored, not moved; remove it from there first.
  if (!child || child == this || child->parent_) return;
  insertChild(child, localZOrder, tag);
}

// The links are complete before onEnter() runs, so the child can already reach its parent and
// scene. Under a running parent both enter callbacks follow at once; otherwise they wait until the
// parent enters.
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

// Does not sort first, so if several children share the tag, the one returned can depend on
// whether a sort has taken place.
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

// Returns the live list, not a copy: adding or removing a child during a loop over it invalidates
// the iterators.
const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return children_;
}

// Children with z 0, 0 and -1, added in that order, end up as third, first, second. It can be
// const because the list and the flag are mutable.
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
  // Exit and cleanup come before the unlinking, so the child still sees its parent and scene in
  // both.
  if (child->running_) child->onExit();
  if (cleanupToo) child->cleanup();
  // onExit may have changed the list (a child removing a sibling); look it up again.
  auto it = std::find(children_.begin(), children_.end(), child);
  // A nested removal has already unlinked and released the child; a second release() would give up
  // a reference that this list does not hold.
  if (it == children_.end()) return;
  children_.erase(it);
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanupToo) { removeChild(getChildByTag(tag), cleanupToo); }

// Asks for the last child anew each time, so children that an exit callback adds or removes are
// dealt with as well.
void Node::removeAllChildrenWithCleanup(bool cleanupToo) {
  while (!children_.empty()) detachChild(children_.back(), cleanupToo);
}

void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  child->localZOrder_ = localZOrder;
  // A new arrival number puts the child after siblings of equal z, even when its z stays the same.
  child->orderOfArrival_ = nextOrderOfArrival();
  childrenDirty_ = true;
}

void Node::setLocalZOrder(int z) {
  if (parent_) {
    // Goes through the parent because its list has to be marked for sorting.
    parent_->reorderChild(this, z);
  } else {
    localZOrder_ = z;
  }
}

// Climbs to the root, and gives null if that is not a Scene, as for a node not yet added to one.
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
  // Whole-number division rounds down at each level: 128 under a parent of 128 gives 16384 / 255 =
  // 64.
  for (const Node* n = parent_; n; n = n->parent_) o = o * n->opacity_ / 255;
  return static_cast<uint8_t>(o);
}

const AffineTransform& Node::computeNodeToParentTransform() const {
  transformDirty_ = false;
  makeNodeToParentTransform();
  return toParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor's transform is multiplied on from the left, ending with the root's.
  for (const Node* n = parent_; n; n = n->parent_) t = n->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

// The box is in the parent's coordinates, and for a rotated node it encloses the turned rectangle.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// An override must call this version, or the node stays paused and its children never enter.
void Node::onEnter() {
  running_ = true;
  resume();
  sortChildrenIfNeeded();
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids) {
    // A child may have been removed, or have entered by way of insertChild(), while its siblings
    // were entering; such a child is left out.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
  for (auto& child : kids) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

// Timers and actions are only paused, so a node removed without cleanup goes on with them when it
// enters again.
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
  // On a node that is not running the action is added paused; the resume() in onEnter() sets it
  // going.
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

// Leaves running_ as it is, so the nodes still count as entered and get their onExit() later.
void Node::pauseRecursive() {
  pause();
  for (Node* child : children_) child->pauseRecursive();
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
  if (!visible_) return;
  // Transform and opacity are handed down already combined, so no node has to climb to its
  // ancestors while drawing. An opacity of 128 under 200 gives 25600 / 255 = 100.
  const AffineTransform transform = getTransformUnder(parentTransform);
  const uint8_t opacity =
      opacity_ == 255 ? parentOpacity : static_cast<uint8_t>(unsigned(opacity_) * parentOpacity / 255);
  if (children_.empty()) {
    draw(renderer, transform, opacity);
    return;
  }
  sortChildrenIfNeeded();
  size_t i = 0;
  // Children with negative z are drawn behind the node itself. The list is sorted, so the loop
  // stops at the first z of 0 or more and the second loop goes on from there.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, transform, opacity);
  }
  draw(renderer, transform, opacity);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, transform, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

// Must keep the same order as visit(), because the dispatcher takes a node's place in this walk
// for its place on screen. Unlike visit() it includes hidden nodes. The list is walked without a
// copy, so fn must not add or remove children.
void Node::walkInDrawOrder(const std::function<void(Node*)>& fn) {
  sortChildrenIfNeeded();
  size_t i = 0;
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->walkInDrawOrder(fn);
  fn(this);
  for (; i < children_.size(); ++i) children_[i]->walkInDrawOrder(fn);
}

}  // namespace engine
