// The hero editor drawn by the real renderer offscreen, once for each sex, and checked by pixel: the preview's
// head and hair stand where the editor puts them, in their tints, and the tick sits on the chosen box.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "engine/display/Renderer.h"
#include "scenario/CustomHeroFixture.h"

using namespace engine;

namespace {

class CustomHeroScreenshotTest : public CustomHeroTest {
 protected:
  // Design point (y upward) to pixel of the 960 x 640 frame.
  static Color4B drawnAt(SDL_Surface* frame, const Vec2& p) {
    return testsupport::pixelAt(frame, static_cast<int>(p.x), 639 - static_cast<int>(p.y));
  }

  // The colour of the pack's own picture under a design point, as the sprite lays that picture out.
  static Color4B pictureAt(const Sprite* sprite, const char* picture, const Vec2& p) {
    SDL_Surface* loaded = IMG_Load((std::string(QM_BUILD_DIR) + "/res/" + picture).c_str());
    if (!loaded) return {0, 0, 0, 0};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const Vec2 local = sprite->convertToNodeSpace(p);
    const Color4B c = testsupport::pixelAt(rgba, static_cast<int>(local.x), rgba->h - 1 - static_cast<int>(local.y));
    SDL_FreeSurface(rgba);
    return c;
  }

  // The design point nearest to p where the sprite's picture is steady (testsupport::steadyPixel), at least
  // minAlpha opaque.
  static Vec2 steadyNear(const Sprite* sprite, const char* picture, const Vec2& p, int minAlpha = 255) {
    SDL_Surface* loaded = IMG_Load((std::string(QM_BUILD_DIR) + "/res/" + picture).c_str());
    if (!loaded) return p;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const Vec2 local = sprite->convertToNodeSpace(p);
    const SDL_Point px =
        testsupport::steadyPixel(rgba, static_cast<int>(local.x), rgba->h - 1 - static_cast<int>(local.y), 2, minAlpha);
    const int h = rgba->h;
    SDL_FreeSurface(rgba);
    EXPECT_GE(px.x, 0) << picture << " has no steady point";
    if (px.x < 0) return p;
    return sprite->convertToWorldSpace(Vec2(px.x + 0.5f, h - 1 - px.y + 0.5f));
  }

  // A translucent picture over an opaque colour.
  static Color4B over(const Color4B& top, const Color4B& under) {
    auto mix = [&](int t, int u) { return static_cast<uint8_t>((t * top.a + u * (255 - top.a) + 127) / 255); };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), 255};
  }

  static Color4B tinted(const Color4B& c, const Color3B& tint) {
    return {static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
            static_cast<uint8_t>(c.b * tint.b / 255), c.a};
  }

  static void expectColour(const Color4B& drawn, const Color4B& want, const char* what) {
    EXPECT_NEAR(drawn.r, want.r, 3) << what;
    EXPECT_NEAR(drawn.g, want.g, 3) << what;
    EXPECT_NEAR(drawn.b, want.b, 3) << what;
  }

  void checkFrame(const char* file, const char* sex) {
    Renderer* renderer = host_.getRenderer();
    step(1);
    const std::string path = testsupport::testOutputPath(file);
    ASSERT_TRUE(renderer->savePng(path));
    std::cout << "screenshot: " << path << "\n";
    SDL_Surface* frame = renderer->readPixels();
    ASSERT_NE(frame, nullptr);

    const Vec2 preview(480 - 160, 320 - 60);
    const std::string back = "head_big/" + std::string(sex) + "_hair_styal_4.png";
    const std::string front = "head_big/" + std::string(sex) + "_hair_styal_4_front.png";
    const float headH = iconCustonHero_head->getContentSize().height;
    const float hairH = iconCustonHero_hair->getContentSize().height;
    const float fringeH = iconCustonHero__front_hair->getContentSize().height;

    // Below the back hair the head shows in its skin tint (Tanned).
    const Vec2 chin = preview + Vec2(0, -(hairH + headH) / 4);
    expectColour(drawnAt(frame, chin),
                 tinted(pictureAt(iconCustonHero_head, "head_big/female_head_1_color_0.png", chin), {206, 177, 156}),
                 "head");
    // Between the fringe and its own edge the back hair shows in its colour (Blonde).
    const Vec2 hairBand = preview + Vec2(0, (fringeH + hairH) / 4);
    expectColour(drawnAt(frame, hairBand),
                 tinted(pictureAt(iconCustonHero_hair, back.c_str(), hairBand), {135, 101, 20}), "back hair");
    // The fringe lies on top, untinted: its translucent strands darken the tinted back hair beneath them.
    const Vec2 fringe = steadyNear(iconCustonHero__front_hair, front.c_str(), preview + Vec2(0, fringeH / 2 - 4), 20);
    const Color4B under = tinted(pictureAt(iconCustonHero_hair, back.c_str(), fringe), {135, 101, 20});
    EXPECT_EQ(under.a, 255) << "the fringe lies over the back hair";
    expectColour(drawnAt(frame, fringe), over(pictureAt(iconCustonHero__front_hair, front.c_str(), fringe), under),
                 "front hair");

    // The tick covers the chosen box; the other box shows its own picture.
    const bool male = std::string(sex) == "male";
    Sprite* chosen = male ? male_sprite : female_sprite;
    Sprite* other = male ? female_sprite : male_sprite;
    const Vec2 offCentre(0, 15);
    const Vec2 onChosen = steadyNear(right_icon, "head_big/icon_right.png", chosen->getPosition() + offCentre);
    const Vec2 onOther = steadyNear(other, "head_big/custom_male_or_female.png", other->getPosition() + offCentre);
    expectColour(drawnAt(frame, onChosen), pictureAt(right_icon, "head_big/icon_right.png", onChosen), "tick");
    expectColour(drawnAt(frame, onOther), pictureAt(other, "head_big/custom_male_or_female.png", onOther), "box");
    SDL_FreeSurface(frame);
  }
};

TEST_F(CustomHeroScreenshotTest, TheEditorForEachSex) {
  ASSERT_NE(host_.attachRenderer(960, 640), nullptr);
  storeAppearance(1, 4, 2, 5);
  openEditor();
  checkFrame("hero-editor-male.png", "male");
  tapBox(female_sprite);
  checkFrame("hero-editor-female.png", "female");
}

}  // namespace
