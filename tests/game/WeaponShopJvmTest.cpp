#include <gtest/gtest.h>

#include "game/WeaponShopFixture.h"
#include "support/TestJvm.h"

using namespace engine;

namespace {

constexpr const char* kActivity = "org/quellmoor/app/QuellmoorActivity";

// The watch-ad tip asks a real Java side for the shop's advertisement: once per OK, never on close.
class WeaponShopJvm : public testsupport::WeaponShopTest {
 protected:
  void SetUp() override {
    env_ = testJvmEnv();
    ASSERT_NE(env_, nullptr);
    WeaponShopTest::SetUp();
    callStaticVoid(env_, kActivity, "resetCounts");
  }

  Button* tipButton(const char* picture) {
    for (Sprite* tip : spritesShowing(shop_, "watchtip_bg.png")) {
      for (Button* b : childrenOf<Button>(tip)) {
        if (shows(b, picture)) return b;
      }
    }
    return nullptr;
  }
  int adRequests() { return callStaticIntWithString(env_, kActivity, "callCount", "showAdsShopJni"); }
  int totalCalls() { return callStaticInt(env_, kActivity, "totalCalls"); }

  JNIEnv* env_ = nullptr;
};

TEST_F(WeaponShopJvm, OkAsksForTheShopAdvertisementAndCloseAsksNothing) {
  openShop(50);
  shop_->showWeaponShopWatchAdUi();
  ASSERT_NE(tipButton("btn_close_quest.png"), nullptr);
  tap(tipButton("btn_close_quest.png"));
  EXPECT_EQ(totalCalls(), 0);

  shop_->showWeaponShopWatchAdUi();
  ASSERT_NE(tipButton("button3.png"), nullptr);
  tap(tipButton("button3.png"));
  EXPECT_EQ(adRequests(), 1);
  EXPECT_EQ(totalCalls(), 1);
  EXPECT_EQ(storedMoney(), 150);

  // A purchase short of cash asks the Java side for nothing: only the cash shop's own buttons do.
  tap(shop_->itemSlots[7]);
  tap(buyButton());
  EXPECT_EQ(totalCalls(), 1);
  EXPECT_EQ(takeJvmOutput(), "");
}

}  // namespace
