// The hero's weapons through real frames: arming with every type, one shot of each, the pace the recoil sets,
// aiming to both sides, the reload chains and the rounds kept in the bag.

#include <cmath>
#include <string>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/HeroWeaponTable.h"
#include "game/HeroFixture.h"

using namespace engine;

namespace {

struct Arming {
  int from;  // the weapon in hand before
  int type;
  int storedType;
  const char* prefix;
  int gunDamage;
  int clip;
  int armOffset;
  float recoil;
  int meleeDamage;
  int reserve;  // counters are 11, 22, 33, 44, 55 for kinds 1 to 5; -7 before
  const char* inHand;
  const char* clipPicture;  // nullptr: the clip bone is hidden
  bool handguardShown;
  bool handguardPicture;  // the handguard bone carries the mossberg's handguard
  bool flameTank;
};

// clang-format off
const Arming kArmings[] = {
    // from, type, stored, prefix, damage, clip, arm, recoil, melee, reserve, in hand, clip, guard, guard pic, tank
    {1, 1, 1, "deagle", 30, 7, -90, 0.8f, 2, 11, "weapon_deagle.png", "weapon_deagle_clip.png", false, false, false},
    {1, 2, 2, "deagle", 8, 6, -90, 0.5f, 2, 11, "weapon_magnum.png", "weapon_magnum_clip.png", false, false, false},
    {1, 8, 8, "deagle", 5, 30, -90, 0.04f, 2, 11, "weapon_mac10.png", "weapon_mac10_clip.png", false, false, false},
    {1, 11, 11, "mp5", 12, 25, -45, 0.05f, 2, 11, "weapon_mp5.png", "weapon_mp5_clip.png", false, false, false},
    {1, 12, 12, "mp5", 12, 25, -45, 0.05f, 2, 11, "weapon_vector.png", "weapon_vector_clip.png", false, false, false},
    {1, 16, 16, "mp5", 23, 30, -45, 0.08f, 2, 22, "weapon_hk416.png", "weapon_hk416_clip.png", false, false, false},
    {1, 17, 17, "mp5", 26, 30, -45, 0.08f, 2, 44, "weapon_ak47.png", "weapon_ak47_clip.png", false, false, false},
    {1, 18, 18, "mp5", 26, 30, -45, 0.08f, 2, 44, "weapon_ak47u.png", "weapon_ak47u_clip.png", false, false, false},
    {1, 31, 31, "mp5", 26, 200, -45, 0.05f, 2, 44, "weapon_m249.png", "weapon_m249_clip.png", false, false, false},
    {1, 51, 51, "mossberg", 9, 100, 0, 0.01f, 2, 55, "weapon_flame.png", nullptr, false, true, true},
    {1, 61, 61, "mossberg", 9, 5, 0, 0.35f, 2, 33, "weapon_mossberg.png", nullptr, true, true, false},
    {1, 62, 62, "mp5", 16, 12, -45, 0.2f, 2, 33, "weapon_aa12.png", "weapon_aa12_clip.png", false, false, false},
    // Melee weapons keep the gun's bullet damage, recoil and reserve.
    {1, 101, 101, "stick", 30, 1, 0, 0.8f, 7, 11, "weapon_stick_1.png", nullptr, false, false, false},
    {1, 102, 102, "stick", 30, 1, 0, 0.8f, 9, 11, "weapon_stick_2.png", nullptr, false, false, false},
    {1, 103, 103, "stick", 30, 1, 0, 0.8f, 11, 11, "weapon_stick_3.png", nullptr, false, false, false},
    {1, 104, 104, "stick", 30, 1, 0, 0.8f, 14, 11, "weapon_stick_4.png", nullptr, false, false, false},
    {1, 105, 105, "stick", 30, 1, 0, 0.8f, 16, 11, "weapon_stick_5.png", nullptr, false, false, false},
    {1, 106, 106, "stick", 30, 1, 0, 0.8f, 18, 11, "weapon_stick_6.png", nullptr, false, false, false},
    {1, 107, 107, "stick", 30, 1, 0, 0.8f, 21, 11, "weapon_stick_7.png", nullptr, false, false, false},
    {1, 108, 108, "stick", 30, 1, 0, 0.8f, 23, 11, "weapon_stick_8.png", nullptr, false, false, false},
    // Bare hands are kept as melee weapon 2, with their own damage.
    {1, 0, 102, "stick", 30, 1, 0, 0.8f, 2, 11, "emptyBigSprite.png", nullptr, false, false, false},
    // A type nobody knows changes only the type and puts the flame tank away.
    {51, 77, 77, "mossberg", 9, 100, 0, 0.01f, 2, 55, "weapon_flame.png", nullptr, false, true, false},
    {101, 77, 77, "stick", 5, 1, 0, 0.1f, 7, -7, "weapon_stick_1.png", nullptr, false, false, false},
};
// clang-format on

}  // namespace

