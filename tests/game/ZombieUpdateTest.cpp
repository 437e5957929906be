// A zombie's frame played on the bare stage: where projectiles strike it and what that does, the hero's kicks and
// swings on their exact frames, the zombie's own attacks, and waking.

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/EffectObject.h"
#include "actors/SkeletonRequirements.h"
#include "game/ZombieFixture.h"

using namespace engine;
namespace req = skeleton_requirements;

namespace {

// How a case puts the zombie in its first state.
using Pose = std::function<void(ZombieObject*)>;

void walking(ZombieObject* z) {
  z->Zombie_Walk();
  z->moveSpeed = 0;
}
void lying(ZombieObject* z) { z->Zombie_Lie_Wait(); }
void prone(ZombieObject* z) { z->Zombie_Lie_In_Pron_Wait(); }
void crawling(ZombieObject* z) {
  z->Zombie_Lie_In_Pron_Wait();
  z->Zombie_Climb();
}
void crawlAttacking(ZombieObject* z) {
  z->Zombie_Lie_In_Pron_Wait();
  z->Zombie_Climb_Attack();
}
void standingUp(ZombieObject* z) {
  z->Zombie_Lie_Wait();
  z->Zombie_Stand_Up();
}

// Which blood each effect of the list is.
std::multiset<std::string> bloodOf(const Array* effects) {
  std::multiset<std::string> kinds;
  for (Ref* object : effects->data()) kinds.insert(bloodSheetOf(static_cast<EffectObject*>(object)));
  return kinds;
}

struct ZoneCase {
  const char* what;
  Pose pose;
  int life, damage;
  int above;  // the projectile's height over the box centre
  int state;
  std::vector<ZombiePart> fallen;
  std::multiset<std::string> blood;
};

}  // namespace

