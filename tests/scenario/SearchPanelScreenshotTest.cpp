// The search panel of a street's first car with its three items, opened by a tap and drawn by the real renderer
// offscreen: a picture for a reader to look at, and a check that the panel, each item and the TAKE ALL text show
// where they are.

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/display/Label.h"
#include "engine/display/Renderer.h"
#include "engine/pictures/Texture.h"
#include "game/LootFixture.h"

using namespace engine;

namespace {

constexpr Color4B kBackground{70, 90, 110, 255};

bool near(const Color4B& a, const Color4B& b) {
  constexpr int kSlack = 12;  // filtering at the pictures' scale
  return std::abs(a.r - b.r) <= kSlack && std::abs(a.g - b.g) <= kSlack && std::abs(a.b - b.b) <= kSlack;
}

std::string text(const Color4B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// The screen's colour at a point in design units.
Color4B drawnAt(SDL_Surface* pixels, const Vec2& p) {
  return testsupport::pixelAt(pixels, static_cast<int>(p.x), 640 - static_cast<int>(p.y));
}

// The picture's own colour at a steady point near a fifth in and a quarter down is what the screen shows there.
void expectShown(SDL_Surface* pixels, const Sprite* sprite, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_TRUE(sprite && sprite->getTexture() && sprite->getTexture()->getSurface());
  const SDL_Surface* picture = sprite->getTexture()->getSurface();
  const Size size = sprite->getContentSize();
  const SDL_Point px = testsupport::steadyPixel(picture, picture->w / 5, picture->h / 4);
  ASSERT_GE(px.x, 0) << "no steady point in the picture";
  const Vec2 where = sprite->convertToWorldSpace(
      Vec2((px.x + 0.5f) * size.width / picture->w, size.height - (px.y + 0.5f) * size.height / picture->h));
  const Color4B own = testsupport::pixelAt(picture, px.x, px.y);
  const Color4B drawn = drawnAt(pixels, where);
  EXPECT_TRUE(near(drawn, own)) << "at " << where.x << "," << where.y << ": " << text(drawn) << " for " << text(own);
}

// Text in the labels' gold: filtering at the panel's scale softens the thin strokes, so a hue test rather than an
// exact colour; the panel and the button are of no such colour.
bool goldish(const Color4B& c) { return c.r > 180 && c.g > 150 && c.b < 150 && c.r > c.b + 60; }

}  // namespace

TEST_F(LootTest, ScreenshotOfTheSearchPanelWithThreeItems) {
  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  renderer->setClearColor(kBackground);
  seedAreaOne();
  BgObject* point = buildSearchPoint(900, 300, "car_1.png", 1.3f, 101);
  point->searchButton->setVisible(true);
  host_.tap(centreOf(point->searchButton));
  ASSERT_NE(point->searchPanel, nullptr);
  step(2);

  const std::string path = testsupport::testOutputPath("search-panel.png");
  ASSERT_TRUE(renderer->savePng(path));
  std::cout << "search panel: " << path << "\n";

  SDL_Surface* pixels = renderer->readPixels();
  ASSERT_NE(pixels, nullptr);
  expectShown(pixels, point->searchPanel, "the panel");
  ASSERT_EQ(point->searchItems->count(), 3u);
  for (Ref* object : point->searchItems->data()) {
    auto* item = static_cast<StuffObject*>(object);
    expectShown(pixels, item->stuffSprite, item->pic.c_str());
  }

  // The TAKE ALL text shows in its gold on its button.
  Button* takeAll = nullptr;
  for (Node* child : point->searchPanel->getChildren()) {
    auto* button = dynamic_cast<Button*>(child);
    if (!button) continue;
    for (Node* part : button->getChildren()) {
      if (auto* label = dynamic_cast<Label*>(part); label && label->getString() == "TAKE ALL") takeAll = button;
    }
  }
  ASSERT_NE(takeAll, nullptr);
  const Vec2 low = takeAll->convertToWorldSpace(Vec2(0, 0));
  const Vec2 high =
      takeAll->convertToWorldSpace(Vec2(takeAll->getContentSize().width, takeAll->getContentSize().height));
  int gold = 0;
  for (int y = static_cast<int>(low.y); y < high.y; ++y) {
    for (int x = static_cast<int>(low.x); x < high.x; ++x) {
      gold += goldish(drawnAt(pixels, Vec2(static_cast<float>(x), static_cast<float>(y))));
    }
  }
  SDL_FreeSurface(pixels);
  EXPECT_GT(gold, 15) << "no gold text on the button";
}