TEST_F(HeroTest, ChangeWeaponArmsEveryTypeWithItsTableValues) {
  DataSave::ammo_1_number = 11;
  DataSave::ammo_2_number = 22;
  DataSave::ammo_3_number = 33;
  DataSave::ammo_4_number = 44;
  DataSave::ammo_5_number = 55;
  for (const Arming& row : kArmings) {
    SCOPED_TRACE("type " + std::to_string(row.type) + " from " + std::to_string(row.from));
    DataSave::nowUse_weapon_ammoNumber = -7;
    testsupport::HeroStage* stage = makeStage(row.from);
    HeroObject* hero = stage->hero;
    step();
    hero->HeroChangeWeapon(row.type);
    step();
    EXPECT_EQ(hero->weapon_type, row.storedType);
    EXPECT_STREQ(hero->anim_prefix, row.prefix);
    EXPECT_EQ(hero->gun_damage, row.gunDamage);
    EXPECT_EQ(hero->clip_capacity, row.clip);
    EXPECT_EQ(hero->arm_angle_offset, row.armOffset);
    EXPECT_FLOAT_EQ(hero->fire_interval, row.recoil);
    EXPECT_EQ(hero->melee_damage, row.meleeDamage);
    EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, row.reserve);
    EXPECT_TRUE(displays(hero->bone_weapon, row.inHand));
    EXPECT_EQ(hero->bone_weapon_clip->isVisible(), row.clipPicture != nullptr);
    if (row.clipPicture) {
      EXPECT_TRUE(displays(hero->bone_weapon_clip, row.clipPicture));
    }
    EXPECT_EQ(hero->bone_weapon_handguard->isVisible(), row.handguardShown);
    EXPECT_EQ(displays(hero->bone_weapon_handguard, "weapon_mossberg_handguard.png"), row.handguardPicture);
    EXPECT_EQ(hero->flame_tank_sprite->isVisible(), row.flameTank);
    // Arming ends in the idle pose of the weapon, ready to fire; an empty bag leaves the clip empty.
    EXPECT_TRUE(hero->isReadyToFire);
    EXPECT_EQ(hero->now_bullet_in_clip, 0);
    const std::string pose = std::string(row.prefix) + (row.storedType >= 101 ? "_ready_attack" : "_ready_fire");
    EXPECT_EQ(hero->upper_timeline->getAnimationName(), pose);
    EXPECT_EQ(hero->legs_timeline->getAnimationName(), pose);
    removeStage(stage);
  }
  EXPECT_EQ(log_.problems(), std::vector<std::string>{});
}

TEST_F(HeroTest, AHeroBornWithAnUnknownWeaponUsesTheDeagleAnimationsAndStillFiresAndReloads) {
  testsupport::HeroStage* stage = makeStage(77);
  HeroObject* hero = stage->hero;
  EXPECT_EQ(hero->weapon_type, 77);
  EXPECT_STREQ(hero->anim_prefix, "deagle");
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_fire");
  hero->now_bullet_in_clip = 2;
  stage->fireOnce();
  EXPECT_EQ(hero->now_bullet_in_clip, 1);
  EXPECT_EQ(stage->bullets->count(), 0u);  // no shot of its own
  EXPECT_GT(stepUntil([&] { return hero->isReadyToFire; }), 0);
  // No reserve kind of its own: it loads from the reserve in hand, into the hero's first clip size.
  DataSave::nowUse_weapon_ammoNumber = 12;
  hero->HeroLoad();
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_change_clip");
  stepUntil([&] { return !hero->isLoading; });
  EXPECT_EQ(hero->now_bullet_in_clip, 5);
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 7);
  EXPECT_EQ(log_.problems(), std::vector<std::string>{});
}

