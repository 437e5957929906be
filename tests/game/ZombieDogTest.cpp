// The zombie dog played on the bare stage: projectiles that strike a whole pack, the one bite of an attack, the
// single tick count behind its two timers, the hero's kicks and swings, and the death it keeps until its body has
// faded out.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/GameLabelObject.h"
#include "actors/SkeletonRequirements.h"
#include "actors/ZombieDogObject.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "game/ZombieFixture.h"

using namespace engine;
namespace req = skeleton_requirements;

namespace {

const char* kBarkSound = "sound/sound_zombieDog.mp3";
const char* kAttackSound = "sound/sound_zombieAttack_dog1.mp3";
const char* kDeathSound = "sound/sound_zombieDeath_dog.mp3";
const char* kShotSound = "sound/bodyHit2.mp3";
const char* kKickSound = "sound/bodyHit3.mp3";
const char* kSwingSound = "sound/bodyHit1.mp3";

// A blood effect: its sheet and its stage position.
using Splash = std::tuple<std::string, int, int>;

enum class Move { Kick, BigKick, Swing1, Swing2, Swing3 };

void start(HeroObject* hero, Move move) {
  switch (move) {
    case Move::Kick: hero->HeroKick(); break;
    case Move::BigKick: hero->HeroBigKick(); break;
    case Move::Swing1: hero->HeroStickAttack_1(); break;
    case Move::Swing2: hero->HeroStickAttack_2(); break;
    case Move::Swing3: hero->HeroStickAttack_3(); break;
  }
}

// A still hero at x 300 on a stage scrolled by 1000, so that stage and screen positions differ; the dogs stand on
// the hero's ground line.
class ZombieDogTest : public ZombieTest {
 protected:
  static constexpr int kScroll = -1000;

  ZombieDogTest() { scroll_ = kScroll; }

  // A dog `distance` units right of the hero on screen (left when negative), running left as it is made.
  ZombieDogObject* runningDog(int distance, int life = 100) {
    return stage()->addDog(kHeroX + distance - stage()->offX, kGround, life);
  }

  // A dog that came within reach once and now barks in place; the tests move the hero away by scrolling.
  ZombieDogObject* barkingDog(int distance, int life = 100) {
    ZombieDogObject* dog = runningDog(distance, life);
    dog->ZombieDogWait();
    clearSounds();
    return dog;
  }

  // Scrolls the stage so that the dog is `distance` right of the hero on screen.
  void scrollTo(const ZombieDogObject* dog, int distance) {
    stage()->offX = kHeroX + distance - dog->worldX;
    ASSERT_LE(stage()->offX, 0);
  }

  float distanceOf(const ZombieDogObject* dog) const {
    return dog->skeleton->getPositionX() - stage_->hero->upper_skeleton->getPositionX();
  }

  // A still projectile whose box, as the dogs test it (the sprite's lower-left corner taken as its centre), is
  // centred at screen point (x, y). Not in any list yet.
  BulletObject* projectile(float x, float y, int damage) {
    BulletObject* bullet = BulletObject::create();
    bullet->InitBulletObjectFirst(stage()->scene, 0, 0, "bullet.png", 0, 0, false, 0, 0, damage);
    const Vec2 corner = bullet->sprite->getBoundingBox().origin;
    bullet->sprite->setPosition(x - corner.x, y - corner.y);
    stage()->scene->addChild(bullet, 0);
    return bullet;
  }

  BulletObject* shootAt(float x, float y, int damage) {
    BulletObject* bullet = projectile(x, y, damage);
    stage()->bullets->addObject(bullet);
    return bullet;
  }

  // The blood in the effect list, by sheet and stage position; a sheet shows from the frame after the effect.
  std::multiset<Splash> blood() const {
    std::multiset<Splash> splashes;
    for (Ref* object : stage_->effects->data()) {
      auto* effect = static_cast<EffectObject*>(object);
      splashes.insert({bloodSheetOf(effect), static_cast<int>(effect->worldX), static_cast<int>(effect->worldY)});
    }
    return splashes;
  }
};

}  // namespace

