// The zombie's body: creation, dressing, and the state functions. Each state plays one animation of the zombie
// timeline and chains the next through its last-frame callback; the per-frame logic is in ZombieUpdate.cpp.

#include "actors/ZombieObject.h"

#include <cstdio>
#include <iterator>

#include "actors/SkeletonRequirements.h"
#include "engine/audio/Audio.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Actions.h"

using namespace engine;

namespace {

// Builds the skeleton, its timeline and its clothes once, then moves between states by changing
// zombieState and the animation, and in most states the hit box. InitNewZombie has to run before
// the state functions, which use timeline and skeleton without a null test. Control then comes
// from two sides: a last-frame callback leads to a follow-up state, and UpdateZombie calls state
// functions when a projectile or a hero interferes. The reactions set isReactionLocked and the
// waits, walk and run clear it. Deaths drop the pending callback and start the fade that ends in
// isFinished.
constexpr const char* kSkeletonFile = "SkeletonZombie.vsk";
constexpr float kSkeletonScale = 0.82f;
constexpr int kStrongSkin = 16;
constexpr float kCorpseFadeSeconds = 60.0f;
// Under the bones, so the feet stand on it.
constexpr int kShadowZ = -100;

// The file's bones are listed in the order of the parts.
static_assert(std::size(skeleton_requirements::kZombieBones) == kZombiePartCount);

// The skin's picture of each dressed part; "%d" is the skin number.
struct SkinPicture {
  ZombiePart part;
  const char* picture;
};
// Each row must hold exactly one %d, as the string is the format for a single int. Hands and feet
// have no row because their pictures are the same for every skin.
constexpr SkinPicture kSkinPictures[] = {
    {kPartHead, "newSkin/zombie_newHead_%d.png"},
    {kPartBody, "newSkin/zombie_newBody_%d.png"},
    {kPartLeftBigArm, "newSkin/zombie_new_big_arm_%d.png"},
    {kPartRightBigArm, "newSkin/zombie_new_big_arm_%d.png"},
    {kPartLeftLittleArm, "newSkin/zombie_new_little_arm_%d.png"},
    {kPartRightLittleArm, "newSkin/zombie_new_little_arm_%d.png"},
    {kPartLeftBigLeg, "newSkin/zombie_new_big_leg_%d.png"},
    {kPartRightBigLeg, "newSkin/zombie_new_big_leg_%d.png"},
    {kPartLeftLittleLeg, "newSkin/zombie_new_little_leg_%d.png"},
    {kPartRightLittleLeg, "newSkin/zombie_new_little_leg_%d.png"},
};

void play(const char* sound) { Audio::getInstance()->playEffect(sound); }

// A new picture shown alone on the bone; the bone's earlier skins stay, hidden.
Sprite* dress(Bone* bone, const char* picture) {
  Sprite* sprite = Sprite::create(picture);
  bone->addSkin(sprite, false);
  bone->displaySkin(sprite, true);
  return sprite;
}

}  // namespace

ZombieObject::ZombieObject() {
  for (int part = 0; part < kZombiePartCount; ++part) {
    partPresent[part] = part != kPartHelm && part != kPartBodyArmor && part != kPartWeapon;
    partSkin[part] = 1;
  }
}

// The timeline and the corpse fade call back into the zombie; neither may outlive it.
ZombieObject::~ZombieObject() {
  if (timeline) timeline->clearLastFrameCallback();
  if (skeleton) skeleton->cleanup();
}

