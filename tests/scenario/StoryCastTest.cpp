// The scripted cast in the real areas: a placed zombie killed keeps its place empty on the next visit while the
// others come back; the ceiling trap of room 7 drops its zombies once, when the hero comes near.

#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "scenario/StoryFixture.h"

using namespace engine;

namespace {

class StoryCastTest : public StoryTest {
 protected:
  static ZombieObject* placed(int id) {
    for (ZombieObject* zombie : zombies()) {
      if (zombie->placementId == id) return zombie;
    }
    return nullptr;
  }
  static int countPlaced() {
    int n = 0;
    for (ZombieObject* zombie : zombies()) n += zombie->placementId > 0 ? 1 : 0;
    return n;
  }
};

TEST_F(StoryCastTest, AKilledPlacementStaysGoneAndTheOthersComeBack) {
  enterFromMap(3);
  ASSERT_EQ(countPlaced(), 3);
  ZombieObject* third = placed(12);
  ASSERT_NE(third, nullptr);
  third->life = 0;
  step();
  EXPECT_TRUE(DataSave::is_stage_1_scene_3_zombie_3_hasAdd);
  EXPECT_TRUE(std::get<bool>(stored().at("is_stage_1_scene_3_zombie_3_hasAdd")));

  enterFromMap(3);
  EXPECT_EQ(countPlaced(), 2);
  EXPECT_EQ(placed(12), nullptr);
  EXPECT_NE(placed(10), nullptr);
  EXPECT_NE(placed(11), nullptr);
}

TEST_F(StoryCastTest, RoomSevensTrapDropsItsZombiesOnceWhenTheHeroComesNear) {
  enterFromMap(7);
  BgObject* trap = nullptr;
  for (Ref* object : bgList->data()) {
    if (static_cast<BgObject*>(object)->sceneryKind == 101) trap = static_cast<BgObject*>(object);
  }
  ASSERT_NE(trap, nullptr);
  std::vector<ZombieObject*> waiting;
  for (ZombieObject* zombie : zombies()) {
    if (zombie->isWaitingAbove) waiting.push_back(zombie);
  }
  ASSERT_EQ(waiting.size(), 3u);
  EXPECT_FALSE(trap->sprite->isVisible());
  step(20);
  EXPECT_FALSE(trap->isTrapFired) << "the hero is still far";
  for (ZombieObject* zombie : waiting) EXPECT_FALSE(zombie->isReleased);

  // The thumb walks the hero right, under the hole.
  thumbDown();
  thumbTo(60);
  ASSERT_LT(stepUntil([&] { return trap->isTrapFired; }, 400), 400);
  thumbUp();
  EXPECT_TRUE(trap->sprite->isVisible());
  for (ZombieObject* zombie : waiting) EXPECT_TRUE(zombie->isReleased);
  // They drop 30 a frame and walk once they have landed; the trap never fires again.
  ASSERT_LT(stepUntil(
                [&] {
                  for (ZombieObject* zombie : waiting) {
                    if (zombie->isWaitingAbove) return false;
                  }
                  return true;
                },
                100),
            100);
  for (ZombieObject* zombie : waiting) EXPECT_LT(zombie->worldY, 221);
  step(40);
  size_t roofBreaks = 0;
  for (const AudioCall& call : audio_->callsNamed("playEffect")) roofBreaks += call.file == "sound/roofBreak.mp3";
  EXPECT_EQ(roofBreaks, 1u);
}

}  // namespace