TEST_F(ZombieDogTest, OneShotStrikesAWholePackAndEveryShotStrikesADogThatDiedThisFrame) {
  // Three dogs on one spot, far from the hero, so that they neither bite nor run.
  ZombieDogObject* first = barkingDog(500, 10);
  ZombieDogObject* weak = barkingDog(500, 3);
  ZombieDogObject* last = barkingDog(500, 10);
  step();
  const float x = first->skeleton->getPositionX();
  ASSERT_EQ(x, kHeroX + 500);
  BulletObject* a = shootAt(x + 20, kGround - 10, 4);
  BulletObject* b = shootAt(x - 20, kGround + 10, 4);
  const Vec2 atA = a->sprite->getPosition();
  const Vec2 atB = b->sprite->getPosition();
  Random::script({randomFor(0.5), randomFor(0.25)});
  step();

  // Spent by the first dog, each still strikes the other two; the weak dog dies on the first and takes the second.
  EXPECT_TRUE(a->isSpent);
  EXPECT_TRUE(b->isSpent);
  EXPECT_EQ(first->life, 2);
  EXPECT_EQ(weak->life, -5);
  EXPECT_EQ(last->life, 2);
  EXPECT_EQ(labelTexts(), std::vector<std::string>(6, "- 4"));
  EXPECT_EQ(played(kShotSound), 6);
  EXPECT_EQ(played(kDeathSound), 1);
  EXPECT_EQ(weak->timeline->getAnimationName(), "zombie_dog_dead");

  // The first label: from the dog's stage position, up to 30 each way, already drifted once this frame.
  auto* label = static_cast<GameLabelObject*>(stage()->labels->objectAtIndex(0));
  EXPECT_EQ(label->worldX, first->worldX + 15);
  EXPECT_EQ(label->worldY, kGround + 7 + 3);
  EXPECT_EQ(label->label->getPosition(), Vec2(static_cast<float>(label->worldX + kScroll), kGround + 10));
  EXPECT_EQ(label->getLocalZOrder(), 999999999);

  step();
  EXPECT_EQ(stage()->bullets->count(), 0u);
  const Splash sprayA{kSpray, static_cast<int>(atA.x) - kScroll, static_cast<int>(atA.y)};
  const Splash sprayB{kSpray, static_cast<int>(atB.x) - kScroll, static_cast<int>(atB.y)};
  EXPECT_EQ(blood(), (std::multiset<Splash>{sprayA, sprayA, sprayA, sprayB, sprayB, sprayB}));
  // In the scene over the dogs' layer, not on a dog.
  for (Ref* object : stage()->effects->data()) {
    EXPECT_EQ(static_cast<Node*>(object)->getParent(), stage()->scene);
    EXPECT_EQ(static_cast<Node*>(object)->getLocalZOrder(), 6);
  }

  // The stage drops spent projectiles before the dogs, so only a list handed over directly still holds one: it
  // strikes all the same.
  BulletObject* spent = projectile(last->skeleton->getPositionX(), kGround, 5);
  spent->isSpent = true;
  RefPtr<Array> handed(Array::create());
  handed->addObject(spent);
  clearSounds();
  last->UpdateZombieDog(stage()->scene, stage()->heroes, handed, stage()->effects, stage()->pieces, stage()->labels,
                        stage()->offX, stage()->offY);
  EXPECT_EQ(last->life, -3);
  EXPECT_EQ(played(kShotSound), 1);
  EXPECT_EQ(labelTexts().back(), "- 5");
}

