#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class TransitionScene;
class View;

// Runs the scenes: one frame at a time, at a fixed interval, with the updates, timers and actions of the
// running scene. A scene replacement asked for during a frame happens at the start of the next one; from that
// request until the wipe ends no touch reaches either scene.
class Director {
 public:
  static Director* getInstance();

  View* getView() const { return view_.get(); }
  void setView(View* view);

  // Visible area in design units (960 x 640 until a view says otherwise).
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  Size getWinSize() const { return getVisibleSize(); }

  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return static_cast<double>(intervalUs_) / 1e6; }
  int64_t getAnimationIntervalUs() const { return intervalUs_; }
  void setDisplayStats(bool show) { displayStats_ = show; }
  bool isDisplayStats() const { return displayStats_; }

  // The first scene, shown at once.
  void runWithScene(Scene* scene);
  // Replaces the running scene, through a transition if the scene is one. Ignored while a replacement is
  // pending or a transition runs.
  void replaceScene(Scene* scene);
  // The running scene; during a transition, the incoming one.
  Scene* getRunningScene() const { return running_.get(); }
  // The scene a transition is leaving, frozen until the transition ends.
  Scene* getOutgoingScene() const { return outgoing_.get(); }
  TransitionScene* getTransition() const { return transition_.get(); }
  bool isSwitchingScene() const { return next_ || transition_; }

  // No updates, timers, actions or drawing while stopped.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }

  // Asks the application to end; the host leaves its loop.
  void end() { ended_ = true; }
  bool isEnded() const { return ended_; }

  // One frame: takes the game lock, swaps a pending scene, runs actions, updates and timers by one interval,
  // draws through the draw hook and empties the autorelease pool.
  void mainLoop();
  uint64_t getTotalFrames() const { return frames_; }

  using DrawHook = std::function<void()>;
  void setDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }

  Scheduler* getScheduler() const { return scheduler_.get(); }
  ActionManager* getActionManager() const { return actionManager_.get(); }
  EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

  // Back to the state before launch: no scenes, no view, nothing scheduled. For tests and for a second launch.
  void reset();

 private:
  Director();
  ~Director();
  void applyNextScene();
  void finishTransition();

  RefPtr<View> view_;
  RefPtr<Scene> running_;
  RefPtr<Scene> next_;
  RefPtr<Scene> outgoing_;
  RefPtr<TransitionScene> transition_;
  int64_t intervalUs_ = 16667;
  bool displayStats_ = false;
  bool animating_ = true;
  bool ended_ = false;
  uint64_t frames_ = 0;
  DrawHook drawHook_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<ActionManager> actionManager_;
  std::unique_ptr<EventDispatcher> eventDispatcher_;
};

}  // namespace engine
