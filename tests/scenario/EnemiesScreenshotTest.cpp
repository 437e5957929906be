// The enemies on one stage, drawn by the real renderer offscreen: zombies of several skins prone, walking, lying,
// attacking and dead, one in a hat, a dog, and the hand and the head that shots knocked off lying on the ground.
// A picture for a reader to look at, and a check that every figure and piece shows its own pictures where it is.

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/FreeFallingObject.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "game/HeroFixture.h"

using namespace engine;

namespace {

// At the game's scale the six figures need more than 960 units side by side: the view is that of a 2:1 phone,
// which shows 1280 units of the stage at the same 640 units of height.
constexpr int kWidth = 1280, kHeight = 640;
constexpr Color4B kBackground{70, 90, 110, 255};
// Every zombie's stage y, so that all of them stand on one ground line; dogs run lower, where the game puts them.
constexpr int kGround = 220;
constexpr int kDogY = 150;

Color4B pixelAtDesign(SDL_Surface* pixels, const Vec2& p) {
  return testsupport::pixelAt(pixels, static_cast<int>(p.x), kHeight - static_cast<int>(p.y));
}

bool near(const Color4B& a, const Color4B& b) {
  constexpr int kSlack = 12;  // filtering at the figures' scale, and a corpse a few seconds into its fade
  return std::abs(a.r - b.r) <= kSlack && std::abs(a.g - b.g) <= kSlack && std::abs(a.b - b.b) <= kSlack;
}

std::string text(const Color4B& c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// A steady point of a sprite's picture near a fifth in and a quarter down, clear of the arm that lies across a
// corpse, with the colour the picture has there.
struct Sample {
  bool valid = false;
  Vec2 where;
  Color4B colour;
};

Sample sampleOf(const Node* node) {
  auto* sprite = dynamic_cast<const Sprite*>(node);
  if (!sprite || !sprite->getTexture() || !sprite->getTexture()->getSurface()) return {};
  const SDL_Surface* picture = sprite->getTexture()->getSurface();
  const Size size = sprite->getContentSize();
  const SDL_Point px = testsupport::steadyPixel(picture, picture->w / 5, picture->h / 4);
  if (px.x < 0) return {};
  const Vec2 local((px.x + 0.5f) * size.width / picture->w, size.height - (px.y + 0.5f) * size.height / picture->h);
  return {true, sprite->convertToWorldSpace(local), testsupport::pixelAt(picture, px.x, px.y)};
}

// The colour drawn over the background at the node's opacity.
Color4B overBackground(const Color4B& c, const Node* node) {
  const int a = node->getDisplayedOpacity();
  auto mix = [a](int top, int under) { return static_cast<uint8_t>((top * a + under * (255 - a) + 127) / 255); };
  return {mix(c.r, kBackground.r), mix(c.g, kBackground.g), mix(c.b, kBackground.b), 255};
}

}  // namespace

TEST_F(HeroTest, ScreenshotOfZombiesADogAndFallenParts) {
  Director::getInstance()->setView(View::create("wide", Rect(0, 0, kWidth, kHeight), 1.0f));
  Director::getInstance()->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FixedHeight);
  Renderer* renderer = host_.attachRenderer(kWidth, kHeight);
  ASSERT_NE(renderer, nullptr);
  renderer->setClearColor(kBackground);

  // The hero far off the left edge: out of every enemy's reach, so nothing attacks or wakes, and the walkers face
  // left toward it.
  testsupport::HeroStage* stage = makeStage(1, -2000, 260);
  // Walking in place, so the picture does not depend on how far they got.
  auto walker = [&](int x, int skin) {
    ZombieObject* zombie = stage->addZombie(x, kGround, skin);
    zombie->Zombie_Walk();
    zombie->moveSpeed = 0;
    return zombie;
  };
  // A still projectile that the zombie standing at x meets on the next frame.
  auto shoot = [&](float x, float y, int damage) {
    BulletObject* bullet = BulletObject::create();
    bullet->InitBulletObjectFirst(stage->scene, x, y, "bullet.png", 0, 0, false, 0, 0, damage);
    stage->scene->addChild(bullet, 0);
    stage->bullets->addObject(bullet);
  };

  ZombieObject* prone = stage->addZombie(180, kGround, 12);
  prone->Zombie_Lie_In_Pron_Wait();
  // The hit throws it back 200 units to the right, beside the prone one; its hand flies off to the left.
  ZombieObject* strong = walker(180, 16);
  ZombieObject* lying = stage->addZombie(570, kGround, 10);
  lying->Zombie_Lie_Wait();
  ZombieObject* hatted = stage->addZombie(755, kGround, 5);
  hatted->hatNumber = 3;
  hatted->ChangeZombieSkin(5);
  hatted->Zombie_Walk();
  hatted->moveSpeed = 0;
  ZombieDogObject* dog = stage->addDog(880, kDogY);
  dog->moveSpeed = 0;
  // Its head lands near the right edge.
  ZombieObject* dead = walker(1060, 3);