TEST_F(ZombieDogTest, AProjectileStrikesWhenItsBoxTouchesTheDogsBoxEdgesIncluded) {
  // The dog's box is 100 x 100 about the skeleton's position; the projectile's is its sprite's size.
  BulletObject* probe = projectile(0, 0, 1);
  const Size shot = probe->sprite->getBoundingBox().size;
  probe->removeFromParent();
  const float reachX = (100 + shot.width) / 2;
  const float reachY = (100 + shot.height) / 2;
  struct EdgeCase {
    const char* what;
    float dx, dy;
    bool strikes;
  };
  const EdgeCase cases[] = {
      {"at the centre", 0, 0, true},
      {"on the right edge", reachX, 0, true},
      {"one past the right edge", reachX + 1, 0, false},
      {"on the left edge", -reachX, 0, true},
      {"one past the left edge", -reachX - 1, 0, false},
      {"on the top edge", 0, reachY, true},
      {"one above", 0, reachY + 1, false},
      {"on the bottom edge", 0, -reachY, true},
      {"one below", 0, -reachY - 1, false},
      {"on the corner", reachX, -reachY, true},
      {"beside the corner", reachX + 1, -reachY, false},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ZombieDogObject* dog = barkingDog(500, 10);
    step();
    BulletObject* bullet = shootAt(dog->skeleton->getPositionX() + c.dx, kGround + c.dy, 3);
    step();
    EXPECT_EQ(bullet->isSpent, c.strikes);
    EXPECT_EQ(dog->life, c.strikes ? 7 : 10);
    EXPECT_EQ(labelTexts().size(), c.strikes ? 1u : 0u);
    EXPECT_EQ(played(kShotSound), c.strikes ? 1 : 0);
    restart();
  }
}

TEST_F(ZombieDogTest, AnAttackBitesOnceOnTheFirstUpdateOfItsBiteFramesAndAgainOnlyAfterARunOrBark) {
  ZombieDogObject* dog = barkingDog(100);
  const int points = heroPoints();
  const Vec2 heroAt = stage()->hero->upper_skeleton->getPosition();

  // The frames the dog showed on the updates that hurt the hero, until its attack is over.
  auto bitesOfAttack = [&] {
    std::vector<int> frames;
    for (int i = 0; i < 200 && dog->dogState == 3; ++i) {
      const int before = heroPoints();
      step();
      if (heroPoints() < before) frames.push_back(dog->timeline->getCurrentFrame());
    }
    return frames;
  };

  // The 99th update within reach makes the count 100: the attack starts.
  step(98);
  EXPECT_EQ(dog->dogState, 2);
  EXPECT_EQ(heroPoints(), points);
  step();
  ASSERT_EQ(dog->dogState, 3);
  EXPECT_EQ(dog->timeline->getAnimationName(), "zombie_dog_attack");
  EXPECT_EQ(played(kAttackSound), 1);

  // The bite frames last four updates, all with the hero within reach: one bite, on the first.
  const int stillAt = stepUntil([&] { return dog->timeline->getCurrentFrame() == req::kDogBiteFirstFrame; }, 50);
  ASSERT_LT(stillAt, 50);
  EXPECT_EQ(heroPoints(), points - 10);
  EXPECT_TRUE(dog->isBiteDealt);
  step(req::kDogBiteLastFrame - req::kDogBiteFirstFrame + 1);
  EXPECT_EQ(dog->timeline->getCurrentFrame(), req::kDogBiteLastFrame + 1);
  EXPECT_EQ(heroPoints(), points - 10);
  EXPECT_EQ(blood(),
            (std::multiset<Splash>{{kGroundBlood, static_cast<int>(heroAt.x) - kScroll, static_cast<int>(heroAt.y)}}));
  // Started over before it ended, the attack shows the window again, but nothing has cleared the bite.
  dog->ZombieDogAttack();
  EXPECT_EQ(bitesOfAttack(), std::vector<int>{});
  EXPECT_EQ(heroPoints(), points - 10);

  // Its end runs the dog at the hero (10 closer), and in the same update within reach it barks again.
  EXPECT_EQ(dog->dogState, 2);
  EXPECT_FALSE(dog->isBiteDealt);
  EXPECT_EQ(dog->moveSpeed, 0);
  EXPECT_EQ(distanceOf(dog), 90);
  EXPECT_EQ(dog->timeline->getAnimationName(), "zombie_dog_bark");

  // The next attack at a count of 200 bites again, on the first bite frame.
  stepUntil([&] { return dog->dogState == 3; }, 200);
  EXPECT_EQ(dog->tickCount, 200);
  EXPECT_EQ(bitesOfAttack(), std::vector<int>{req::kDogBiteFirstFrame});
  EXPECT_EQ(heroPoints(), points - 20);
}

