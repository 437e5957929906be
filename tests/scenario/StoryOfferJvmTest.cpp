// The door into room 6 offers the rewarded advertisement on its first three uses only; the request reaches the
// Java side (the test activity counts it).

#include <gtest/gtest.h>

#include "scenario/StoryFixture.h"
#include "support/TestJvm.h"

namespace {

using StoryOfferJvmTest = StoryTest;

TEST_F(StoryOfferJvmTest, TheRoomSixDoorOffersTheRewardThreeTimes) {
  JNIEnv* env = testJvmEnv();
  ASSERT_NE(env, nullptr);
  constexpr const char* kActivity = "org/quellmoor/app/QuellmoorActivity";
  callStaticVoid(env, kActivity, "resetCounts");
  withoutPlacements();
  DataSave::showAdsIndex = 1;
  DataSave::saveData();
  enterFromMap(5);
  for (int use = 1; use <= 4; ++use) {
    SCOPED_TRACE(use);
    goThrough(6, true);
    EXPECT_EQ(callStaticIntWithString(env, kActivity, "callCount", "showAdsBtnJni"), std::min(use, 3));
    goThrough(5, false);
  }
}

}  // namespace
