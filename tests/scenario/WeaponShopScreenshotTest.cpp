// The weapon shop drawn by the real renderer offscreen at 960 x 640: each of the six tabs chosen by a tap, and one
// detail panel. Pictures for a reader to look at, and checks by pixel that the tiles, the tabs and the panel show
// where the screen puts them.

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/display/Renderer.h"
#include "game/WeaponShopFixture.h"

using namespace engine;

namespace {

constexpr Color4B kGold{238, 217, 100, 255};

bool close(const Color4B& a, const Color4B& b) {
  constexpr int kSlack = 14;  // filtering at the pictures' scale, and the JPEG panel
  return std::abs(a.r - b.r) <= kSlack && std::abs(a.g - b.g) <= kSlack && std::abs(a.b - b.b) <= kSlack;
}

Color4B drawnAt(SDL_Surface* pixels, const Vec2& p) {
  return testsupport::pixelAt(pixels, static_cast<int>(p.x), 640 - static_cast<int>(p.y));
}

// A picture laid on the screen: its box there (bottom left and size in design units) and its own pixels.
struct Placed {
  const char* what;
  const SDL_Surface* picture;
  Vec2 origin;
  Size size;
};

// The share of screen points that show the picture's own colour at the same place of the picture: within the
// range its pixels have close around that place, as filtering mixes them. Points near the picture's edge, where
// what lies beneath may show through, are not counted; none counted is no agreement.
double agreement(SDL_Surface* pixels, const Placed& placed, const std::vector<Vec2>& points) {
  constexpr int kAround = 2;
  int agree = 0, counted = 0;
  for (const Vec2& p : points) {
    const float u = (p.x - placed.origin.x) / placed.size.width;
    const float v = (p.y - placed.origin.y) / placed.size.height;
    const int x = static_cast<int>(u * placed.picture->w), y = static_cast<int>((1 - v) * placed.picture->h);
    Color4B low{255, 255, 255, 255}, high{0, 0, 0, 0};
    bool opaque = true;
    for (int dy = -kAround; dy <= kAround && opaque; ++dy) {
      for (int dx = -kAround; dx <= kAround; ++dx) {
        const Color4B c = testsupport::pixelAt(placed.picture, x + dx, y + dy);
        if (c.a != 255) {
          opaque = false;
          break;
        }
        low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b), 255};
        high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b), 255};
      }
    }
    if (!opaque) continue;
    ++counted;
    const Color4B d = drawnAt(pixels, p);
    auto within = [](int v, int lo, int hi) { return v >= lo - 6 && v <= hi + 6; };
    agree += within(d.r, low.r, high.r) && within(d.g, low.g, high.g) && within(d.b, low.b, high.b);
  }
  return counted == 0 ? 0 : static_cast<double>(agree) / counted;
}

const SDL_Surface* surfaceOf(const Sprite* sprite) {
  return sprite && sprite->getTexture() ? sprite->getTexture()->getSurface() : nullptr;
}

class WeaponShopScreenshot : public testsupport::WeaponShopTest {
 protected:
  void SetUp() override {
    WeaponShopTest::SetUp();
    renderer_ = host_.attachRenderer(960, 640);
    ASSERT_NE(renderer_, nullptr);
    renderer_->setClearColor(Color4B{70, 90, 110, 255});
  }

  // Saves the frame and hands back its pixels (the caller frees them).
  SDL_Surface* shoot(const std::string& name) {
    host_.step(1);
    const std::string path = testsupport::testOutputPath(name);
    EXPECT_TRUE(renderer_->savePng(path));
    std::cout << "weapon shop: " << path << "\n";
    return renderer_->readPixels();
  }

  // Points of a screen box, a grid inside it.
  static std::vector<Vec2> grid(float left, float bottom, float right, float top, int nx, int ny) {
    std::vector<Vec2> out;
    for (int i = 0; i < nx; ++i) {
      for (int j = 0; j < ny; ++j) {
        out.emplace_back(left + (right - left) * i / (nx - 1), bottom + (top - bottom) * j / (ny - 1));
      }
    }
    return out;
  }

  Renderer* renderer_ = nullptr;
};