TEST_F(ZombieDogTest, TheBiteNeedsTheHeroWithinReachWhenItsFrameComes) {
  struct ReachCase {
    int distance;
    int bites;
  };
  // The attack starts 100 units away; then the hero steps to this distance before the bite frames.
  const ReachCase cases[] = {{179, 1}, {180, 0}, {250, 0}, {-179, 1}, {-180, 0}, {0, 1}};
  for (const ReachCase& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.distance));
    restart();
    ZombieDogObject* dog = barkingDog(100);
    step(99);
    ASSERT_EQ(dog->dogState, 3);
    scrollTo(dog, c.distance);
    const int points = heroPoints();
    stepUntil([&] { return dog->timeline->getCurrentFrame() > req::kDogBiteLastFrame; }, 100);
    ASSERT_EQ(dog->dogState, 3);
    EXPECT_EQ(heroPoints(), points - 10 * c.bites);
    EXPECT_EQ(dog->isBiteDealt, c.bites > 0);

    // The hero backs out of reach before the attack ends: the run at its end clears the bite all the same.
    const int away = c.distance < 0 ? -250 : 250;
    scrollTo(dog, away);
    stepUntil([&] { return dog->dogState != 3; }, 100);
    EXPECT_EQ(dog->dogState, 1);
    EXPECT_FALSE(dog->isBiteDealt);
    EXPECT_EQ(dog->moveSpeed, away < 0 ? 10 : -10);
  }
}

TEST_F(ZombieDogTest, TheTickCountRunsWithinReachAndAtTheChaseDistanceButNotBetween) {
  struct TimerCase {
    int distance;
    bool counts;
  };
  const TimerCase cases[] = {
      {0, true},    {179, true},   {-179, true}, {180, false}, {-180, false},
      {299, false}, {-299, false}, {300, true},  {-300, true}, {800, true},
  };
  for (const TimerCase& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.distance));
    restart();
    ZombieDogObject* dog = barkingDog(c.distance);
    const int x = dog->worldX;
    step(60);
    EXPECT_EQ(dog->tickCount, c.counts ? 61 : 1);
    // Short of either timer, it barks in place.
    EXPECT_EQ(dog->dogState, 2);
    EXPECT_EQ(dog->worldX, x);
    EXPECT_EQ(played(kBarkSound), 0);
  }
}

TEST_F(ZombieDogTest, OneCountServesBothTimersAcrossTheHerosComingsAndGoings) {
  ZombieDogObject* dog = barkingDog(100);
  step(40);
  EXPECT_EQ(dog->tickCount, 41);

  // The hero backs off past reach: the count rests, and the dog neither attacks nor runs however long it barks.
  scrollTo(dog, 250);
  step(150);
  EXPECT_EQ(dog->tickCount, 41);
  EXPECT_EQ(dog->dogState, 2);

  // At the chase distance the count goes on from 41, and the run timer fires when it makes 300.
  scrollTo(dog, 400);
  step(258);
  EXPECT_EQ(dog->tickCount, 299);
  EXPECT_EQ(dog->dogState, 2);
  step();
  EXPECT_EQ(dog->tickCount, 300);
  EXPECT_EQ(dog->dogState, 1);
  EXPECT_EQ(dog->moveSpeed, -10);
  EXPECT_EQ(dog->timeline->getAnimationName(), "zombie_dog_run");
  EXPECT_EQ(played(kBarkSound), 1);

  // It comes 10 a frame, counting while 300 or more away and not nearer; within reach it stops and barks.
  EXPECT_EQ(stepUntil([&] { return dog->dogState == 2; }, 100), 23);
  EXPECT_EQ(distanceOf(dog), 170);
  EXPECT_EQ(dog->moveSpeed, 0);
  EXPECT_EQ(dog->tickCount, 311);

  // The attack timer fires on the same count: at 400, 89 updates later.
  step(88);
  EXPECT_EQ(dog->dogState, 2);
  step();
  EXPECT_EQ(dog->dogState, 3);
}

