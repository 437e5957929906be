#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchListener.h"
#include "engine/scene/TouchTarget.h"

namespace engine {

class Node;

struct TouchInput {
  int id = 0;
  Vec2 location;  // design units, y upward
};

// Routes touches to the running scene. A touch that begins is offered first to the buttons and modal panels,
// topmost first: the first one hit takes the touch for its whole life. Touches nobody took go to every
// all-at-once listener, the listener of the node drawn on top first. While a scene switch is pending or a
// transition runs, no touch reaches any scene.
// A panel owns the touches that begin inside it against every button and listener that was there before it opened,
// drawn above it or not, unless that one belongs to a panel drawn above it; its own parts and what came later are
// offered the touch as drawn.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void addListener(TouchListener* listener, Node* node);
  void removeListener(TouchListener* listener);
  void removeListenersForNode(const Node* node);
  void removeAllListeners();
  // A panel: the touches that begin inside the node's box are its own (above), so nothing beneath hears them.
  void addModalShield(Node* node);

  // Buttons and other touch targets register themselves while they are in the running tree.
  void registerButton(TouchTarget* button);
  void unregisterButton(TouchTarget* button);

  // Input from the backend; takes the game lock.
  void dispatch(TouchPhase phase, const std::vector<TouchInput>& touches);
  // Forgets every touch in progress, without telling anyone (the scene it belonged to is going away).
  void cancelAllTouches();

  size_t activeTouchCount() const { return active_.size(); }
  // Who holds a touch in progress: the button that took it or the node of the panel that did; null for none.
  const Node* holderOf(int touchId) const;
  // Who a touch beginning there now would be given to: the button or the modal panel's node that takes it, or
  // null when it would go to the all-at-once listeners. Nothing is touched.
  Node* takerAt(const Vec2& location) const;

 private:
  // Held for the whole event, so a callback may remove any node or listener of it safely.
  struct Target {
    RefPtr<Node> node;
    RefPtr<TouchTarget> button;
    RefPtr<TouchListener> listener;
    size_t drawOrder = 0;
    uint64_t since = 0;  // when it registered: a panel owns its touches against what came before it
  };
  // The panels that can take a touch in this event; owners are those the touch began inside.
  struct Panel {
    const Node* node;
    size_t drawOrder;
    uint64_t since;
  };
  static std::vector<Panel> livePanels(const std::vector<Target>& targets);
  // One of the owners takes the touch before the target is offered it.
  static bool passedOver(const Target& target, const std::vector<Panel>& owners, const std::vector<Panel>& panels);
  std::vector<Target> collectTargets() const;
  // The first of the targets, topmost first, that takes a touch beginning at the location; null when none does.
  static const Target* claimant(const std::vector<Target>& targets, const std::vector<Panel>& panels,
                                const Vec2& location);
  void began(const std::vector<TouchInput>& inputs);
  void continued(TouchPhase phase, const std::vector<TouchInput>& inputs);
  void deliverToListeners(TouchPhase phase, const std::vector<Touch*>& touches, const std::vector<Target>& targets);

  struct Claim {
    RefPtr<TouchTarget> button;
    RefPtr<TouchListener> modal;
  };
  std::map<int, RefPtr<Touch>> active_;
  std::map<int, Claim> claims_;
  std::vector<RefPtr<TouchListener>> listeners_;
  struct RegisteredButton {
    TouchTarget* button;
    uint64_t since;
  };
  std::vector<RegisteredButton> buttons_;
  uint64_t registrations_ = 0;
};

}  // namespace engine
