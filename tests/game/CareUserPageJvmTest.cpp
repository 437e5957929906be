/*
 * Counts how often the Java side is asked for the store's rating page while taps are simulated on
 * the rating panel. The fixture takes a test Java VM's environment and enters a running arena; the
 * test then walks a table of cases, opening the panel through the battle or by itself, tapping a
 * star and then OK, and comparing the Java counters after each tap.
 */
#include <gtest/gtest.h>

#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/scene/Director.h"
#include "shop/CareUserPage.h"
#include "support/Arena.h"
#include "support/TestJvm.h"

using namespace engine;

namespace {

constexpr const char* kActivity = "org/quellmoor/app/QuellmoorActivity";

// The store's rating page asked of a real Java side: by the battle's prompt from four stars on, by the panel's
// own OK at five only.
class RatingStorePageJvm : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    env_ = testJvmEnv();
    ASSERT_NE(env_, nullptr);
    ArenaTest::SetUp();
    enterArena();
  }

  int storePageRequests() { return callStaticIntWithString(env_, kActivity, "callCount", "custermCareJni"); }
  void resetJavaSide() { callStaticVoid(env_, kActivity, "resetCounts"); }
  int totalCalls() { return callStaticInt(env_, kActivity, "totalCalls"); }

  JNIEnv* env_ = nullptr;
};

TEST_F(RatingStorePageJvm, RequestedFromFourStarsInTheBattleAndAtFiveOnTheOwnPanel) {
  struct Case {
    bool ownPanel;
    int stars;
    int requests;
  };
  const Case cases[] = {{false, 0, 0}, {false, 3, 0}, {false, 4, 1}, {false, 5, 1},
                        {true, 0, 0},  {true, 4, 0},  {true, 5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ownPanel ? "own panel, " : "battle prompt, ") + std::to_string(c.stars) + " stars");
    // The Java counts add up from case to case: without this, the battle prompt with 5 stars would
    // read 2 instead of 1.
    resetJavaSide();
    CareUserPage* page = nullptr;
    if (c.ownPanel) {
      page = CareUserPage::create();
      page->initCareUserPage();
      scene->addChild(page, 888888);
    } else {
      battle()->showOwnCustermCare();
      page = rateGamePageUi;
    }
    ASSERT_NE(page, nullptr);
    const Button* stars[] = {page->starButton1, page->starButton2, page->starButton3, page->starButton4,
                             page->starButton5};
    // Stars count from 1 and the array from 0, so 4 taps stars[3]; 0 goes straight to OK.
    if (c.stars > 0) host_.tap(at(stars[c.stars - 1]));
    EXPECT_EQ(storePageRequests(), 0) << "a star alone asks for nothing";
    host_.tap(at(page->okButton));
    EXPECT_EQ(storePageRequests(), c.requests);
    EXPECT_EQ(totalCalls(), c.requests) << "nothing else is asked of the Java side";
    // The own panel's layer outlives its OK, so it is taken out before the next case.
    if (c.ownPanel) page->removeFromParent();
    step(85);
  }
  EXPECT_EQ(takeJvmOutput(), "");
}

}  // namespace