void ZombieObject::InitNewZombie(Node*, int x, int y, int skinNumber, int) {
  skin = skinNumber;
  // The number also serves as the falling-piece argument, where 0 means that the part stays on, so
  // a zombie made with skin 0 would shed nothing in UpdateZombie.
  for (int& part : partSkin) part = skinNumber;
  hatNumber = 0;
  life = skinNumber == kStrongSkin ? 200 : 20;
  // One unit to the left per update in the moving states; the sign also decides which way a blow
  // pushes the zombie.
  moveSpeed = -1;
  worldX = x;
  worldY = y;
  setHitBox(HitBox::Standing);

  skeleton = Skeleton::createWithFile(kSkeletonFile);
  skeleton->setPosition(static_cast<float>(x), static_cast<float>(y));
  scale = kSkeletonScale;
  skeleton->setScale(scale);
  skeleton->setRotationY(180);
  addChild(skeleton);

  for (int part = 0; part < kZombiePartCount; ++part)
    partBones[part] = skeleton->findBone(skeleton_requirements::kZombieBones[part]);

  timeline = Timeline::createWithFile(kSkeletonFile);
  skeleton->runAction(timeline);

  dress(partBones[kPartHead], "newSkin/zombie_newHead_3.png");
  partBones[kPartBodyArmor]->setVisible(false);
  partBones[kPartWeapon]->setVisible(false);
  dress(partBones[kPartLeftHand], "newSkin/zombie_left_hand_1.png");
  dress(partBones[kPartRightHand], "newSkin/zombie_right_hand_1.png");

  ChangeZombieSkin(skinNumber);

  // As a child of the skeleton the shadow follows it and shares its scale: at 0.82, the -130 comes
  // out at about 107 units below the skeleton's position.
  Sprite* shadow = Sprite::create("shadow.png");
  shadow->setPosition(0, -130);
  skeleton->addChild(shadow, kShadowZ);
}

void ZombieObject::ChangeZombieSkin(int skinNumber) {
  char picture[64];
  // Each call hangs new sprites on the bones, 12 without a hat and 13 with one, and the earlier
  // ones remain, so this suits a change of clothes rather than a call per frame.
  for (const SkinPicture& row : kSkinPictures) {
    std::snprintf(picture, sizeof picture, row.picture, skinNumber);
    dress(partBones[row.part], picture);
  }
  if (hatNumber != 0) {
    std::snprintf(picture, sizeof picture, "newSkin/zombie_hat_%d.png", hatNumber);
    dress(partBones[kPartHelm], picture)->setScale(0.92f);
  }
  for (ZombiePart foot : {kPartLeftFoot, kPartRightFoot}) dress(partBones[foot], "newSkin/foot_1.png");
}

// --- State helpers. ---

void ZombieObject::setHitBox(HitBox box) {
  // The offsets place the box's centre relative to the skeleton, and takeProjectile compares hit
  // heights with that same centre, so changing a box also moves the limits between reactions.
  switch (box) {
    case HitBox::Standing: hitWidth = 100, hitHeight = 220, hitOffsetX = 0, hitOffsetY = 0; break;
    // Covers 180 to 120 units below the skeleton's position, while the standing box reaches from
    // 110 below to 110 above; the two do not overlap.
    case HitBox::Crawling: hitWidth = 150, hitHeight = 60, hitOffsetX = 0, hitOffsetY = -150; break;
    case HitBox::Prone: hitWidth = 100, hitHeight = 60, hitOffsetX = 75, hitOffsetY = -150; break;
    case HitBox::Lying: hitWidth = 150, hitHeight = 60, hitOffsetX = 75, hitOffsetY = -150; break;
  }
}

void ZombieObject::playCleared(const char* animation, bool loop) {
  // A callback left from the previous state would otherwise fire at the end of the new animation.
  // Callers that chain a state therefore set theirs after this call.
  timeline->clearLastFrameCallback();
  timeline->play(animation, loop);
}

void ZombieObject::linkRunOrWalk() {
  if (isRunner) {
    timeline->setLastFrameCallback([this] { Zombie_Run(); });
  } else {
    timeline->setLastFrameCallback([this] { Zombie_Walk(); });
  }
}

void ZombieObject::startDeath() {
  skeleton->runAction(Sequence::create(FadeOut::create(kCorpseFadeSeconds),
                                       CallFuncN::create([this](Node* node) { removeZombieObject(node); })));
}

void ZombieObject::removeZombieObject(Node*) { isFinished = true; }

void ZombieObject::die(const char* sound, int state, const char* animation) {
  if (sound) play(sound);
  zombieState = state;
  // A killing kick or swing first calls its reaction, which links the walk or run; clearing that
  // link here keeps the corpse from getting up again.
  playCleared(animation, false);
  startDeath();
}

