// The hero's guns: arming, one shot with everything it leaves in the stage, the recoil that paces the fire, the
// three reload chains and the ammunition kept between the hero, the save game and the bag.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/HeroObject.h"
#include "actors/HeroWeaponTable.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Scene.h"

using namespace engine;
using hero_weapons::findWeapon;
using hero_weapons::reserveCounterOf;
using hero_weapons::WeaponSpec;

namespace {

constexpr const char* kTag = "HeroObject";
constexpr int kEffectZ = 1266;
constexpr int kFlameZ = 999999;
// HeroLoad puts this back into the reserve at each reload, so in endless play it never runs down.
constexpr int kEndlessReserve = 999;
constexpr int kMossberg = 61;
constexpr int kFlameThrower = 51;

// In endless play the saved ammunition counters are neither read for a reload nor written after
// one.
bool isEndless() { return DataSave::nowPlaySceneNumber >= 600; }

// HeroChangeWeapon dereferences the result unchecked for a nonzero kind, so a new reserveKind in
// the weapon table needs its own case here.
int* reserveCounter(int kind) {
  switch (kind) {
    case 1: return &DataSave::ammo_1_number;
    case 2: return &DataSave::ammo_2_number;
    case 3: return &DataSave::ammo_3_number;
    case 4: return &DataSave::ammo_4_number;
    case 5: return &DataSave::ammo_5_number;
    default: return nullptr;
  }
}

// The counters are what the player owns; the reserve in hand is only their working copy, which a pack bought in the
// bag, the bag's preview hero (armed with the slot in hand) or the weapon shop's reload of the save game may have
// left behind. It is read again before it is spent or written back, or a stale copy would be saved over the counter.
void catchUpReserve(int weaponType) {
  // HeroLoad has just set the endless reserve; reading the counter here would replace it in the
  // middle of the reload.
  if (isEndless()) return;
  if (const int* counter = hero_weapons::reserveCounterOf(weaponType)) DataSave::nowUse_weapon_ammoNumber = *counter;
}

// Null for an unknown type and for a weapon without a bag row, so callers test it before comparing
// it with a row's picture.
const char* bagPicture(int weaponType) {
  const WeaponSpec* weapon = findWeapon(weaponType);
  return weapon ? weapon->bagPicture : nullptr;
}

// c and s place things at a distance along the shot; vx and vy are the same direction times 100,
// cut to whole numbers, for the speed.
struct Direction {
  double c, s;
  int vx, vy;
};

// Rotations turn clockwise, so a shot at w degrees travels along -w.
Direction along(double w) {
  // For example, w = 15 gives vx 96 and vy -25, and its mirror image w = 165 gives vx -96 and vy
  // -25.
  const double radians = -w * std::numbers::pi / 180.0;
  Direction d{std::cos(radians), std::sin(radians), 0, 0};
  d.vx = static_cast<int>(d.c * 100);
  d.vy = static_cast<int>(d.s * 100);
  return d;
}

void addTo(Node* scene, Node* child, int z) {
  if (scene) scene->addChild(child, z);
}

void addTo(Array* list, Ref* object) {
  if (list) list->addObject(object);
}

}  // namespace

int* hero_weapons::reserveCounterOf(int weaponType) {
  const WeaponSpec* weapon = findWeapon(weaponType);
  return weapon ? reserveCounter(weapon->reserveKind) : nullptr;
}

// The callback has to go first of all: left in place, it could finish the abandoned reload at the
// end of some later animation. As it was also what would have made the gun ready again,
// isReadyToFire is set here by hand.
void HeroObject::cancelReload() {
  upper_timeline->clearLastFrameCallback();
  isLoading = false;
  isMagazineDropped = false;
  isReadyToFire = true;
}