TEST_F(ZombieTest, ProjectilesStrikeByStateAndHeightOverTheBoxCentre) {
  using P = std::vector<ZombiePart>;
  const ZoneCase cases[] = {
      // Survivors while standing: a high hit throws it back and takes the left hand; a low one takes the left
      // shin when 20 to 50 points are left, else it staggers on.
      {"standing, high", walking, 20, 5, 1, 25, P{kPartLeftHand}, {kSpray}},
      {"standing, at the centre, 35 left", walking, 40, 5, 0, 25, P{kPartLeftLittleLeg}, {kSpray}},
      {"standing, low, 20 left", walking, 25, 5, -100, 25, P{kPartLeftLittleLeg}, {kSpray}},
      {"standing, low, 50 left", walking, 55, 5, -50, 25, P{kPartLeftLittleLeg}, {kSpray}},
      {"standing, low, 19 left", walking, 24, 5, -50, 27, P{}, {kSpray}},
      {"standing, low, 51 left", walking, 56, 5, 0, 27, P{}, {kSpray}},
      // Kills while standing, by height.
      {"standing, killed high", walking, 5, 5, 31, 31, P{}, {}},
      {"standing, killed 30 above", walking, 5, 5, 30, 30, P{}, {}},
      {"standing, killed 11 above", walking, 5, 5, 11, 30, P{}, {}},
      {"standing, killed 10 above", walking, 5, 5, 10, 28, P{kPartHead}, {}},
      {"standing, killed 1 above", walking, 5, 8, 1, 28, P{kPartHead}, {}},
      {"standing, killed at the centre", walking, 5, 5, 0, 32, P{kPartHead}, {kGroundBlood}},
      {"standing, killed 29 below", walking, 5, 5, -29, 32, P{kPartHead}, {kGroundBlood}},
      {"standing, killed 30 below", walking, 5, 5, -30, 29, P{}, {kGroundBlood}},
      // On the ground.
      {"lying, hit", lying, 20, 5, 0, 12, P{}, {kSpray}},
      {"lying, killed", lying, 5, 5, 0, 5, P{}, {kLyingBlood}},
      {"standing up, hit", standingUp, 20, 5, 0, 12, P{}, {kSpray}},
      {"standing up, killed", standingUp, 5, 5, 0, 13, P{}, {kLyingBlood}},
      {"prone, hit", prone, 20, 5, 0, 1, P{}, {kSpray}},
      {"prone, killed", prone, 5, 5, 0, 3, P{kPartLeftLittleArm, kPartLeftBigArm, kPartLeftHand}, {kLyingBlood}},
      {"crawling, hit", crawling, 20, 5, 0, 1, P{}, {kSpray}},
      {"crawling, killed", crawling, 5, 5, 0, 3, P{kPartLeftLittleArm, kPartLeftBigArm, kPartLeftHand}, {kLyingBlood}},
      {"crawl attack, hit", crawlAttacking, 20, 5, 0, 2, P{}, {kSpray}},
      {"crawl attack, killed",
       crawlAttacking,
       5,
       5,
       0,
       3,
       P{kPartLeftLittleArm, kPartLeftBigArm, kPartLeftHand},
       {kLyingBlood}},
  };
  const std::map<ZombiePart, std::string> piecePictures = {
      {kPartHead, "newSkin/zombie_newHead_7.png"},
      {kPartLeftHand, "newSkin/zombie_left_hand_1.png"},
      {kPartLeftLittleLeg, "newSkin/zombie_new_little_leg_7.png"},
      {kPartLeftLittleArm, "newSkin/zombie_new_little_arm_7.png"},
      {kPartLeftBigArm, "newSkin/zombie_new_big_arm_7.png"},
  };

  for (const ZoneCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Scrolled, so that screen and stage positions differ; far enough from the hero to meet nothing else.
    stage()->offX = -200;
    ZombieObject* zombie = stage()->addZombie(1200, kGround, 7);
    c.pose(zombie);
    zombie->moveSpeed = 0;
    zombie->life = c.life;
    step();
    // A held pose, so the head is where it was when the projectile struck.
    zombie->timeline->stopAnimation();
    const float x = zombie->skeleton->getPositionX();
    ASSERT_EQ(x, 1000);
    const Vec2 head = zombie->skeleton->getPosition() + zombie->partBones[kPartHead]->getPosition();
    const float centre = zombie->skeleton->getPositionY() + static_cast<float>(zombie->hitOffsetY);
    BulletObject* bullet =
        shoot(x + static_cast<float>(zombie->hitOffsetX) + 18, centre + static_cast<float>(c.above), c.damage);
    Random::script({randomFor(0.5), randomFor(0.25)});
    step();

    EXPECT_TRUE(bullet->isSpent);
    EXPECT_EQ(zombie->life, c.life - c.damage);
    EXPECT_EQ(zombie->zombieState, c.state);
    EXPECT_EQ(labelTexts(), std::vector<std::string>{"- " + std::to_string(c.damage)});
    // The label starts from the zombie's stage position, raised by up to 60 units each way.
    auto* label = static_cast<GameLabelObject*>(stage()->labels->objectAtIndex(0));
    EXPECT_EQ(label->worldX, 1200 + 30);
    EXPECT_EQ(label->worldY, kGround + 15);

    std::set<ZombiePart> gone;
    for (int part = 0; part < kZombiePartCount; ++part) {
      const bool wornFromTheStart = part != kPartHelm && part != kPartBodyArmor && part != kPartWeapon;
      if (wornFromTheStart && !zombie->partPresent[part]) gone.insert(static_cast<ZombiePart>(part));
    }
    EXPECT_EQ(gone, std::set<ZombiePart>(c.fallen.begin(), c.fallen.end()));
    ASSERT_EQ(pieces().size(), c.fallen.size());
    for (size_t i = 0; i < c.fallen.size(); ++i) {
      FreeFallingObject* piece = pieces()[i];
      EXPECT_TRUE(shows(piece->sprite, piecePictures.at(c.fallen[i]).c_str())) << "piece " << i;
      EXPECT_FALSE(zombie->partBones[c.fallen[i]]->isVisible());
      EXPECT_FLOAT_EQ(piece->sprite->getScale(), 0.82f);
      // Every piece leaves from the head's place, in stage coordinates.
      EXPECT_EQ(piece->originX, static_cast<int>(head.x) + 200);
      EXPECT_EQ(piece->originY, static_cast<int>(head.y));
    }
    if (c.fallen == P{kPartHead}) {
      EXPECT_EQ(pieces()[0]->velocityX, 5);
      EXPECT_EQ(pieces()[0]->velocityY, 20);
    }
    // The high hit hides the whole forearm with the hand.
    if (c.state == 25 && c.above > 0) {
      EXPECT_FALSE(zombie->partBones[kPartLeftLittleArm]->isVisible());
    }

    step();
    EXPECT_EQ(bloodOf(stage()->effects), c.blood);
    restart();
  }
}

