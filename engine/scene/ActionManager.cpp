/*
 * Keeps a list of actions per node and steps them once per update(). addAction() creates a node's
 * element on demand, and compact() drops it once its list is empty. The removals by action, tag
 * and target empty slots rather than erase them, and leave the tidying to the end of update() when
 * they are called from inside a step.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = index_.find(target);
  return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  // The paused argument counts only when the node has no element yet; a later action follows the
  // state the element already has.
  Element* e = find(target);
  if (!e) {
    auto owned = std::make_unique<Element>();
    e = owned.get();
    e->target = target;
    e->paused = paused;
    // One reference per element, however many actions it holds; compact() gives it back.
    target->retain();
    index_[target] = e;
    elements_.push_back(std::move(owned));
  }
  e->actions.emplace_back(action);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  // A stopped action has no target, so find() gives null and the call does nothing.
  Element* e = find(action->getTarget());
  if (!e) return;
  for (auto& a : e->actions) {
    if (a.get() == action) {
      // The slot is emptied before stop() runs, and this reference keeps the action alive until
      // stop() returns.
      RefPtr<Action> hold = a;
      a.reset();
      hold->stop();
      break;
    }
  }
  if (iterating_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (auto& a : e->actions) {
    if (a && a->getTag() == tag) {
      RefPtr<Action> hold = a;
      a.reset();
      hold->stop();
      break;
    }
  }
  if (iterating_ == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  Element* e = find(target);
  if (!e) return;
  for (auto& a : e->actions) {
    if (!a) continue;
    RefPtr<Action> hold = a;
    a.reset();
    hold->stop();
  }
  if (iterating_ == 0) compact();
}

void ActionManager::removeAllActions() {
  for (size_t i = 0; i < elements_.size(); ++i) removeAllActionsFromTarget(elements_[i]->target);
  compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  Element* e = find(target);
  if (!e) return nullptr;
  for (const auto& a : e->actions) {
    if (a && a->getTag() == tag) return a.get();
  }
  return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* e = find(target);
  if (!e) return 0;
  return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(), [](const auto& a) { return a; }));
}

void ActionManager::pauseTarget(const Node* target) {
  if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Element* e = find(target)) e->paused = false;
}

void ActionManager::compact() {
  std::vector<Node*> released;
  for (auto& e : elements_) {
    auto& list = e->actions;
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& a) { return !a; }), list.end());
  }
  // A stable partition keeps the running order, and it leaves the emptied elements intact behind
  // keep, where the loop below still reads their targets.
  auto keep =
      std::stable_partition(elements_.begin(), elements_.end(), [](const auto& e) { return !e->actions.empty(); });
  for (auto it = keep; it != elements_.end(); ++it) {
    index_.erase((*it)->target);
    released.push_back((*it)->target);
  }
  elements_.erase(keep, elements_.end());
  // Released last, so that a node destroyed here finds the list and the index already in step with
  // each other.
  for (Node* n : released) n->release();
}

void ActionManager::update(int64_t dtUs) {
  ++iterating_;
  // Nodes and actions added during the pass lie beyond the counts taken here and below, so their
  // first step comes next frame.
  const size_t count = elements_.size();
  for (size_t i = 0; i < count; ++i) {
    Element* e = elements_[i].get();
    if (e->paused) continue;
    RefPtr<Node> holdTarget(e->target);
    const size_t actions = e->actions.size();
    for (size_t j = 0; j < actions; ++j) {
      RefPtr<Action> action = e->actions[j];
      if (!action) continue;
      action->step(dtUs);
      // The step may have removed its own action, which was then stopped already; the slot check
      // avoids a second stop().
      if (action->isDone() && j < e->actions.size() && e->actions[j].get() == action.get()) {
        e->actions[j].reset();
        action->stop();
      }
      if (e->paused) break;
    }
  }
  --iterating_;
  if (iterating_ == 0) compact();
}

}  // namespace engine
