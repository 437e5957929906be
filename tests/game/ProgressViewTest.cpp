/*
 * Checks how a progress bar turns a value into the visible width of its foreground picture. The
 * total sets how many picture units one unit of value takes, and the value is then kept between 0
 * and that total. The order of calls therefore matters: a foreground first, then the total, then
 * the value.
 */
#include <gtest/gtest.h>

#include "app/ProgressView.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// The red foreground is half as wide as the other, so a scale worked out anew from it would show
// up as a different number.
class ProgressViewTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testsupport::writePng(resources_.path() + "bar_bg.png", 200, 20);
    testsupport::writePng(resources_.path() + "bar_fg.png", 200, 16);
    testsupport::writePng(resources_.path() + "bar_fg_red.png", 100, 16);
  }
};

}  // namespace

TEST_F(ProgressViewTest, ForegroundIsCutOnTheRightByTheValue) {
  struct Case {
    const char* name;
    float total;
    float value;
    float storedTotal;
    float storedValue;
    float shownWidth;
  };
  // With a total of 100, the 200 wide picture gives 2 units per unit of value, so 30 shows 60. A
  // total of 0 or less is not stored, and the 50 that follows ends up as 0.
  const Case cases[] = {
      {"half at 100 of 200", 200, 100, 200, 100, 100},      {"below 0 is empty", 200, -5, 200, 0, 0},
      {"above the total is full", 200, 250, 200, 200, 200}, {"a total of 100", 100, 30, 100, 30, 60},
      {"a total of 0 is ignored", 0, 50, 0, 0, 0},          {"a negative total is ignored", -10, 50, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<ProgressView> bar = ProgressView::create();
    bar->setBackgroundTexture("bar_bg.png");
    bar->setForegroundTexture("bar_fg.png");
    bar->setTotalProgress(c.total);
    bar->setCurrentProgress(c.value);
    EXPECT_EQ(bar->getTotalProgress(), c.storedTotal);
    EXPECT_EQ(bar->getCurrentProgress(), c.storedValue);
    EXPECT_EQ(bar->progressForeground->getTextureRect(), Rect(0, 0, c.shownWidth, 16));
    // The foreground starts at the background's left edge.
    EXPECT_EQ(bar->progressForeground->getPosition(), Vec2(-100, 0));
    // Anchored at its left edge, the picture loses width on the right.
    EXPECT_EQ(bar->progressForeground->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->progressBackground->getPosition(), Vec2(0, 0));
  }
}

TEST_F(ProgressViewTest, SettersBeforeAForegroundDoNothing) {
  RefPtr<ProgressView> bar = ProgressView::create();
  bar->setTotalProgress(200);
  bar->setCurrentProgress(50);
  EXPECT_EQ(bar->totalProgress, 0);
  EXPECT_EQ(bar->currentProgress, 0);
  EXPECT_EQ(bar->widthPerUnit, 1.0f);
  bar->setBackgroundTexture("bar_bg.png");
  bar->setTotalProgress(200);
  // A background alone is not enough for a total to be taken.
  EXPECT_EQ(bar->totalProgress, 0);
}

// The scale of 2 comes from the first foreground: 40 shows 80. After the swap 25 shows 50,
// although the new picture is only 100 wide.
TEST_F(ProgressViewTest, AReplacedForegroundKeepsTheWidthPerUnit) {
  RefPtr<ProgressView> bar = ProgressView::create();
  bar->setBackgroundTexture("bar_bg.png");
  bar->setForegroundTexture("bar_fg.png");
  bar->setTotalProgress(100);  // 2 picture units per unit of value
  bar->setCurrentProgress(40);
  Sprite* first = bar->progressForeground;
  bar->setForegroundTexture("bar_fg_red.png");
  bar->setCurrentProgress(25);
  EXPECT_EQ(bar->totalProgress, 100);
  EXPECT_EQ(bar->widthPerUnit, 2.0f);
  EXPECT_EQ(bar->progressForeground->getTextureRect(), Rect(0, 0, 50, 16));
  // The first foreground stays a child, cut as it was.
  EXPECT_EQ(first->getParent(), bar.get());
  EXPECT_EQ(first->getTextureRect(), Rect(0, 0, 80, 16));
  // The background and both foregrounds.
  EXPECT_EQ(bar->getChildrenCount(), 3u);
}
