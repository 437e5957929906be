// A zombie's body and its state machine, through real frames: what each state plays and where it leads, the
// reaction lock, the timeline speed carried from state to state, and the corpse's fade.

#include <functional>
#include <string>
#include <vector>

#include "game/ZombieFixture.h"

using namespace engine;

namespace {

struct Box {
  int width, height, offsetX, offsetY;
  bool operator==(const Box&) const = default;
};

constexpr Box kStanding{100, 220, 0, 0};
constexpr Box kCrawling{150, 60, 0, -150};
constexpr Box kProne{100, 60, 75, -150};
constexpr Box kLying{150, 60, 75, -150};

Box boxOf(const ZombieObject* z) { return {z->hitWidth, z->hitHeight, z->hitOffsetX, z->hitOffsetY}; }

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << b.width << " x " << b.height << " at (" << b.offsetX << ", " << b.offsetY << ")";
}

struct StateRow {
  const char* function;
  std::function<void(ZombieObject*)> call;
  int code;
  const char* animation;
  bool loop;
  float speed;        // from a zombie that never had its speed set
  const char* sound;  // null: none
  Box box;            // what the lying zombie it starts from has, where the state leaves the box alone
  int next;           // the state its end leads to; 0: none (loops or holds its last frame)
  bool dies;
  // A locked reaction stays locked, is unlocked by the state, or the state is a reaction and locks it.
  bool locked;
};

#define CALL(f) #f, [](ZombieObject * z) { z->f(); }

const StateRow kStates[] = {
    {CALL(Zombie_Climb), 1, "zombie_climb", true, 1.0f, nullptr, kCrawling, 0, false, true},
    {CALL(ZombieDownGoOn_Climb), 1, "zombie_climb", true, 1.0f, nullptr, kLying, 0, false, true},
    {CALL(Zombie_Climb_Attack), 2, "zombie_climb_attack", false, 0.2f, "sound/zombieAttack_female1.mp3", kProne, 4,
     false, true},
    {CALL(Zombie_Climb_Dead), 3, "zombie_climb_dead", false, 1.0f, nullptr, kProne, 0, true, true},
    {CALL(Zombie_Lie_In_Pron_Wait), 4, "zombie_lie_in_pron", true, 0.5f, nullptr, kProne, 0, false, false},
    {CALL(Zombie_Stand_Dead_Lie_down), 5, "zombie_stand_dead_lie_down", false, 1.0f, "sound/zombieDead_4.mp3", kLying,
     0, true, true},
    {CALL(Zombie_Lie_Wait), 11, "zombie_lie", true, 1.0f, nullptr, kLying, 0, false, false},
    {CALL(Zombie_Stand_Up), 12, "zombie_stand_up", false, 1.0f, nullptr, kStanding, 22, false, true},
    {CALL(Zombie_Stand_Dead_Sit_down), 13, "zombie_stand_dead_sit_down", false, 1.0f, "sound/zombieDead_1.mp3", kLying,
     0, true, true},
    {CALL(Zombie_Stand_Wait), 21, "zombie_stand", true, 1.0f, nullptr, kStanding, 22, false, false},
    {CALL(Zombie_Walk), 22, "zombie_walk", true, 0.5f, "sound/zombieAlert_female2.mp3", kStanding, 0, false, false},
    {CALL(Zombie_Run), 23, "zombie_run", true, 0.5f, "sound/zombieAlert_female1.mp3", kStanding, 0, false, false},
    {CALL(Zombie_Stand_Attack), 24, "zombie_stand_attack", false, 1.0f, "sound/zombieAttack_female2.mp3", kStanding, 33,
     false, false},
    {CALL(Zombie_Stand_Hited), 25, "zombie_stand_hited", false, 1.0f, "sound/bodyHit1.mp3", kStanding, 22, false, true},
    {CALL(Zombie_Stand_BeKickedBack), 25, "zombie_hit_back_2", false, 0.8f, "sound/bodyHit1.mp3", kStanding, 22, false,
     true},
    {CALL(Zombie_Stand_Hited_Little), 26, "zombie_stand_hited_little", false, 1.0f, "sound/bodyHit2.mp3", kStanding, 22,
     false, true},
    {CALL(Zombie_Stand_Hited_Forward), 27, "zombie_stand_hited_forward", false, 1.0f, "sound/bodyHit3.mp3", kLying, 22,
     false, true},
    {CALL(Zombie_Stand_Dead_Back), 28, "zombie_stand_dead_back", false, 1.0f, "sound/zombieDead_1.mp3", kLying, 0, true,
     true},
    {CALL(Zombie_Stand_Dead_Forward), 29, "zombie_stand_dead_forward", false, 1.0f, "sound/zombieDead_1.mp3", kLying, 0,
     true, true},
    {CALL(Zombie_Stand_Dead_Explod), 30, "zombie_stand_dead_explod", false, 1.0f, "sound/zombieDead_2.mp3", kLying, 0,
     true, true},
    {CALL(Zombie_Stand_Dead_Hit_Head), 31, "zombie_stand_dead_hit_head", false, 1.0f, "sound/zombieDead_3.mp3", kLying,
     0, true, true},
    {CALL(Zombie_Stand_Dead_Kneel_down), 32, "zombie_stand_dead_kneel_down", false, 1.0f, "sound/zombieDead_1.mp3",
     kLying, 0, true, true},
    {CALL(Zombie_Stand_Bite), 33, "zombie_stand_bite", false, 1.0f, "sound/zombieAttack_female3.mp3", kStanding, 21,
     false, false},
    {CALL(Zombie_Stand_Attack_Two_Hands), 34, "zombie_stand_attack_two_hands", false, 1.0f,
     "sound/zombieAttack_male1.mp3", kLying, 21, false, true},
    {CALL(Zombie_Stand_Attack_One_Hand_1), 35, "zombie_stand_attack_one_hand_1", false, 1.0f,
     "sound/zombieAttack_male2.mp3", kLying, 21, false, true},
    {CALL(Zombie_Stand_Attack_One_Hand_2), 36, "zombie_stand_attack_one_hand_2", false, 1.0f,
     "sound/zombieAttack_male3.mp3", kLying, 21, false, true},
};

