/*
 * Holds each node's actions in a vector that sets the running order, with a map beside it for
 * finding a node's element; an element must enter and leave both together.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, one step per frame, in the order the nodes first got an action.
class ActionManager {
 public:
  ActionManager() = default;
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  size_t getNumberOfRunningActionsInTarget(const Node* target) const;
  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  void update(int64_t dtUs);

 private:
  struct Element {
    Node* target = nullptr;
    // A null slot is a removed action waiting for compact().
    std::vector<RefPtr<Action>> actions;
    bool paused = false;
  };
  void compact();
  Element* find(const Node* target) const;

  // Owned by pointer, so the addresses in index_ hold when this vector grows or is reordered.
  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> index_;
  // Above zero while update() walks the lists by index.
  int iterating_ = 0;
};

}  // namespace engine