TEST_F(ZombieDogTest, TheDogFacesTheHeroEveryFrameButOnlyItsRunAndBarkSetItsSpeed) {
  // Dropped behind the hero, it runs off the way it was made, looking back at the hero all the while.
  ZombieDogObject* dog = runningDog(-200);
  const int x = dog->worldX;
  // 9 updates between reach and the chase distance, then 299 that count to 300.
  for (int i = 1; i < 308; ++i) {
    step();
    ASSERT_TRUE(dog->isFacingRight) << "update " << i;
    ASSERT_EQ(dog->skeleton->getRotationY(), 0.0f) << "update " << i;
    ASSERT_EQ(dog->moveSpeed, -10) << "update " << i;
    ASSERT_EQ(dog->worldX, x - 10 * i) << "update " << i;
  }
  step();
  EXPECT_EQ(dog->tickCount, 300);
  EXPECT_EQ(dog->dogState, 1);
  EXPECT_EQ(dog->moveSpeed, 10);

  // It comes back and stops within reach, still on the hero's left.
  stepUntil([&] { return dog->dogState == 2; }, 400);
  EXPECT_EQ(distanceOf(dog), -170);
  EXPECT_EQ(dog->moveSpeed, 0);
  EXPECT_TRUE(dog->isFacingRight);

  // The stage scrolls it to the hero's right: it turns on the next frame and keeps barking where it is.
  const int barkX = dog->worldX;
  scrollTo(dog, 100);
  step();
  EXPECT_FALSE(dog->isFacingRight);
  EXPECT_EQ(dog->skeleton->getRotationY(), 180.0f);
  EXPECT_EQ(dog->moveSpeed, 0);
  EXPECT_EQ(dog->worldX, barkX);
  // Level with the hero it counts as facing left.
  scrollTo(dog, 0);
  step();
  EXPECT_FALSE(dog->isFacingRight);
  EXPECT_EQ(dog->skeleton->getRotationY(), 180.0f);
}

TEST_F(ZombieDogTest, KicksAndSwingsLandBelowTheChaseDistanceWhenTheHeroFacesTheDog) {
  struct MeleeCase {
    const char* what;
    int weapon;
    Move move;
    int hitFrame;  // a frame the move shows, on which a kick or swing would land
    int distance;
    bool facingLeft;
    bool lands;
  };
  const MeleeCase cases[] = {
      {"pistol kick, close", 1, Move::Kick, req::kKickHitFrames[0], 100, false, true},
      {"pistol kick, one inside reach", 1, Move::Kick, req::kKickHitFrames[0], 179, false, true},
      {"pistol kick, at reach", 1, Move::Kick, req::kKickHitFrames[0], 180, false, true},
      {"pistol kick, one short of the chase distance", 1, Move::Kick, req::kKickHitFrames[0], 299, false, true},
      {"pistol kick, at the chase distance", 1, Move::Kick, req::kKickHitFrames[0], 300, false, false},
      {"rifle kick", 11, Move::Kick, req::kKickHitFrames[1], 200, false, true},
      {"shotgun kick", 61, Move::Kick, req::kKickHitFrames[2], 150, false, true},
      {"stick kick", 101, Move::Kick, req::kKickHitFrames[3], 250, false, true},
      {"kick with the dog behind", 1, Move::Kick, req::kKickHitFrames[0], -100, false, false},
      {"kick facing left at a dog on the left", 1, Move::Kick, req::kKickHitFrames[0], -250, true, true},
      {"kick facing left, dog on the right", 1, Move::Kick, req::kKickHitFrames[0], 100, true, false},
      {"first swing, close", 101, Move::Swing1, req::kSwingHitFrames[0], 100, false, true},
      {"second swing, at reach", 101, Move::Swing2, req::kSwingHitFrames[1], 180, false, true},
      {"third swing, one short of the chase distance", 101, Move::Swing3, req::kSwingHitFrames[2], 299, false, true},
      {"first swing, at the chase distance", 101, Move::Swing1, req::kSwingHitFrames[0], 300, false, false},
      {"second swing, facing away", 101, Move::Swing2, req::kSwingHitFrames[1], 100, true, false},
      {"third swing, facing left at a dog on the left", 101, Move::Swing3, req::kSwingHitFrames[2], -100, true, true},
      {"big kick, close", 1, Move::BigKick, req::kBigKickHitFrames[0], 100, false, false},
      {"big kick, between reach and chase", 1, Move::BigKick, req::kBigKickHitFrames[0], 250, false, false},
  };
  for (const MeleeCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    stage(c.weapon)->faceLeft(c.facingLeft);
    HeroObject* hero = stage()->hero;
    ZombieDogObject* dog = barkingDog(c.distance);
    step();
    clearSounds();
    start(hero, c.move);
    const bool kick = c.move == Move::Kick;
    const int damage = kick ? 15 : hero->melee_damage;
    std::set<int> frames;
    for (int i = 0; i < 200 && hero->isMeleeBusy; ++i) {
      step();
      frames.insert(hero->upper_timeline->getCurrentFrame());
    }
    ASSERT_TRUE(frames.count(c.hitFrame));
    step();

    EXPECT_EQ(dog->life, c.lands ? 100 - damage : 100);
    EXPECT_EQ(hero->isMeleeHitDealt, c.lands);
    EXPECT_EQ(labelTexts(),
              c.lands ? std::vector<std::string>{"- " + std::to_string(damage)} : std::vector<std::string>{});
    EXPECT_EQ(played(kKickSound), c.lands && kick ? 1 : 0);
    EXPECT_EQ(played(kSwingSound), c.lands && !kick ? 1 : 0);
    const std::multiset<Splash> expected =
        c.lands ? std::multiset<Splash>{{kGroundBlood, dog->worldX, kGround}} : std::multiset<Splash>{};
    EXPECT_EQ(blood(), expected);
  }
}

