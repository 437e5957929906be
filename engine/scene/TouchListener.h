#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;
class Touch;

// An all-at-once multi-touch listener: each handler gets every touch of the event that no button or modal panel
// took. Registered with a node; the node drawn on top hears first.
class TouchListener : public Ref {
 public:
  using Handler = std::function<void(const std::vector<Touch*>& touches, Event* event)>;

  static TouchListener* create() { return createAutoreleased<TouchListener>(); }
  bool init() { return true; }

  Handler onTouchesBegan;
  Handler onTouchesMoved;
  Handler onTouchesEnded;
  Handler onTouchesCancelled;

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // A modal listener takes the touches that begin inside its node's box, so nothing beneath hears them (the
  // dispatcher says what may still take one first), and hears only those.
  void setModal(bool modal) { modal_ = modal; }
  bool isModal() const { return modal_; }

  Node* getNode() const { return node_; }

 private:
  friend class EventDispatcher;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool modal_ = false;
  bool registered_ = false;
  uint64_t since_ = 0;
};

// Passed to handlers; a handler may stop the event reaching listeners below it.
class Event {
 public:
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }

 private:
  bool stopped_ = false;
};

}  // namespace engine
