// The hero's body: creation, dressing from the save game, aiming, the movement poses and the per-frame upkeep.

#include "actors/HeroObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "actors/HeroWeaponTable.h"
#include "app/DataSave.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"

using namespace engine;

// Set by the HeroObject constructor and read by HeroHitedLittle to centre the hit flash, so it
// means nothing before a hero exists.
engine::Size visibleSizeOfHero;

namespace {

constexpr const char* kTag = "HeroObject";
constexpr const char* kSkeletonFile = "SkeletonHuman.vsk";
// Scale and time speed go to both skeletons and both timelines alike; a change to just one would
// pull the torso and the legs apart.
constexpr float kSkeletonScale = 0.82f;
constexpr float kTimeSpeed = 0.55f;

// Behind the body picture, the farthest first: back weapon, backpack, flame tank.
constexpr int kBackWeaponZ = -3;
constexpr int kBackpackZ = -2;
constexpr int kFlameTankZ = -1;
constexpr int kShadowZ = -100;

// Picked by skin_color_type 1 to 5, less one; a value outside that range takes kHeadTintOther, so
// the index cannot leave the table.
constexpr Color3B kHeadTints[] = {
    {205, 195, 185}, {126, 107, 95}, {223, 211, 200}, {202, 180, 149}, {206, 177, 156},
};
constexpr Color3B kHeadTintOther{151, 119, 95};

// Picked by hair_color_type 1 to 6, less one, with kHairColourOther for the rest.
constexpr Color3B kHairColours[] = {
    {111, 2, 2}, {135, 101, 20}, {55, 48, 40}, {61, 36, 65}, {0, 0, 0}, {35, 19, 11},
};
constexpr Color3B kHairColourOther{135, 101, 20};

// Dyes of the plain set 2, for male codes 4, 6 to 11 and female codes 15, 17 to 22.
constexpr Color3B kDyes[] = {
    {135, 101, 20}, {12, 11, 9}, {103, 27, 97}, {37, 37, 139}, {156, 10, 51}, {0, 0, 0}, {15, 58, 11},
};

// One row per clothes code of the save game: the body picture, the number that goes into the arm
// picture names, and the dye laid over all five pieces.
struct Outfit {
  int code;
  const char* body;
  int armSet;
  const Color3B* tint;  // nullptr: untinted
};

constexpr const char* kMaleBody[] = {"hero_skin/hero_clother_1.png", "hero_skin/hero_clother_2.png",
                                     "hero_skin/hero_clother_3.png"};
constexpr const char* kFemaleBody[] = {"hero_skin/hero_clother_female_1.png", "hero_skin/hero_clother_female_2.png",
                                       "hero_skin/hero_clother_female_3.png"};

// Codes 1 to 11 are male and 12 to 22 repeat them in the same order for the female body, so 17 is
// 6 plus 11 and shares its dye. HeroChangeSkin relies on the split at 11.
constexpr Outfit kOutfits[] = {
    {1, kMaleBody[0], 1, nullptr},      {2, kMaleBody[1], 2, nullptr},      {3, kMaleBody[2], 3, nullptr},
    {4, kMaleBody[1], 2, &kDyes[0]},    {5, kMaleBody[1], 2, nullptr},      {6, kMaleBody[1], 2, &kDyes[1]},
    {7, kMaleBody[1], 2, &kDyes[2]},    {8, kMaleBody[1], 2, &kDyes[3]},    {9, kMaleBody[1], 2, &kDyes[4]},
    {10, kMaleBody[1], 2, &kDyes[5]},   {11, kMaleBody[1], 2, &kDyes[6]},   {12, kFemaleBody[0], 1, nullptr},
    {13, kFemaleBody[1], 2, nullptr},   {14, kFemaleBody[2], 3, nullptr},   {15, kFemaleBody[1], 2, &kDyes[0]},
    {16, kFemaleBody[1], 2, nullptr},   {17, kFemaleBody[1], 2, &kDyes[1]}, {18, kFemaleBody[1], 2, &kDyes[2]},
    {19, kFemaleBody[1], 2, &kDyes[3]}, {20, kFemaleBody[1], 2, &kDyes[4]}, {21, kFemaleBody[1], 2, &kDyes[5]},
    {22, kFemaleBody[1], 2, &kDyes[6]},
};

// Returns a string that owns its text, so the result outlives the local buffer; anything past 95
// characters is cut off.
std::string joined(const char* prefix, const char* suffix) {
  char name[96];
  std::snprintf(name, sizeof name, "%s%s", prefix, suffix);
  return name;
}

}  // namespace

