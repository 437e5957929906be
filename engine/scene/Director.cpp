/*
 * Drives the game frame by frame and hands over from one scene to the next. replaceScene() only
 * records the new scene in next_; the following mainLoop() call puts it in place through
 * applyNextScene(), before actions and timers run. If the new scene is a TransitionScene, its
 * incoming scene becomes the running one while the old scene stays in outgoing_ until
 * finishTransition() lets it exit.
 */
#include "engine/scene/Director.h"

#include <mutex>

#include "engine/base/GameLock.h"
#include "engine/base/Log.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scene/View.h"

namespace engine {

Director* Director::getInstance() {
  // Never destroyed: nodes released at exit still reach the scheduler through it.
  static Director* instance = new Director();
  return instance;
}

// Runs while the static in getInstance() is still being initialised, so none of these three
// constructors may call getInstance().
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
Director::~Director() = default;

void Director::setView(View* view) { view_ = view; }

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : Size(960, 640); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(0, 0); }

void Director::setAnimationInterval(double seconds) {
  // Zero, negative and NaN values fail this test and leave the interval as it was.
  if (seconds > 0) intervalUs_ = Scheduler::toMicros(seconds);
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(scene);
    return;
  }
  running_ = scene;
  scene->onEnter();
  scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
  if (!scene) return;
  if (!running_) {
    runWithScene(scene);
    return;
  }
  if (isSwitchingScene()) {
    logDebug("Director", "scene replacement ignored: another one is under way");
    return;
  }
  // The reference held by next_ carries an autoreleased scene past the drain at the end of the
  // current frame.
  next_ = scene;
  eventDispatcher_->cancelAllTouches();
}

void Director::applyNextScene() {
  RefPtr<Scene> next = std::move(next_);
  RefPtr<Scene> old = running_;
  if (auto* transition = dynamic_cast<TransitionScene*>(next.get())) {
    RefPtr<Scene> incoming = transition->getInScene();
    transition_ = transition;
    outgoing_ = old;
    // The old scene is still entered, so its timers and actions must be paused by hand; its
    // onExit() comes in finishTransition().
    if (old) old->pauseRecursive();
    running_ = incoming;
    transition->start(old.get(), incoming.get());
    if (incoming) incoming->onEnter();
    return;
  }
  if (old) {
    old->onExit();
    old->cleanup();
  }
  running_ = next;
  next->onEnter();
  next->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
  RefPtr<TransitionScene> transition = std::move(transition_);
  RefPtr<Scene> old = std::move(outgoing_);
  if (old) {
    old->onExit();
    old->cleanup();
  }
  // Lets go of the old scene before the new one is told that the transition is over.
  old.reset();
  if (running_) running_->onEnterTransitionDidFinish();
}

void Director::mainLoop() {
  std::lock_guard<std::recursive_mutex> lock(gameLock());
  if (!animating_ || ended_) return;
  if (next_) applyNextScene();
  // Time advances by the fixed interval, not by a clock: at 16667 microseconds, 60 calls make up
  // about one second however long they really took.
  actionManager_->update(intervalUs_);
  scheduler_->update(intervalUs_);
  if (transition_) {
    transition_->advance(intervalUs_);
    if (transition_->isFinished()) finishTransition();
  }
  if (drawHook_) drawHook_();
  // Drained last, so that objects autoreleased during the updates are still there for the draw
  // hook.
  AutoreleasePool::instance().drain();
  ++frames_;
}

void Director::reset() {
  std::lock_guard<std::recursive_mutex> lock(gameLock());
  eventDispatcher_->cancelAllTouches();
  next_.reset();
  // Comes before the running scene is dropped, so that the outgoing scene also gets its onExit()
  // and cleanup().
  if (transition_) finishTransition();
  if (running_) {
    RefPtr<Scene> old = std::move(running_);
    old->onExit();
    old->cleanup();
  }
  eventDispatcher_->removeAllListeners();
  actionManager_->removeAllActions();
  scheduler_->unscheduleAll();
  view_.reset();
  intervalUs_ = 16667;
  displayStats_ = false;
  animating_ = true;
  ended_ = false;
  frames_ = 0;
  drawHook_ = nullptr;
  AutoreleasePool::instance().drain();
}

}  // namespace engine