namespace {

struct ShotRow {
  int type;
  const char* sound;  // nullptr: silent
  float smokeScale;   // 0: no smoke
  int projectiles;
  int damage;
  int trails;
  int shellKind;  // 0: none
  bool shellBeforeProjectiles;
};

const ShotRow kShots[] = {
    {1, "sound/deagle_fire1.mp3", 0.2f, 1, 30, 1, 1, true},
    {2, "sound/magnum_fire1.mp3", 0.2f, 1, 8, 1, 0, false},
    {8, "sound/sound_UZI_fire1.mp3", 0.3f, 1, 5, 1, 1, true},
    {11, "sound/sound_UMP45_fire1.mp3", 0.2f, 1, 12, 1, 1, true},
    {12, "sound/sound_vector_fire1.mp3", 0.3f, 1, 12, 1, 1, true},
    {16, "sound/sound_M4A1_fire2.mp3", 0.3f, 1, 23, 1, 1, true},
    {17, "sound/sound_AK47_fire1.mp3", 0.3f, 1, 26, 1, 1, true},
    {18, "sound/sound_AK47_fire1.mp3", 0.3f, 1, 26, 1, 1, true},
    {31, "sound/sound_M249_fire1.mp3", 0.3f, 1, 26, 1, 1, true},
    {51, nullptr, 0, 1, 5, 0, 0, false},
    {61, "sound/shotgun_fire1.mp3", 0.5f, 5, 9, 5, 2, true},
    {62, "sound/shotgun_fire1.mp3", 0.5f, 6, 16, 6, 2, false},
};

}  // namespace

TEST_F(HeroTest, OneShotOfEachGunPutsItsSoundSmokeProjectilesTrailsAndShellIntoTheStage) {
  for (const ShotRow& row : kShots) {
    SCOPED_TRACE("type " + std::to_string(row.type));
    testsupport::HeroStage* stage = makeStage(row.type);
    HeroObject* hero = stage->hero;
    hero->now_bullet_in_clip = 3;
    hero->RoleSetRota(900, 260);
    clearSounds();
    stage->fireOnce();
    EXPECT_EQ(hero->now_bullet_in_clip, 2);
    EXPECT_FALSE(hero->isReadyToFire);
    EXPECT_EQ(hero->upper_timeline->getAnimationName(), std::string(hero->anim_prefix) + "_fire");
    EXPECT_EQ(soundsPlayed(), row.sound ? std::vector<std::string>{row.sound} : std::vector<std::string>{});

    int smokes = 0, trails = 0;
    for (Ref* object : stage->effects->data()) {
      auto* effect = static_cast<EffectObject*>(object);
      if (effect->getParent() == hero) {
        ++trails;
        EXPECT_TRUE(shows(effect->sprite, "bullet_smoke.png"));
        EXPECT_EQ(effect->getLocalZOrder(), 1266);
      } else {
        ++smokes;
        EXPECT_EQ(effect->getParent(), stage->scene);
        EXPECT_EQ(effect->getLocalZOrder(), 1266);
        EXPECT_FLOAT_EQ(effect->sprite->getScale(), row.smokeScale);
      }
    }
    EXPECT_EQ(smokes, row.smokeScale > 0 ? 1 : 0);
    EXPECT_EQ(trails, row.trails);

    ASSERT_EQ(static_cast<int>(stage->bullets->count()), row.projectiles);
    for (Ref* object : stage->bullets->data()) {
      auto* bullet = static_cast<BulletObject*>(object);
      EXPECT_EQ(bullet->damage, row.damage);
      EXPECT_EQ(bullet->getParent(), stage->scene);
      if (row.type == 51) {
        EXPECT_EQ(bullet->kind, 51);
        EXPECT_EQ(bullet->lifetime, 20);
        EXPECT_EQ(bullet->getLocalZOrder(), 999999);
        EXPECT_FLOAT_EQ(bullet->sprite->getScale(), 8);
        // A fifth of a bullet's speed.
        EXPECT_FLOAT_EQ(bullet->velocityX, 20);
      } else {
        EXPECT_EQ(bullet->kind, 0);
        EXPECT_TRUE(shows(bullet->sprite, "bullet.png"));
        // Pellets spread by up to 10 degrees either side of the aim, which is level here.
        EXPECT_LE(std::abs(bullet->sprite->getRotation()), row.projectiles > 1 ? 10.0f : 0.0f);
      }
    }

    ASSERT_EQ(static_cast<int>(stage->pieces->count()), row.shellKind ? 1 : 0);
    if (row.shellKind) {
      auto* shell = static_cast<FreeFallingObject*>(stage->pieces->objectAtIndex(0));
      EXPECT_EQ(shell->partKind, row.shellKind);
      EXPECT_TRUE(shows(shell->sprite, row.shellKind == 2 ? "buttlet_shell_2.png" : "buttlet_shell_1.png"));
      EXPECT_EQ(shell->fallTicks, 6);
      EXPECT_FLOAT_EQ(shell->sprite->getScale(), 0.78f);
      const auto& children = stage->scene->getChildren();
      const auto shellAt = std::find(children.begin(), children.end(), shell);
      const auto bulletAt = std::find(children.begin(), children.end(), stage->bullets->objectAtIndex(0));
      if (row.type == 61 || row.type == 62) {
        EXPECT_EQ(shellAt < bulletAt, row.shellBeforeProjectiles);
      }
    }
    removeStage(stage);
  }
  EXPECT_EQ(log_.problems(), std::vector<std::string>{});
}