// The rounds in the old clip are not written back here, and HeroCheckWeaponAmmo below overwrites
// the count. HeroSaveAmmoInWeapon works on weapon_type, so a caller who wants them kept must run
// it before this.
void HeroObject::HeroChangeWeapon(int type) {
  // A reload of the weapon being put away would otherwise finish on the new one, or never.
  if (isLoading) cancelReload();
  weapon_type = type;
  const WeaponSpec* weapon = findWeapon(type);
  if (weapon && weapon->reserveKind) DataSave::nowUse_weapon_ammoNumber = *reserveCounter(weapon->reserveKind);
  flame_tank_sprite->setVisible(type == kFlameThrower);

  if (weapon) {
    // Going from the mp5 to a stick leaves gun_damage at 12 and fire_interval at 0.05, because
    // melee rows carry kKeep and a negative recoil.
    if (weapon->bulletDamage != hero_weapons::kKeep) gun_damage = weapon->bulletDamage;
    clip_capacity = weapon->clip;
    arm_angle_offset = weapon->armOffset;
    if (weapon->recoil >= 0) fire_interval = weapon->recoil;
    anim_prefix = weapon->prefix;
    if (weapon->meleeDamage != hero_weapons::kKeep) melee_damage = weapon->meleeDamage;
    // Type 0 turns into 102 here, so later lookups by weapon_type find the row of 102, while
    // melee_damage stays at the 2 that row 0 has just set.
    weapon_type = weapon->storedType;

    putSkin(bone_weapon, weapon->handPicture);
    if (weapon->clipPicture) {
      putSkin(bone_weapon_clip, weapon->clipPicture);
      bone_weapon_clip->setVisible(true);
    } else {
      bone_weapon_clip->setVisible(false);
    }
    if (weapon->handguard != hero_weapons::Handguard::Hidden) {
      putSkin(bone_weapon_handguard, hero_weapons::kHandguardPicture);
    }
    bone_weapon_handguard->setVisible(weapon->handguard == hero_weapons::Handguard::Shown);
  } else {
    logDebug(kTag, "weapon_type  ==%d", type);
  }

  HeroShowSecondWeapon();
  // Needs the final weapon_type, since it finds the bag row by that weapon's picture.
  HeroCheckWeaponAmmo();
  isReadyToFire = true;
  HeroWait();
}

void HeroObject::HeroFire(Node* scene, Array* bullets, Array* effects, Array* pieces, int offX, int offY) {
  // Read from the bone and not from the last RoleSetRota, so the shot follows the arm as it stands
  // at this moment.
  aim_angle = static_cast<int>(bone_right_big_arm->getRotation());
  if (!isReadyToFire) {
    // Pulling the trigger during the recoil starts the pump early. HeroLoadAfterShot returns while
    // isLoading is set, so holding the trigger neither restarts the pump nor disturbs a running
    // reload.
    if (weapon_type == kMossberg && now_bullet_in_clip > 0) HeroLoadAfterShot();
    return;
  }
  if (now_bullet_in_clip < 1) {
    Audio::getInstance()->playEffect("sound/dryFire.mp3");
    isReadyToFire = false;
    HeroLoad();
    return;
  }

  // HeroLoad does not clear isReadyToFire, so a shot can come during a reload. With the flag still
  // set, the Mossberg's HeroLoadAfterShot would return at once and not pump.
  isLoading = false;
  --now_bullet_in_clip;
  playUpper("_fire", false);
  // Must be read before the recoil below tilts the body, as HeroFireResume turns back to this
  // angle; read later, the tilt would add up from shot to shot.
  body_rest_rotation = static_cast<int>(bone_body->getRotation());
  isReadyToFire = false;
  logDebug(kTag, "now_bullet_in_clip = %d", now_bullet_in_clip);
  logDebug(kTag, "now_weapon = %d", weapon_type);
  logDebug(kTag, "weapon_type  =%d", weapon_type);

  // Facing left mirrors the angle, and walking backwards turns the shot 15 degrees upward on
  // either side. An aim of 30 becomes 15 facing right; facing left it becomes 150, then 165.
  double w = isFacingLeft ? 180 - aim_angle : aim_angle;
  if (isWalkingBack) w += isFacingLeft ? 15 : -15;
  fireShot(scene, bullets, effects, pieces, offX, offY, w);

  const int kickBack = weapon_type == kFlameThrower ? 0 : 3;
  // The flame thrower runs the same sequence without a tilt, because HeroFireResume at its end is
  // what makes the gun ready again. A deagle needs 0.02 s here and 0.8 s there, 0.82 s between
  // shots.
  bone_body->runAction(Sequence::create(RotateTo::create(0.02f, static_cast<float>(body_rest_rotation - kickBack)),
                                        CallFunc::create([this] { HeroFireResume(); })));
}

