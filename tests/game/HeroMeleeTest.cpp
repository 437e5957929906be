// The hero's kicks, swings, the hits it takes and its death, through real frames. The enemies read the frames of
// the upper timeline, so the tests watch which frames each move shows.

#include <set>
#include <string>
#include <vector>

#include "actors/SkeletonRequirements.h"
#include "game/HeroFixture.h"

using namespace engine;
namespace req = skeleton_requirements;

namespace {

// The frames of the upper timeline from now until the hero is no longer busy with a kick or swing.
std::set<int> framesUntilIdle(HeroObject* hero, const std::function<void()>& step, int limit = 400) {
  std::set<int> frames;
  for (int i = 0; i < limit && hero->isMeleeBusy; ++i) {
    step();
    frames.insert(hero->upper_timeline->getCurrentFrame());
  }
  return frames;
}

struct KickCase {
  int weapon;
  bool big;
  const char* animation;
  std::vector<int> hitFrames;
};

}  // namespace

TEST_F(HeroTest, KicksPlayOnBothBodiesShowTheirHitFramesAndEndIdle) {
  const KickCase cases[] = {
      {1, false, "deagle_kick", {req::kKickHitFrames[0]}},    {11, false, "mp5_kick", {req::kKickHitFrames[1]}},
      {61, false, "mossberg_kick", {req::kKickHitFrames[2]}}, {101, false, "stick_kick", {req::kKickHitFrames[3]}},
      {0, false, "stick_kick", {req::kKickHitFrames[3]}},     {11, true, "role_kick_2", {685, 688, 723, 730}},
  };
  for (const KickCase& c : cases) {
    SCOPED_TRACE(c.animation + std::string(" with ") + std::to_string(c.weapon));
    testsupport::HeroStage* stage = makeStage(c.weapon);
    HeroObject* hero = stage->hero;
    hero->HeroWalk(1, false);
    step(3);
    hero->isMeleeHitDealt = true;
    hero->melee_step = 3;
    c.big ? hero->HeroBigKick() : hero->HeroKick();
    EXPECT_EQ(hero->action_code, 100);
    EXPECT_TRUE(hero->isMeleeBusy);
    EXPECT_TRUE(hero->isCanNotMove);
    EXPECT_FALSE(hero->isMoving);
    EXPECT_FALSE(hero->isMeleeHitDealt);
    EXPECT_EQ(hero->melee_step, 1);
    EXPECT_EQ(hero->upper_timeline->getAnimationName(), c.animation);
    EXPECT_EQ(hero->legs_timeline->getAnimationName(), c.animation);

    // Pressed again while it runs: ignored, the kick goes on from where it is.
    step(5);
    const int frame = hero->upper_timeline->getCurrentFrame();
    hero->HeroKick();
    hero->HeroBigKick();
    hero->HeroStickAttack_1();
    EXPECT_EQ(hero->upper_timeline->getAnimationName(), c.animation);
    EXPECT_EQ(hero->upper_timeline->getCurrentFrame(), frame);
    EXPECT_EQ(hero->action_code, 100);

    const std::set<int> seen = framesUntilIdle(hero, [&] { step(); });
    for (int hit : c.hitFrames) EXPECT_TRUE(seen.count(hit)) << "frame " << hit;
    EXPECT_FALSE(hero->isMeleeBusy);
    EXPECT_EQ(hero->action_code, 1);
    EXPECT_FALSE(hero->isCanNotMove);
    const std::string pose =
        std::string(hero->anim_prefix) + (hero->weapon_type >= 101 ? "_ready_attack" : "_ready_fire");
    EXPECT_EQ(hero->upper_timeline->getAnimationName(), pose);
    EXPECT_EQ(hero->legs_timeline->getAnimationName(), pose);

    // Nothing of the kick is left on the legs: a walk started now goes on until it is stopped.
    hero->HeroWalk(1, false);
    step(300);
    EXPECT_TRUE(hero->isMoving);
    EXPECT_EQ(hero->legs_timeline->getAnimationName(), std::string(hero->anim_prefix) + "_walk");
    removeStage(stage);
  }
}