#undef CALL

}  // namespace

TEST_F(ZombieTest, EveryStatePlaysItsAnimationAndLeadsWhereItsEndSays) {
  for (const StateRow& row : kStates) {
    SCOPED_TRACE(row.function);
    // Lying and far from the hero, with nothing set on its timeline since it was made.
    ZombieObject* zombie = stage()->addZombie(900, kGround, 2);
    zombie->Zombie_Lie_Wait();
    zombie->moveSpeed = 0;
    step();
    const int worldX = zombie->worldX;
    clearSounds();
    // What the state before left behind: a callback that a state must clear or replace, and a reaction lock.
    bool leftoverCalled = false;
    zombie->timeline->setLastFrameCallback([&] { leftoverCalled = true; });
    zombie->isReactionLocked = true;
    const bool isReaction = row.code >= 25 && row.code <= 27;
    if (isReaction) zombie->isReactionLocked = false;

    row.call(zombie);
    EXPECT_EQ(zombie->isReactionLocked, row.locked);
    EXPECT_EQ(zombie->zombieState, row.code);
    EXPECT_EQ(zombie->timeline->getAnimationName(), row.animation);
    EXPECT_EQ(zombie->timeline->isLooping(), row.loop);
    EXPECT_FLOAT_EQ(zombie->timeline->getTimeSpeed(), row.speed);
    EXPECT_EQ(soundsPlayed(), row.sound ? std::vector<std::string>{row.sound} : std::vector<std::string>{});
    EXPECT_EQ(boxOf(zombie), row.box);
    EXPECT_EQ(zombie->worldX, row.code == 1 && row.box == kLying ? worldX - 160 : worldX);
    EXPECT_EQ(zombie->timeline->hasLastFrameCallback(), row.next != 0);

    // Two passes of the animation at its speed, at most: the state it leads to, or the same one held.
    const int frames = 2 * static_cast<int>(200 / row.speed);
    int next = 0;
    for (int i = 0; i < frames && !next; ++i) {
      step();
      if (zombie->zombieState != row.code) next = zombie->zombieState;
    }
    EXPECT_EQ(next, row.next);
    EXPECT_FALSE(leftoverCalled);
    if (!row.next) {
      EXPECT_EQ(zombie->timeline->getAnimationName(), row.animation);
    }
    if (row.dies) {
      EXPECT_LT(zombie->skeleton->getOpacity(), 255);
    } else {
      EXPECT_EQ(zombie->skeleton->getOpacity(), 255);
    }
    restart();
  }
}