// The hero's position is in screen coordinates. Smoke, trails and shells have the scroll
// subtracted to become stage positions; bullets and flames start at the screen point as it is.
void HeroObject::fireShot(Node* scene, Array* bullets, Array* effects, Array* pieces, int offX, int offY, double w) {
  const WeaponSpec* weapon = findWeapon(weapon_type);
  if (!weapon) return;
  const hero_weapons::Shot& shot = weapon->shot;
  if (shot.projectile == hero_weapons::Projectile::None) return;
  Scene* stage = scene ? scene->getScene() : nullptr;
  const double sx = upper_skeleton->getPositionX();
  const double sy = upper_skeleton->getPositionY();
  const Direction dir = along(w);

  if (shot.sound) Audio::getInstance()->playEffect(shot.sound);

  if (shot.smokeScale > 0) {
    EffectObject* smoke = EffectObject::create();
    smoke->initAnimationEffectObject(stage, effects, static_cast<float>(sx + dir.c * shot.smokeDistance - offX),
                                     static_cast<float>(sy + dir.s * shot.smokeDistance + shot.smokeLift - offY),
                                     "fire_smoke.plist", "fire_smoke.png", "fire_smoke_", 7, false, false,
                                     shot.smokeScale, 0.05f, false, offX, offY);
    smoke->sprite->setRotation(static_cast<float>(w));
    addTo(scene, smoke, kEffectZ);
    addTo(effects, smoke);
  }

  auto shell = [&] {
    // Draws of 0.25 give vx -5 and vy 12 with a base of 10, or vy 17 with the pump gun's base of
    // 15.
    const int vx = static_cast<int>(Random::unit() * 20 - 10);
    const int vy = static_cast<int>(Random::unit() * 10 + shot.shellVyBase);
    const int x = static_cast<int>(sx + bone_weapon->getPositionX() + 30);
    const int y = static_cast<int>(sy + bone_weapon->getPositionY());
    AddHeroPartFreeFalling(scene, offX, offY, pieces, x, y, vx, vy,
                           shot.shellKind == 2 ? "buttlet_shell_2.png" : "buttlet_shell_1.png", shot.shellKind);
  };

  // The trail is the hero's own child but lives in the effect list, which places it by the scroll.
  auto trail = [&](const Direction& d, double angle) {
    EffectObject* smoke = EffectObject::create();
    smoke->initEffectObjectFirst(static_cast<float>(sx + d.c * shot.trailDistance - offX),
                                 static_cast<float>(sy + d.s * shot.trailDistance + shot.trailLift - offY),
                                 "bullet_smoke.png");
    smoke->sprite->setRotation(static_cast<float>(angle));
    addChild(smoke, kEffectZ);
    addTo(effects, smoke);
    smoke->sprite->runAction(Sequence::create(
        FadeOut::create(0.1f),
        CallFuncND::create([smoke](Node* node, void* data) { smoke->removeEffectObjectSprite(node, data); }, smoke)));
  };

  auto bullet = [&](const Direction& d, double angle) {
    const int distance = static_cast<int>(Random::unit() * 20 + 10);
    BulletObject* b = BulletObject::create();
    b->InitBulletObjectFirst(stage, static_cast<float>(sx + d.c * distance),
                             static_cast<float>(sy + d.s * distance + shot.bulletLift), "bullet.png",
                             static_cast<float>(d.vx), static_cast<float>(d.vy), false, 0, 0, gun_damage);
    // Sprite rotations are clockwise too, so the angle goes in unchanged; only the velocity needed
    // the sign turned in along().
    b->sprite->setRotation(static_cast<float>(angle));
    addTo(scene, b, 0);
    addTo(bullets, b);
  };

  if (shot.shellTiming == hero_weapons::ShellTiming::BeforeProjectiles) shell();

  switch (shot.projectile) {
    case hero_weapons::Projectile::Bullet:
      bullet(dir, w);
      trail(dir, w);
      break;
    case hero_weapons::Projectile::Pellets:
      // Each pellet has its own angle, trail and full gun_damage: the Mossberg's five carry 9
      // each, 45 together. With w = 10, a draw of 0.75 adds 5 and sends the pellet along 15
      // degrees.
      for (int i = 0; i < shot.count; ++i) {
        const double spread = Random::unit() * 20 - 10;
        const double angle = w + spread;
        const Direction own = along(angle);
        bullet(own, angle);
        trail(own, angle);
      }
      break;
    case hero_weapons::Projectile::Flame: {
      const int distance = static_cast<int>(Random::unit() * 20 + 110);
      BulletObject* flame = BulletObject::create();
      // The flame moves at a fifth of a bullet's speed, 19.2 where vx is 96. It does not take
      // gun_damage, so changing the damage in the weapon table leaves it as it is.
      flame->initAnimationBullet(static_cast<float>(sx + dir.c * distance), static_cast<float>(sy + dir.s * distance),
                                 "flame.plist", "flame.png", "flame_", 16, kFlameThrower, false,
                                 static_cast<float>(0.2 * dir.vx), static_cast<float>(0.2 * dir.vy), 8, 5, 0.02f,
                                 static_cast<float>(w), false);
      flame->lifetime = 20;
      addTo(scene, flame, kFlameZ);
      addTo(bullets, flame);
      break;
    }
    case hero_weapons::Projectile::None: break;
  }

  if (shot.shellTiming == hero_weapons::ShellTiming::AfterProjectiles) shell();
}

