// The bag over the arena drawn by the real renderer offscreen: every tab, the slot chooser and the cash shop,
// pictures for a reader, and a check that the tiles and panels show where the bag puts them.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/display/Renderer.h"
#include "engine/pictures/Texture.h"
#include "scenario/BagFixture.h"

using namespace engine;

namespace {

// Stocks the bag, attaches the renderer and enters the arena, then walks through the bag's panels,
// saving a picture of each and probing points of some of them. A probe takes a sprite's own
// texture colour at one point, finds where that point lands in the world and compares it with the
// frame read back from the renderer. Tint and transparency are not worked in, so a probe suits
// only a sprite drawn opaque and untinted there. The panels share one bag, so the chooser and the
// cash shop are closed again before the next panel is opened.
class BagScreenshotTest : public BagTest {
 protected:
  void SetUp() override {
    BagTest::SetUp();
    ownOneOfEachKind();
    renderer_ = host_.attachRenderer(960, 640);
    ASSERT_NE(renderer_, nullptr);
    enterArena();
  }

  void shoot(const std::string& name) {
    step(1);
    const std::string path = testsupport::testOutputPath(name);
    ASSERT_TRUE(renderer_->savePng(path));
    std::cout << "screenshot: " << path << "\n";
  }

  // The sprite's own colour at a steady point near the share given (by default a fifth in and a quarter down,
  // clear of what lies on it) is what is drawn there.
  void expectShown(const Sprite* sprite, const char* what, Vec2 share = Vec2(0.2f, 0.75f)) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(sprite && sprite->getTexture() && sprite->getTexture()->getSurface());
    const SDL_Surface* picture = sprite->getTexture()->getSurface();
    const Size size = sprite->getContentSize();
    // Picture rows count down from the top while share.y counts up from the bottom, so in a
    // picture 200 rows high a share.y of 0.75 asks for row 50.
    const SDL_Point px = testsupport::steadyPixel(picture, static_cast<int>(picture->w * share.x),
                                                  static_cast<int>(picture->h * (1 - share.y)));
    // A negative x is how steadyPixel reports that it found no point.
    ASSERT_GE(px.x, 0) << "no steady point in the picture";
    // The half aims at the middle of the pixel, and the subtraction turns rows into upward y: with
    // picture and content both 100 by 200, pixel (20, 50) becomes (20.5, 149.5).
    const Vec2 where = sprite->convertToWorldSpace(
        Vec2((px.x + 0.5f) * size.width / picture->w, size.height - (px.y + 0.5f) * size.height / picture->h));
    const Color4B own = testsupport::pixelAt(picture, px.x, px.y);
    SDL_Surface* pixels = renderer_->readPixels();
    const Color4B drawn = testsupport::pixelAt(pixels, static_cast<int>(where.x), 640 - static_cast<int>(where.y));
    // The frame read back belongs to the caller, and the colour needed has been copied out by now.
    SDL_FreeSurface(pixels);
    constexpr int kSlack = 12;
    EXPECT_TRUE(std::abs(drawn.r - own.r) <= kSlack && std::abs(drawn.g - own.g) <= kSlack &&
                std::abs(drawn.b - own.b) <= kSlack)
        << "at " << where.x << "," << where.y;
  }

  Renderer* renderer_ = nullptr;
};

TEST_F(BagScreenshotTest, EveryTabTheChooserAndTheCashShop) {
  openBag();
  shoot("bag-all.png");
  expectShown(bagBg, "the bag's background");
  expectShown(tile("weapon_mac10")->stuffSprite, "the first tile");
  for (int category = 1; category <= 5; ++category) {
    tab(category);
    shoot("bag-tab-" + std::to_string(category) + ".png");
    ASSERT_FALSE(tileNames().empty());
    const auto* first = static_cast<StuffObject*>(bagStuffGoodsList->objectAtIndex(0));
    // Tab 3 is pictured and must hold tiles, but its first tile is not compared by colour.
    if (category != 3) expectShown(first->stuffSprite, "the tab's first tile");
  }

  tab(3);
  tapTile("weapon_ak47");
  shoot("bag-detail.png");
  expectShown(openHeroBag->stuffDetailPanel, "the detail panel");
  tapLabelled(openHeroBag->stuffDetailPanel, "USE");
  ASSERT_NE(openHeroBag->chooseWeaponPanel, nullptr);
  shoot("bag-slot-chooser.png");
  expectShown(openHeroBag->chooseWeaponPanel, "the chooser", Vec2(0.05f, 0.5f));

  host_.tap(centreOf(buttonShowing(openHeroBag->chooseWeaponPanel, "btn_gun_close.png")), kOtherFinger);
  // The plus buttons share one picture, so the tag picks among them: -1 for money, 1 to 4 for
  // ammunition. It returns right after the tap, because the tap can add a panel to the children
  // being looped over.
  auto tapPlus = [&](int tag) {
    for (Node* child : openHeroBag->getChildren()) {
      auto* button = dynamic_cast<Button*>(child);
      if (button && testsupport::shows(button->getNormalPicture(), "btn_add_3.png") && button->getTag() == tag) {
        host_.tap(centreOf(button), kOtherFinger);
        return;
      }
    }
  };
  tapPlus(-1);
  MoneyBuyShopScene* cash = nullptr;
  for (Node* child : openHeroBag->getChildren()) {
    if (auto* found = dynamic_cast<MoneyBuyShopScene*>(child)) cash = found;
  }
  ASSERT_NE(cash, nullptr);
  shoot("cash-shop.png");
  expectShown(static_cast<Sprite*>(cash->getChildren().front()), "the cash shop", Vec2(0.05f, 0.9f));
  host_.tap(centreOf(buttonShowing(cash, "btn_gun_close.png")), kOtherFinger);

  tapPlus(3);
  shoot("bag-ammunition.png");
}

}  // namespace
