/*
 * Decides which button, panel or listener gets a touch, and keeps that choice until the touch
 * ends. dispatch() sends a beginning touch to began(), which ranks the candidates with
 * collectTargets() and lets claimant() pick one; later phases go to continued(), which looks the
 * choice up in claims_. Touches without a claim are passed on together by deliverToListeners().
 * active_ holds each touch in progress, and a phase for an id missing from it is ignored. Handlers
 * may change the tree or the listeners at any point, so references are held and state is tested
 * again before each call.
 */
#include "engine/scene/EventDispatcher.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "engine/base/GameLock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::addListener(TouchListener* listener, Node* node) {
  if (!listener || !node || listener->registered_) return;
  listener->node_ = node;
  listener->registered_ = true;
  // Listeners and buttons draw on the same counter, so their registration times can be compared in
  // passedOver().
  listener->since_ = ++registrations_;
  listeners_.emplace_back(listener);
}

// The listener gets no handlers: taking the touch is all it has to do, since a claimed touch goes
// to nobody else. listeners_ keeps it alive.
void EventDispatcher::addModalShield(Node* node) {
  TouchListener* shield = TouchListener::create();
  shield->setModal(true);
  addListener(shield, node);
}

void EventDispatcher::removeListener(TouchListener* listener) {
  if (!listener) return;
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.get() == listener; });
  if (it == listeners_.end()) return;
  listener->registered_ = false;
  listener->node_ = nullptr;
  for (auto c = claims_.begin(); c != claims_.end();) {
    // erase() invalidates the iterator it is given, so the loop goes on from the one it returns.
    c = c->second.modal.get() == listener ? claims_.erase(c) : std::next(c);
  }
  listeners_.erase(it);
}

void EventDispatcher::removeListenersForNode(const Node* node) {
  // Collected first because removeListener() erases from listeners_, which would upset a loop over
  // that same vector.
  std::vector<TouchListener*> doomed;
  for (const auto& l : listeners_) {
    if (l->node_ == node) doomed.push_back(l.get());
  }
  for (TouchListener* l : doomed) removeListener(l);
}

void EventDispatcher::removeAllListeners() {
  for (const auto& l : listeners_) {
    l->registered_ = false;
    l->node_ = nullptr;
  }
  listeners_.clear();
  claims_.clear();
}

// The list holds bare pointers, so a button must unregister before it is destroyed. Registering
// twice keeps the first entry and its earlier time.
void EventDispatcher::registerButton(TouchTarget* button) {
  const auto same = [button](const RegisteredButton& b) { return b.button == button; };
  if (std::find_if(buttons_.begin(), buttons_.end(), same) == buttons_.end()) {
    buttons_.push_back({button, ++registrations_});
  }
}

// A claim held by the button stays: its RefPtr keeps the button alive, and continued() passes
// nothing to it once it is no longer running.
void EventDispatcher::unregisterButton(TouchTarget* button) {
  const auto same = [button](const RegisteredButton& b) { return b.button == button; };
  buttons_.erase(std::remove_if(buttons_.begin(), buttons_.end(), same), buttons_.end());
}

const Node* EventDispatcher::holderOf(int touchId) const {
  auto it = claims_.find(touchId);
  if (it == claims_.end()) return nullptr;
  if (it->second.button) return it->second.button.get();
  return it->second.modal ? it->second.modal->getNode() : nullptr;
}

// With active_ empty, later moves and ends of these touches find no entry in continued() and are
// dropped.
void EventDispatcher::cancelAllTouches() {
  active_.clear();
  claims_.clear();
}

// Numbers the nodes of the running scene in draw order and keeps the buttons and listeners whose
// node is among them; anything outside the scene drops out here. Hidden nodes are numbered too,
// because walkInDrawOrder() does not look at visibility.
std::vector<EventDispatcher::Target> EventDispatcher::collectTargets() const {
  std::vector<Target> out;
  Scene* scene = Director::getInstance()->getRunningScene();
  if (!scene) return out;
  std::unordered_map<const Node*, size_t> drawIndex;
  size_t next = 0;
  scene->walkInDrawOrder([&](Node* n) { drawIndex[n] = next++; });
  struct Ranked {
    size_t order;
    size_t registration;
    Target target;
  };
  std::vector<Ranked> ranked;
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const RegisteredButton& b = buttons_[i];
    auto it = drawIndex.find(b.button);
    if (it != drawIndex.end()) ranked.push_back({it->second, i, {b.button, b.button, nullptr, it->second, b.since}});
  }
  for (size_t i = 0; i < listeners_.size(); ++i) {
    TouchListener* l = listeners_[i].get();
    auto it = drawIndex.find(l->node_);
    if (it != drawIndex.end()) {
      // Listeners rank after all buttons: with two buttons, the first listener gets registration
      // 2. A button therefore comes before a listener on the same node.
      ranked.push_back({it->second, buttons_.size() + i, {l->node_, nullptr, l, it->second, l->since_}});
    }
  }
  // Topmost first; for one node, the first registered first.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    if (a.order != b.order) return a.order > b.order;
    return a.registration < b.registration;
  });
  out.reserve(ranked.size());
  for (const Ranked& r : ranked) out.push_back(r.target);
  return out;
}