// Shows the picture on the bone and returns its sprite for the caller to tint or scale, or null
// when the sprite could not be made.
Sprite* HeroObject::putSkin(Bone* bone, const char* picture) {
  // A picture the bone wore before is shown again, as fresh, rather than stacked once more on every re-dress and
  // weapon change.
  for (Node* worn : bone->getSkins()) {
    auto* skin = dynamic_cast<Sprite*>(worn);
    if (!skin || skin->getName() != picture) continue;
    // A dye or hat scale from the last time it was worn would otherwise stay: the set 2 body dyed
    // for code 6 must be plain again for code 2.
    skin->setColor(Color3B::white());
    skin->setScale(1.0f);
    bone->displaySkin(skin, true);
    return skin;
  }
  Sprite* skin = Sprite::create(picture);
  if (!skin) return nullptr;
  // The name is what the loop above compares, so without it the same picture would be added again
  // at the next call.
  skin->setName(picture);
  bone->addSkin(skin, false);
  bone->displaySkin(skin, true);
  return skin;
}

HeroObject::HeroObject() { visibleSizeOfHero = Director::getInstance()->getVisibleSize(); }

// The timelines call back into the hero and the action manager keeps the skeletons alive while they run: stop
// them, so that nothing outlives the hero and calls it.
HeroObject::~HeroObject() {
  for (Timeline* timeline : {upper_timeline.get(), legs_timeline.get()}) {
    // Still null when the hero is destroyed without InitNewHero having run.
    if (timeline) timeline->clearLastFrameCallback();
  }
  for (Skeleton* skeleton : {upper_skeleton, legs_skeleton}) {
    if (skeleton) skeleton->cleanup();
  }
}

void HeroObject::playUpper(const char* suffix, bool loop) { upper_timeline->play(joined(anim_prefix, suffix), loop); }

// Weapon types from 101 up are held in the melee pose and lower ones in the firing pose; the
// suffix goes behind anim_prefix.
const char* HeroObject::readyPoseSuffix() const { return weapon_type >= 101 ? "_ready_attack" : "_ready_fire"; }