namespace {

struct AimCase {
  const char* label;
  bool facingLeft;
  bool walkingBack;
  int dx, dy;    // target relative to the hero at (300, 260)
  int rotation;  // of the right upper arm, after the clamps
  int vx, vy;    // of the bullet, per frame
};

// Facing right the arm stays within 45 degrees of level. Facing left the figure is mirrored: the arm turns
// toward the touch on that side too, and only a steep aim downward in front is clamped.
const AimCase kAims[] = {
    {"right: E", false, false, 300, 0, 0, 100, 0},
    {"right: NE", false, false, 300, 150, -26, 89, 43},
    {"right: N", false, false, 0, 300, -45, 70, 70},
    {"right: NW, behind", false, false, -300, 150, -45, 70, 70},
    {"right: W, behind", false, false, -300, 0, -45, 70, 70},
    {"right: SW, behind", false, false, -300, -150, 45, 70, -70},
    {"right: S", false, false, 0, -300, 45, 70, -70},
    {"right: SE", false, false, 300, -150, 26, 89, -43},
    {"right: on the pivot", false, false, 0, 0, 0, 100, 0},
    {"left: W", true, false, -300, 0, 0, -100, 0},
    {"left: NW", true, false, -300, 150, -26, -89, 43},
    {"left: N", true, false, 0, 300, -90, 0, 100},
    {"left: NE, behind", true, false, 300, 150, -153, 89, 45},
    {"left: E, behind", true, false, 300, 0, -180, 100, 0},
    {"left: SE, behind", true, false, 300, -150, 153, 89, -45},
    {"left: S", true, false, 0, -300, 45, -70, -70},
    {"left: SW", true, false, -300, -150, 26, -89, -43},
    {"left: on the pivot", true, false, 0, 0, 0, -100, 0},
    // Walking backwards the shot rises by 15 degrees.
    {"right, walking back: E", false, true, 300, 0, 0, 96, 25},
    {"left, walking back: W", true, true, -300, 0, 0, -96, 25},
};

}  // namespace

