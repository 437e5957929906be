// The story's door graph walked by real taps on the doors: every door reaches its area, through the next-area
// panel where it has one; coming back puts the hero where it left; the rating prompt comes at its door; doors
// refuse taps from too far away and while the bag is open, and a door's touch never reaches the next area.

#include <gtest/gtest.h>

#include "scenario/StoryFixture.h"
#include "shop/CareUserPage.h"

using namespace engine;

namespace {

class StoryDoorsTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    withoutPlacements();
  }
};

TEST_F(StoryDoorsTest, TheHouseOfStreetOneAndItsReturnPositions) {
  enterFromMap(1);
  // Street 1 -> hall 2 (panel) -> street 1: back where the hero entered the hall.
  tapDoor(2);
  const Place atHallDoor = {DataSave::lastHeroInit_x, DataSave::lastOffset_x};
  host_.tap(Vec2(0.5f * 960, 0.35f * 640), kFinger);
  finishWipe();
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 2);
  EXPECT_EQ(newhero->hero_init_x, 650) << "the hall's own start";
  goThrough(1, false);
  EXPECT_EQ(here().x, atHallDoor.x);
  EXPECT_EQ(here().offset, atHallDoor.offset);

  // Street 1 -> hall 2 -> room 3 -> hall 2: in the hall where the hero entered room 3.
  goThrough(2, true);
  tapDoor(3);
  const Place atRoomDoor = {DataSave::lastHeroInit_x, DataSave::lastOffset_x};
  finishWipe();
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 3);
  goThrough(2, true);
  EXPECT_EQ(here().x, atRoomDoor.x);
  EXPECT_EQ(here().offset, atRoomDoor.offset);
  // ... -> street 1: at the hall's entrance of the street.
  goThrough(1, false);
  EXPECT_EQ(here().x, 570);
  EXPECT_EQ(newhero->hero_init_y, 260);
  EXPECT_EQ(here().offset, -3750);

  // Room 4 and back.
  goThrough(2, true);
  goThrough(4, false);
  goThrough(2, true);
}

TEST_F(StoryDoorsTest, StreetFiveAndElevenWithTheirRoomsAndThePrompt) {
  enterFromMap(1);
  // Street 1 -> street 5: the next-area panel with the rating prompt over it.
  tapDoor(5);
  ASSERT_NE(gameUi->panelSprite, nullptr);
  ASSERT_NE(rateGamePageUi, nullptr) << "no rating prompt at the first crossing";
  // The prompt lies over the panel's OK: it is answered first (not now: it comes again next time).
  const Vec2 ok(0.5f * 960, 0.35f * 640);
  host_.tap(ok, kFinger);
  EXPECT_FALSE(Director::getInstance()->isSwitchingScene()) << "the OK beneath the prompt was reached";
  host_.tap(centreOf(rateGamePageUi->noButton), kFinger);
  EXPECT_EQ(rateGamePageUi, nullptr);
  host_.tap(ok, kFinger);
  finishWipe();
  ASSERT_EQ(DataSave::nowPlaySceneNumber, 5);
  // Street 5 -> street 1 goes at once; back, the prompt comes again after NO.
  goThrough(1, false);
  tapDoor(5);
  ASSERT_NE(rateGamePageUi, nullptr);
  host_.tap(centreOf(rateGamePageUi->noButton), kFinger);
  host_.tap(ok, kFinger);
  finishWipe();
  ASSERT_EQ(DataSave::nowPlaySceneNumber, 5);

  goThrough(6, true);
  goThrough(5, false);
  goThrough(7, false);
  goThrough(5, false);
  goThrough(8, true);
  goThrough(5, false);
  goThrough(11, false);
  // Street 11: the door to room 12 and the door to itself take the touch and do nothing.
  for (int target : {12, 11}) {
    tapDoor(target);
    EXPECT_FALSE(Director::getInstance()->isSwitchingScene());
    EXPECT_EQ(DataSave::nowPlaySceneNumber, 11);
  }
}

TEST_F(StoryDoorsTest, DoorsRefuseFarTapsAndTheOpenBagAndTheirTouchEndsThere) {
  enterFromMap(1);
  BgObject* hall = door(2);
  ASSERT_NE(hall, nullptr);
  // From 101 units away the touch goes to the controls: it fires (or swings).
  standAt(hall, 101);
  host_.touchBegan(kFinger, at(hall->sprite));
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 1);
  EXPECT_TRUE(isHeroGameFire);
  host_.touchEnded(kFinger, at(hall->sprite));
  step(10);
  // With the bag open the door does nothing.
  standAt(hall);
  DataSave::isHasOpenBag = true;
  host_.tap(at(hall->sprite), kFinger);
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 1);
  DataSave::isHasOpenBag = false;
  // A door and a free finger in one event: the door takes the event, the other finger fires nothing.
  host_.touches(TouchPhase::Began, {{kFinger, at(hall->sprite)}, {2, Vec2(800, 300)}});
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 2);
  EXPECT_FALSE(isHeroGameFire);
  EXPECT_NE(roleFireButtonIndex, 2);
}

}  // namespace
