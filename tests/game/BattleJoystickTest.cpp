// The joystick thumb on the battle controls, in the endless arena entered from the title page and played through
// real touches.

#include <gtest/gtest.h>

#include <cmath>

#include "support/Arena.h"

using namespace engine;

namespace {

class BattleJoystickTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    enterArena();
    ASSERT_NE(battle(), nullptr);
    // Nothing spawns for these few frames.
    addZombieCount = 1;
  }
};

}  // namespace

// Run or walk goes by the thumb's distance from the centre, facing by the knob's side. Just past the rim the knob
// stays on it while the thumb still covers it, a little farther out: a steep thumb past 120 runs though the knob
// is within 120.
TEST_F(BattleJoystickTest, TheThumbsDistanceFromTheCentreChoosesRunOrWalk) {
  struct Case {
    const char* what;
    float walkFrom;  // the walk first, this far right of the centre (left when negative)
    Vec2 thumb;      // from the centre
    bool onKnob;
    bool runs;
    int speed;
  };
  const Case cases[] = {
      {"121 right, inside the rim", 60, {121, 0}, true, true, -8},
      {"119 right, inside the rim", 60, {119, 0}, true, false, -5},
      // The knob on the rim at (110, 167), the thumb 15 right of it and 23 above.
      {"125 right past the rim", 60, {125, 190}, true, true, -8},
      {"125 left past the rim", -60, {-125, 190}, true, true, 8},
      // The knob at (91, 178).
      {"100 right past the rim", 60, {100, 195}, true, false, -5},
      // The knob at (80, 184), the thumb far beyond it: the hero keeps its gait.
      {"130 right far past the rim", 60, {130, 300}, false, false, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    thumbDown();
    thumbTo(c.walkFrom);
    ASSERT_EQ(newhero->move_mode, 1);
    thumbTo(c.thumb.x, c.thumb.y);
    ASSERT_EQ(rocker_move->knob->getBoundingBox().containsPoint(thumb_), c.onKnob) << "the case does not arise";
    if (c.thumb.length() > rocker_move->radius) {
      EXPECT_LE(std::fabs(rocker_move->knob->getPositionX() - rocker_move->rockerCenter.x), 120)
          << "the knob's x alone would walk";
    }
    EXPECT_TRUE(newhero->isMoving);
    EXPECT_EQ(newhero->move_mode, c.runs ? 2 : 1);
    EXPECT_EQ(newhero->move_speed, c.speed);
    EXPECT_EQ(newhero->isFacingLeft, c.thumb.x < 0);
    thumbUp();
    EXPECT_FALSE(newhero->isMoving);
    step(4);
  }
}
