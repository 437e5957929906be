// Four heroes dressed from four save games, each holding another weapon, drawn by the real renderer offscreen:
// a picture for a reader to look at, and a check that every hero, its face and its weapon are drawn.

#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "engine/display/Renderer.h"
#include "engine/scene/Director.h"
#include "game/HeroFixture.h"

using namespace engine;

namespace {

struct Dress {
  int sex, skinTint, hairType, hairColour, helmet, clothes;
  int weapon, otherSlot;
  bool facingLeft;
};

const Dress kDresses[] = {
    {1, 1, 3, 1, 0, 1, 11, 1, false},      // plain male, mp5, a deagle on the back
    {2, 3, 5, 5, 4, 15, 61, 31, false},    // female in a dyed outfit and a hat, the mossberg, the m249 behind
    {2, 4, 12, 2, 10, 14, 104, 0, false},  // female with a stick and nothing on the back
    {1, 6, 8, 6, 17, 8, 51, 62, true},     // dark-skinned male in a helmet with the flame thrower, facing left
};

constexpr Color4B kBackground{70, 90, 110, 255};

bool isBackground(const Color4B& c) { return c.r == kBackground.r && c.g == kBackground.g && c.b == kBackground.b; }

Color4B pixelAtDesign(SDL_Surface* pixels, const Vec2& p) {
  return testsupport::pixelAt(pixels, static_cast<int>(p.x), 640 - static_cast<int>(p.y));
}

}  // namespace

TEST_F(HeroTest, ScreenshotOfHeroesDressedFromTheSaveGame) {
  Renderer* renderer = host_.attachRenderer(960, 640);
  ASSERT_NE(renderer, nullptr);
  renderer->setClearColor(kBackground);

  std::vector<HeroObject*> heroes;
  for (size_t i = 0; i < std::size(kDresses); ++i) {
    const Dress& d = kDresses[i];
    DataSave::maleOrFemale = d.sex;
    DataSave::skin_color_type = d.skinTint;
    DataSave::hair_type = d.hairType;
    DataSave::hair_color_type = d.hairColour;
    DataSave::hero_helmet_type = d.helmet;
    DataSave::hero_clothes_type = d.clothes;
    DataSave::hero_nowUse_first_or_second = 1;
    DataSave::hero_firstWeapon_type = d.weapon;
    DataSave::hero_secondWeapon_type = d.otherSlot;
    testsupport::HeroStage* stage = makeStage(d.weapon, 130 + 230 * static_cast<int>(i), 300);
    stage->faceLeft(d.facingLeft);
    const int ahead = d.facingLeft ? -400 : 400;
    stage->moveFire(stage->hero->hero_init_x + ahead, 340);
    heroes.push_back(stage->hero);
  }
  // Into the idle poses, with the stage turning each gun arm for its weapon.
  step(20);

  const std::string path = testsupport::testOutputPath("hero_dresses.png");
  ASSERT_TRUE(renderer->savePng(path));
  std::cout << "heroes: " << path << "\n";

  SDL_Surface* pixels = renderer->readPixels();
  ASSERT_NE(pixels, nullptr);
  std::vector<Color4B> chins;
  for (HeroObject* hero : heroes) {
    SCOPED_TRACE("hero at " + std::to_string(hero->hero_init_x));
    EXPECT_FALSE(isBackground(pixelAtDesign(pixels, hero->bone_body->convertToWorldSpace(Vec2(0, -20)))));
    // Below the face, where only the tinted head shows.
    const Color4B chin = pixelAtDesign(pixels, hero->bone_head->convertToWorldSpace(Vec2(0, -31)));
    EXPECT_FALSE(isBackground(chin));
    chins.push_back(chin);
    Node* weapon = hero->bone_weapon->getDisplayedSkin();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(isBackground(pixelAtDesign(pixels, weapon->convertToWorldSpace(weapon->getAnchorPointInPoints()))));
    EXPECT_FALSE(isBackground(
        pixelAtDesign(pixels, hero->legs_skeleton->findBone("Bone_left_foot")->convertToWorldSpace(Vec2(9, -6)))));
  }
  // The lightest and the darkest head tints show as different colours.
  EXPECT_GT(chins[0].r + chins[0].g + chins[0].b, chins[3].r + chins[3].g + chins[3].b);
  // The flame tank shows on the back of the last hero.
  EXPECT_TRUE(heroes[3]->flame_tank_sprite->isVisible());
  EXPECT_FALSE(isBackground(pixelAtDesign(pixels, heroes[3]->flame_tank_sprite->convertToWorldSpace(
                                                      heroes[3]->flame_tank_sprite->getAnchorPointInPoints()))));
  SDL_FreeSurface(pixels);
}