TEST_F(HeroTest, AimTurnsTheArmAndTheShotTowardTheTouchOnEitherSideWithinTheClamps) {
  for (const AimCase& c : kAims) {
    SCOPED_TRACE(c.label);
    testsupport::HeroStage* stage = makeStage(1);
    HeroObject* hero = stage->hero;
    stage->faceLeft(c.facingLeft);
    hero->isWalkingBack = c.walkingBack;
    hero->now_bullet_in_clip = 1;
    stage->pressFire(300 + c.dx, 260 + c.dy);
    EXPECT_EQ(static_cast<int>(hero->bone_right_big_arm->getRotation()), c.rotation);
    EXPECT_EQ(hero->aim_angle, c.rotation);
    ASSERT_EQ(stage->bullets->count(), 1u);
    auto* bullet = static_cast<BulletObject*>(stage->bullets->objectAtIndex(0));
    EXPECT_EQ(bullet->velocityX, c.vx);
    EXPECT_EQ(bullet->velocityY, c.vy);
    // Three frames on it has flown that way from where it started.
    const Vec2 start = bullet->sprite->getPosition();
    step(3);
    EXPECT_FLOAT_EQ(bullet->sprite->getPositionX() - start.x, 3.0f * c.vx);
    EXPECT_FLOAT_EQ(bullet->sprite->getPositionY() - start.y, 3.0f * c.vy);
    stage->releaseFire();
    removeStage(stage);
  }
}

namespace {

struct PaceCase {
  int type;
  const char* bagPicture;
  int rounds;
  int frames;
  int shots;  // the first at the touch, then one each time the recoil has gone out and back
};

// The recoil goes out in 0.02 s (one frame of 0.025 s) and back in the weapon's recoil time, rounded up to frames;
// the next shot comes in the frame the hero is ready again.
const PaceCase kPaces[] = {
    {8, "weapon_mac10.png", 30, 60, 21},    // 1 + 2 frames: every third frame
    {11, "weapon_mp5.png", 25, 60, 21},     // 0.05 s is two frames exactly
    {16, "weapon_hk416.png", 30, 60, 13},   // 1 + 4 frames
    {1, "weapon_deagle.png", 7, 66, 3},     // 1 + 32 frames
    {51, "weapon_flame.png", 100, 60, 31},  // 1 + 1 frame
};

}  // namespace

TEST_F(HeroTest, AHeldTriggerFiresAsFastAsTheRecoilAllows) {
  for (const PaceCase& c : kPaces) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    equip(c.bagPicture, c.rounds);
    testsupport::HeroStage* stage = makeStage(c.type);
    HeroObject* hero = stage->hero;
    ASSERT_EQ(hero->now_bullet_in_clip, c.rounds);
    stage->pressFire(900, 300);
    step(c.frames);
    EXPECT_EQ(c.rounds - hero->now_bullet_in_clip, c.shots);
    EXPECT_EQ(stage->bulletsSeen, c.shots);
    stage->releaseFire();
    removeStage(stage);
    ASSERT_TRUE(DataManager::getInstance()->deleteStuffsInBag());
  }
}

TEST_F(HeroTest, TheMossbergPumpsAfterEveryShotBeforeItFiresAgain) {
  equip("weapon_mossberg.png", 5);
  testsupport::HeroStage* stage = makeStage(61);
  HeroObject* hero = stage->hero;
  stage->pressFire(900, 260);
  EXPECT_EQ(hero->now_bullet_in_clip, 4);
  // The held trigger asks again on the next frame: not ready, so the pump starts.
  step(1);
  EXPECT_TRUE(hero->isLoading);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "mossberg_load_aftershot");
  EXPECT_EQ(played("sound/shotgunPump.mp3"), 1);
  const int frames = stepUntil([&] { return hero->now_bullet_in_clip == 3; }, 200);
  EXPECT_GT(frames, 30);  // the pump's animation, not the recoil, sets the pace
  EXPECT_EQ(played("sound/shotgun_fire1.mp3"), 2);
  stage->releaseFire();
}