void ZombieObject::attackThenStand(const char* sound, int state, const char* animation) {
  play(sound);
  zombieState = state;
  playCleared(animation, false);
  timeline->setLastFrameCallback([this] { Zombie_Stand_Wait(); });
}

// --- Crawling, prone and lying. ---

void ZombieObject::Zombie_Climb() {
  if (zombieState == 1) return;
  zombieState = 1;
  setHitBox(HitBox::Crawling);
  playCleared("zombie_climb", true);
}

void ZombieObject::ZombieDownGoOn_Climb() {
  if (zombieState == 1) return;
  zombieState = 1;
  setHitBox(HitBox::Lying);
  // The state test above makes this shift of 160 units happen once per entry; the screen position
  // follows at the next UpdateZombie.
  worldX -= 160;
  playCleared("zombie_climb", true);
}

void ZombieObject::Zombie_Climb_Attack() {
  play("sound/zombieAttack_female1.mp3");
  if (zombieState == 2) return;
  zombieState = 2;
  setHitBox(HitBox::Prone);
  timeline->setTimeSpeed(0.2f);
  timeline->play("zombie_climb_attack", false);
  timeline->setLastFrameCallback([this] { Zombie_Lie_In_Pron_Wait(); });
}

void ZombieObject::Zombie_Climb_Dead() {
  setHitBox(HitBox::Prone);
  die(nullptr, 3, "zombie_climb_dead");
}

void ZombieObject::Zombie_Lie_In_Pron_Wait() {
  isReactionLocked = false;
  zombieState = 4;
  setHitBox(HitBox::Prone);
  timeline->setTimeSpeed(0.5f);
  // Loops with no callback, so the zombie stays prone until UpdateZombie makes it crawl on after a
  // hit or attack a hero within reach.
  playCleared("zombie_lie_in_pron", true);
}

void ZombieObject::Zombie_Stand_Dead_Lie_down() { die("sound/zombieDead_4.mp3", 5, "zombie_stand_dead_lie_down"); }

void ZombieObject::Zombie_Lie_Wait() {
  isReactionLocked = false;
  zombieState = 11;
  setHitBox(HitBox::Lying);
  playCleared("zombie_lie", true);
}

void ZombieObject::Zombie_Stand_Up() {
  if (zombieState == 12) return;
  // While getting up the code is below 21, so the zombie does not count as standing: a projectile
  // it survives draws blood without a reaction, and swings and big kicks have no effect, although
  // the box is already upright.
  zombieState = 12;
  setHitBox(HitBox::Standing);
  timeline->play("zombie_stand_up", false);
  linkRunOrWalk();
}

void ZombieObject::Zombie_Stand_Dead_Sit_down() { die("sound/zombieDead_1.mp3", 13, "zombie_stand_dead_sit_down"); }

// --- Standing, walking, running and attacking. ---

void ZombieObject::Zombie_Stand_Wait() {
  isReactionLocked = false;
  zombieState = 21;
  setHitBox(HitBox::Standing);
  playCleared("zombie_stand", true);
  // One pass of the pose, then on again.
  linkRunOrWalk();
}

void ZombieObject::goAfterHero(const char* sound, int state, const char* animation) {
  play(sound);
  isReactionLocked = false;
  zombieState = state;
  setHitBox(HitBox::Standing);
  // Needed because a reaction or the crawling attack may have left another pace, such as 0.8 or
  // 0.2, on the shared timeline.
  timeline->setTimeSpeed(0.5f);
  playCleared(animation, true);
}

void ZombieObject::Zombie_Walk() { goAfterHero("sound/zombieAlert_female2.mp3", 22, "zombie_walk"); }

void ZombieObject::Zombie_Run() { goAfterHero("sound/zombieAlert_female1.mp3", 23, "zombie_run"); }