TEST_F(ZombieDogTest, AKickOrSwingThatHurtsADogSparesTheZombieBehindIt) {
  struct ShareCase {
    const char* what;
    Move move;
    bool dogAlive;
    int dogLoss, zombieLoss;
  };
  // The stick: swings 7, kicks 15 on a dog and 5 on a zombie, the big kick 10 on a zombie only.
  const ShareCase cases[] = {
      {"kick", Move::Kick, true, 15, 0},
      {"swing", Move::Swing1, true, 7, 0},
      {"kick past a dead dog", Move::Kick, false, 0, 5},
      {"swing past a dead dog", Move::Swing2, false, 0, 7},
      {"big kick", Move::BigKick, true, 0, 10},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    HeroObject* hero = stage(101)->hero;
    ZombieDogObject* dog = barkingDog(100, c.dogAlive ? 100 : 4);
    step();
    if (!c.dogAlive) {
      shootAt(dog->skeleton->getPositionX(), kGround, 4);
      step();
      ASSERT_EQ(dog->life, 0);
    }
    const int dogLife = dog->life;
    // Out of the zombie's own reach, inside the hero's.
    ZombieObject* zombie = stage()->addZombie(kHeroX + 200 - stage()->offX, kGround, 1);
    zombie->Zombie_Walk();
    zombie->moveSpeed = 0;
    zombie->life = 20;
    step();

    start(hero, c.move);
    stepUntil([&] { return !hero->isMeleeBusy; }, 200);
    EXPECT_EQ(dog->life, dogLife - c.dogLoss);
    EXPECT_EQ(zombie->life, 20 - c.zombieLoss);
    EXPECT_TRUE(hero->isMeleeHitDealt);
  }
}