namespace {

struct ReloadCase {
  const char* label;
  int type;
  bool endless;
  int clipBefore;
  int counterBefore;
  int clipAfter;
  int reserveAfter;  // the reserve in hand
  int counterAfter;
  int shellLoadSounds;  // between shells of the mossberg
  bool reloads;
};

int& counterOf(int type) {
  const hero_weapons::WeaponSpec* weapon = hero_weapons::findWeapon(type);
  switch (weapon ? weapon->reserveKind : 0) {
    case 2: return DataSave::ammo_2_number;
    case 3: return DataSave::ammo_3_number;
    case 4: return DataSave::ammo_4_number;
    case 5: return DataSave::ammo_5_number;
    default: return DataSave::ammo_1_number;
  }
}

const ReloadCase kReloads[] = {
    {"half-full magazine, plenty in reserve", 1, false, 3, 100, 7, 93, 93, 0, true},
    {"reserve smaller than the clip", 1, false, 0, 5, 5, 0, 0, 0, true},
    {"a full clip still changes: its rounds go with the magazine", 1, false, 7, 20, 7, 13, 13, 0, true},
    {"no reserve: nothing happens", 1, false, 3, 0, 3, 0, 0, 0, false},
    {"more than a clip in it: nothing happens", 1, false, 8, 50, 8, 50, 50, 0, false},
    {"endless: 999 in hand, the counter untouched", 11, true, 10, 40, 25, 974, 40, 0, true},
    {"machine gun, reserve below a clip", 31, false, 150, 120, 120, 0, 0, 0, true},
    {"flame thrower changes with the rifles' animation", 51, false, 0, 250, 100, 150, 150, 0, true},
    {"aa12 magazine", 62, false, 2, 8, 8, 0, 0, 0, true},
    {"mossberg shell by shell", 61, false, 2, 10, 5, 7, 7, 2, true},
    {"mossberg stops when the reserve runs out", 61, false, 1, 2, 3, 0, 0, 2, true},
    {"mossberg with a full clip takes one more", 61, false, 5, 4, 6, 3, 3, 0, true},
    {"mossberg in endless mode", 61, true, 0, 0, 5, 994, 0, 4, true},
};

}  // namespace

TEST_F(HeroTest, ReloadMovesRoundsFromTheReserveIntoTheClipAndSavesThem) {
  for (const ReloadCase& c : kReloads) {
    SCOPED_TRACE(c.label);
    DataSave::nowPlaySceneNumber = c.endless ? 601 : 1;
    counterOf(c.type) = c.counterBefore;
    testsupport::HeroStage* stage = makeStage(c.type);
    HeroObject* hero = stage->hero;
    hero->now_bullet_in_clip = c.clipBefore;
    clearSounds();
    hero->HeroLoad();
    EXPECT_EQ(hero->isLoading, c.reloads);
    stepUntil([&] { return !hero->isLoading; }, 600);
    EXPECT_FALSE(hero->isLoading);
    EXPECT_EQ(hero->now_bullet_in_clip, c.clipAfter);
    EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, c.reserveAfter);
    EXPECT_EQ(counterOf(c.type), c.counterAfter);
    if (c.reloads) {
      EXPECT_TRUE(hero->isReadyToFire);
      // What the reload left is in the save game.
      DataSave::getData();
      EXPECT_EQ(counterOf(c.type), c.counterAfter);
      EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, c.reserveAfter);
    }
    if (c.type == 61) {
      EXPECT_EQ(played("sound/shotgunShellLoad.mp3"), c.shellLoadSounds);
      EXPECT_EQ(played("sound/shotgunPump.mp3"), 1);
      EXPECT_EQ(hero->upper_timeline->getAnimationName(), "mossberg_load_aftershot");
    }
    removeStage(stage);
  }
}

TEST_F(HeroTest, AnEmptyClipDryFiresAndReloadsAndAnEmptyReserveKeepsDryFiringAtTheRecoilPace) {
  DataSave::ammo_1_number = 0;
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  ASSERT_EQ(hero->now_bullet_in_clip, 0);
  stage->pressFire(900, 260);
  EXPECT_EQ(played("sound/dryFire.mp3"), 1);
  EXPECT_FALSE(hero->isLoading);  // nothing to load
  EXPECT_EQ(stage->bullets->count(), 0u);
  // The reload ends at once with the recoil's return: 0.8 s later it dry-fires again.
  step(33);
  EXPECT_EQ(played("sound/dryFire.mp3"), 2);
  stage->releaseFire();

  // With a reserve the empty clip leads into a magazine change.
  DataSave::ammo_1_number = 30;
  step(40);
  stage->pressFire(900, 260);
  EXPECT_TRUE(hero->isLoading);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_change_clip");
  stage->releaseFire();
  stepUntil([&] { return !hero->isLoading; });
  EXPECT_EQ(hero->now_bullet_in_clip, 7);
  EXPECT_EQ(DataSave::ammo_1_number, 23);
}