// Builds the hero from two copies of one skeleton, so that the legs can walk while the upper body
// aims or reloads. The bones must be found before aiming, dressing and arming, which all work on
// them. The weapon type is stored first because the poses depend on it.
void HeroObject::InitNewHero(int x, int y, int weaponType) {
  weapon_type = weaponType;

  upper_skeleton = Skeleton::createWithFile(kSkeletonFile);
  upper_skeleton->setScale(kSkeletonScale);
  upper_skeleton->setPosition(static_cast<float>(x), static_cast<float>(y));
  hero_init_x = x;
  hero_init_y = y;
  upper_timeline = Timeline::createWithFile(kSkeletonFile);
  addChild(upper_skeleton, 1);
  Sprite* shadow = Sprite::create("shadow.png");
  shadow->setPosition(0, -180);
  upper_skeleton->addChild(shadow, kShadowZ);
  upper_skeleton->runAction(upper_timeline);

  bone_head = upper_skeleton->findBone("Bone_head");
  bone_hair = upper_skeleton->findBone("Bone_hair");
  bone_right_big_arm = upper_skeleton->findBone("Bone_right_big_arm");
  bone_right_little_arm = upper_skeleton->findBone("Bone_right_little_arm");
  bone_left_big_arm = upper_skeleton->findBone("Bone_left_big_arm");
  bone_left_little_arm = upper_skeleton->findBone("Bone_left_little_arm");
  bone_right_big_leg = upper_skeleton->findBone("Bone_right_big_leg");
  bone_right_little_leg = upper_skeleton->findBone("Bone_right_little_leg");
  bone_left_big_leg = upper_skeleton->findBone("Bone_left_big_leg");
  bone_left_little_leg = upper_skeleton->findBone("Bone_left_little_leg");
  bone_right_foot = upper_skeleton->findBone("Bone_right_foot");
  bone_left_foot = upper_skeleton->findBone("Bone_left_foot");
  bone_body = upper_skeleton->findBone("Bone_body");
  bone_body_armor = upper_skeleton->findBone("Bone_body_armor");
  bone_weapon = upper_skeleton->findBone("Bone_weapon");
  bone_weapon_handguard = upper_skeleton->findBone("Bone_weapon_handguard");
  bone_weapon_clip = upper_skeleton->findBone("Bone_weapon_clip");
  bone_helm = upper_skeleton->findBone("Bone_helm");
  bone_weapon_handguard->setVisible(false);
  // The second skeleton draws the legs, so those of the upper one are hidden or they would show
  // twice.
  for (Bone* leg : {bone_right_big_leg, bone_right_little_leg, bone_left_big_leg, bone_left_little_leg, bone_right_foot,
                    bone_left_foot}) {
    leg->setVisible(false);
  }

  legs_skeleton = Skeleton::createWithFile(kSkeletonFile);
  legs_skeleton->setPosition(static_cast<float>(x), static_cast<float>(y));
  legs_skeleton->setScale(kSkeletonScale);
  addChild(legs_skeleton);
  legs_timeline = Timeline::createWithFile(kSkeletonFile);
  legs_skeleton->runAction(legs_timeline);
  upper_timeline->setTimeSpeed(kTimeSpeed);
  legs_timeline->setTimeSpeed(kTimeSpeed);
  legs_bone_body = legs_skeleton->findBone("Bone_body");
  // The counterpart of the hidden legs above: this copy must not draw a second body.
  legs_bone_body->setVisible(false);

  putSkin(bone_helm, "hero_helm_7.png");

  aim_angle = static_cast<int>(bone_right_big_arm->getRotation());
  // Gives the arm a starting aim at a fixed point. It needs the skeleton's position and the arm
  // bone, both set above, and replaces the aim_angle just read.
  RoleSetRota(900, 180);

  const int sex = DataSave::maleOrFemale;
  // Another value in the save game leaves the hero without the head, face and hair sprites made
  // here.
  if (sex == 1 || sex == 2) {
    const bool male = sex == 1;
    const int tint = DataSave::skin_color_type;
    Sprite* head = Sprite::create(male ? "hero_head_male_1_color_0.png" : "hero_head_female_1_color_0.png");
    head->setColor(tint >= 1 && tint <= 5 ? kHeadTints[tint - 1] : kHeadTintOther);
    bone_head->addSkin(head, false);
    bone_head->displaySkin(head, true);
    bone_head->addChild(Sprite::create(male ? "hero_head_male_1_face.png" : "hero_head_female_1_face.png"));

    char picture[64];
    std::snprintf(picture, sizeof picture, male ? "hero_male_hair_styal_%d.png" : "hero_female_hair_styal_%d.png",
                  DataSave::hair_type);
    Sprite* hair = Sprite::create(picture);
    const int colour = DataSave::hair_color_type;
    hair->setColor(colour >= 1 && colour <= 6 ? kHairColours[colour - 1] : kHairColourOther);
    bone_hair->addSkin(hair, false);
    bone_hair->displaySkin(hair, true);
    std::snprintf(picture, sizeof picture,
                  male ? "hero_male_hair_styal_%d_front.png" : "hero_female_hair_styal_%d_front.png",
                  DataSave::hair_type);
    bone_hair->addChild(Sprite::create(picture));
  }

  flame_tank_sprite = Sprite::create("flame_back.png");
  flame_tank_sprite->setScale(0.6f);
  flame_tank_sprite->setPosition(-60, 0);
  bone_body->addChild(flame_tank_sprite, kFlameTankZ);

  // Arming shows the other slot's weapon on the back, so the back sprites must exist before it; the re-dress
  // right after replaces them.
  backpack_sprite = Sprite::create("bag_1.png");
  backpack_sprite->setScale(0.6f);
  backpack_sprite->setPosition(-50, 0);
  bone_body->addChild(backpack_sprite, kBackpackZ);
  back_weapon_sprite = Sprite::create(hero_weapons::kBackResetPicture);
  back_weapon_sprite->setPosition(-60, 0);
  back_weapon_sprite->setRotation(hero_weapons::kBackResetRotation);
  bone_body->addChild(back_weapon_sprite, kBackWeaponZ);

  HeroChangeWeapon(weapon_type);
  HeroChangeSkin();

  // Has to follow HeroChangeSkin, whose closing HeroWait starts the idle loop on both timelines;
  // this single run then replaces it on the upper body only.
  if (weapon_type >= 101) {
    upper_timeline->play("stick_ready_attack", false);
  } else {
    playUpper("_fire", false);
  }
}

