#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Turn.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

// A node of the scene tree. Children are kept in draw order: by z, equal z in the order they were added.
// Position, rotation and scale are in the parent's space, y upward; rotation is in degrees, positive clockwise.
class Node : public Ref {
 public:
  static Node* create() { return createAutoreleased<Node>(); }
  virtual bool init() { return true; }
  ~Node() override;

  // Tree.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  // Removing a node stops its actions and timers (cleanup) unless told otherwise.
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void reorderChild(Node* child, int localZOrder);
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  Scene* getScene() const;

  // Properties.
  // Not virtual, as the setters of the transform below: every bone's are set every frame.
  void setPosition(const Vec2& p) {
    if (p == position_) return;
    position_ = p;
    transformDirty_ = true;
  }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(const Vec2& a) {
    if (a == anchor_) return;
    anchor_ = a;
    transformDirty_ = true;
  }
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const { return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height}; }
  virtual void setContentSize(const Size& s) {
    if (s == contentSize_) return;
    contentSize_ = s;
    transformDirty_ = true;
  }
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float s) {
    if (s == scaleX_ && s == scaleY_) return;
    scaleX_ = scaleY_ = s;
    transformDirty_ = true;
  }
  void setScale(float sx, float sy) {
    setScaleX(sx);
    setScaleY(sy);
  }
  void setScaleX(float s) {
    if (s == scaleX_) return;
    scaleX_ = s;
    transformDirty_ = true;
  }
  void setScaleY(float s) {
    if (s == scaleY_) return;
    scaleY_ = s;
    transformDirty_ = true;
  }
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // A skeleton's timelines set every bone's channels every frame: a value that did not change keeps the transform.
  void setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    transformDirty_ = true;
  }
  float getRotation() const { return rotation_; }
  // Rotation about the vertical axis: 180 mirrors the node and everything under it.
  void setRotationY(float degrees) {
    if (degrees == rotationY_) return;
    rotationY_ = degrees;
    transformDirty_ = true;
  }
  float getRotationY() const { return rotationY_; }
  virtual void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  // Visible, and so are all its ancestors.
  bool isVisibleInTree() const;
  // Tint of the node itself; children keep their own.
  virtual void setColor(const Color3B& c) { color_ = c; }
  const Color3B& getColor() const { return color_; }
  // Opacity cascades: a node is drawn at its own opacity times its parent's displayed opacity.
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const;
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // Geometry. The node-to-parent transform is kept until a setter above changes what it is made of.
  const AffineTransform& getNodeToParentTransform() const {
    return transformDirty_ ? computeNodeToParentTransform() : toParent_;
  }
  // parent * the node-to-parent transform. Inline, so that a sprite's draw keeps a transform made again in
  // registers: reading it back from the stores that just wrote it stalls every turning bone.
  AffineTransform getTransformUnder(const AffineTransform& parent) const {
    if (!transformDirty_) return parent * toParent_;
    transformDirty_ = false;
    return parent * makeNodeToParentTransform();
  }
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
  Vec2 convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // Axis-aligned box of the content in the parent's space (anchor, scale and rotation included).
  Rect getBoundingBox() const;

  // Lifecycle: a node is running while it is in the running scene's tree.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // Actions. An action on a node that is not running waits until the node enters the scene.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Per-frame update and interval timers.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  // A timer under a key; interval 0 fires every frame; repeat -1 forever, else fires repeat + 1 times.
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, int repeat, float delay, const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Freezes this node's actions, update and timers (not its children's).
  void pause();
  void resume();
  void pauseRecursive();

  // Drawing: the renderer calls visit on the scene; nodes with a picture override draw.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity);
  virtual void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity);
  // Before a frame that shows new pictures or texts, the renderer lets every visible node upload what it will draw,
  // so that no upload comes in the middle of the frame (the GL driver would finish drawing what came before it).
  virtual void prepareToDraw(Renderer&) {}

  // Calls fn on this node and every descendant in draw order (below-zero children, the node, the rest). fn only
  // looks: it must not change the tree.
  void walkInDrawOrder(const std::function<void(Node*)>& fn);

  uint64_t getOrderOfArrival() const { return orderOfArrival_; }

 public:
  Node() = default;

 protected:
  void sortChildrenIfNeeded() const;

  // What every frame reads comes first, so that drawing a node touches as few cache lines as it can: a frame of
  // turning sprites is bound by memory as much as by arithmetic.
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  float rotationY_ = 0;
  // Set by every setter of position, anchor, content size, scale and rotation; a subclass that writes those
  // fields itself (outside its constructor) sets it too.
  mutable bool transformDirty_ = true;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;

 private:
  mutable bool childrenDirty_ = false;
  int localZOrder_ = 0;
  mutable std::vector<Node*> children_;
  mutable AffineTransform toParent_;

  const AffineTransform& computeNodeToParentTransform() const;
  // Keeps the node-to-parent transform, field by field, and returns it from the registers it was made in.
  AffineTransform makeNodeToParentTransform() const {
    const Turn turn = rotation_ != 0 ? cosSin(rotation_) : Turn{1, 0};
    // A mirror is a turn about the vertical axis: only its cosine counts.
    const float sx = rotationY_ != 0 ? scaleX_ * cosSin(rotationY_).c : scaleX_;
    const float sy = scaleY_;
    // Clockwise rotation with y upward.
    const float a = turn.c * sx, b = -turn.s * sx, c = turn.s * sy, d = turn.c * sy;
    const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    const float tx = position_.x - (a * ax + c * ay), ty = position_.y - (b * ax + d * ay);
    toParent_.a = a, toParent_.b = b, toParent_.c = c, toParent_.d = d, toParent_.tx = tx, toParent_.ty = ty;
    return {a, b, c, d, tx, ty};
  }
  void insertChild(Node* child, int z, int tag);
  void detachChild(Node* child, bool cleanup);

  Node* parent_ = nullptr;
  uint64_t orderOfArrival_ = 0;
  bool running_ = false;

 protected:
  int tag_ = -1;
  std::string name_;
  void* userData_ = nullptr;
};

}  // namespace engine
