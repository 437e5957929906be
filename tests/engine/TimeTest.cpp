/*
 * Checks on which frame timers, per-frame updates and actions take effect by stepping the host a
 * set number of frames and comparing counts, positions and callbacks. The expected numbers rest on
 * a frame of 0.025 s, so 0.2 s is 8 frames and 1 s is 40. Timers and actions run on a node under
 * the running scene, since a node outside it gets no time. Many callbacks write to locals of the
 * test through references, so they must not outlive those locals.
 */
#include <gtest/gtest.h>

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class TimeTest : public testsupport::EngineTest {
 protected:
  // The base set-up and startScene() must come first, because the node is added to the scene that
  // is then running.
  void SetUp() override {
    EngineTest::SetUp();
    startScene();
    node_ = Node::create();
    Director::getInstance()->getRunningScene()->addChild(node_);
  }
  uint64_t frame() const { return Director::getInstance()->getTotalFrames(); }
  // A plain pointer that holds no reference: the node lives through its parent, so a test that
  // removes it needs a RefPtr of its own.
  Node* node_ = nullptr;
};

}  // namespace

TEST_F(TimeTest, IntervalTimersFireAnExactNumberOfTimes) {
  struct Case {
    float interval;
    int repeat;
    float delay;
    int frames;
    int expected;
  };
  // The frame counts sit at the edges. The fifth 0.2 s firing falls on frame 40, so 39 frames give
  // 4. With a delay of 0.5 s the first firing comes at about frame 20, not a further interval
  // later at 24, so 23 frames give 1.
  const Case cases[] = {
      {0.2f, -1, 0, 40, 5},     // the power timer: every 8th frame
      {0.2f, -1, 0, 39, 4},     //
      {0.0f, -1, 0, 7, 7},      // every frame
      {0.1f, 2, 0, 100, 3},     // repeat 2: three firings
      {0.1f, -1, 0.5f, 23, 1},  // first firing after the delay
      {0.025f, -1, 0, 10, 10},
  };
  for (const Case& c : cases) {
    int fired = 0;
    node_->schedule([&](float) { ++fired; }, c.interval, c.repeat, c.delay, "t");
    host_.step(c.frames);
    EXPECT_EQ(fired, c.expected) << "interval " << c.interval << " frames " << c.frames;
    // The callback refers to this round's counter, so it has to go before the counter does.
    node_->unschedule("t");
  }
}

TEST_F(TimeTest, ATimerMayUnscheduleItselfAndOthers) {
  int a = 0, b = 0;
  node_->schedule(
      [&](float) {
        ++a;
        node_->unschedule("a");
        node_->unschedule("b");
      },
      0, "a");
  node_->schedule([&](float) { ++b; }, 0, "b");
  host_.step(3);
  EXPECT_EQ(a, 1);
  // The first timer removes the second earlier in the same frame, so zero shows that a removal
  // counts at once, even for a timer still due in that frame.
  EXPECT_EQ(b, 0);
}

// Ending every timer at once (a reset, the scheduler going away), between frames or from inside a timer.
TEST_F(TimeTest, EveryTimerCanBeEndedAtOnce) {
  Scheduler* scheduler = Director::getInstance()->getScheduler();
  int fired = 0;
  for (const char* key : {"a", "b", "c"}) node_->schedule([&](float) { ++fired; }, 0, key);
  node_->scheduleUpdate();
  scheduler->unscheduleAll();
  host_.step(2);
  EXPECT_EQ(fired, 0);

  // The same keys can be scheduled again after a clear. Whichever timer fires first ends all
  // three, so two frames give one firing instead of six.
  for (const char* key : {"a", "b", "c"}) {
    node_->schedule(
        [&](float) {
          ++fired;
          scheduler->unscheduleAll();
        },
        0, key);
  }
  host_.step(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(TimeTest, ActionsReachTheirEndsAfterTheirDurations) {
  struct Case {
    const char* name;
    std::function<Action*()> make;
    int frames;
    std::function<void(Node*)> check;
  };
  // Several cases stop midway on purpose. RotateTo 350 from 0 goes 10 degrees backwards, so
  // halfway the angle is negative, where the long way would make it positive. RepeatForever fits
  // 10 rounds of 0.05 s into 20 frames.
  const Case cases[] = {
      {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(100, 40)); }, 20,
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100, 40)); }},
      {"MoveTo halfway", [] { return MoveTo::create(0.5f, Vec2(100, 40)); }, 10,
       [](Node* n) { EXPECT_NEAR(n->getPositionX(), 50, 1e-3); }},
      {"MoveBy", [] { return MoveBy::create(0.25f, Vec2(-30, 6)); }, 10,
       [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-30, 6)); }},
      {"ScaleTo", [] { return ScaleTo::create(0.1f, 2.0f, 3.0f); }, 4,
       [](Node* n) { EXPECT_EQ(n->getScaleY(), 3.0f); }},
      {"RotateBy", [] { return RotateBy::create(0.02f, -3.0f); }, 1,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -3.0f); }},
      {"RotateTo the short way", [] { return RotateTo::create(0.1f, 350.0f); }, 2,
       [](Node* n) { EXPECT_LT(n->getRotation(), 0.0f); }},
      {"FadeOut", [] { return FadeOut::create(1.0f); }, 40, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
      {"FadeOut halfway", [] { return FadeOut::create(1.0f); }, 20,
       [](Node* n) { EXPECT_NEAR(n->getOpacity(), 128, 1); }},
      {"Spawn", [] { return Spawn::create(MoveBy::create(0.1f, Vec2(10, 0)), FadeOut::create(0.2f)); }, 8,
       [](Node* n) {
         // The move ends after 4 frames and the fade after 8, so the shorter action must keep its
         // result while the longer one runs on.
         EXPECT_EQ(n->getPositionX(), 10);
         EXPECT_EQ(n->getOpacity(), 0);
       }},
      {"Repeat", [] { return Repeat::create(MoveBy::create(0.05f, Vec2(1, 0)), 3); }, 100,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 3); }},
      {"RepeatForever", [] { return RepeatForever::create(MoveBy::create(0.05f, Vec2(1, 0))); }, 20,
       [](Node* n) { EXPECT_FLOAT_EQ(n->getPositionX(), 10); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one node, and some leave an action unfinished, such as the halfway move,
    // which would go on changing the next case's values.
    node_->stopAllActions();
    node_->setPosition(0, 0);
    node_->setScale(1);
    node_->setRotation(0);
    node_->setOpacity(255);
    node_->runAction(c.make());
    host_.step(c.frames);
    c.check(node_);
  }
}