// Turns the right upper arm towards a point and stores the angle in whole degrees in aim_angle.
// Facing right, a target 173 to the right and 100 higher is 30.03 degrees off, so the arm is set
// to -30; 100 lower gives 30.
void HeroObject::RoleSetRota(int targetX, int targetY) {
  const double px = upper_skeleton->getPositionX();
  const double py = upper_skeleton->getPositionY();
  // Facing left the whole figure is mirrored, so the arm's angle is measured from the other side.
  const double dx = isFacingLeft ? px - targetX : targetX - px;
  const double dy = py - targetY;
  const double d = std::sqrt(dx * dx + dy * dy);
  double a = 0;
  // A target exactly on the hero has no direction; the angle stays 0 and the division by zero is
  // avoided.
  if (d > 0) {
    // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the
    // clamp. acos gives no sign, so a target below the hero has the angle negated.
    a = std::acos(std::clamp(dx / d, -1.0, 1.0));
    if (py > targetY) a = -a;
  }
  // Radians to degrees, negated because a positive rotation turns the arm downwards; the cast
  // drops the fraction towards zero.
  int r = static_cast<int>(a * -57.29578);
  bone_right_big_arm->setRotation(static_cast<float>(r));
  aim_angle = static_cast<int>(bone_right_big_arm->getRotation());

  // Facing right, the arm stays within 45 degrees of level, so a target at 70 leaves it at 45.
  if (!isFacingLeft) {
    if (r > 45) r = 45;
    if (r < -45) r = -45;
  } else if (r > 45 && r <= 90) {
    r = 45;
  }
  // Overwrites the unlimited angle set above, so that aim_angle ends up matching the arm as drawn.
  bone_right_big_arm->setRotation(static_cast<float>(r));
  aim_angle = static_cast<int>(bone_right_big_arm->getRotation());
  logDebug(kTag, "RoleSetRota  ==%d", aim_angle);
}

// Dresses the body and both arms; left and right arms share their pictures. A null tint leaves the
// pieces in their own colours.
void HeroObject::putOnClothes(const char* body, int armSet, const Color3B* tint) {
  char bigArm[64];
  char littleArm[64];
  std::snprintf(bigArm, sizeof bigArm, "hero_skin/hero_big_arm_%d.png", armSet);
  std::snprintf(littleArm, sizeof littleArm, "hero_skin/hero_little_arm_%d.png", armSet);
  const std::pair<Bone*, const char*> pieces[] = {
      {bone_body, body},           {bone_right_big_arm, bigArm},      {bone_right_little_arm, littleArm},
      {bone_left_big_arm, bigArm}, {bone_left_little_arm, littleArm},
  };
  for (const auto& [bone, picture] : pieces) {
    // The dye has to come after putSkin, which sets a reused sprite back to white.
    Sprite* skin = putSkin(bone, picture);
    if (skin && tint) skin->setColor(*tint);
  }
}