namespace {

bool modalContains(const Node* node, const Vec2& location) {
  if (!node->isVisibleInTree()) return false;
  const Size& s = node->getContentSize();
  // The test is made in the node's own space, so a moved, scaled or rotated panel is hit where it
  // is seen.
  return Rect(0, 0, s.width, s.height).containsPoint(node->convertToNodeSpace(location));
}

// A node counts as part of itself, since the walk upward starts at the node and not at its parent.
bool isPartOf(const Node* node, const Node* panel) {
  for (const Node* n = node; n; n = n->getParent()) {
    if (n == panel) return true;
  }
  return false;
}

}  // namespace

// The panels keep the order of the targets, topmost first. They hold bare node pointers, which
// stay valid only while the targets, which own the references, exist.
std::vector<EventDispatcher::Panel> EventDispatcher::livePanels(const std::vector<Target>& targets) {
  std::vector<Panel> panels;
  for (const Target& t : targets) {
    const TouchListener* l = t.listener.get();
    if (l && l->isModal() && l->registered_ && l->isEnabled() && t.node->isRunning() && t.node->isVisibleInTree()) {
      panels.push_back({t.node.get(), t.drawOrder, t.since});
    }
  }
  return panels;
}

// Take an owner registered at 5 and drawn at 10. A button registered at 3 is passed over even if
// drawn at 20, unless it is part of the owner or of a panel drawn above 10. A button registered at
// 7 is not passed over on account of this owner and competes by draw order alone.
bool EventDispatcher::passedOver(const Target& target, const std::vector<Panel>& owners,
                                 const std::vector<Panel>& panels) {
  for (const Panel& owner : owners) {
    if (owner.since <= target.since || isPartOf(target.node.get(), owner.node)) continue;
    // What belongs to a panel drawn over the owner is seen on top, and takes its touches as drawn.
    const bool onPanelAbove = std::any_of(panels.begin(), panels.end(), [&](const Panel& above) {
      return above.drawOrder > owner.drawOrder && isPartOf(target.node.get(), above.node);
    });
    if (!onPanelAbove) return true;
  }
  return false;
}

void EventDispatcher::dispatch(TouchPhase phase, const std::vector<TouchInput>& inputs) {
  // The mutex is recursive, so input may also be dispatched from a callback that already runs
  // under the lock.
  std::lock_guard<std::recursive_mutex> lock(gameLock());
  Director* director = Director::getInstance();
  if (director->isSwitchingScene() || !director->getRunningScene()) return;
  if (phase == TouchPhase::Began) {
    began(inputs);
  } else {
    continued(phase, inputs);
  }
}

// The result points into targets, so it must not be used after that vector is gone or changed.
const EventDispatcher::Target* EventDispatcher::claimant(const std::vector<Target>& targets,
                                                         const std::vector<Panel>& panels, const Vec2& location) {
  std::vector<Panel> owners;
  for (const Panel& p : panels) {
    if (modalContains(p.node, location)) owners.push_back(p);
  }
  for (const Target& t : targets) {
    if (passedOver(t, owners, panels)) continue;
    if (t.button) {
      // Tested for each touch, because the handler of an earlier touch in the same event may have
      // taken the button out of the scene.
      if (t.button->isRunning() && t.button->acceptsTouchAt(location)) return &t;
    } else if (t.listener->isModal() && t.listener->registered_ && t.listener->isEnabled() && t.node->isRunning() &&
               modalContains(t.node.get(), location)) {
      return &t;
    }
  }
  return nullptr;
}

Node* EventDispatcher::takerAt(const Vec2& location) const {
  const std::vector<Target> targets = collectTargets();
  const Target* t = claimant(targets, livePanels(targets), location);
  return t ? t->node.get() : nullptr;
}