TEST_F(TimeTest, SequencesCallBackOnTheFrameTheirTimeRunsOut) {
  // A recoil: turn back 3 degrees in 0.02 s, return in 0.1 s, then be ready again.
  std::vector<std::pair<std::string, uint64_t>> events;
  const uint64_t start = frame();
  Node* seen = nullptr;
  void* value = nullptr;
  int token = 7;
  node_->runAction(Sequence::create(
      RotateBy::create(0.02f, -3), CallFunc::create([&] { events.emplace_back("back", frame() - start); }),
      RotateBy::create(0.1f, 3), CallFuncN::create([&](Node* n) {
        seen = n;
        events.emplace_back("ready", frame() - start);
      }),
      DelayTime::create(0.5f), CallFuncND::create([&](Node*, void* v) { value = v; }, &token)));
  // The whole sequence lasts 0.62 s and so ends in the 25th frame; 30 leaves a margin.
  host_.step(30);
  // The first step comes with the next frame; time left over by one action goes to the next.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].second, 0u);  // counted before the frame's increment
  EXPECT_EQ(events[1].second, 4u);  // 0.12 s: during the fifth frame
  EXPECT_EQ(seen, node_);
  EXPECT_FLOAT_EQ(node_->getRotation(), 0);
  EXPECT_EQ(value, &token);
}

TEST_F(TimeTest, ACallBackMayRemoveItsOwnNode) {
  // Keeps the node alive once its parent lets go, so that it can still be examined below.
  RefPtr<Node> watch(node_);
  bool after = false;
  node_->runAction(Sequence::create(CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                    CallFunc::create([&] { after = true; })));
  host_.step(3);
  EXPECT_EQ(watch->getParent(), nullptr);
  // Both callbacks take no time and would run in the same frame, so this shows that removal ends
  // the sequence at once.
  EXPECT_FALSE(after);
  EXPECT_EQ(watch->getNumberOfRunningActions(), 0u);
}

TEST_F(TimeTest, NodesOffTheSceneWaitAndStoppedFramesRunNothing) {
  // A node built before it is on screen starts its actions when it enters.
  RefPtr<Node> later = Node::create();
  // The move needs only 4 frames, so the 10 that pass first would finish it if time reached a node
  // outside the scene.
  later->runAction(MoveBy::create(0.1f, Vec2(10, 0)));
  host_.step(10);
  EXPECT_EQ(later->getPositionX(), 0);
  Director::getInstance()->getRunningScene()->addChild(later);
  host_.step(4);
  EXPECT_EQ(later->getPositionX(), 10);

  int updates = 0, timers = 0;
  struct Counter : Node {
    int* n = nullptr;
    void update(float) override { ++*n; }
  };
  auto* c = createAutoreleased<Counter>();
  // Must be set before the first update, which writes through this pointer.
  c->n = &updates;
  Director::getInstance()->getRunningScene()->addChild(c);
  c->scheduleUpdate();
  c->schedule([&](float) { ++timers; }, 0.2f, "power");
  c->runAction(MoveBy::create(1.0f, Vec2(40, 0)));
  host_.step(8);
  Director::getInstance()->stopAnimation();
  // These 100 frames are 2.5 s, enough to finish the move and fire the timer 12 more times if any
  // of that time counted.
  host_.step(100);
  EXPECT_EQ(updates, 8);
  EXPECT_EQ(timers, 1);
  EXPECT_FLOAT_EQ(c->getPositionX(), 8);
  Director::getInstance()->startAnimation();
  host_.step(8);
  // Everything resumes where it stood, with no catching up: 8 more updates, one more firing and 8
  // more units of movement.
  EXPECT_EQ(updates, 16);
  EXPECT_EQ(timers, 2);
  EXPECT_FLOAT_EQ(c->getPositionX(), 16);
}