TEST_F(HeroTest, AHeldSwingChainsTheThreeSwingsAndEachShowsItsHitFrame) {
  testsupport::HeroStage* stage = makeStage(103);
  HeroObject* hero = stage->hero;
  EXPECT_EQ(hero->melee_damage, 11);
  hero->HeroWalk(1, false);
  // The stage picks the swing after the last one; a new hero counts as having swung the first.
  stage->pressFire(900, 300);
  EXPECT_EQ(hero->action_code, 102);
  EXPECT_EQ(hero->melee_step, 2);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "stick_attack_2");
  EXPECT_EQ(played("sound/player/sound_wood_swing2.mp3"), 1);
  // The legs go on walking under the swing.
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "stick_walk");
  EXPECT_TRUE(hero->isMoving);

  std::vector<int> swings{hero->action_code};
  std::set<std::pair<int, int>> hits;  // (action code, frame) on the swing hit frames
  for (int i = 0; i < 200 && swings.size() < 5; ++i) {
    step();
    if (hero->action_code != swings.back() && hero->action_code != 1) swings.push_back(hero->action_code);
    for (int frame : req::kSwingHitFrames) {
      if (hero->upper_timeline->getCurrentFrame() == frame) hits.insert({hero->action_code, frame});
    }
    // No second swing starts while one runs.
    if (hero->isMeleeBusy) {
      EXPECT_EQ(hero->upper_timeline->getAnimationName(), "stick_attack_" + std::to_string(hero->action_code - 100));
    }
  }
  EXPECT_EQ(swings, (std::vector<int>{102, 103, 101, 102, 103}));
  EXPECT_EQ(hits, (std::set<std::pair<int, int>>{{101, 368}, {102, 381}, {103, 396}}));
  EXPECT_TRUE(hero->isMoving);

  stage->releaseFire();
  framesUntilIdle(hero, [&] { step(); });
  EXPECT_EQ(hero->action_code, 1);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "stick_ready_attack");
  EXPECT_TRUE(hero->upper_timeline->isLooping());
}

namespace {

struct DamageCase {
  int armour, life, hits;
  int armourAfter, lifeAfter;
};

// Armour takes whole hits while it has a point left, into the negative; then life.
const DamageCase kDamage[] = {
    {5, 200, 1, -5, 200}, {5, 200, 2, -5, 190}, {0, 200, 3, 0, 170}, {25, 200, 3, -5, 200}, {1, 50, 2, -9, 40},
};

}  // namespace

TEST_F(HeroTest, HitsTakeArmourBeforeLifeAndFlashTheScreen) {
  for (const DamageCase& c : kDamage) {
    SCOPED_TRACE("armour " + std::to_string(c.armour) + ", " + std::to_string(c.hits) + " hits");
    DataSave::hero_total_armor_life = c.armour;
    DataSave::hero_life = c.life;
    testsupport::HeroStage* stage = makeStage(1);
    for (int i = 0; i < c.hits; ++i) stage->hero->HeroHitedLittle(stage->scene);
    EXPECT_EQ(DataSave::hero_total_armor_life, c.armourAfter);
    EXPECT_EQ(DataSave::hero_life, c.lifeAfter);
    removeStage(stage);
  }

  DataSave::hero_life = 200;
  testsupport::HeroStage* stage = makeStage(1);
  stage->hero->HeroHitedLittle(stage->scene);
  Node* flash = nullptr;
  for (Node* child : stage->scene->getChildren()) {
    if (shows(child, "hitbg.png")) flash = child;
  }
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->getLocalZOrder(), 99999999);
  EXPECT_EQ(flash->getPosition(), Vec2(480, 320));
  RefPtr<Node> held(flash);
  step(9);  // 0.2 s of fade, then it goes
  EXPECT_EQ(held->getParent(), nullptr);
  // Nothing is saved by a hit.
  DataSave::getData();
  EXPECT_EQ(DataSave::hero_life, 200);
  EXPECT_EQ(DataSave::hero_total_armor_life, 0);
}