TEST_F(WeaponShopScreenshot, EachTabAndOneDetail) {
  openShop(100000);
  const SDL_Surface* tilePicture = surfaceOf(tile(1)->getNormalPicture());
  const SDL_Surface* backdrop = surfaceOf(shop_->background);
  ASSERT_TRUE(tilePicture && backdrop);
  const Placed screen{"the backdrop", backdrop, Vec2(0, 0), Size(960, 640)};
  // Tiles are 256 units at 0.6 about these centres.
  const Vec2 centres[8] = {{350, 440}, {530, 440}, {710, 440}, {890, 440},
                           {350, 240}, {530, 240}, {710, 240}, {890, 240}};
  constexpr float kHalf = 0.6f * 128;
  struct Shot {
    const char* name;
    const char* button;
    int tiles;
  };
  const Shot shots[] = {{"melee", "btn_stick.png", 8},      {"pistols", "btn_pistol.png", 4},
                        {"shotguns", "btn_shotgun.png", 4}, {"smgs", "btn_mp5.png", 3},
                        {"rifles", "btn_rifle.png", 4},     {"helmets", "btn_helm.png", 7}};
  const float tabYs[6] = {520, 440, 360, 280, 200, 120};
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.name);
    tap(tabButton(shot.button));
    SDL_Surface* pixels = shoot(std::string("weapon-shop-") + shot.name + ".png");
    ASSERT_NE(pixels, nullptr);
    for (int i = 0; i < 8; ++i) {
      SCOPED_TRACE("tile " + std::to_string(i + 1));
      const Vec2 c = centres[i];
      if (i < shot.tiles) {
        // The band along the tile's foot, clear of the picture, caption and owned icon.
        const Placed slot{"tile", tilePicture, Vec2(c.x - kHalf, c.y - kHalf), Size(2 * kHalf, 2 * kHalf)};
        EXPECT_GE(agreement(pixels, slot, grid(c.x - 60, c.y - 70, c.x + 60, c.y - 62, 7, 3)), 0.9);
        // The item's own picture, where the tile holds it.
        const Sprite* item = nullptr;
        for (Sprite* s : childrenOf<Sprite>(tile(i + 1))) {
          if (!shows(s, "icon_owned.png")) item = s;
        }
        ASSERT_NE(item, nullptr);
        const Size size = item->getContentSize();
        const Vec2 low = item->convertToWorldSpace(Vec2(0, 0));
        const Vec2 high = item->convertToWorldSpace(Vec2(size.width, size.height));
        EXPECT_NEAR((low.x + high.x) / 2, c.x, 0.5f);
        const Placed shown{"item", surfaceOf(item), low, Size(high.x - low.x, high.y - low.y)};
        // Over its middle, where every picture of the shop (a gun, a melee weapon, a helmet) is drawn.
        const float midX = (low.x + high.x) / 2, midY = (low.y + high.y) / 2;
        const float inX = (high.x - low.x) * 0.3f, inY = (high.y - low.y) * 0.25f;
        EXPECT_GE(agreement(pixels, shown, grid(midX - inX, midY - inY, midX + inX, midY + inY, 7, 7)), 0.8);
      } else {
        EXPECT_GE(agreement(pixels, screen, grid(c.x - 60, c.y - 60, c.x + 60, c.y + 60, 5, 5)), 0.9)
            << "a hidden tile must not show";
      }
    }
    // The six tabs down the left edge.
    for (int t = 0; t < 6; ++t) {
      const Button* tab = tabButton(shots[t].button);
      const Placed placed{shots[t].button, surfaceOf(tab->getNormalPicture()), Vec2(120 - 60, tabYs[t] - 36),
                          Size(120, 72)};
      EXPECT_GE(agreement(pixels, placed, grid(70, tabYs[t] - 30, 170, tabYs[t] - 24, 5, 2)), 0.9) << shots[t].name;
    }
    SDL_FreeSurface(pixels);
  }

  tap(tabButton("btn_pistol.png"));
  tap(tile(4));
  ASSERT_NE(shop_->detailPanel, nullptr);
  SDL_Surface* pixels = shoot("weapon-shop-detail.png");
  ASSERT_NE(pixels, nullptr);
  // The 600 x 580 panel unscaled at the centre: its top band shows, and the backdrop beside it.
  const Placed panel{"panel", surfaceOf(shop_->detailPanel), Vec2(180, 30), Size(600, 580)};
  EXPECT_GE(agreement(pixels, panel, grid(200, 580, 460, 595, 9, 2)), 0.9);
  EXPECT_GE(agreement(pixels, panel, grid(195, 40, 260, 120, 3, 3)), 0.9);
  EXPECT_GE(agreement(pixels, screen, grid(165, 30, 175, 60, 2, 3)), 0.9);
  EXPECT_GE(agreement(pixels, screen, grid(785, 30, 805, 600, 2, 8)), 0.9);
  // The gold price across the middle, above the name.
  int gold = 0;
  for (int y = 377 - 25; y <= 377 + 25; ++y) {
    for (int x = 380; x <= 580; ++x) gold += close(drawnAt(pixels, Vec2(x, y)), kGold);
  }
  EXPECT_GT(gold, 200) << "no gold price on the panel";
  // The Buy button at the panel's foot, 120 x 50 about (480, 90).
  const Button* buy = buyButton();
  ASSERT_NE(buy, nullptr);
  const Placed button{"Buy", surfaceOf(buy->getNormalPicture()), Vec2(420, 65), Size(120, 50)};
  EXPECT_GE(agreement(pixels, button, grid(425, 68, 440, 110, 2, 4)), 0.9);
  SDL_FreeSurface(pixels);
}

}  // namespace
