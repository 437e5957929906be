/*
 * Declares the actions that change a node over a stretch of time, combine other actions or call a
 * function. Arguments given to create() match those of init(); a node is known only from
 * startWithTarget() on, and update() then receives the progress. Sequence, Spawn and Repeat
 * override step(), which counts in whole microseconds, and therefore leave update() empty. They
 * hold their parts by RefPtr, because the parts are usually autoreleased and would otherwise go
 * when the pool is drained at the end of a frame.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Action.h"

namespace engine {

// The state is protected rather than private because MoveTo builds on this class and runs through
// the same update().
class MoveBy : public ActionInterval {
 public:
  static MoveBy* create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  Vec2 delta_;
  Vec2 start_;
  Vec2 previous_;
};

// Has no update() of its own, so MoveBy::update() does the moving. The absolute end_ can be
// related to the node's position only in startWithTarget(), since init() is given no node.
class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position) { return createAutoreleased<MoveTo>(duration, position); }
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;

 private:
  Vec2 end_;
};

class ScaleTo : public ActionInterval {
 public:
  // One factor serves both axes: s is passed twice, so create(1, 2) gives sx = 2 and sy = 2.
  static ScaleTo* create(float duration, float s) { return createAutoreleased<ScaleTo>(duration, s, s); }
  static ScaleTo* create(float duration, float sx, float sy) { return createAutoreleased<ScaleTo>(duration, sx, sy); }
  bool init(float duration, float sx, float sy);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Turns the shorter way round to an absolute angle.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // init() is told only the angle to reach. The start angle, and the turn that follows from it,
  // depend on the node and have to wait for startWithTarget().
  float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float delta_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  // Opacity goes from 0, clear, to 255, opaque. The type is eight bits wide, so a larger argument
  // to create() wraps round: 256 becomes 0.
  uint8_t start_ = 255, end_ = 0;
};

// Only the end value is chosen here; starting and updating are inherited from FadeTo, so a change
// there affects both fades.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration) { return createAutoreleased<FadeOut>(duration); }
  bool init(float duration) { return FadeTo::init(duration, 0); }
};

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration) { return createAutoreleased<FadeIn>(duration); }
  bool init(float duration) { return FadeTo::init(duration, 255); }
};

// Changes nothing on the node, as its update() is empty; only its duration counts, which makes it
// a gap between the parts of a Sequence.
class DelayTime : public ActionInterval {
 public:
  static DelayTime* create(float duration) { return createAutoreleased<DelayTime>(duration); }
  bool init(float duration);
  void update(float) override {}
};

// Runs its actions one after another; time left over by one goes to the next in the same frame.
class Sequence : public ActionInterval {
 public:
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
  }
  // Each argument must convert to FiniteTimeAction*, because all of them go into one vector. A
  // closing nullptr does not compile, since no type A can be deduced from it.
  template <class... A>
  static Sequence* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  int64_t step(int64_t dtUs) override;
  void update(float) override {}

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its actions together; done when the longest is.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }
  // Takes its arguments under the same rules as the variadic Sequence::create().
  template <class... A>
  static Spawn* create(FiniteTimeAction* first, A*... rest) {
    return create(std::vector<FiniteTimeAction*>{first, rest...});
  }
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  int64_t step(int64_t dtUs) override;
  void update(float) override {}

 private:
  std::vector<RefPtr<FiniteTimeAction>> actions_;
};

// Keeps a single action object rather than one for each pass, so that action must bear being
// started again.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times) { return createAutoreleased<Repeat>(action, times); }
  bool init(FiniteTimeAction* action, unsigned times);
  void startWithTarget(Node* target) override;
  void stop() override;
  int64_t step(int64_t dtUs) override;
  void update(float) override {}

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 0;
  unsigned count_ = 0;
};

// Derives from Action directly and is no FiniteTimeAction, so it cannot be put into a Sequence,
// Spawn or Repeat; run it on the node by itself.
class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action) { return createAutoreleased<RepeatForever>(action); }
  bool init(FiniteTimeAction* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  int64_t step(int64_t dtUs) override;

 private:
  RefPtr<FiniteTimeAction> inner_;
};

class CallFunc : public ActionInstant {
 public:
  static CallFunc* create(std::function<void()> fn) { return createAutoreleased<CallFunc>(std::move(fn)); }
  bool init(std::function<void()> fn) {
    fn_ = std::move(fn);
    return true;
  }
  void execute() override {
    // Calling an empty std::function throws std::bad_function_call, so an action made without a
    // function does nothing instead.
    if (fn_) fn_();
  }

 private:
  std::function<void()> fn_;
};

// A call-back given the node that runs it.
class CallFuncN : public ActionInstant {
 public:
  static CallFuncN* create(std::function<void(Node*)> fn) { return createAutoreleased<CallFuncN>(std::move(fn)); }
  bool init(std::function<void(Node*)> fn) {
    fn_ = std::move(fn);
    return true;
  }
  void execute() override {
    if (fn_) fn_(target_);
  }

 private:
  std::function<void(Node*)> fn_;
};

// A call-back given the node and a value bound when the action was made.
class CallFuncND : public ActionInstant {
 public:
  static CallFuncND* create(std::function<void(Node*, void*)> fn, void* data) {
    return createAutoreleased<CallFuncND>(std::move(fn), data);
  }
  bool init(std::function<void(Node*, void*)> fn, void* data) {
    fn_ = std::move(fn);
    data_ = data;
    return true;
  }
  void execute() override {
    if (fn_) fn_(target_, data_);
  }

 private:
  std::function<void(Node*, void*)> fn_;
  // A bare pointer, neither copied nor freed here: what it points to must live until the action
  // has run for the last time.
  void* data_ = nullptr;
};

}  // namespace engine