// Dresses the hero again from the save game and can be called repeatedly. It also renews the
// backpack and the weapon on the back, and ends in HeroWait, so the hero normally returns to the
// idle pose.
void HeroObject::HeroChangeSkin() {
  bone_body_armor->setVisible(false);
  bone_helm->setVisible(false);

  const int helmet = DataSave::hero_helmet_type;
  // Type 0 means bareheaded and leaves the helm bone hidden.
  if (helmet != 0) {
    bone_helm->setVisible(true);
    char picture[32] = "";
    if (helmet >= 1 && helmet <= 12) {
      std::snprintf(picture, sizeof picture, "hero_hat_%d.png", helmet);
    } else if (helmet >= 13 && helmet <= 19) {
      // Types 13 to 19 continue as a second picture series: 13 is hero_helm_1.png and 19 is
      // hero_helm_7.png.
      std::snprintf(picture, sizeof picture, "hero_helm_%d.png", helmet - 12);
    } else {
      logWarn(kTag, "unknown headgear %d in the save game; the helm keeps its picture", helmet);
    }
    if (picture[0]) {
      // The scale comes after putSkin, which resets a reused hat to 1.
      if (Sprite* hat = putSkin(bone_helm, picture)) hat->setScale(0.92f);
    }
  }

  const int clothes = DataSave::hero_clothes_type;
  const auto outfit =
      std::find_if(std::begin(kOutfits), std::end(kOutfits), [clothes](const Outfit& o) { return o.code == clothes; });
  if (outfit != std::end(kOutfits)) {
    // The plain set 2 goes on first. For an outfit of that set the second call finds the same
    // sprites and only dyes them: code 6 shows kMaleBody[1] in white, then in kDyes[1].
    putOnClothes(clothes <= 11 ? kMaleBody[1] : kFemaleBody[1], 2, nullptr);
    putOnClothes(outfit->body, outfit->armSet, outfit->tint);
  } else {
    logWarn(kTag, "unknown clothes %d in the save game; the hero keeps what it wears", clothes);
  }

  // The old sprite is taken off first, or another backpack would pile up on the body with each
  // re-dress.
  if (backpack_sprite) backpack_sprite->removeFromParent();
  backpack_sprite = Sprite::create("bag_1.png");
  backpack_sprite->setScale(0.6f);
  backpack_sprite->setPosition(-50, 0);
  bone_body->addChild(backpack_sprite, kBackpackZ);
  if (back_weapon_sprite) back_weapon_sprite->removeFromParent();
  back_weapon_sprite = Sprite::create(hero_weapons::kBackResetPicture);
  back_weapon_sprite->setPosition(-60, 0);
  back_weapon_sprite->setRotation(hero_weapons::kBackResetRotation);
  bone_body->addChild(back_weapon_sprite, kBackWeaponZ);

  // Replaces the placeholder picture with the spare weapon's, so the new back sprite must already
  // exist.
  HeroShowSecondWeapon();
  HeroWait();
}

// Shows on the back the weapon of the slot that is not in use: the second slot while slot 1 is in
// use, otherwise the first.
void HeroObject::HeroShowSecondWeapon() {
  if (!back_weapon_sprite) return;
  const int other =
      DataSave::hero_nowUse_first_or_second == 1 ? DataSave::hero_secondWeapon_type : DataSave::hero_firstWeapon_type;
  // Everything is reset first, since the last weapon may have turned or hidden the sprite. An
  // unknown type keeps this reset picture, while a known weapon without a back picture is hidden.
  back_weapon_sprite->setTexture(hero_weapons::kBackResetPicture);
  back_weapon_sprite->setPosition(-60, 0);
  back_weapon_sprite->setRotation(hero_weapons::kBackResetRotation);
  back_weapon_sprite->setVisible(true);
  if (const hero_weapons::WeaponSpec* weapon = hero_weapons::findWeapon(other)) {
    if (weapon->backPicture) {
      back_weapon_sprite->setTexture(weapon->backPicture);
      back_weapon_sprite->setRotation(weapon->backRotation);
    } else {
      back_weapon_sprite->setVisible(false);
    }
  }
}

// Starts a walk; direction 1 gives a negative speed and any other value a positive one. Walking
// backwards is slower, 3 against 5, and leans the body.
void HeroObject::HeroWalk(int direction, bool backwards) {
  if (backwards) {
    // Repeated calls must not restart the animation from its first frame.
    if (isWalkingBack) return;
    logDebug(kTag, "HeroWalkBack");
    legs_timeline->play("role_back", true);
    isWalkingBack = true;
    bone_body->setRotation(-30);
    move_speed = direction == 1 ? -3 : 3;
    isMoving = true;
    return;
  }
  // isMoving is still set from walking backwards, so this branch skips the check below; otherwise
  // the hero could not change straight to walking forwards.
  if (isWalkingBack) {
    isWalkingBack = false;
    bone_body->setRotation(10);
    bone_body->setPositionX(28);
  } else if (isCanNotMove || isMoving) {
    logDebug(kTag, "isCanNotMove   HeroWalkNormol");
    return;
  }
  logDebug(kTag, "HeroWalkNormol");
  legs_timeline->play(joined(anim_prefix, "_walk"), true);
  move_speed = direction == 1 ? -5 : 5;
  isMoving = true;
}

void HeroObject::HeroRun(int direction) {
  if (isCanNotMove || isMoving) return;
  // The run takes the upper body too, so a reload on it is abandoned rather than left waiting for its end.
  if (isLoading) cancelReload();
  // The looping run would call a leftover end callback from an earlier pose.
  upper_timeline->clearLastFrameCallback();
  legs_timeline->clearLastFrameCallback();
  playUpper("_run", true);
  legs_timeline->play(joined(anim_prefix, "_run"), true);
  move_speed = direction == 1 ? -8 : 8;
  isMoving = true;
}

