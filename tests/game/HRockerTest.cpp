#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "battle/HRocker.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchListener.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The battle scene's joystick, in a running headless scene over the generated pictures, played through touches.
class HRockerTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startScene();
    const Size visible = Director::getInstance()->getVisibleSize();
    centre_ = Vec2(0.15f * visible.width, 0.2f * visible.height);
    rocker_ = addRocker();
  }
  void TearDown() override {
    rocker_ = nullptr;
    GameTest::TearDown();
  }

  static Scene* scene() { return Director::getInstance()->getRunningScene(); }

  // As the battle scene makes it: above the battle layer, shown at once.
  HRocker* addRocker() {
    HRocker* rocker = HRocker::createHRocker("btn_fire.png", "Direction_bt2.png", centre_);
    EXPECT_NE(rocker, nullptr);
    scene()->addChild(rocker, 2001);
    rocker->startRocker(true);
    return rocker;
  }

  Vec2 at(float dx, float dy) const { return Vec2(centre_.x + dx, centre_.y + dy); }

  Vec2 centre_;
  HRocker* rocker_ = nullptr;
};

}  // namespace

TEST_F(HRockerTest, CreationPlacesHiddenPicturesAtTheCentreAndTakesTheRadiusFromTheBase) {
  RefPtr<HRocker> rocker = HRocker::createHRocker("btn_fire.png", "Direction_bt2.png", centre_);
  ASSERT_NE(rocker.get(), nullptr);
  Node* base = rocker->getChildByTag(1);
  ASSERT_NE(base, nullptr);
  ASSERT_EQ(rocker->getChildByTag(0), rocker->knob);
  EXPECT_EQ(base->getLocalZOrder(), 0);
  EXPECT_EQ(rocker->knob->getLocalZOrder(), 1);
  EXPECT_EQ(base->getPosition(), centre_);
  EXPECT_EQ(rocker->knob->getPosition(), centre_);
  EXPECT_FALSE(base->isVisible());
  EXPECT_FALSE(rocker->knob->isVisible());
  // "Direction_bt2.png" is 80 wide in the pack: 2.5 x 80.
  EXPECT_EQ(base->getContentSize().width, 80);
  EXPECT_EQ(rocker->radius, 200);
  EXPECT_EQ(rocker->knob->getContentSize(), Size(72, 72));
  EXPECT_EQ(rocker->rockerCenter, centre_);
  EXPECT_EQ(rocker->currentPoint, Vec2(0, 0));
  EXPECT_EQ(rocker->angle, 0);
  EXPECT_EQ(rocker->direction, -1);
  EXPECT_EQ(rocker->touchId, -100);
  EXPECT_FALSE(rocker->isTracking);
  EXPECT_FALSE(rocker->isLeftDirection);

  rocker->startRocker(false);
  EXPECT_TRUE(base->isVisible());
  EXPECT_TRUE(rocker->knob->isVisible());
  rocker->stopRocker();
  EXPECT_FALSE(base->isVisible());
  EXPECT_FALSE(rocker->knob->isVisible());
}

TEST_F(HRockerTest, GetRadAndGetAngelePosition) {
  EXPECT_FLOAT_EQ(rocker_->getRad(Vec2(10, 10), Vec2(20, 10)), 0);
  EXPECT_FLOAT_EQ(rocker_->getRad(Vec2(10, 10), Vec2(10, 30)), kPi / 2);
  EXPECT_FLOAT_EQ(rocker_->angle, kPi / 2);
  EXPECT_FLOAT_EQ(rocker_->getRad(Vec2(10, 10), Vec2(10, -5)), -kPi / 2);
  EXPECT_FLOAT_EQ(rocker_->getRad(Vec2(10, 10), Vec2(0, 10)), kPi);
  EXPECT_FLOAT_EQ(rocker_->getRad(Vec2(0, 0), Vec2(3, -4)), -std::acos(0.6f));
  EXPECT_FLOAT_EQ(rocker_->angle, -std::acos(0.6f));
  EXPECT_TRUE(std::isnan(rocker_->getRad(Vec2(5, 5), Vec2(5, 5))));

  const Vec2 p = getAngelePosition(200, kPi / 2);
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_FLOAT_EQ(p.y, 200);
  EXPECT_EQ(getAngelePosition(50, 0), Vec2(50, 0));
  const Vec2 q = getAngelePosition(10, -std::acos(0.6f));
  EXPECT_FLOAT_EQ(q.x, 6);
  EXPECT_FLOAT_EQ(q.y, -8);
}