TEST_F(ZombieTest, AHandOrAShinFallsOnceThoughLaterHitsStrikeTheSamePlace) {
  HeroObject* hero = stage(103)->hero;
  ZombieObject* zombie = standingZombie(1000, 4, 100);
  step();
  const float x = zombie->skeleton->getPositionX() + 18;
  const float centre = zombie->skeleton->getPositionY();

  // Three high hits in one frame: the first throws it back and takes the hand; the others change nothing more.
  for (int i = 0; i < 3; ++i) shoot(x, centre + 40, 10);
  step();
  EXPECT_EQ(zombie->life, 70);
  EXPECT_EQ(zombie->zombieState, 25);
  ASSERT_EQ(pieces().size(), 1u);
  EXPECT_TRUE(shows(pieces()[0]->sprite, "newSkin/zombie_left_hand_1.png"));
  // The hand fell scattered: x from -5 to -10, y up to 10, from two fresh random numbers.
  EXPECT_LE(pieces()[0]->velocityX, -5);
  EXPECT_GE(pieces()[0]->velocityX, -10);
  EXPECT_GE(pieces()[0]->velocityY, 0);
  EXPECT_LT(pieces()[0]->velocityY, 10);

  // Low hits: the shin goes with the first that leaves 20 to 50, and only then.
  for (int i = 0; i < 2; ++i) shoot(x, centre - 60, 10);
  step();
  EXPECT_EQ(zombie->life, 50);
  ASSERT_EQ(pieces().size(), 2u);
  EXPECT_TRUE(shows(pieces()[1]->sprite, "newSkin/zombie_new_little_leg_4.png"));
  shoot(x, centre - 60, 10);
  step();
  EXPECT_EQ(zombie->life, 40);
  EXPECT_EQ(pieces().size(), 2u);
  EXPECT_FALSE(zombie->partPresent[kPartLeftLittleLeg]);

  // Killed by a swing, it loses its head, forearm and right hand; the left hand is gone already.
  stepUntil([&] { return zombie->zombieState == 22; });
  zombie->worldX = kHeroX + 200;
  zombie->life = 5;
  step();
  hero->HeroStickAttack_1();
  stepUntil([&] { return zombie->life < 1; });
  ASSERT_EQ(pieces().size(), 5u);
  EXPECT_TRUE(shows(pieces()[2]->sprite, "newSkin/zombie_newHead_4.png"));
  EXPECT_TRUE(shows(pieces()[3]->sprite, "newSkin/zombie_new_little_arm_4.png"));
  EXPECT_TRUE(shows(pieces()[4]->sprite, "newSkin/zombie_right_hand_1.png"));
}