TEST_F(ZombieTest, StatesThatAreAlreadyPlayingAreNotStartedAgain) {
  ZombieObject* zombie = stage()->addZombie(900, kGround, 1);
  zombie->Zombie_Lie_In_Pron_Wait();
  zombie->Zombie_Climb();
  step(10);
  const int frame = zombie->timeline->getCurrentFrame();
  zombie->Zombie_Climb();
  zombie->ZombieDownGoOn_Climb();
  EXPECT_EQ(zombie->timeline->getCurrentFrame(), frame);
  EXPECT_EQ(boxOf(zombie), kCrawling);

  // The crawl attack's sound comes every time; the attack itself goes on.
  zombie->Zombie_Climb_Attack();
  step(10);
  clearSounds();
  const int attackFrame = zombie->timeline->getCurrentFrame();
  zombie->Zombie_Climb_Attack();
  EXPECT_EQ(zombie->timeline->getCurrentFrame(), attackFrame);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"sound/zombieAttack_female1.mp3"});

  zombie->Zombie_Lie_Wait();
  zombie->Zombie_Stand_Up();
  step(10);
  const int upFrame = zombie->timeline->getCurrentFrame();
  zombie->Zombie_Stand_Up();
  EXPECT_EQ(zombie->timeline->getCurrentFrame(), upFrame);

  // A second forward death sounds again but does not start the fall over.
  zombie->Zombie_Stand_Dead_Forward();
  step(10);
  const int fallFrame = zombie->timeline->getCurrentFrame();
  clearSounds();
  zombie->Zombie_Stand_Dead_Forward();
  EXPECT_EQ(zombie->timeline->getCurrentFrame(), fallFrame);
  EXPECT_EQ(played("sound/zombieDead_1.mp3"), 1);
}

TEST_F(ZombieTest, AReactionPlaysToItsEndBeforeAnotherCanStart) {
  for (bool runner : {false, true}) {
    SCOPED_TRACE(runner ? "runner" : "walker");
    ZombieObject* zombie = standingZombie(900);
    zombie->isRunner = runner;
    step();
    zombie->Zombie_Stand_Hited_Little();
    EXPECT_TRUE(zombie->isReactionLocked);
    step(3);
    clearSounds();
    const int frame = zombie->timeline->getCurrentFrame();
    zombie->Zombie_Stand_Hited();
    zombie->Zombie_Stand_BeKickedBack();
    zombie->Zombie_Stand_Hited_Forward();
    zombie->Zombie_Stand_Hited_Little();
    EXPECT_EQ(zombie->zombieState, 26);
    EXPECT_EQ(zombie->timeline->getCurrentFrame(), frame);
    EXPECT_TRUE(soundsPlayed().empty());

    // Bullets during the reaction only bleed.
    shoot(zombie->skeleton->getPositionX() + 18, kGround + 50, 1);
    step();
    EXPECT_EQ(zombie->zombieState, 26);
    stepUntil([&] { return zombie->zombieState != 26; });
    EXPECT_EQ(zombie->zombieState, runner ? 23 : 22);
    EXPECT_FALSE(zombie->isReactionLocked);
    restart();
  }
}