TEST_F(HeroTest, AReloadCannotStartUnderAKickAndAKickCancelsARunningReload) {
  DataSave::ammo_1_number = 50;
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  hero->now_bullet_in_clip = 2;

  // Reload pressed during a kick: refused, so the kick ends normally and kicks keep working.
  hero->HeroKick();
  hero->isReadyToFire = false;
  hero->HeroLoad();
  EXPECT_FALSE(hero->isLoading);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_kick");
  stepUntil([&] { return !hero->isMeleeBusy; }, 200);
  EXPECT_FALSE(hero->isMeleeBusy);
  EXPECT_TRUE(hero->isReadyToFire);
  hero->HeroKick();
  EXPECT_EQ(hero->action_code, 100);
  stepUntil([&] { return !hero->isMeleeBusy; }, 200);

  // A kick after the magazine fell abandons the change: the clip stays, and the next change drops its own.
  hero->HeroLoad();
  stepUntil([&] { return hero->isMagazineDropped; }, 100);
  ASSERT_EQ(stage->pieces->count(), 1u);
  hero->HeroKick();
  EXPECT_FALSE(hero->isLoading);
  stepUntil([&] { return !hero->isMeleeBusy; }, 200);
  step(100);
  EXPECT_EQ(hero->now_bullet_in_clip, 2);
  EXPECT_EQ(DataSave::ammo_1_number, 50);
  hero->HeroLoad();
  stepUntil([&] { return !hero->isLoading; });
  EXPECT_EQ(hero->now_bullet_in_clip, 7);
  EXPECT_EQ(DataSave::ammo_1_number, 43);
  EXPECT_EQ(stage->pieces->count(), 2u);
}

TEST_F(HeroTest, AWeaponChangeCancelsARunningReloadSoTheNewGunCanReload) {
  DataSave::ammo_1_number = 50;
  DataSave::ammo_2_number = 0;
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  hero->now_bullet_in_clip = 0;
  hero->HeroLoad();
  step(20);
  ASSERT_TRUE(hero->isLoading);

  // Onto a rifle whose reserve is empty: the pistol's reload must not live on with nothing to take.
  hero->HeroChangeWeapon(16);
  EXPECT_FALSE(hero->isLoading);
  EXPECT_TRUE(hero->isReadyToFire);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "mp5_ready_fire");
  step(100);
  EXPECT_EQ(hero->now_bullet_in_clip, 0);
  EXPECT_EQ(DataSave::ammo_1_number, 50);

  // Ammunition bought later: the rifle reloads.
  DataSave::ammo_2_number = 60;
  hero->isReadyToFire = false;
  hero->HeroLoad();
  EXPECT_TRUE(hero->isLoading);
  stepUntil([&] { return !hero->isLoading; });
  EXPECT_EQ(hero->now_bullet_in_clip, 30);
  EXPECT_EQ(DataSave::ammo_2_number, 30);

  // A switch in the middle of shell loading stops the loading: no shell goes into the pistol.
  DataSave::ammo_3_number = 10;
  hero->HeroChangeWeapon(61);
  hero->HeroLoad();
  step(40);
  ASSERT_TRUE(hero->isLoading);
  const int shells = hero->now_bullet_in_clip;
  EXPECT_GT(shells, 0);
  hero->HeroChangeWeapon(1);
  const int pistolClip = hero->now_bullet_in_clip;
  const int pistolReserve = DataSave::ammo_1_number;
  step(200);
  EXPECT_FALSE(hero->isLoading);
  EXPECT_EQ(hero->now_bullet_in_clip, pistolClip);
  EXPECT_EQ(DataSave::ammo_1_number, pistolReserve);
  EXPECT_EQ(DataSave::ammo_3_number, 10 - shells);
}