void HeroObject::HeroStop() {
  logDebug(kTag, "heroStop");
  if (isMeleeBusy) {
    // A kick or swing owns the legs until it ends: taking its end call away would leave the hero in it for good.
    isMoving = false;
    isWalkingBack = false;
    return;
  }
  // No swing or kick is running at this point, so a leftover end call can be dropped and movement
  // released.
  legs_timeline->clearLastFrameCallback();
  isMoving = false;
  isCanNotMove = false;
  isWalkingBack = false;
  if (weapon_type >= 101) {
    legs_timeline->play("stick_ready_attack", false);
  } else {
    legs_timeline->play(joined(anim_prefix, "_fire"), false);
  }
}

// The common way back to idle: kicks and flinches end here, and so does a re-dress. It clears the
// action flags and loops the ready pose on both timelines.
void HeroObject::HeroWait() {
  logDebug(kTag, "HeroWait");
  // Without this the end of an earlier animation would put a hero with no life left back on his
  // feet.
  if (DataSave::hero_life < 1) return;
  // An undisturbed reload keeps its animation and end callback; only firing is released.
  if (isLoading && !isHurt) {
    isReadyToFire = true;
    return;
  }
  // Taken now because both flags are cleared below. In this case isWalkingBack is kept as it was.
  const bool flinchEndsDuringReload = isLoading && isHurt;
  upper_timeline->clearLastFrameCallback();
  // Both bodies loop the idle pose now; a kick's end call left on the legs would come back at every pass.
  legs_timeline->clearLastFrameCallback();
  isLoading = false;
  action_code = 1;
  isCanNotMove = false;
  if (!flinchEndsDuringReload) isWalkingBack = false;
  const std::string pose = joined(anim_prefix, readyPoseSuffix());
  upper_timeline->play(pose, true);
  legs_timeline->play(pose, true);
  isMeleeBusy = false;
  move_speed = 0;
  isHurt = false;
  isMoving = false;
  isReadyToFire = true;
}

void HeroObject::UpdateHero(Node* scene, int offX, int offY, Array* pieces) {
  // The counter starts again from 0, so any distance beyond 91 is dropped; odd and even steps
  // alternate the two sounds.
  if (walk_distance >= 91) {
    walk_distance = 0;
    ++step_count;
    Audio::getInstance()->playEffect(step_count % 2 ? "sound/step_baseRight1.mp3" : "sound/step_baseRight2.mp3");
  }

  // Replaces, on each update, the -30 degree lean that HeroWalk set once, for weapon types up to
  // 99.
  if (isWalkingBack && weapon_type <= 99) {
    bone_body->setRotation(-15);
    bone_body->setPositionX(-10);
  }

  // The frame can stay on 13 or 130 for more than one update; the flag lets one magazine fall per change.
  const int frame = upper_timeline->getCurrentFrame();
  if ((frame == 13 || frame == 130) && !isMagazineDropped) {
    isMagazineDropped = true;
    // The piece starts at the clip bone's offset from the skeleton's position, cut to whole units.
    const int x = static_cast<int>(upper_skeleton->getPositionX() + bone_weapon_clip->getPositionX());
    const int y = static_cast<int>(upper_skeleton->getPositionY() + bone_weapon_clip->getPositionY());
    const hero_weapons::WeaponSpec* weapon = hero_weapons::findWeapon(weapon_type);
    if (weapon && weapon->dropsShells) {
      // Each shell draws its own speeds, which spreads them out: a random value of 0.5 gives vx 2,
      // cut from 2.5, and vy 15.
      for (int i = 0; i < 6; ++i) {
        const int vx = static_cast<int>(Random::unit() * 5);
        const int vy = static_cast<int>(Random::unit() * 10 + 10);
        AddHeroPartFreeFalling(scene, offX, offY, pieces, x, y, vx, vy, "buttlet_shell_1.png", 1);
      }
    } else {
      const int vx = static_cast<int>(Random::unit() * 10);
      const int vy = static_cast<int>(Random::unit() * 10 + 10);
      // An unknown weapon, or one without a drop picture of its own, drops the default magazine.
      const char* picture = weapon && weapon->dropPicture ? weapon->dropPicture : hero_weapons::kDefaultDropPicture;
      AddHeroPartFreeFalling(scene, offX, offY, pieces, x, y, vx, vy, picture, 11);
    }
  }
}