void EventDispatcher::began(const std::vector<TouchInput>& inputs) {
  std::vector<Target> targets = collectTargets();
  const std::vector<Panel> panels = livePanels(targets);
  // Keeps the unclaimed touches alive until they are delivered, even if a handler empties active_
  // through cancelAllTouches().
  std::vector<RefPtr<Touch>> unclaimedHold;
  std::vector<Touch*> unclaimed;
  for (const TouchInput& input : inputs) {
    RefPtr<Touch> touch = Touch::create(input.id, input.location);
    active_[input.id] = touch;
    // Ids are reused. Without this, an old claim could keep its button set next to a new modal,
    // and the button would win.
    claims_.erase(input.id);
    const Target* t = claimant(targets, panels, input.location);
    if (t && t->button) {
      // Recorded before the handler runs, so that holderOf() already answers correctly from inside
      // it.
      claims_[input.id].button = t->button;
      t->button->handleTouch(TouchPhase::Began, touch.get());
    } else if (t) {
      claims_[input.id].modal = t->listener;
      Event event;
      if (t->listener->onTouchesBegan) t->listener->onTouchesBegan({touch.get()}, &event);
    } else {
      unclaimed.push_back(touch.get());
      unclaimedHold.push_back(touch);
    }
    // A button that switched scenes ends this event: the rest belongs to nobody.
    if (Director::getInstance()->isSwitchingScene()) return;
  }
  if (!unclaimed.empty()) deliverToListeners(TouchPhase::Began, unclaimed, targets);
}

void EventDispatcher::continued(TouchPhase phase, const std::vector<TouchInput>& inputs) {
  std::vector<RefPtr<Touch>> hold;
  std::vector<Touch*> unclaimed;
  const bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
  for (const TouchInput& input : inputs) {
    auto it = active_.find(input.id);
    if (it == active_.end()) continue;  // began before a scene switch, or never
    // A reference of its own, since the entry in active_ may be erased a few lines further down.
    RefPtr<Touch> touch = it->second;
    hold.push_back(touch);
    touch->moveTo(input.location);
    if (finishing) active_.erase(it);
    auto claim = claims_.find(input.id);
    if (claim == claims_.end()) {
      unclaimed.push_back(touch.get());
      continue;
    }
    // Copied because the handler may remove the listener or cancel all touches, either of which
    // erases the entry in claims_.
    Claim c = claim->second;
    if (finishing) claims_.erase(claim);
    if (c.button) {
      if (c.button->isRunning()) c.button->handleTouch(phase, touch.get());
    } else if (c.modal && c.modal->registered_) {
      Event event;
      TouchListener::Handler* handler = phase == TouchPhase::Moved   ? &c.modal->onTouchesMoved
                                        : phase == TouchPhase::Ended ? &c.modal->onTouchesEnded
                                                                     : &c.modal->onTouchesCancelled;
      if (*handler) (*handler)({touch.get()}, &event);
    }
  }
  if (unclaimed.empty()) return;
  // Gathered only now, so that the list reflects what the handlers of claimed touches have just
  // changed in the tree.
  std::vector<Target> targets = collectTargets();
  deliverToListeners(phase, unclaimed, targets);
}

// Each listener gets all the touches in one call, and one Event is shared by them all, so stopping
// it keeps the touches from the listeners further down.
void EventDispatcher::deliverToListeners(TouchPhase phase, const std::vector<Touch*>& touches,
                                         const std::vector<Target>& targets) {
  Event event;
  for (const Target& t : targets) {
    TouchListener* l = t.listener.get();
    // Checked just before each call, because a handler higher up may have removed or disabled this
    // listener, or taken its node out of the scene.
    if (!l || l->isModal() || !l->registered_ || !l->isEnabled() || !t.node->isRunning()) continue;
    const TouchListener::Handler& handler = phase == TouchPhase::Began   ? l->onTouchesBegan
                                            : phase == TouchPhase::Moved ? l->onTouchesMoved
                                            : phase == TouchPhase::Ended ? l->onTouchesEnded
                                                                         : l->onTouchesCancelled;
    if (handler) handler(touches, &event);
    if (event.isStopped()) break;
    // A handler may have switched scenes: the rest of this event belongs to nobody.
    if (Director::getInstance()->isSwitchingScene()) break;
  }
}

}  // namespace engine
