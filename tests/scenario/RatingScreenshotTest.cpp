// The rating panel over the endless arena, drawn by the real renderer offscreen, with three stars chosen by taps.

#include <SDL.h>
#include <gtest/gtest.h>

#include <iostream>

#include "battle/GameGlobals.h"
#include "engine/display/Renderer.h"
#include "shop/CareUserPage.h"
#include "support/Arena.h"

using namespace engine;

namespace {

class RatingScreenshotTest : public testsupport::ArenaTest {
 protected:
  Color4B pixel(Renderer* renderer, const Vec2& p) {
    SDL_Surface* pixels = renderer->readPixels();
    const Color4B c = testsupport::pixelAt(pixels, static_cast<int>(p.x), 640 - static_cast<int>(p.y));
    SDL_FreeSurface(pixels);
    return c;
  }
};

bool same(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(RatingScreenshotTest, ThreeStarsLitOverTheArena) {
  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  enterArena();
  step(2);
  const Vec2 middleTop(480, 460);
  const Color4B stageThere = pixel(renderer, middleTop);

  battle()->showOwnCustermCare();
  CareUserPage* page = rateGamePageUi;
  ASSERT_NE(page, nullptr);
  host_.tap(at(page->starButton3));
  step(1);
  const std::string path = testsupport::testOutputPath("rating.png");
  ASSERT_TRUE(renderer->savePng(path));
  std::cout << "screenshot: " << path << "\n";

  EXPECT_FALSE(same(pixel(renderer, middleTop), stageThere)) << "the panel does not show";
  // Stars 1 to 3 are drawn alike, 4 and 5 alike, and the two kinds differ.
  const Color4B lit = pixel(renderer, at(page->starButton1));
  const Color4B dim = pixel(renderer, at(page->starButton5));
  EXPECT_TRUE(same(pixel(renderer, at(page->starButton2)), lit));
  EXPECT_TRUE(same(pixel(renderer, at(page->starButton3)), lit));
  EXPECT_TRUE(same(pixel(renderer, at(page->starButton4)), dim));
  EXPECT_FALSE(same(lit, dim));
  // The two buttons are drawn over the panel.
  EXPECT_FALSE(same(pixel(renderer, at(page->okButton)), pixel(renderer, middleTop)));
  EXPECT_FALSE(same(pixel(renderer, at(page->noButton)), pixel(renderer, middleTop)));
}

}  // namespace