TEST_F(HeroTest, TheClipLivesInTheEquippedBagRowBetweenWeapons) {
  equip("weapon_mp5.png", 17);
  equip("weapon_mp5.png", 9);  // the last equipped row wins
  Stuff spare;
  spare.name = "weapon_mp5.png";
  spare.pic = "weapon_mp5.png";
  spare.category = 3;
  spare.position = 1;  // in the bag, not equipped
  spare.number = 25;
  ASSERT_TRUE(DataManager::getInstance()->addStuffInBag(spare));
  equip("weapon_deagle.png", 4);
  equip("weapon_ak47u.png", 30);
  DataSave::hero_firstWeapon_type = 11;
  DataSave::hero_secondWeapon_type = 1;
  DataSave::hero_nowUse_first_or_second = 1;
  DataSave::ammo_1_number = 100;

  testsupport::HeroStage* stage = makeStage(11);
  HeroObject* hero = stage->hero;
  EXPECT_EQ(hero->now_bullet_in_clip, 9);
  stage->fireOnce();
  step(5);
  stage->fireOnce();
  EXPECT_EQ(hero->now_bullet_in_clip, 7);

  // The weapon switch as the stage does it: store the clip of the weapon put away, arm the other.
  DataSave::hero_nowUse_first_or_second = 2;
  hero->HeroSaveAmmoInWeapon(11);
  hero->HeroChangeWeapon(1);
  EXPECT_EQ(hero->now_bullet_in_clip, 4);
  EXPECT_TRUE(shows(hero->back_weapon_sprite, "weapon_shop_6.png"));
  for (const Stuff& row : DataManager::getInstance()->getStuffByNameInBag("weapon_mp5.png")) {
    EXPECT_EQ(row.number, row.position == 2 ? 7 : 25);
  }
  DataSave::hero_nowUse_first_or_second = 1;
  hero->HeroSaveAmmoInWeapon(1);
  hero->HeroChangeWeapon(11);
  EXPECT_EQ(hero->now_bullet_in_clip, 7);

  // The ak47u has no bag picture: it always starts empty and its row is never written.
  hero->HeroChangeWeapon(18);
  EXPECT_EQ(hero->now_bullet_in_clip, 0);
  hero->now_bullet_in_clip = 12;
  hero->HeroSaveAmmoInWeapon(18);
  EXPECT_EQ(DataManager::getInstance()->getStuffByNameInBag("weapon_ak47u.png").at(0).number, 30);
}

TEST_F(HeroTest, SavingTheReserveWritesItsCounterOnlyOutsideEndlessMode) {
  DataSave::ammo_4_number = 80;
  testsupport::HeroStage* stage = makeStage(17);
  HeroObject* hero = stage->hero;
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 80);
  DataSave::nowUse_weapon_ammoNumber = 33;
  hero->SaveAmmoInBag(0);
  EXPECT_EQ(DataSave::ammo_4_number, 33);
  DataSave::getData();
  EXPECT_EQ(DataSave::ammo_4_number, 33);

  DataSave::nowPlaySceneNumber = 601;
  DataSave::nowUse_weapon_ammoNumber = 999;
  hero->SaveAmmoInBag(0);
  EXPECT_EQ(DataSave::ammo_4_number, 33);
  DataSave::getData();
  EXPECT_EQ(DataSave::ammo_4_number, 33);
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 999);
}

TEST_F(HeroTest, BreakingIntoARunAbandonsTheReloadOnTheUpperBodyWithoutLeavingItStuck) {
  DataSave::ammo_1_number = 40;
  testsupport::HeroStage* stage = makeStage(1);
  HeroObject* hero = stage->hero;
  hero->now_bullet_in_clip = 0;
  hero->isReadyToFire = false;
  hero->HeroLoad();
  step(10);
  ASSERT_TRUE(hero->isLoading);
  hero->HeroRun(1);
  EXPECT_EQ(hero->upper_timeline->getAnimationName(), "deagle_run");
  EXPECT_FALSE(hero->isLoading);
  EXPECT_TRUE(hero->isReadyToFire);
  step(200);
  EXPECT_EQ(hero->now_bullet_in_clip, 0);
  // The empty clip dry-fires into a fresh reload, which completes.
  hero->HeroStop();
  stage->fireOnce();
  EXPECT_EQ(played("sound/dryFire.mp3"), 1);
  EXPECT_TRUE(hero->isLoading);
  stepUntil([&] { return !hero->isLoading; });
  EXPECT_EQ(hero->now_bullet_in_clip, 7);
  EXPECT_EQ(DataSave::ammo_1_number, 33);
}