TEST_F(HeroTest, AHitFlinchesOnlyAnIdleHeroAndNeverRestartsTheFlinch) {
  DataSave::ammo_1_number = 50;
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;

  hero->HeroWalk(1, false);
  hero->HeroHitedLittle(stage->scene);
  EXPECT_TRUE(hero->isHurt);
  EXPECT_TRUE(hero->isCanNotMove);
  EXPECT_FALSE(hero->isMoving);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_hited_little");
  EXPECT_EQ(played("sound/player/sound_playerHurt3.mp3"), 1);
  step(6);
  const int frame = hero->upper_timeline->getCurrentFrame();
  hero->HeroHitedLittle(stage->scene);
  EXPECT_EQ(hero->upper_timeline->getCurrentFrame(), frame);
  EXPECT_EQ(played("sound/player/sound_playerHurt3.mp3"), 1);
  EXPECT_EQ(DataSave::hero_life, 180);
  stepUntil([&] { return !hero->isHurt; }, 200);
  EXPECT_FALSE(hero->isCanNotMove);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_ready_fire");

  // During a kick, a reload or a swing: points and a flash, but the move goes on.
  hero->HeroKick();
  hero->HeroHitedLittle(stage->scene);
  EXPECT_FALSE(hero->isHurt);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_kick");
  stepUntil([&] { return !hero->isMeleeBusy; }, 200);

  hero->now_bullet_in_clip = 0;
  hero->HeroLoad();
  step(10);
  hero->HeroHitedLittle(stage->scene);
  EXPECT_FALSE(hero->isHurt);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_change_clip");
  stepUntil([&] { return !hero->isLoading; }, 200);
  EXPECT_EQ(hero->now_bullet_in_clip, 7);

  hero->HeroChangeWeapon(102);
  hero->HeroStickAttack_1();
  hero->HeroHitedLittle(stage->scene);
  EXPECT_FALSE(hero->isHurt);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "stick_attack_1");
  EXPECT_EQ(DataSave::hero_life, 150);
  EXPECT_EQ(played("sound/player/sound_playerHurt3.mp3"), 1);
}

TEST_F(HeroTest, TheDeathPlaysToItsEndWhateverHitsComeAndThenTheHeroIsDead) {
  DataSave::hero_life = 20;
  testsupport::HeroStage* stage = makeStage(11);
  HeroObject* hero = stage->hero;
  hero->now_bullet_in_clip = 5;
  // A shot just before the fall: its recoil must not stand the upper body up again.
  stage->fireOnce();
  hero->HeroHitedLittle(stage->scene);
  hero->HeroHitedLittle(stage->scene);
  ASSERT_LT(DataSave::hero_life, 1);
  // What the battle scene does on the first frame with no life left.
  ASSERT_FALSE(hero->isDown);
  hero->HeroDown();
  clearSounds();
  EXPECT_TRUE(hero->isDown);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "role_dead");
  EXPECT_EQ(hero->legs_timeline->getAnimationName(), "role_dead");

  // Hits while falling take points and flash, but do not flinch; the idle pose is refused.
  int frames = 0;
  while (!hero->isDead && frames < 300) {
    step();
    ++frames;
    if (frames % 7 == 0) hero->HeroHitedLittle(stage->scene);
    if (frames == 20) hero->HeroWait();
    EXPECT_EQ(hero->upper_timeline->getAnimationName(), "role_dead");
    EXPECT_EQ(hero->legs_timeline->getAnimationName(), "role_dead");
  }
  EXPECT_TRUE(hero->isDead);
  EXPECT_TRUE(hero->isDown);
  // 51 frames of the axis at 0.55 a frame.
  EXPECT_EQ(frames, 91);
  EXPECT_EQ(played("sound/player/sound_playerHurt3.mp3"), 0);
}

TEST_F(HeroTest, AHeroDownWithoutAFlinchDoesNotFlinchAtLaterHits) {
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  DataSave::hero_life = 0;  // down with no hit of its own, as when a stage starts with no life
  hero->HeroDown();
  step(10);
  hero->HeroHitedLittle(stage->scene);
  EXPECT_FALSE(hero->isHurt);
  EXPECT_EQ(played("sound/player/sound_playerHurt3.mp3"), 0);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "role_dead");
  stepUntil([&] { return hero->isDead; }, 200);
  EXPECT_TRUE(hero->isDead);
  EXPECT_EQ(DataSave::hero_life, -10);
}