// Second half of the recoil, and also the way back to ready when HeroLoad finds no reserve, which
// spaces out the dry clicks by fire_interval. The Mossberg goes on to its pump instead of becoming
// ready.
void HeroObject::HeroFireResume() {
  const float rest = static_cast<float>(body_rest_rotation);
  if (weapon_type == kMossberg) {
    // This time is written out here, so changing the Mossberg's recoil in the weapon table does
    // not change its pace.
    bone_body->runAction(
        Sequence::create(RotateTo::create(0.35f, rest), CallFunc::create([this] { HeroLoadAfterShot(); })));
  } else {
    bone_body->runAction(
        Sequence::create(RotateTo::create(fire_interval, rest), CallFunc::create([this] { HeroReadyToFire(); })));
  }
}

void HeroObject::HeroReadyToFire() {
  // After a pump the callback is this very method; without clearing it, the end of the ready pose
  // would call it again.
  upper_timeline->clearLastFrameCallback();
  isReadyToFire = true;
  isLoading = false;
  playUpper(readyPoseSuffix(), false);
}

void HeroObject::HeroLoadAfterShot() {
  if (isLoading) return;
  if (now_bullet_in_clip > 0) {
    isLoading = true;
    Audio::getInstance()->playEffect("sound/shotgunPump.mp3");
    upper_timeline->setLastFrameCallback([this] { HeroReadyToFire(); });
    // The gun becomes ready only at the last frame of this animation, through the callback.
    playUpper("_load_aftershot", false);
  } else if (DataSave::nowUse_weapon_ammoNumber >= 1) {
    // The last round has just been fired. isLoading stays false here because HeroLoad sets it
    // itself and would return at once if it were already set.
    Audio::getInstance()->playEffect("sound/dryFire.mp3");
    isReadyToFire = false;
    HeroLoad();
  }
}

void HeroObject::HeroLoad() {
  // A kick or swing owns the upper body until it ends; a reload started under it would leave the hero stuck.
  if (isMeleeBusy) return;
  if (isEndless()) {
    DataSave::nowUse_weapon_ammoNumber = kEndlessReserve;
  } else if (int* counter = reserveCounterOf(weapon_type)) {
    DataSave::nowUse_weapon_ammoNumber = *counter;
  }
  if (DataSave::nowUse_weapon_ammoNumber < 1) {
    HeroFireResume();
    return;
  }
  if (now_bullet_in_clip > clip_capacity || isLoading) return;
  isLoading = true;
  // A reload broken off after its magazine fell must not keep the next one from dropping its own.
  isMagazineDropped = false;
  // The Mossberg keeps the rounds it has and adds one at each last frame, while the other guns get
  // a whole new clip at the end of one animation.
  if (weapon_type == kMossberg) {
    upper_timeline->setLastFrameCallback([this] { HeroShotGunAddOneBullet(); });
    playUpper("_load_catch_bullet", false);
    return;
  }
  upper_timeline->clearLastFrameCallback();
  // The flame thrower changes its tank with the rifles' animation.
  upper_timeline->play(std::string(weapon_type == kFlameThrower ? "mp5" : anim_prefix) + "_change_clip", false);
  upper_timeline->setLastFrameCallback([this] { HeroLoadDone(); });
}

void HeroObject::HeroLoadDone() {
  catchUpReserve(weapon_type);
  int& reserve = DataSave::nowUse_weapon_ammoNumber;
  if (reserve < 1) return;
  upper_timeline->clearLastFrameCallback();
  isMagazineDropped = false;
  isLoading = false;
  // What was left in the old magazine goes with it.
  const int taken = std::min(clip_capacity, reserve);
  // With a capacity of 30, 12 rounds left and a reserve of 20, the clip ends at 20 and the reserve
  // at 0.
  now_bullet_in_clip = taken;
  reserve -= taken;
  SaveAmmoInBag();
  isReadyToFire = true;
}