TEST_F(ZombieTest, EachStateMovesItsOwnWay) {
  struct Case {
    const char* what;
    Pose pose;
    int speed;
    int perFrame;
  };
  auto thrownBack = [](ZombieObject* z) { z->Zombie_Stand_Hited(); };
  auto staggering = [](ZombieObject* z) { z->Zombie_Stand_Hited_Forward(); };
  auto run = [](ZombieObject* z) { z->Zombie_Run(); };
  auto stand = [](ZombieObject* z) { z->Zombie_Stand_Wait(); };
  const Case cases[] = {
      {"walking left", walking, -3, -3},
      {"running right", run, 3, 3},
      {"crawling", crawling, -2, -2},
      {"thrown back", thrownBack, -3, 5},
      {"thrown back", thrownBack, 3, -5},
      {"staggering", staggering, -3, -5},
      {"staggering", staggering, 3, 5},
      {"standing", stand, -3, 0},
      {"prone", prone, -3, 0},
      {"lying", lying, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at " << c.speed);
    // Far from the hero, on the side it moves away from, so that nothing turns it.
    ZombieObject* zombie = stage()->addZombie(c.speed < 0 ? kHeroX + 1000 : kHeroX - 1000, kGround, 1);
    c.pose(zombie);
    zombie->moveSpeed = c.speed;
    step();
    const int x = zombie->worldX;
    step(3);
    EXPECT_EQ(zombie->worldX - x, 3 * c.perFrame);
    restart();
  }
}

TEST_F(ZombieTest, OneProjectileHitsOneZombieTheFirstInTheList) {
  ZombieObject* first = standingZombie(1000);
  ZombieObject* second = standingZombie(1010);
  ZombieObject* behind = standingZombie(1020);
  step();
  BulletObject* bullet = shoot(first->skeleton->getPositionX() + 18, kGround, 5);
  step();
  EXPECT_TRUE(bullet->isSpent);
  EXPECT_EQ(first->life, 15);
  EXPECT_EQ(second->life, 20);
  EXPECT_EQ(behind->life, 20);
  EXPECT_EQ(labelTexts().size(), 1u);

  // A projectile that a dog in front has spent in this frame passes every zombie.
  ZombieDogObject* dog = stage()->addDog(1000, kGround - 60, 1000);
  step();
  dog->moveSpeed = 0;
  dog->worldX = 1000;
  step();
  const float dogX = dog->skeleton->getPositionX();
  shoot(dogX + 18, kGround - 60, 5);
  step();
  EXPECT_EQ(dog->life, 995);
  EXPECT_EQ(first->life, 15);
  EXPECT_EQ(second->life, 20);
}

TEST_F(ZombieTest, TouchingEdgesHitAndOneUnitBeyondMisses) {
  // The projectile's box (36 x 6) is centred on its sprite's lower-left corner, 18 left of and 3 below the
  // sprite's position; the standing box is 100 x 220 around the skeleton.
  struct EdgeCase {
    float dx, dy;  // sprite position from the skeleton
    bool hits;
  };
  const EdgeCase cases[] = {
      {18 + 68, 0, true},  {18 + 68.5f, 0, false}, {18 - 68, 0, true},  {18 - 68.5f, 0, false},
      {18, 3 + 113, true}, {18, 3 + 114, false},   {18, 3 - 113, true}, {18, 3 - 113.5f, false},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    ZombieObject* zombie = standingZombie(1000, 1, 100);
    step();
    BulletObject* bullet = shoot(zombie->skeleton->getPositionX() + c.dx, zombie->skeleton->getPositionY() + c.dy, 5);
    step();
    EXPECT_EQ(bullet->isSpent, c.hits);
    EXPECT_EQ(zombie->life, c.hits ? 95 : 100);
    restart();
  }
}

TEST_F(ZombieTest, ACorpseTakesNoHitsAttacksNothingAndOnlyFollowsTheScroll) {
  ZombieObject* zombie = standingZombie(kHeroX + 60);
  zombie->Zombie_Stand_Attack();
  step(8);
  const int points = heroPoints();
  shoot(zombie->skeleton->getPositionX() + 18, kGround - 50, 50);
  step();
  ASSERT_EQ(zombie->zombieState, 29);
  const int worldX = zombie->worldX;

  BulletObject* passing = shoot(zombie->skeleton->getPositionX() + 18, kGround, 5);
  step();
  EXPECT_FALSE(passing->isSpent);
  stage()->hero->HeroKick();
  for (int i = 0; i < 100; ++i) {
    stage()->offX = -i;
    step();
    EXPECT_EQ(zombie->skeleton->getPositionX(), static_cast<float>(worldX - i));
  }
  EXPECT_EQ(zombie->life, -30);
  EXPECT_EQ(zombie->worldX, worldX);
  EXPECT_EQ(heroPoints(), points);
  EXPECT_EQ(labelTexts(), std::vector<std::string>{"- 50"});
  EXPECT_EQ(zombie->timeline->getAnimationName(), "zombie_stand_dead_forward");
}

// --- The hero's kicks and swings. ---

namespace {

struct MeleeCase {
  const char* what;
  int weapon;
  std::function<void(HeroObject*)> move;
  int damage;
  int state;  // the standing zombie's reaction
};

// Frames of the hero's upper timeline shown from now until its kick or swing ends, one entry per update.
std::vector<int> playMove(HeroObject* hero, const std::function<void()>& step) {
  std::vector<int> frames;
  for (int i = 0; i < 400 && hero->isMeleeBusy; ++i) {
    step();
    frames.push_back(hero->upper_timeline->getCurrentFrame());
  }
  return frames;
}

}  // namespace

TEST_F(ZombieTest, AKickOrSwingHurtsOnceWithinItsReachAndOnlyTheFirstStandingZombie) {
  const MeleeCase cases[] = {
      {"kick", 1, [](HeroObject* h) { h->HeroKick(); }, 5, 25},
      {"big kick", 1, [](HeroObject* h) { h->HeroBigKick(); }, 10, 25},
      {"swing 1", 103, [](HeroObject* h) { h->HeroStickAttack_1(); }, 11, 26},
      {"swing 2", 103, [](HeroObject* h) { h->HeroStickAttack_2(); }, 11, 26},
      {"swing 3", 103, [](HeroObject* h) { h->HeroStickAttack_3(); }, 11, 26},
  };
  // 299 is inside the reach of kicks and swings, 300 outside; the zombie is hurt from either side the hero faces.
  const struct {
    int distance;
    bool facingLeft;
    bool hurt;
  } reaches[] = {{299, false, true}, {300, false, false}, {-299, true, true}, {-300, true, false}, {150, true, false}};

  for (const MeleeCase& c : cases) {
    for (const auto& r : reaches) {
      SCOPED_TRACE(testing::Message() << c.what << " at " << r.distance << (r.facingLeft ? " facing left" : ""));
      HeroObject* hero = stage(c.weapon)->hero;
      stage()->faceLeft(r.facingLeft);
      ZombieObject* first = standingZombie(kHeroX + r.distance, 1, 100);
      ZombieObject* second = standingZombie(kHeroX + r.distance, 1, 100);
      // The hit frames each show on several updates at this pace.
      hero->upper_timeline->setTimeSpeed(0.25f);
      step();
      c.move(hero);
      const std::vector<int> frames = playMove(hero, [&] { step(); });
      int onHitFrames = 0;
      for (int f : frames) {
        onHitFrames += req::isOneOf(f, req::kKickHitFrames) || req::isOneOf(f, req::kBigKickHitFrames) ||
                       req::isOneOf(f, req::kSwingHitFrames);
      }
      EXPECT_GE(onHitFrames, 4);

      EXPECT_EQ(first->life, r.hurt ? 100 - c.damage : 100);
      EXPECT_EQ(second->life, 100);
      if (r.hurt) {
        EXPECT_EQ(labelTexts(), std::vector<std::string>{"- " + std::to_string(c.damage)});
        EXPECT_TRUE(hero->isMeleeHitDealt);
      } else {
        EXPECT_TRUE(labelTexts().empty());
      }
      restart();
    }
  }
}

TEST_F(ZombieTest, ReactionsToKicksAndSwingsAndTheKillsTheyMake) {
  struct Case {
    const char* what;
    int weapon;
    std::function<void(HeroObject*)> move;
    int life;
    int state;
    std::vector<ZombiePart> fallen;
  };
  using P = std::vector<ZombiePart>;
  const Case cases[] = {
      {"kick", 1, [](HeroObject* h) { h->HeroKick(); }, 50, 25, P{}},
      {"kicked back", 1, [](HeroObject* h) { h->HeroBigKick(); }, 50, 25, P{}},
      {"swung at", 103, [](HeroObject* h) { h->HeroStickAttack_2(); }, 50, 26, P{}},
      {"killed by a kick", 1, [](HeroObject* h) { h->HeroKick(); }, 5, 32, P{}},
      {"killed by a big kick", 1, [](HeroObject* h) { h->HeroBigKick(); }, 10, 32, P{}},
      {"killed by a swing", 103, [](HeroObject* h) { h->HeroStickAttack_1(); }, 11, 32,
       P{kPartHead, kPartLeftLittleArm, kPartLeftHand, kPartRightHand}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroObject* hero = stage(c.weapon)->hero;
    ZombieObject* zombie = standingZombie(kHeroX + 250, 2, c.life);
    step();
    c.move(hero);
    int reaction = 0;
    for (int i = 0; i < 400 && hero->isMeleeBusy && !reaction; ++i) {
      step();
      if (zombie->zombieState != 22) reaction = zombie->zombieState;
    }
    EXPECT_EQ(reaction, c.state);
    if (c.what == std::string("kicked back")) {
      EXPECT_FLOAT_EQ(zombie->timeline->getTimeSpeed(), 0.8f);
    }
    std::vector<ZombiePart> gone;
    for (ZombiePart part : {kPartHead, kPartLeftLittleArm, kPartLeftBigArm, kPartLeftHand, kPartRightHand}) {
      if (!zombie->partPresent[part]) gone.push_back(part);
    }
    EXPECT_EQ(gone, c.fallen);
    EXPECT_EQ(pieces().size(), c.fallen.size());
    step();
    // Blood on the ground where it was struck, and a second stain where it fell.
    const std::multiset<std::string> blood = bloodOf(stage()->effects);
    EXPECT_EQ(blood.count(kGroundBlood), zombie->life <= 0 ? 2u : 1u);
    restart();
  }
}

TEST_F(ZombieTest, AKickHurtsEveryZombieOnTheGroundOnEveryUpdateOfItsFrame) {
  HeroObject* hero = stage(1)->hero;
  // Out of the crawlers' reach, so they stay prone; skin 16 has life to spare.
  ZombieObject* strong = stage()->addZombie(kHeroX + 100, kGround, 16);
  strong->Zombie_Lie_In_Pron_Wait();
  strong->life = 10000;
  ZombieObject* weak = stage()->addZombie(kHeroX + 150, kGround, 5);
  weak->Zombie_Lie_In_Pron_Wait();
  hero->upper_timeline->setTimeSpeed(0.25f);
  step();
  hero->HeroKick();
  int kickUpdates = 0;
  for (int f : playMove(hero, [&] { step(); })) kickUpdates += f == req::kKickHitFrames[0];
  ASSERT_GE(kickUpdates, 2);
  EXPECT_EQ(strong->life, 10000 - 120 * kickUpdates);
  // The weak one dies on the first of them, losing its head, and is not kicked again.
  EXPECT_EQ(weak->life, 20 - 120);
  EXPECT_EQ(weak->zombieState, 3);
  EXPECT_FALSE(weak->partPresent[kPartHead]);
  EXPECT_FALSE(hero->isMeleeHitDealt);

  // A kick on the ground is not used up, so a standing zombie further on is kicked too; that one uses it up.
  ZombieObject* down = stage()->addZombie(kHeroX + 150, kGround, 16);
  down->Zombie_Lie_In_Pron_Wait();
  down->life = 10000;
  ZombieObject* standing = standingZombie(kHeroX + 200, 1, 100);
  step();
  hero->HeroKick();
  playMove(hero, [&] { step(); });
  EXPECT_EQ(down->life, 10000 - 120);
  EXPECT_EQ(standing->life, 95);
  EXPECT_TRUE(hero->isMeleeHitDealt);
}

TEST_F(ZombieTest, ABigKickOrASwingDoesNothingToAZombieOnTheGround) {
  for (int weapon : {1, 103}) {
    SCOPED_TRACE(weapon);
    HeroObject* hero = stage(weapon)->hero;
    ZombieObject* zombie = stage()->addZombie(kHeroX + 200, kGround, 3);
    zombie->Zombie_Lie_In_Pron_Wait();
    step();
    weapon == 1 ? hero->HeroBigKick() : hero->HeroStickAttack_1();
    playMove(hero, [&] { step(); });
    EXPECT_EQ(zombie->life, 20);
    EXPECT_FALSE(hero->isMeleeHitDealt);
    EXPECT_TRUE(labelTexts().empty());
    restart();
  }
}

TEST_F(ZombieTest, LyingZombiesKilledByAKickLoseTheirHeads) {
  struct Case {
    const char* what;
    Pose pose;
    int state;
  };
  const Case cases[] = {{"standing up", standingUp, 13}, {"prone", prone, 3}, {"crawling", crawling, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeroObject* hero = stage(11)->hero;
    // Out of the crawlers' reach, so they stay as they are until the kick lands.
    ZombieObject* zombie = stage()->addZombie(kHeroX + 200, kGround, 6);
    c.pose(zombie);
    zombie->moveSpeed = 0;
    step();
    hero->HeroKick();
    Random::script({randomFor(0.5), randomFor(0.5), randomFor(0.5), randomFor(0.5)});
    stepUntil([&] { return zombie->life < 1; });
    EXPECT_EQ(zombie->zombieState, c.state);
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_TRUE(shows(pieces()[0]->sprite, "newSkin/zombie_newHead_6.png"));
    EXPECT_EQ(pieces()[0]->velocityX, 5);  // (int)(0.5 x 5 + 3)
    EXPECT_EQ(pieces()[0]->velocityY, 10);
    restart();
  }
}

// --- The zombie's own attacks, and waking. ---

TEST_F(ZombieTest, AnAttackHurtsOnEveryUpdateThatShowsAHitFrameWithinReachOnly) {
  struct Case {
    const char* what;
    bool crawler;
    std::function<void(ZombieObject*)> attack;
    int distance;  // from the hero to the hit box's centre
  };
  const Case cases[] = {
      {"attack and bite", false, [](ZombieObject* z) { z->Zombie_Stand_Attack(); }, 119},
      {"two hands", false, [](ZombieObject* z) { z->Zombie_Stand_Attack_Two_Hands(); }, 119},
      {"one hand 1", false, [](ZombieObject* z) { z->Zombie_Stand_Attack_One_Hand_1(); }, 119},
      {"one hand 2", false, [](ZombieObject* z) { z->Zombie_Stand_Attack_One_Hand_2(); }, -119},
      {"crawl attack", true, [](ZombieObject* z) { z->Zombie_Climb_Attack(); }, 119},
      {"attack and bite, out of reach", false, [](ZombieObject* z) { z->Zombie_Stand_Attack(); }, 120},
      {"one hand 2, out of reach", false, [](ZombieObject* z) { z->Zombie_Stand_Attack_One_Hand_2(); }, -120},
      {"crawl attack, out of reach", true, [](ZombieObject* z) { z->Zombie_Climb_Attack(); }, -120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZombieObject* zombie = nullptr;
    if (c.crawler) {
      // The prone box sits 75 units ahead of the skeleton.
      zombie = stage()->addZombie(kHeroX + c.distance - 75, kGround, 1);
      zombie->Zombie_Lie_In_Pron_Wait();
    } else {
      zombie = standingZombie(kHeroX + c.distance);
    }
    step();
    c.attack(zombie);
    const int before = heroPoints();
    // Within reach one attack follows another; every update on a hit frame hurts, two in a row included.
    int hitUpdates = 0;
    for (int i = 0; i < 200; ++i) {
      step();
      hitUpdates += req::isOneOf(zombie->timeline->getCurrentFrame(), req::kZombieHitFrames);
    }
    EXPECT_GE(hitUpdates, 2);
    const bool inReach = std::abs(c.distance) < 120;
    EXPECT_EQ(before - heroPoints(), inReach ? 10 * hitUpdates : 0);
    restart();
  }
}

TEST_F(ZombieTest, TheAttackChosenFollowsTheRandomSource) {
  struct Case {
    double r;
    int state;
    const char* animation;
  };
  const Case cases[] = {
      {0.0, 35, "zombie_stand_attack_one_hand_1"},
      {0.1, 35, "zombie_stand_attack_one_hand_1"},
      {0.3, 24, "zombie_stand_attack"},
      {0.5, 34, "zombie_stand_attack_two_hands"},
      {0.7, 35, "zombie_stand_attack_one_hand_1"},
      {0.9, 36, "zombie_stand_attack_one_hand_2"},
      {0.9999, 36, "zombie_stand_attack_one_hand_2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    stage();
    ZombieObject* zombie = standingZombie(kHeroX + 100);
    Random::script({randomFor(c.r)});
    step();
    EXPECT_EQ(zombie->zombieState, c.state);
    EXPECT_EQ(zombie->timeline->getAnimationName(), c.animation);
    restart();
  }

  // Crawlers in reach take no random number: they always crawl-attack.
  ZombieObject* crawler = stage()->addZombie(kHeroX + 100 - 75, kGround, 2);
  crawler->Zombie_Lie_In_Pron_Wait();
  Random::script({randomFor(0.2)});
  step();
  EXPECT_EQ(crawler->zombieState, 2);
  EXPECT_EQ(Random::next(), randomFor(0.2));
}

TEST_F(ZombieTest, AWalkerWalksUpToTheHeroAndKeepsAttackingWhileItStaysInReach) {
  HeroObject* hero = stage()->hero;
  ZombieObject* zombie = stage()->addZombie(kHeroX + 400, kGround, 9);
  zombie->Zombie_Walk();
  zombie->moveSpeed = -3;
  std::set<int> states;
  for (int i = 0; i < 600; ++i) {
    step();
    states.insert(zombie->zombieState);
  }
  // It stopped once in reach and went from one attack to the next, hurting the hero.
  EXPECT_LT(std::abs(hero->upper_skeleton->getPositionX() - zombie->skeleton->getPositionX()), 120);
  EXPECT_GT(std::abs(hero->upper_skeleton->getPositionX() - zombie->skeleton->getPositionX()), 110);
  int attacks = 0;
  for (int state : {24, 33, 34, 35, 36}) attacks += static_cast<int>(states.count(state));
  EXPECT_TRUE(states.count(22));
  EXPECT_GE(attacks, 2);
  EXPECT_LT(heroPoints(), 200);
}

TEST_F(ZombieTest, ALyingZombieWakesOnlyWithinItsDistance) {
  // The lying box sits 75 units ahead of the skeleton; distances count from the box.
  for (const auto& [distance, wakes] : {std::pair{599, true}, {600, false}, {-599, true}, {-600, false}}) {
    SCOPED_TRACE(distance);
    stage();
    ZombieObject* zombie = stage()->addZombie(kHeroX + distance - 75, kGround, 1);
    zombie->Zombie_Lie_Wait();
    step(3);
    EXPECT_EQ(zombie->zombieState, wakes ? 12 : 11);
    if (wakes) {
      EXPECT_EQ(zombie->timeline->getAnimationName(), "zombie_stand_up");
    }
    restart();
  }
}