TEST_F(HRockerTest, TheThumbPlacesTheKnobAndSetsAngleAndDirection) {
  struct Case {
    const char* name;
    Vec2 thumb;  // from the centre
    Vec2 knob;   // from the centre
    float angle;
    int direction;  // 4 where the table leaves it as it was: every case first slides straight down
    bool left;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {"right", {50, 0}, {50, 0}, 0, 1, false},
      {"up", {0, 50}, {0, 50}, kPi / 2, 2, false},
      {"down", {0, -50}, {0, -50}, -kPi / 2, 4, false},
      {"a little left of up", {-30, 40}, {-30, 40}, 2.2142975f, 2, false},
      {"just inside the circle", {199.9f, 0}, {199.9f, 0}, 0, 1, false},
      // Beyond the circle the knob stays on the rim, in the thumb's direction.
      {"on the circle", {120, 160}, {120, 160}, 0.9272952f, 2, false},
      {"far right", {600, 0}, {200, 0}, 0, 1, false},
      {"far up and right", {300, 400}, {120, 160}, 0.9272952f, 2, false},
      {"far down and a little left", {-600, -800}, {-120, -160}, -2.2142975f, 4, false},
      {"far left and a little down", {-800, -600}, {-160, -120}, -2.4980915f, 3, true},
      {"far down", {0, -1000}, {0, -200}, -kPi / 2, 4, false},
      // The quarter lines lie a little short of pi / 4 and 3 pi / 4: the diagonals go up, left, left and down.
      {"just below the right-up line", {100, 99.994f}, {100, 99.994f}, 0.7853681f, 1, false},
      {"just above the right-up line", {100, 99.998f}, {100, 99.998f}, 0.7853882f, 2, false},
      {"the up-right diagonal", {100, 100}, {100, 100}, kPi / 4, 2, false},
      {"just right of the up-left line", {-100, 100.02f}, {-100, 100.02f}, 2.3560946f, 2, false},
      {"just left of the up-left line", {-100, 100.01f}, {-100, 100.01f}, 2.3561447f, 3, true},
      {"the up-left diagonal", {-100, 100}, {-100, 100}, 3 * kPi / 4, 3, true},
      {"just above the right-down line", {100, -99.994f}, {100, -99.994f}, -0.7853681f, 1, false},
      {"just below the right-down line", {100, -99.998f}, {100, -99.998f}, -0.7853882f, 4, false},
      {"the down-right diagonal", {100, -100}, {100, -100}, -kPi / 4, 4, false},
      {"just right of the down-left line", {-100, -100.02f}, {-100, -100.02f}, -2.3560946f, 4, false},
      {"just left of the down-left line", {-100, -100.01f}, {-100, -100.01f}, -2.3561447f, 3, true},
      {"the down-left diagonal", {-100, -100}, {-100, -100}, -3 * kPi / 4, 3, true},
      // Exactly left is pi, just beyond 3.1415: no direction. In single precision a thumb within about 0.02 of
      // the line still gives pi; 0.03 above or below gives 3.14125, well inside left.
      {"exactly left", {-100, 0}, {-100, 0}, kPi, 4, false},
      {"left and 0.02 above", {-100, 0.02f}, {-100, 0.02f}, kPi, 4, false},
      {"left and 0.01 below", {-100, -0.01f}, {-100, -0.01f}, -kPi, 4, false},
      {"left and 0.03 above", {-100, 0.03f}, {-100, 0.03f}, 3.1412473f, 3, true},
      {"left and 0.03 below", {-100, -0.03f}, {-100, -0.03f}, -3.1412473f, 3, true},
      {"far left", {-900, 0}, {-200, 0}, kPi, 4, false},
      // On the centre there is no angle: the knob sits under the thumb and the direction stays.
      {"on the centre", {0, 0}, {0, 0}, nan, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rocker_->removeFromParent();
    rocker_ = addRocker();
    host_.touchBegan(3, centre_);
    EXPECT_TRUE(rocker_->isTracking);
    EXPECT_EQ(rocker_->touchId, 3);
    EXPECT_EQ(rocker_->knob->getPosition(), centre_);  // not moved before the thumb moves
    host_.touchMoved(3, at(0, -60));
    ASSERT_EQ(rocker_->direction, 4);

    host_.touchMoved(3, at(c.thumb.x, c.thumb.y));
    EXPECT_EQ(rocker_->currentPoint, at(c.thumb.x, c.thumb.y));
    const Vec2 knob = rocker_->knob->getPosition();
    if (c.knob == c.thumb) {
      EXPECT_EQ(knob, at(c.thumb.x, c.thumb.y));
    } else {
      EXPECT_NEAR(knob.x, centre_.x + c.knob.x, 1e-3);
      EXPECT_NEAR(knob.y, centre_.y + c.knob.y, 1e-3);
    }
    if (std::isnan(c.angle)) {
      EXPECT_TRUE(std::isnan(rocker_->angle));
    } else {
      EXPECT_NEAR(rocker_->angle, c.angle, 2e-6);
    }
    EXPECT_EQ(rocker_->direction, c.direction);
    EXPECT_EQ(rocker_->isLeftDirection, c.left);
    EXPECT_TRUE(rocker_->isTracking);
    EXPECT_EQ(rocker_->touchId, 3);
    host_.touchEnded(3, at(c.thumb.x, c.thumb.y));
    host_.step(4);
  }
}

TEST_F(HRockerTest, LeftIsKeptThroughUpAndDownAndClearedByRight) {
  host_.touchBegan(0, centre_);
  host_.touchMoved(0, at(-80, 10));
  EXPECT_EQ(rocker_->direction, 3);
  EXPECT_TRUE(rocker_->isLeftDirection);
  host_.touchMoved(0, at(0, 80));
  EXPECT_EQ(rocker_->direction, 2);
  EXPECT_TRUE(rocker_->isLeftDirection);
  host_.touchMoved(0, at(10, -80));
  EXPECT_EQ(rocker_->direction, 4);
  EXPECT_TRUE(rocker_->isLeftDirection);
  host_.touchMoved(0, at(80, 0));
  EXPECT_EQ(rocker_->direction, 1);
  EXPECT_FALSE(rocker_->isLeftDirection);
  // Release leaves it as it was.
  host_.touchMoved(0, at(-80, 0.5f));
  host_.touchEnded(0, at(-80, 0.5f));
  EXPECT_EQ(rocker_->direction, 0);
  EXPECT_TRUE(rocker_->isLeftDirection);
}

TEST_F(HRockerTest, ReleaseSpringsTheKnobBackWithinEightyMilliseconds) {
  host_.touchBegan(5, at(20, -20));  // anywhere on the knob's 72 x 72 box
  host_.touchMoved(5, at(100, 0));
  EXPECT_EQ(rocker_->knob->getPosition(), at(100, 0));
  // The thumb may lift anywhere.
  host_.touchEnded(5, at(400, 300));
  EXPECT_EQ(rocker_->direction, 0);
  EXPECT_EQ(rocker_->touchId, -100);
  EXPECT_FALSE(rocker_->isTracking);
  EXPECT_EQ(rocker_->knob->getPosition(), at(100, 0));  // the move takes its time
  EXPECT_EQ(rocker_->currentPoint, at(100, 0));

  host_.step(1);
  EXPECT_NEAR(rocker_->knob->getPositionX(), centre_.x + 100 * (1 - 25.0 / 80), 1e-3);
  host_.step(2);  // 0.075 s
  EXPECT_NEAR(rocker_->knob->getPositionX(), centre_.x + 100 * (1 - 75.0 / 80), 1e-3);
  EXPECT_FLOAT_EQ(rocker_->knob->getPositionY(), centre_.y);
  host_.step(1);  // 0.1 s: four frames of 0.025 s cover the 0.08 s
  EXPECT_FLOAT_EQ(rocker_->knob->getPositionX(), centre_.x);
  EXPECT_FLOAT_EQ(rocker_->knob->getPositionY(), centre_.y);
  EXPECT_EQ(rocker_->knob->getNumberOfRunningActions(), 0u);

  // A new thumb on the resting knob tracks again; a cancelled touch lets go the same way.
  host_.touchBegan(2, centre_);
  host_.touchMoved(2, at(0, -300));
  EXPECT_EQ(rocker_->direction, 4);
  EXPECT_NEAR(rocker_->knob->getPositionY(), centre_.y - 200, 1e-3);
  host_.touchCancelled(2, at(0, -300));
  EXPECT_EQ(rocker_->direction, 0);
  EXPECT_EQ(rocker_->touchId, -100);
  EXPECT_FALSE(rocker_->isTracking);
  host_.step(4);
  EXPECT_FLOAT_EQ(rocker_->knob->getPositionX(), centre_.x);
  EXPECT_FLOAT_EQ(rocker_->knob->getPositionY(), centre_.y);

  // Caught again on its way back and let go once more: the first spring-back is dropped for the new one.
  host_.touchBegan(3, centre_);
  host_.touchMoved(3, at(0, 150));
  host_.touchEnded(3, at(0, 150));
  host_.step(1);
  const Vec2 caught = rocker_->knob->getPosition();
  host_.touchBegan(4, caught);
  EXPECT_EQ(rocker_->touchId, 4);
  host_.touchMoved(4, at(-60, 0));
  host_.touchEnded(4, at(-60, 0));
  EXPECT_EQ(rocker_->knob->getNumberOfRunningActions(), 1u);
  host_.step(4);
  EXPECT_FLOAT_EQ(rocker_->knob->getPositionX(), centre_.x);
  EXPECT_FLOAT_EQ(rocker_->knob->getPositionY(), centre_.y);
  EXPECT_EQ(rocker_->knob->getNumberOfRunningActions(), 0u);
}

TEST_F(HRockerTest, ATouchThatBeginsOffTheKnobNeverMovesIt) {
  // Just off the 72 x 72 box, then across the knob and beyond.
  host_.touchBegan(1, at(37, 0));
  EXPECT_FALSE(rocker_->isTracking);
  EXPECT_EQ(rocker_->touchId, -100);
  for (Vec2 p : {at(0, 0), at(10, 10), at(-80, 0), at(0, 150)}) {
    host_.touchMoved(1, p);
    EXPECT_EQ(rocker_->knob->getPosition(), centre_);
    EXPECT_EQ(rocker_->direction, -1);
    EXPECT_EQ(rocker_->currentPoint, Vec2(0, 0));
  }
  host_.touchEnded(1, centre_);
  EXPECT_EQ(rocker_->direction, -1);
  host_.step(4);
  EXPECT_EQ(rocker_->knob->getPosition(), centre_);
  EXPECT_EQ(rocker_->knob->getNumberOfRunningActions(), 0u);

  // The box's edge still counts as the knob.
  host_.touchBegan(2, at(36, -36));
  EXPECT_TRUE(rocker_->isTracking);
  EXPECT_EQ(rocker_->touchId, 2);
}

TEST_F(HRockerTest, ASecondFingerIsIgnoredWhileTheFirstHoldsTheKnob) {
  host_.touchBegan(0, centre_);
  host_.touchMoved(0, at(50, 0));
  host_.touchBegan(1, Vec2(700, 300));
  host_.touchMoved(1, at(-50, 0));
  host_.touchMoved(1, at(0, 60));
  EXPECT_EQ(rocker_->knob->getPosition(), at(50, 0));
  EXPECT_EQ(rocker_->direction, 1);
  // Both in one event, the other finger first: the thumb still counts.
  host_.touches(TouchPhase::Moved, {{1, at(0, -60)}, {0, at(0, 70)}});
  EXPECT_EQ(rocker_->knob->getPosition(), at(0, 70));
  EXPECT_EQ(rocker_->direction, 2);
  host_.touchEnded(1, at(0, -60));
  EXPECT_TRUE(rocker_->isTracking);
  EXPECT_EQ(rocker_->touchId, 0);
  EXPECT_EQ(rocker_->direction, 2);
  host_.touchEnded(0, at(0, 70));
  EXPECT_EQ(rocker_->touchId, -100);
  EXPECT_EQ(rocker_->direction, 0);
}

TEST_F(HRockerTest, AFingerThatBeginsOnTheKnobTakesItOver) {
  host_.touchBegan(0, centre_);
  host_.touchBegan(1, at(10, 0));
  EXPECT_EQ(rocker_->touchId, 1);
  host_.touchMoved(0, at(-60, 0));
  EXPECT_EQ(rocker_->knob->getPosition(), centre_);
  host_.touchEnded(0, at(-60, 0));
  EXPECT_TRUE(rocker_->isTracking);
  host_.touchMoved(1, at(60, 0));
  EXPECT_EQ(rocker_->knob->getPosition(), at(60, 0));
  host_.touchEnded(1, at(60, 0));
  EXPECT_FALSE(rocker_->isTracking);
  host_.step(4);

  // In one event the last finger on the knob wins.
  host_.touches(TouchPhase::Began, {{4, centre_}, {6, at(0, 20)}});
  EXPECT_EQ(rocker_->touchId, 6);
}

TEST_F(HRockerTest, TheBattleLayerBelowReadsTheKnobAfterTheJoystickMovedIt) {
  Node* battleLayer = Layer::create();
  scene()->addChild(battleLayer, 0);
  std::vector<Vec2> seen;
  TouchListener* listener = TouchListener::create();
  listener->onTouchesMoved = [&](const std::vector<Touch*>&, Event*) { seen.push_back(rocker_->knob->getPosition()); };
  Director::getInstance()->getEventDispatcher()->addListener(listener, battleLayer);
  host_.touchBegan(0, centre_);
  host_.touchMoved(0, at(130, 0));
  host_.touchMoved(0, at(500, 0));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], at(130, 0));
  EXPECT_NEAR(seen[1].x, centre_.x + 200, 1e-3);
}