void ZombieObject::Zombie_Stand_Attack() {
  play("sound/zombieAttack_female2.mp3");
  isReactionLocked = false;
  zombieState = 24;
  setHitBox(HitBox::Standing);
  timeline->play("zombie_stand_attack", false);
  // The chain runs 24, 33, 21 and then 22 or 23. UpdateZombie starts upright attacks only from 21
  // to 23, so it does not cut the first two short with another one.
  timeline->setLastFrameCallback([this] { Zombie_Stand_Bite(); });
}

void ZombieObject::Zombie_Stand_Bite() {
  play("sound/zombieAttack_female3.mp3");
  isReactionLocked = false;
  zombieState = 33;
  setHitBox(HitBox::Standing);
  timeline->play("zombie_stand_bite", false);
  timeline->setLastFrameCallback([this] { Zombie_Stand_Wait(); });
}

void ZombieObject::Zombie_Stand_Attack_Two_Hands() {
  attackThenStand("sound/zombieAttack_male1.mp3", 34, "zombie_stand_attack_two_hands");
}

void ZombieObject::Zombie_Stand_Attack_One_Hand_1() {
  attackThenStand("sound/zombieAttack_male2.mp3", 35, "zombie_stand_attack_one_hand_1");
}

void ZombieObject::Zombie_Stand_Attack_One_Hand_2() {
  attackThenStand("sound/zombieAttack_male3.mp3", 36, "zombie_stand_attack_one_hand_2");
}

// --- Hit reactions: a playing reaction locks out the others until a state that unlocks. ---

void ZombieObject::thrownBack(const char* animation, float speed) {
  // The caller has already taken the damage off life, so a locked zombie still loses life and only
  // the sound and animation are skipped.
  if (isReactionLocked) return;
  play("sound/bodyHit1.mp3");
  isReactionLocked = true;
  if (zombieState == 25) return;
  setHitBox(HitBox::Standing);
  zombieState = 25;
  timeline->stopAnimation();
  if (speed > 0) timeline->setTimeSpeed(speed);
  timeline->play(animation, false);
  // Replaces the callback of an interrupted attack, so a bite that was due does not follow.
  linkRunOrWalk();
}

void ZombieObject::Zombie_Stand_Hited() { thrownBack("zombie_stand_hited", 0); }

void ZombieObject::Zombie_Stand_BeKickedBack() { thrownBack("zombie_hit_back_2", 0.8f); }

void ZombieObject::Zombie_Stand_Hited_Little() {
  if (isReactionLocked) return;
  play("sound/bodyHit2.mp3");
  setHitBox(HitBox::Standing);
  isReactionLocked = true;
  zombieState = 26;
  timeline->play("zombie_stand_hited_little", false);
  linkRunOrWalk();
}

void ZombieObject::Zombie_Stand_Hited_Forward() {
  if (isReactionLocked) return;
  isReactionLocked = true;
  if (zombieState == 27) return;
  play("sound/bodyHit3.mp3");
  zombieState = 27;
  timeline->play("zombie_stand_hited_forward", false);
  linkRunOrWalk();
}

// --- Deaths from standing. ---

void ZombieObject::Zombie_Stand_Dead_Back() {
  timeline->clearFrameEndCallbacks();
  die("sound/zombieDead_1.mp3", 28, "zombie_stand_dead_back");
}

void ZombieObject::Zombie_Stand_Dead_Forward() {
  play("sound/zombieDead_1.mp3");
  timeline->clearLastFrameCallback();
  // Compared before the state is set, so that a repeated call does not restart the fall.
  if (zombieState != 29) timeline->play("zombie_stand_dead_forward", false);
  zombieState = 29;
  startDeath();
}

void ZombieObject::Zombie_Stand_Dead_Explod() { die("sound/zombieDead_2.mp3", 30, "zombie_stand_dead_explod"); }

void ZombieObject::Zombie_Stand_Dead_Hit_Head() { die("sound/zombieDead_3.mp3", 31, "zombie_stand_dead_hit_head"); }

void ZombieObject::Zombie_Stand_Dead_Kneel_down() { die("sound/zombieDead_1.mp3", 32, "zombie_stand_dead_kneel_down"); }
