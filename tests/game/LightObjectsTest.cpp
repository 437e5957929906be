/*
 * Exercises the short-lived objects of a battle (falling debris, effects, text labels, bullets) on
 * a running scene and checks their motion, timing and end flags, then the global lists that hold
 * such objects. The fixture starts the scene and writes the sounds, pictures and sprite sheet to
 * disk, which has to happen before an object is initialised from them. Debris is advanced by
 * calling its update directly, while fades, animations and curves run on engine actions through
 * host_.step, one step being 0.025 s. Steps add up within a test, so inserting one shifts the
 * later expectations.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/GameLabelObject.h"
#include "battle/GameGlobals.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

class LightObjectsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    startScene();
    // The recording sound backend only needs the files to be there.
    std::filesystem::create_directories(resources_.path() + "sound");
    for (const char* f : {"physics_shell_generic_1.mp3", "physics_shell_generic_2.mp3", "wpn_gear_1.mp3"}) {
      std::ofstream(resources_.path() + "sound/" + f) << "ID3";
    }
    testsupport::writePng(resources_.path() + "emptySprite.png", 4, 4, 0);
    testsupport::writePng(resources_.path() + "bullet.png", 40, 4);
    testsupport::writePng(resources_.path() + "shell.png", 8, 4);
    // One frame more than the six the effects ask for.
    writeSheet("fx.plist", "fx.png", "fx_", 7);
  }

  // A sheet of count 16 x 16 frames in a row, named prefix1.png to prefix<count>.png.
  void writeSheet(const std::string& plist, const std::string& png, const std::string& prefix, int count) {
    // The picture is as wide as all frames together, so frame i starts at x = 16 * (i - 1): with
    // prefix fx_, fx_3.png covers x 32 to 47.
    testsupport::writePng(resources_.path() + png, 16 * count, 16);
    // The stream is flushed and closed on return, so a caller can load the sheet straight away.
    std::ofstream out(resources_.path() + plist);
    out << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)";
    for (int i = 1; i <= count; ++i) {
      out << "<key>" << prefix << i << ".png</key><dict><key>frame</key><string>{{" << 16 * (i - 1)
          << ",0},{16,16}}</string><key>rotated</key><false/></dict>";
    }
    out << "</dict><key>metadata</key><dict><key>textureFileName</key><string>" << png
        << "</string></dict></dict></plist>";
  }

  Scene* scene() const { return Director::getInstance()->getRunningScene(); }
};

}  // namespace

TEST_F(LightObjectsTest, FallingDebrisBouncesRestsAndSoundsOnce) {
  // One landing as the table expects it, with the velocities the piece has after the rebound.
  struct Bounce {
    int tick;  // calls of UpdateFreeFallingObject, counted from 1
    int velocityX, velocityY;
    bool stillFalling;
  };
  struct Case {
    const char* label;
    float x, y;
    // fallTicks is the starting value of the arc's counter, not a duration. Position is taken from
    // the arc's start: x = originX + vx * t and y = originY + vy * t - 0.98 * t * t, with t the
    // counter after the update, so starting at 6 puts the piece well into its arc on the first
    // call.
    int vx, vy, fallTicks, partKind, offX;
    std::vector<Bounce> bounces;
    // World coordinates, without the scroll offset offX.
    float restX, restY;
    std::optional<std::string> sound;
  };
  // The first case traced: at tick 13 the counter is 19, so x = 300 + 5 * 19 = 395 and y = 150 +
  // 285 - 353.78 = 81.22, below 100, and a new arc starts there. Eight ticks at (2, 10) lead to
  // (411, 98.5) and six at (1, 5) to (417, 93.22). The horizontal speed halves towards zero at
  // each landing (5, 2, 1, 0). In these cases a rebound of 5 still flies on, while 4 or less ends
  // the fall.
  const Case cases[] = {
      {"hero shell: launched at tick 6, three bounces",
       300,
       150,
       5,
       15,
       6,
       1,
       0,
       {{13, 2, 10, true}, {21, 1, 5, true}, {27, 0, 3, false}},
       417,
       93.22f,
       "sound/physics_shell_generic_1.mp3"},
      {"magazine below 100 at once: one low bounce and rest",
       200,
       120,
       3,
       2,
       6,
       11,
       0,
       {{1, 1, 3, false}},
       221,
       85.98f,
       "sound/wpn_gear_1.mp3"},
      {"body part on a scrolled stage: silent",
       500,
       300,
       5,
       20,
       0,
       0,
       -100,
       {{28, 2, 14, true}, {42, 1, 8, true}, {50, 0, 4, false}},
       676,
       96.88f,
       std::nullopt},
      {"no bounce before tick 6 even below the line",
       100,
       50,
       -4,
       0,
       0,
       2,
       0,
       {{6, -2, 2, false}},
       76,
       14.72f,
       "sound/physics_shell_generic_2.mp3"},
      {"shotgun shell thrown left while scrolled",
       400,
       400,
       -10,
       25,
       6,
       2,
       -250,
       {{29, -5, 18, true}, {46, -2, 10, true}, {56, -1, 5, true}, {62, 0, 3, false}},
       -61,
       94.0f,
       "sound/physics_shell_generic_2.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Drops the sounds of the previous case, as the whole list of played effects is compared
    // below.
    audio_->clear();
    FreeFallingObject* piece = FreeFallingObject::create();
    piece->InitFreeFallingObjectFirst(c.x, c.y, "shell.png");
    piece->velocityX = c.vx;
    piece->velocityY = c.vy;
    piece->fallTicks = c.fallTicks;
    piece->partKind = c.partKind;
    scene()->addChild(piece);
    EXPECT_FALSE(piece->isFinished);
    EXPECT_TRUE(piece->isFalling);

    std::vector<Bounce> seen;
    // The longest case comes to rest at tick 62, so the remaining calls also show that a resting
    // piece does not bounce again.
    for (int tick = 1; tick <= 120; ++tick) {
      const bool wasFalling = piece->isFalling;
      const float rotation = piece->sprite->getRotation();
      // Read before the update because a landing replaces velocityY, while the rotation of that
      // tick still uses the old value.
      const int vy = piece->velocityY;
      piece->UpdateFreeFallingObject(scene(), c.offX, 0);
      if (wasFalling) {
        EXPECT_FLOAT_EQ(piece->sprite->getRotation(), rotation + vy);
      }
      // The counter goes up with each falling update and returns to 0 on landing, which makes 0
      // the mark of a bounce. The wasFalling check is needed because it stays 0 once the piece
      // rests.
      if (wasFalling && piece->fallTicks == 0) {
        seen.push_back({tick, piece->velocityX, piece->velocityY, piece->isFalling});
      }
    }
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(seen.size(), c.bounces.size());
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].tick, c.bounces[i].tick) << "bounce " << i;
      EXPECT_EQ(seen[i].velocityX, c.bounces[i].velocityX) << "bounce " << i;
      EXPECT_EQ(seen[i].velocityY, c.bounces[i].velocityY) << "bounce " << i;
      EXPECT_EQ(seen[i].stillFalling, c.bounces[i].stillFalling) << "bounce " << i;
    }
    EXPECT_FALSE(piece->isFalling);
    EXPECT_EQ(piece->hasLanded, 1);
    EXPECT_FLOAT_EQ(piece->originX, c.restX);
    EXPECT_NEAR(piece->originY, c.restY, 0.01);
    const std::vector<std::string> expected = c.sound ? std::vector<std::string>{*c.sound} : std::vector<std::string>{};
    std::vector<std::string> played;
    for (const auto& call : audio_->callsNamed("playEffect")) played.push_back(call.file);
    // Comparing the full list proves both the choice by partKind and that later bounces stay
    // silent.
    EXPECT_EQ(played, expected);

    // At rest it only follows the scroll.
    piece->UpdateFreeFallingObject(scene(), -50, 0);
    EXPECT_FLOAT_EQ(piece->sprite->getPositionX(), c.restX - 50);
    EXPECT_NEAR(piece->sprite->getPositionY(), c.restY, 0.01);
    piece->removeFromParent();
  }

  // Its creators fade the sprite over 10 s and then mark the piece finished.
  FreeFallingObject* piece = FreeFallingObject::create();
  piece->InitFreeFallingObjectFirst(10, 10, "shell.png");
  scene()->addChild(piece);
  piece->sprite->runAction(Sequence::create(
      FadeOut::create(10.0f),
      CallFuncND::create([piece](Node* n, void* data) { piece->RemoveFreeFallingObjectSprite(n, data); }, piece)));
  // 10 s at 0.025 s a step is 400 steps, so the flag must still be down after 399.
  host_.step(399);
  EXPECT_FALSE(piece->isFinished);
  host_.step(1);
  EXPECT_TRUE(piece->isFinished);
}

TEST_F(LightObjectsTest, EffectsFinishAfterOnePassOrTheirFadeAndLoopsNever) {
  // The effects differ only in looping and fading; position, scale, flip and frame time are
  // shared, so differences in when they finish come from those two flags.
  auto make = [&](bool loop, bool fade) {
    EffectObject* effect = EffectObject::create();
    effect->initAnimationEffectObject(scene(), nullptr, 120, 80, "fx.plist", "fx.png", "fx_", 6, loop, true, 1.5f,
                                      0.05f, fade, -40, 0);
    scene()->addChild(effect);
    return effect;
  };
  EffectObject* once = make(false, false);
  EffectObject* faded = make(false, true);
  EffectObject* looped = make(true, false);
  EXPECT_FLOAT_EQ(once->worldX, 120);
  EXPECT_FLOAT_EQ(once->worldY, 80);
  EXPECT_EQ(once->sprite->getParent(), once);
  // The sprite sits at the world position plus the scroll offset, 120 - 40 = 80, while worldX
  // keeps 120.
  EXPECT_EQ(once->sprite->getPosition(), Vec2(80, 80));
  EXPECT_TRUE(once->sprite->isFlippedX());
  EXPECT_FLOAT_EQ(once->sprite->getScale(), 1.5f);

  // Six frames at 0.05 s: 12 frames of the game.
  std::vector<SpriteFrame*> shown;
  for (int i = 0; i < 11; ++i) {
    host_.step(1);
    shown.push_back(looped->sprite->getSpriteFrame());
  }
  EXPECT_FALSE(once->isFinished);
  host_.step(2);
  EXPECT_TRUE(once->isFinished);
  EXPECT_FALSE(faded->isFinished) << "a fading effect lasts as long as its fade";
  EXPECT_NE(shown.front(), shown.back());

  // Brings the total to 600 steps, or 15 s, half of the 30 s fade, hence an opacity near 127.
  host_.step(600 - 13);
  EXPECT_NEAR(faded->sprite->getOpacity(), 127, 2);
  // Total 1198, two steps short of the 1200 that make up 30 s.
  host_.step(1200 - 600 - 2);
  EXPECT_FALSE(faded->isFinished);
  host_.step(2);
  EXPECT_TRUE(faded->isFinished);

  SpriteFrame* before = looped->sprite->getSpriteFrame();
  // A loop takes 12 steps and 1001 = 83 * 12 + 5, so the animation stops partway through a pass
  // and cannot be back on the same frame.
  host_.step(1001);
  EXPECT_FALSE(looped->isFinished);
  EXPECT_NE(looped->sprite->getSpriteFrame(), before) << "still animating after 55 s";

  EffectObject* still = EffectObject::create();
  still->initEffectObjectFirst(30, 40, "bullet.png");
  EXPECT_EQ(still->sprite->getPosition(), Vec2(30, 40));
  EXPECT_FLOAT_EQ(still->worldX, 30);
  EXPECT_FLOAT_EQ(still->worldY, 40);
  EXPECT_FALSE(still->isFinished);
}

TEST_F(LightObjectsTest, LabelsShowTheirTextAsItIsAndFinishAfterFiveSeconds) {
  GameLabelObject* object = GameLabelObject::create();
  EXPECT_FALSE(object->isFinished);
  EXPECT_EQ(object->spare, 1);
  // The percent signs matter: text passed through printf-style formatting would lose them or read
  // an argument that does not exist.
  object->initGameLabel("100% - %d", 300, 200, 0, 3, 7, -120, 5);
  scene()->addChild(object, 999999999);
  ASSERT_NE(object->label, nullptr);
  EXPECT_EQ(object->label->getString(), "100% - %d");
  EXPECT_EQ(object->label->getFontFile(), "font/font.ttf");
  EXPECT_FLOAT_EQ(object->label->getFontSize(), 36);
  EXPECT_EQ(object->label->getColor(), (Color3B{198, 38, 38}));
  EXPECT_EQ(object->label->getLocalZOrder(), 66);
  // World position plus offset: 300 - 120 and 200 + 5. The world fields checked next stay
  // unshifted.
  EXPECT_EQ(object->label->getPosition(), Vec2(180, 205));
  EXPECT_EQ(object->worldX, 300);
  EXPECT_EQ(object->worldY, 200);
  EXPECT_EQ(object->velocityX, 0);
  EXPECT_EQ(object->velocityY, 3);
  EXPECT_EQ(object->spare, 7);

  // Half of the 5 s, which are 200 steps in all.
  host_.step(100);
  EXPECT_NEAR(object->label->getOpacity(), 127, 2);
  EXPECT_FALSE(object->isFinished);
  host_.step(99);
  EXPECT_FALSE(object->isFinished);
  host_.step(1);
  EXPECT_TRUE(object->isFinished);
  EXPECT_EQ(object->label->getOpacity(), 0);
}

TEST_F(LightObjectsTest, BulletsCarryTheirShotAndTheFlameLoops) {
  BulletObject* bullet = BulletObject::create();
  EXPECT_EQ(bullet->age, 0);
  EXPECT_EQ(bullet->lifetime, 10);
  EXPECT_FALSE(bullet->isSpent);
  EXPECT_EQ(bullet->kind, 0);
  bullet->InitBulletObjectFirst(scene(), 200, 300, "bullet.png", 98.0f, -17.0f, false, 0, 0, 26);
  EXPECT_EQ(bullet->sprite->getParent(), bullet);
  EXPECT_EQ(bullet->sprite->getPosition(), Vec2(200, 300));
  EXPECT_EQ(bullet->sprite->getContentSize(), Size(40, 4));
  EXPECT_FLOAT_EQ(bullet->velocityX, 98);
  EXPECT_FLOAT_EQ(bullet->velocityY, -17);
  EXPECT_EQ(bullet->damage, 26);

  writeSheet("flame.plist", "flame.png", "flame_", 16);
  BulletObject* flame = BulletObject::create();
  flame->lifetime = 20;
  flame->initAnimationBullet(150, 250, "flame.plist", "flame.png", "flame_", 16, 51, false, 19.6f, 3.4f, 8.0f, 5.9f,
                             0.02f, -12.0f, false);
  scene()->addChild(flame, 999999);
  EXPECT_EQ(flame->kind, 51);
  // The damage of 5.9 is cut to an integer, not rounded; the 7.9 further down becomes 7 in the
  // same way.
  EXPECT_EQ(flame->damage, 5);
  EXPECT_FALSE(flame->isSpent);
  EXPECT_FLOAT_EQ(flame->sprite->getScale(), 8);
  EXPECT_FLOAT_EQ(flame->sprite->getRotation(), -12);
  EXPECT_EQ(flame->sprite->getPosition(), Vec2(150, 250));
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 40; ++i) {
    host_.step(1);
    // Records changes only, so the size of the list counts how often the picture switched. A
    // stopped animation would leave it at 16 entries or fewer.
    if (frames.empty() || frames.back() != flame->sprite->getSpriteFrame()) {
      frames.push_back(flame->sprite->getSpriteFrame());
    }
  }
  // 40 frames of 0.025 s run through the 16 frames of 0.02 s more than three times.
  EXPECT_GT(frames.size(), 30u);
  EXPECT_EQ(flame->sprite->getContentSize(), Size(16, 16));
  EXPECT_EQ(flame->sprite->getNumberOfRunningActions(), 1u);

  BulletObject* easy = BulletObject::create();
  easy->initEasyBullet(5, 6, "bullet.png", 3, 1.5f, 2.5f, 0.5f, true, 7.9f, 0);
  EXPECT_EQ(easy->kind, 3);
  EXPECT_TRUE(easy->isSpent);
  EXPECT_EQ(easy->damage, 7);
  EXPECT_FLOAT_EQ(easy->sprite->getScale(), 0.5f);

  // The curve rises by three quarters of the height halfway and lands on the end point.
  scene()->addChild(easy);
  easy->moveWithParabola(easy->sprite, Vec2(0, 0), Vec2(100, 0), 40, 1.0f);
  host_.step(20);
  EXPECT_NEAR(easy->sprite->getPositionY(), 30, 0.01);
  // Half the time is not half the way: x has covered 31.25 of 100, so the second half moves
  // faster.
  EXPECT_NEAR(easy->sprite->getPositionX(), 31.25, 0.01);
  host_.step(20);
  EXPECT_EQ(easy->sprite->getPosition(), Vec2(100, 0));
}

TEST_F(LightObjectsTest, BattleListsAreMadeAfreshAndHoldTheirObjects) {
  createBattleObjectLists();
  Array* first = effectList;
  ASSERT_NE(first, nullptr);
  // Holds the old list alive past its replacement. Without it the new list could be given the same
  // address, and the reference count below would be read from freed memory.
  RefPtr<Array> keep(first);
  EffectObject* effect = EffectObject::create();
  effectList->addObject(effect);
  host_.step(1);  // past the autorelease pool: the list keeps it
  EXPECT_EQ(effectList->count(), 1u);
  // The one reference left is the list's own, as the effect was never added to a scene.
  EXPECT_EQ(effect->getReferenceCount(), 1u);
  createBattleObjectLists();
  EXPECT_NE(effectList, first);
  EXPECT_EQ(effectList->count(), 0u);
  EXPECT_EQ(keep->getReferenceCount(), 1u) << "the previous stage's list is given up";
  ASSERT_NE(bulletList, nullptr);
  ASSERT_NE(freeFallingList, nullptr);
  ASSERT_NE(gameLabelList, nullptr);
  // Also leaves no list behind in the globals for the tests that run afterwards.
  releaseBattleObjectLists();
  EXPECT_EQ(effectList, nullptr);
}