TEST_F(HRockerTest, TheJoystickHearsOnlyWhileInTheRunningScene) {
  RefPtr<HRocker> keep(rocker_);
  rocker_->removeFromParent();
  host_.touchBegan(0, centre_);
  EXPECT_FALSE(rocker_->isTracking);
  host_.touchEnded(0, centre_);

  // Put back, it hears again.
  scene()->addChild(rocker_, 2001);
  host_.touchBegan(1, centre_);
  host_.touchMoved(1, at(0, 40));
  EXPECT_EQ(rocker_->direction, 2);
  EXPECT_EQ(rocker_->knob->getPosition(), at(0, 40));

  // Taken out while held: its thumb is no longer heard.
  rocker_->removeFromParent();
  host_.touchMoved(1, at(0, -40));
  host_.touchEnded(1, at(0, -40));
  EXPECT_EQ(rocker_->direction, 2);
  EXPECT_EQ(rocker_->touchId, 1);
  keep = nullptr;
  rocker_ = nullptr;

  // Gone with its scene, nothing of it is left to hear a touch.
  addRocker();
  Director::getInstance()->replaceScene(Scene::create());
  host_.step(2);
  host_.touchBegan(2, centre_);
  host_.touchMoved(2, at(10, 0));
  host_.touchEnded(2, at(10, 0));
}