// One link of a chain that sets itself up again at each last frame. With 2 of 5 rounds and a
// reserve of 2, the calls give 3, then 4, and the third finds the reserve empty and ends with the
// pump.
void HeroObject::HeroShotGunAddOneBullet() {
  catchUpReserve(weapon_type);
  int& reserve = DataSave::nowUse_weapon_ammoNumber;
  if (reserve < 1) {
    HeroShotGunLoadDone();
    return;
  }
  ++now_bullet_in_clip;
  --reserve;
  // Needed after every shell: the next call reads the reserve back from the counter, so without
  // this write the reserve would never go down.
  SaveAmmoInBag();
  if (now_bullet_in_clip >= clip_capacity) {
    HeroShotGunLoadDone();
    return;
  }
  Audio::getInstance()->playEffect("sound/shotgunShellLoad.mp3");
  isLoading = true;
  upper_timeline->setLastFrameCallback([this] { HeroShotGunAddOneBullet(); });
  playUpper("_load_catch_bullet", false);
}

void HeroObject::HeroShotGunLoadDone() {
  // Otherwise the end of the pump animation would load another shell. Unlike the pump after a
  // shot, this one leaves the gun ready at once.
  upper_timeline->clearLastFrameCallback();
  Audio::getInstance()->playEffect("sound/shotgunPump.mp3");
  isReadyToFire = true;
  isLoading = false;
  playUpper("_load_aftershot", false);
}

// Copies the reserve in hand over the counter of weapon_type, so the two must belong together;
// callers run catchUpReserve before they change the reserve. Endless play skips the copy but still
// writes the save game.
void HeroObject::SaveAmmoInBag(int) {
  if (!isEndless()) {
    if (int* counter = reserveCounterOf(weapon_type)) *counter = DataSave::nowUse_weapon_ammoNumber;
  }
  DataSave::saveData();
}

void HeroObject::HeroCheckWeaponAmmo(int) {
  // Without a matching equipped row the clip counts as empty, and the next pull of the trigger
  // starts a reload.
  now_bullet_in_clip = 0;
  const char* picture = bagPicture(weapon_type);
  if (!picture) return;
  for (const Stuff& row : DataManager::getInstance()->getStuffsByCategoryInBag(3)) {
    if (row.position == 2 && row.pic == picture) now_bullet_in_clip = row.number;
  }
}

void HeroObject::HeroSaveAmmoInWeapon(int) {
  // The reserve in hand may be older than the counter that SaveAmmoInBag is about to overwrite.
  catchUpReserve(weapon_type);
  SaveAmmoInBag();
  const char* picture = bagPicture(weapon_type);
  if (!picture) return;
  DataManager* data = DataManager::getInstance();
  // The row is a copy on purpose: it is changed here and reaches the bag only through
  // updateStuffInBag.
  for (Stuff row : data->getStuffsByCategoryInBag(3)) {
    if (row.position != 2 || row.pic != picture) continue;
    row.number = now_bullet_in_clip;
    data->updateStuffInBag(row);
  }
}

void HeroObject::AddHeroPartFreeFalling(Node* scene, int offX, int offY, Array* pieces, int x, int y, int vx, int vy,
                                        const char* picture, int kind) {
  FreeFallingObject* piece = FreeFallingObject::create();
  // Takes a screen point and stores a stage position: x = 400 with a scroll of -200 becomes 600.
  piece->InitFreeFallingObjectFirst(static_cast<float>(x - offX), static_cast<float>(y - offY), picture);
  piece->sprite->setScale(0.78f);
  piece->velocityX = vx;
  piece->velocityY = vy;
  piece->partKind = kind;
  // Past the first ticks already, so it may bounce at once.
  piece->fallTicks = 6;
  addTo(scene, piece, 0);
  addTo(pieces, piece);
  // The piece stays for the ten seconds of the fade, and the callback then removes it.
  piece->sprite->runAction(Sequence::create(
      FadeOut::create(10.0f),
      CallFuncND::create([piece](Node* node, void* data) { piece->RemoveFreeFallingObjectSprite(node, data); },
                         piece)));
}