TEST_F(ZombieTest, TheTimelineSpeedCarriesFromOneStateToTheNext) {
  // A crawl attack at 0.2 ends in the prone wait at 0.5.
  ZombieObject* crawler = stage()->addZombie(900, kGround, 1);
  crawler->Zombie_Lie_In_Pron_Wait();
  crawler->Zombie_Climb_Attack();
  EXPECT_FLOAT_EQ(crawler->timeline->getTimeSpeed(), 0.2f);
  stepUntil([&] { return crawler->zombieState == 4; });
  EXPECT_FLOAT_EQ(crawler->timeline->getTimeSpeed(), 0.5f);
  // Killed in the middle of a crawl attack, it falls at the attack's pace.
  crawler->Zombie_Climb_Attack();
  step(5);
  crawler->Zombie_Climb_Dead();
  EXPECT_FLOAT_EQ(crawler->timeline->getTimeSpeed(), 0.2f);

  // A lying zombie stands up at the pace it was made with and walks at 0.5; what follows keeps 0.5.
  ZombieObject* sleeper = stage()->addZombie(1400, kGround, 1);
  sleeper->Zombie_Lie_Wait();
  sleeper->Zombie_Stand_Up();
  EXPECT_FLOAT_EQ(sleeper->timeline->getTimeSpeed(), 1.0f);
  const int upUpdates = stepUntil([&] { return sleeper->zombieState == 22; });
  EXPECT_FLOAT_EQ(sleeper->timeline->getTimeSpeed(), 0.5f);
  sleeper->Zombie_Stand_Attack();
  EXPECT_FLOAT_EQ(sleeper->timeline->getTimeSpeed(), 0.5f);
  // Kicked back at 0.8, it walks at 0.5 again.
  sleeper->Zombie_Stand_BeKickedBack();
  EXPECT_FLOAT_EQ(sleeper->timeline->getTimeSpeed(), 0.8f);
  stepUntil([&] { return sleeper->zombieState == 22; });
  EXPECT_FLOAT_EQ(sleeper->timeline->getTimeSpeed(), 0.5f);
  // The stand-up runs 40 frames of animation at speed 1: one frame an update.
  EXPECT_EQ(upUpdates, 40);
}

TEST_F(ZombieTest, ACrawlDeathStaysDownAndEveryCorpseIsGoneSixtySecondsAfterItsDeath) {
  ZombieObject* crawler = stage()->addZombie(900, kGround, 1);
  crawler->Zombie_Lie_In_Pron_Wait();
  ZombieObject* walker = standingZombie(1200);
  step();
  shoot(crawler->skeleton->getPositionX() + 75 + 18, kGround - 150, 50);
  shoot(walker->skeleton->getPositionX() + 18, kGround + 5, 50);
  step();
  ASSERT_EQ(crawler->zombieState, 3);
  ASSERT_EQ(walker->zombieState, 28);

  // Half a minute on, the bodies lie as they fell, half faded.
  step(1200);
  EXPECT_EQ(crawler->zombieState, 3);
  EXPECT_EQ(crawler->timeline->getAnimationName(), "zombie_climb_dead");
  EXPECT_FALSE(crawler->timeline->hasLastFrameCallback());
  EXPECT_NEAR(crawler->skeleton->getOpacity(), 127, 3);
  EXPECT_FALSE(crawler->isFinished);
  EXPECT_EQ(stage()->zombies->count(), 2u);

  // A minute after the kill both are finished and the stage takes them away.
  step(1190);
  EXPECT_FALSE(crawler->isFinished);
  EXPECT_EQ(stage()->zombies->count(), 2u);
  step(20);
  EXPECT_EQ(stage()->zombies->count(), 0u);
  for (const Node* child : stage()->scene->getChildren()) EXPECT_EQ(dynamic_cast<const ZombieObject*>(child), nullptr);
}