TEST_F(ZombieDogTest, ADeadDogKeepsItsDeathFollowsTheScrollAndLeavesOnceFadedOut) {
  enum class Pose { Running, Barking, Attacking };
  struct DeathCase {
    const char* what;
    Pose pose;
    bool kicked;  // else shot
    const char* animation;
    int state;
  };
  const DeathCase cases[] = {
      {"shot running in", Pose::Running, false, "zombie_dog_run_dead", 1},
      {"kicked running in", Pose::Running, true, "zombie_dog_run_dead", 1},
      {"shot barking", Pose::Barking, false, "zombie_dog_dead", 2},
      {"kicked barking", Pose::Barking, true, "zombie_dog_dead", 2},
      {"shot attacking", Pose::Attacking, false, "zombie_dog_dead", 3},
      {"kicked attacking", Pose::Attacking, true, "zombie_dog_dead", 3},
  };
  for (const DeathCase& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    HeroObject* hero = stage()->hero;
    ZombieDogObject* dog = nullptr;
    if (c.pose == Pose::Running) {
      // Just come running in, struck between reach and the chase distance.
      if (c.kicked) {
        hero->HeroKick();
        stepUntil([&] { return hero->upper_timeline->getCurrentFrame() == req::kKickHitFrames[0] - 1; }, 100);
      }
      clearSounds();
      dog = runningDog(270, c.kicked ? 15 : 5);
      if (!c.kicked) shootAt(kHeroX + 260, kGround, 5);
    } else {
      dog = barkingDog(100, c.kicked ? 10 : 5);
      step(c.pose == Pose::Attacking ? 99 : 1);
      ASSERT_EQ(dog->dogState, c.pose == Pose::Attacking ? 3 : 2);
      clearSounds();
      if (c.kicked) {
        hero->HeroKick();
      } else {
        shootAt(dog->skeleton->getPositionX(), kGround, 5);
      }
    }
    stepUntil([&] { return dog->life <= 0; }, 100);
    ASSERT_LE(dog->life, 0);
    const uint64_t died = Director::getInstance()->getTotalFrames();
    if (c.pose == Pose::Running) {
      EXPECT_GE(distanceOf(dog), 180);
      EXPECT_LT(distanceOf(dog), 300);
    }
    EXPECT_EQ(dog->timeline->getAnimationName(), c.animation);
    EXPECT_EQ(dog->dogState, c.state);
    EXPECT_EQ(played(kDeathSound), 1);
    stepUntil([&] { return !hero->isMeleeBusy; }, 100);
    clearSounds();

    // Brought within reach by the scroll: it goes with the scroll and nowhere else, and never bites.
    const int x = dog->worldX;
    const int life = dog->life;
    const int points = heroPoints();
    scrollTo(dog, 100);
    step();
    EXPECT_EQ(dog->skeleton->getPositionX(), static_cast<float>(kHeroX + 100));
    step(250);
    EXPECT_EQ(dog->worldX, x);
    EXPECT_EQ(heroPoints(), points);
    // Its death holds to the end: nothing takes it back to running.
    EXPECT_EQ(dog->timeline->getAnimationName(), c.animation);
    EXPECT_FALSE(dog->timeline->isPlaying());
    EXPECT_EQ(played(kBarkSound), 0);

    // Neither a shot nor a kick touches it any more.
    const size_t labels = stage()->labels->count();
    RefPtr<BulletObject> bullet(shootAt(dog->skeleton->getPositionX(), kGround, 5));
    hero->HeroKick();
    step();
    EXPECT_FALSE(bullet->isSpent);
    stepUntil([&] { return !hero->isMeleeBusy; }, 100);
    EXPECT_FALSE(hero->isMeleeHitDealt);
    EXPECT_EQ(dog->life, life);
    EXPECT_EQ(stage()->labels->count(), labels);
    EXPECT_EQ(played(kShotSound), 0);
    EXPECT_EQ(played(kKickSound), 0);
    EXPECT_EQ(played(kDeathSound), 0);
    EXPECT_TRUE(stage()->dogs->containsObject(dog));

    // Its body fades out over 60 s from its death, then it is finished and the stage lets it go (held here, to be
    // looked at after).
    RefPtr<ZombieDogObject> held(dog);
    EXPECT_LT(dog->skeleton->getOpacity(), 255);
    EXPECT_GT(dog->skeleton->getOpacity(), 0);
    stepUntil([&] { return dog->isFinished; }, 2400);
    EXPECT_TRUE(dog->isFinished);
    EXPECT_EQ(Director::getInstance()->getTotalFrames() - died, 2400u) << "60 s at 40 frames a second";
    EXPECT_EQ(dog->skeleton->getOpacity(), 0);
    step();
    EXPECT_FALSE(stage()->dogs->containsObject(dog));
    EXPECT_EQ(dog->getParent(), nullptr);
  }
}