  step(2);
  // Above the strong zombie's hit-box centre: it survives its 200 points, and its left hand falls.
  shoot(strong->skeleton->getPositionX(), kGround + 40, 20);
  // Just above the centre of a zombie of 20 points: it falls back dead, and its head falls.
  shoot(dead->skeleton->getPositionX(), kGround + 8, 20);
  // The reaction over, the corpse down and the pieces at rest; then the hatted one swings both hands.
  step(80);
  hatted->Zombie_Stand_Attack_Two_Hands();
  step(20);

  const std::string path = testsupport::testOutputPath("enemies.png");
  ASSERT_TRUE(renderer->savePng(path));
  std::cout << "enemies: " << path << "\n";

  // The scene is the one meant: nothing else reacted, and each shot took off its one part.
  EXPECT_EQ(prone->zombieState, 4);
  EXPECT_EQ(strong->zombieState, 22);
  EXPECT_EQ(lying->zombieState, 11);
  EXPECT_EQ(hatted->zombieState, 34);
  EXPECT_EQ(dead->zombieState, 28);
  EXPECT_EQ(dog->dogState, 1);
  EXPECT_GE(dog->life, 1);
  EXPECT_FALSE(strong->partPresent[kPartLeftHand]);
  EXPECT_FALSE(dead->partPresent[kPartHead]);
  ASSERT_EQ(stage->pieces->count(), 2u);
  auto* hand = static_cast<FreeFallingObject*>(stage->pieces->objectAtIndex(0));
  auto* head = static_cast<FreeFallingObject*>(stage->pieces->objectAtIndex(1));
  EXPECT_TRUE(shows(hand->sprite, "newSkin/zombie_left_hand_1.png"));
  EXPECT_TRUE(shows(head->sprite, "newSkin/zombie_newHead_3.png"));

  SDL_Surface* pixels = renderer->readPixels();
  ASSERT_NE(pixels, nullptr);

  // Every figure is drawn where it is and nothing covers it: the screen shows its body's own picture there.
  std::vector<std::pair<std::string, const Node*>> bodies;
  for (ZombieObject* zombie : {prone, strong, lying, hatted, dead}) {
    bodies.emplace_back("zombie of skin " + std::to_string(zombie->skin),
                        zombie->partBones[kPartBody]->getDisplayedSkin());
  }
  bodies.emplace_back("the hat", hatted->partBones[kPartHelm]->getDisplayedSkin());
  bodies.emplace_back("the dog", dog->skeleton->findBone("Bone_body")->getDisplayedSkin());
  for (const auto& [name, skin] : bodies) {
    SCOPED_TRACE(name);
    const Sample sample = sampleOf(skin);
    EXPECT_TRUE(sample.valid);
    if (!sample.valid) continue;
    const Color4B drawn = pixelAtDesign(pixels, sample.where);
    EXPECT_TRUE(near(drawn, sample.colour))
        << "at " << sample.where.x << "," << sample.where.y << ": " << text(drawn) << " for " << text(sample.colour);
  }

  // The pieces came to rest on the ground, in front of every figure, and are drawn there, fading.
  for (FreeFallingObject* piece : {hand, head}) {
    SCOPED_TRACE(piece == hand ? "the hand" : "the head");
    EXPECT_FALSE(piece->isFalling);
    EXPECT_LT(piece->sprite->getPositionY(), 100);
    EXPECT_GT(piece->sprite->getPositionX(), 0);
    EXPECT_LT(piece->sprite->getPositionX(), kWidth);
    EXPECT_LT(piece->sprite->getDisplayedOpacity(), 255);
    const Sample sample = sampleOf(piece->sprite);
    EXPECT_TRUE(sample.valid);
    if (!sample.valid) continue;
    const Color4B expected = overBackground(sample.colour, piece->sprite);
    const Color4B drawn = pixelAtDesign(pixels, sample.where);
    EXPECT_TRUE(near(drawn, expected)) << "at " << sample.where.x << "," << sample.where.y << ": " << text(drawn)
                                       << " for " << text(expected);
  }

  // The head is gone from the corpse: where its bone holds it now, its picture does not show.
  const Sample lostHead = sampleOf(dead->partBones[kPartHead]->getDisplayedSkin());
  EXPECT_TRUE(lostHead.valid);
  EXPECT_FALSE(lostHead.valid && near(pixelAtDesign(pixels, lostHead.where), lostHead.colour));
  SDL_FreeSurface(pixels);
}