TEST_F(ZombieTest, ANewZombieIsDressedInItsSkinAndADressedAgainOneShedsTheOldSkin) {
  const std::pair<int, int> lives[] = {{1, 20}, {15, 20}, {16, 200}};
  for (const auto& [skin, life] : lives) {
    ZombieObject* zombie = stage()->addZombie(900, kGround, skin);
    EXPECT_EQ(zombie->life, life) << skin;
    restart();
  }

  ZombieObject* zombie = stage()->addZombie(900, kGround, 5);
  EXPECT_EQ(zombie->zombieState, 1);
  EXPECT_EQ(zombie->moveSpeed, -1);
  EXPECT_EQ(zombie->worldX, 900);
  EXPECT_EQ(zombie->worldY, kGround);
  EXPECT_EQ(boxOf(zombie), kStanding);
  EXPECT_FLOAT_EQ(zombie->scale, 0.82f);
  EXPECT_FLOAT_EQ(zombie->skeleton->getScale(), 0.82f);
  EXPECT_EQ(zombie->skeleton->getRotationY(), 180);
  EXPECT_EQ(zombie->skeleton->getPositionX(), 900);
  EXPECT_EQ(zombie->skeleton->getPositionY(), kGround);
  EXPECT_TRUE(zombie->timeline->getAnimationName().empty());
  const std::pair<ZombiePart, const char*> dressed[] = {
      {kPartHead, "newSkin/zombie_newHead_5.png"},
      {kPartBody, "newSkin/zombie_newBody_5.png"},
      {kPartLeftBigArm, "newSkin/zombie_new_big_arm_5.png"},
      {kPartRightLittleArm, "newSkin/zombie_new_little_arm_5.png"},
      {kPartRightBigLeg, "newSkin/zombie_new_big_leg_5.png"},
      {kPartLeftLittleLeg, "newSkin/zombie_new_little_leg_5.png"},
      {kPartLeftHand, "newSkin/zombie_left_hand_1.png"},
      {kPartRightHand, "newSkin/zombie_right_hand_1.png"},
      {kPartLeftFoot, "newSkin/foot_1.png"},
  };
  for (const auto& [part, picture] : dressed) EXPECT_TRUE(displays(zombie->partBones[part], picture)) << picture;
  EXPECT_EQ(zombie->partBones[kPartHelm]->getDisplayedSkin(), nullptr);
  EXPECT_FALSE(zombie->partBones[kPartBodyArmor]->isVisible());
  EXPECT_FALSE(zombie->partBones[kPartWeapon]->isVisible());
  EXPECT_FALSE(zombie->partPresent[kPartHelm]);
  EXPECT_TRUE(zombie->partPresent[kPartLeftFoot]);

  // The placers put a hat on and dress it again in another skin: the new pictures show, the old ones stay hidden.
  const size_t headSkins = zombie->partBones[kPartHead]->getSkins().size();
  zombie->hatNumber = 4;
  zombie->ChangeZombieSkin(9);
  EXPECT_TRUE(displays(zombie->partBones[kPartHead], "newSkin/zombie_newHead_9.png"));
  EXPECT_TRUE(displays(zombie->partBones[kPartHelm], "newSkin/zombie_hat_4.png"));
  EXPECT_FLOAT_EQ(zombie->partBones[kPartHelm]->getDisplayedSkin()->getScale(), 0.92f);
  EXPECT_EQ(zombie->partBones[kPartHead]->getSkins().size(), headSkins + 1);
  EXPECT_EQ(zombie->skin, 5);

  // Its parts still fall in the skin it was made with.
  zombie->Zombie_Walk();
  zombie->moveSpeed = 0;
  step();
  shoot(zombie->skeleton->getPositionX() + 18, kGround, 50);
  step();
  ASSERT_EQ(pieces().size(), 1u);
  EXPECT_TRUE(shows(pieces()[0]->sprite, "newSkin/zombie_newHead_5.png"));
}
