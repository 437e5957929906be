// The cash shop over the running arena with a real Java side: each pack's button asks the activity to buy, once a
// tap, and the completions that come back on a Java thread of their own pay exactly once each, saved, whether
// the shop lies over the bag or over the HUD.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "scenario/BagFixture.h"
#include "support/TestJvm.h"

using namespace engine;

namespace {

// Taps the shop's buttons on the game side, then reads what reached Java from the activity's
// counters. A request and its payment are separate steps here: the test itself has the activity
// deliver each completion, and only then may the money and the store change. The expected money
// runs on through both passes, while the request counters start again from zero in each.
constexpr const char* kActivity = "org/quellmoor/app/QuellmoorActivity";

class CashShopJvmTest : public BagTest {
 protected:
  void SetUp() override {
    env_ = testJvmEnv();
    // A fatal failure here ends SetUp, and the test body is then not run, so it can count on env_.
    ASSERT_NE(env_, nullptr);
    BagTest::SetUp();
    callStaticVoid(env_, kActivity, "resetCounts");
    enterArena();
  }

  int requests(const char* method) { return callStaticIntWithString(env_, kActivity, "callCount", method); }

  // A missing key or a value that is not an int throws, which fails the test instead of passing
  // for an amount.
  int storedMoney() { return std::get<int>(stored().at("money")); }

  static MoneyBuyShopScene* cashShopIn(Node* node) {
    for (Node* child : node->getChildren()) {
      if (auto* cash = dynamic_cast<MoneyBuyShopScene*>(child)) return cash;
    }
    return nullptr;
  }

  // The pack buttons of an open cash shop, left to right.
  static std::vector<Button*> packButtons(MoneyBuyShopScene* cash) {
    std::vector<Button*> out;
    // Buttons come out in the order of the walk, and the test pairs button i with pack i, so that
    // order must match the table of packs.
    walk(cash, [&](Node* n) {
      auto* button = dynamic_cast<Button*>(n);
      if (button && testsupport::shows(button->getNormalPicture(), "icon_buy_money.png")) out.push_back(button);
    });
    return out;
  }

  JNIEnv* env_ = nullptr;
};

TEST_F(CashShopJvmTest, PackRequestsReachTheJavaSideAndEachCompletionPaysOnceSaved) {
  struct Pack {
    const char* request;
    const char* completion;
    int amount;
  };
  const Pack packs[] = {{"buyGoldSomeJni", "buyMoneyFewDone", 200},
                        {"buyGoldBoxJni", "buyMoneyLittleDone", 2000},
                        {"buyGoldBigBoxJni", "buyMoneyLotDone", 9999}};
  const bool overTheBag[] = {true, false};
  // Never set back between passes: a start of m gives m + 12199 after the bag and m + 24398 after
  // the HUD.
  int money = DataSave::money;
  for (bool bag : overTheBag) {
    SCOPED_TRACE(bag ? "over the bag" : "over the HUD");
    callStaticVoid(env_, kActivity, "resetCounts");
    MoneyBuyShopScene* cash = nullptr;
    if (bag) {
      openBag();
      for (Node* child : openHeroBag->getChildren()) {
        auto* button = dynamic_cast<Button*>(child);
        if (button && testsupport::shows(button->getNormalPicture(), "btn_add_3.png") && button->getTag() == -1) {
          host_.tap(centreOf(button), kOtherFinger);
        }
      }
      cash = cashShopIn(openHeroBag);
    } else {
      host_.tap(centreOf(buttonShowing(gameUi, "btn_add_3.png")), kOtherFinger);
      cash = cashShopIn(gameUi);
    }
    ASSERT_NE(cash, nullptr);
    const std::vector<Button*> buttons = packButtons(cash);
    ASSERT_EQ(buttons.size(), 3u);

    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(packs[i].request);
      host_.tap(centreOf(buttons[i]), kOtherFinger);
      // The second tap comes while the first request is still unanswered, so a pending purchase
      // must not block the button.
      host_.tap(centreOf(buttons[i]), kOtherFinger);
      EXPECT_EQ(requests(packs[i].request), 2) << "one request a tap";
      EXPECT_EQ(DataSave::money, money) << "a request alone pays nothing";
      ASSERT_TRUE(callStaticVoidWithString(env_, kActivity, "deliverOnOwnThread", packs[i].completion));
      money += packs[i].amount;
      // No frame has run since the delivery, so the payment must be both applied and stored by the
      // time that call returns.
      EXPECT_EQ(DataSave::money, money);
      EXPECT_EQ(storedMoney(), money);
      // Two frames give a payment queued a second time the chance to show.
      step(2);
      EXPECT_EQ(DataSave::money, money) << "paid once";
    }
    // Three packs tapped twice each; a stray request of another kind would raise the total.
    EXPECT_EQ(callStaticInt(env_, kActivity, "totalCalls"), 6);
    EXPECT_TRUE(DataSave::isHasOpenBag) << "the stage stays frozen under the shop";
    host_.tap(centreOf(buttonShowing(cash, "btn_gun_close.png")), kOtherFinger);
    // Over the bag, closing the shop leaves the bag open, so it needs a close of its own before
    // the flag may drop.
    if (bag) closeBag();
    EXPECT_FALSE(DataSave::isHasOpenBag);
  }
  // Text printed by the JVM, such as the trace of an uncaught exception, fails the test.
  EXPECT_EQ(takeJvmOutput(), "");
}

}  // namespace
