#pragma once

// Every weapon the hero can hold: what arming it sets, what one shot of it puts into the stage, which reserve it
// draws on and which pictures show it in hand, on the back, in the bag and falling from a reload. Types up to 99
// are guns, 101 and above melee weapons; 0 is bare hands, which the hero keeps as 102.
namespace hero_weapons {

enum class Projectile { None, Bullet, Pellets, Flame };
enum class Handguard { Hidden, Shown, PictureOnly };  // PictureOnly: the picture goes on, the bone stays hidden
enum class ShellTiming { None, BeforeProjectiles, AfterProjectiles };

// One pull of the trigger.
struct Shot {
  const char* sound;  // nullptr: silent
  int smokeDistance;  // muzzle smoke along the shot, lifted; scale 0 means no smoke
  int smokeLift;
  float smokeScale;
  Projectile projectile;
  int count;          // pellets
  int bulletLift;     // added to the start y of a bullet or pellet
  int trailDistance;  // 0: no trail
  int trailLift;
  int shellKind;  // 0: no shell; 1 cartridge case, 2 shotgun shell
  ShellTiming shellTiming;
  int shellVyBase;  // vy = (int)(r x 10 + base)
};

inline constexpr int kKeep = -1;  // the value of the previous weapon stays

struct WeaponSpec {
  int type;
  int storedType;  // what `weapon_type` becomes
  const char* prefix;
  int bulletDamage;  // kKeep for melee weapons
  int clip;
  int armOffset;
  float recoil;     // seconds of the recoil return; negative keeps the previous value
  int meleeDamage;  // kKeep for guns
  int reserveKind;  // 0: none
  const char* handPicture;
  const char* clipPicture;  // nullptr: the clip bone is hidden
  Handguard handguard;
  bool flameTank;
  const char* bagPicture;   // the equipped bag row that holds the rounds in the clip; nullptr: none
  const char* backPicture;  // on the back while the other slot is in hand; nullptr: nothing on the back
  float backRotation;
  const char* dropPicture;  // the magazine that falls at a reload; nullptr: the default one
  bool dropsShells;         // a revolver empties its cylinder instead
  Shot shot;
};

inline constexpr const char* kHandguardPicture = "weapon_mossberg_handguard.png";
inline constexpr const char* kDefaultDropPicture = "weapon_mp5_clip.png";
// What the back shows before a type gives it a picture, and for a type this table does not know.
inline constexpr const char* kBackResetPicture = "weapon_stick_1.png";
inline constexpr float kBackResetRotation = -20;

inline constexpr Shot kNoShot{nullptr, 0, 0, 0, Projectile::None, 0, 0, 0, 0, 0, ShellTiming::None, 0};

// clang-format off
// A gun of one bullet a shot: lifted 30, its trail at 500 lifted 30, the case (if any) out before the bullet.
constexpr Shot bulletShot(const char* sound, int smokeDistance, int smokeLift, float smokeScale, int shellKind) {
  return {sound, smokeDistance, smokeLift, smokeScale, Projectile::Bullet, 1, 30, 500, 30, shellKind,
          shellKind ? ShellTiming::BeforeProjectiles : ShellTiming::None, 10};
}

// Melee weapons keep the gun's damage and recoil; no reserve, no clip or handguard picture, no shot.
constexpr WeaponSpec melee(int type, int meleeDamage, const char* picture, const char* bagPicture,
                           const char* backPicture, int storedType) {
  return {type, storedType, "stick", kKeep, 1, 0, -1, meleeDamage, 0, picture, nullptr, Handguard::Hidden, false,
          bagPicture, backPicture, kBackResetRotation, nullptr, false, kNoShot};
}

inline constexpr WeaponSpec kWeapons[] = {
  // type, stored, prefix, damage, clip, arm, recoil, melee, kind, in hand, clip picture, handguard, tank,
  //   bag picture, back picture, back rotation, dropped magazine, shells, shot
  {1, 1, "deagle", 30, 7, -90, 0.8f, kKeep, 1, "weapon_deagle.png", "weapon_deagle_clip.png", Handguard::Hidden,
   false, "weapon_deagle.png", "weapon_shop_4.png", -20, "weapon_deagle_clip.png", false,
   bulletShot("sound/deagle_fire1.mp3", 180, 20, 0.2f, 1)},
  {2, 2, "deagle", 8, 6, -90, 0.5f, kKeep, 1, "weapon_magnum.png", "weapon_magnum_clip.png", Handguard::Hidden,
   false, "weapon_magnum.png", "weapon_shop_3.png", -20, nullptr, true,
   bulletShot("sound/magnum_fire1.mp3", 180, 30, 0.2f, 0)},
  {8, 8, "deagle", 5, 30, -90, 0.04f, kKeep, 1, "weapon_mac10.png", "weapon_mac10_clip.png", Handguard::Hidden,
   false, "weapon_mac10.png", "weapon_shop_5.png", -20, "weapon_mac10_clip.png", false,
   bulletShot("sound/sound_UZI_fire1.mp3", 180, 20, 0.3f, 1)},
  {11, 11, "mp5", 12, 25, -45, 0.05f, kKeep, 1, "weapon_mp5.png", "weapon_mp5_clip.png", Handguard::Hidden,
   false, "weapon_mp5.png", "weapon_shop_6.png", -20, "weapon_mp5_clip.png", false,
   bulletShot("sound/sound_UMP45_fire1.mp3", 180, 30, 0.2f, 1)},
  {12, 12, "mp5", 12, 25, -45, 0.05f, kKeep, 1, "weapon_vector.png", "weapon_vector_clip.png", Handguard::Hidden,
   false, "weapon_vector.png", "weapon_shop_7.png", -20, "weapon_vector_clip.png", false,
   bulletShot("sound/sound_vector_fire1.mp3", 180, 30, 0.3f, 1)},
  {16, 16, "mp5", 23, 30, -45, 0.08f, kKeep, 2, "weapon_hk416.png", "weapon_hk416_clip.png", Handguard::Hidden,
   false, "weapon_hk416.png", "weapon_shop_12.png", -20, "weapon_hk416_clip.png", false,
   bulletShot("sound/sound_M4A1_fire2.mp3", 230, 30, 0.3f, 1)},
  {17, 17, "mp5", 26, 30, -45, 0.08f, kKeep, 4, "weapon_ak47.png", "weapon_ak47_clip.png", Handguard::Hidden,
   false, "weapon_ak47.png", "weapon_shop_14.png", -20, "weapon_ak47_clip.png", false,
   bulletShot("sound/sound_AK47_fire1.mp3", 230, 30, 0.3f, 1)},
  // No bag picture: its clip reads as empty after every change and is never written back.
  {18, 18, "mp5", 26, 30, -45, 0.08f, kKeep, 4, "weapon_ak47u.png", "weapon_ak47u_clip.png", Handguard::Hidden,
   false, nullptr, "weapon_ak47u.png", -20, "weapon_ak47u_clip.png", false,
   bulletShot("sound/sound_AK47_fire1.mp3", 230, 30, 0.3f, 1)},
  {31, 31, "mp5", 26, 200, -45, 0.05f, kKeep, 4, "weapon_m249.png", "weapon_m249_clip.png", Handguard::Hidden,
   false, "weapon_m249.png", "weapon_m249.png", 90, "weapon_m249_clip.png", false,
   bulletShot("sound/sound_M249_fire1.mp3", 230, 30, 0.3f, 1)},
  // Bullets carry 9, the flame itself 5.
  {51, 51, "mossberg", 9, 100, 0, 0.01f, kKeep, 5, "weapon_flame.png", nullptr, Handguard::PictureOnly,
   true, "weapon_flame.png", "weapon_flame.png", -20, nullptr, false,
   {nullptr, 0, 0, 0, Projectile::Flame, 1, 0, 0, 0, 0, ShellTiming::None, 0}},
  // The pump follows every shot, so 0.35 is only the first half of its pace.
  {61, 61, "mossberg", 9, 5, 0, 0.35f, kKeep, 3, "weapon_mossberg.png", nullptr, Handguard::Shown,
   false, "weapon_mossberg.png", "weapon_shop_10.png", -20, nullptr, false,
   {"sound/shotgun_fire1.mp3", 230, 0, 0.5f, Projectile::Pellets, 5, 0, 390, 0, 2, ShellTiming::BeforeProjectiles,
    15}},
  {62, 62, "mp5", 16, 12, -45, 0.2f, kKeep, 3, "weapon_aa12.png", "weapon_aa12_clip.png", Handguard::Hidden,
   false, "weapon_aa12.png", "weapon_aa12.png", -20, "weapon_aa12_clip.png", false,
   {"sound/shotgun_fire1.mp3", 230, 30, 0.5f, Projectile::Pellets, 6, 30, 500, 30, 2, ShellTiming::AfterProjectiles,
    10}},
  melee(101, 7, "weapon_stick_1.png", "weapon_stick_1.png", "weapon_stick_1.png", 101),
  melee(102, 9, "weapon_stick_2.png", nullptr, "weapon_stick_2.png", 102),
  melee(103, 11, "weapon_stick_3.png", nullptr, "weapon_stick_3.png", 103),
  melee(104, 14, "weapon_stick_4.png", nullptr, "weapon_stick_4.png", 104),
  melee(105, 16, "weapon_stick_5.png", nullptr, "weapon_stick_5.png", 105),
  melee(106, 18, "weapon_stick_6.png", nullptr, "weapon_stick_6.png", 106),
  melee(107, 21, "weapon_stick_7.png", nullptr, "weapon_stick_7.png", 107),
  melee(108, 23, "weapon_stick_8.png", nullptr, "weapon_stick_8.png", 108),
  // Bare hands; as the back weapon, 0 is an empty slot and shows nothing.
  melee(0, 2, "emptyBigSprite.png", nullptr, nullptr, 102),
};
// clang-format on

constexpr const WeaponSpec* findWeapon(int type) {
  for (const WeaponSpec& w : kWeapons) {
    if (w.type == type) return &w;
  }
  return nullptr;
}

static_assert(findWeapon(0)->storedType == 102, "bare hands are kept as melee weapon 2");
static_assert(findWeapon(61)->shot.count == 5 && findWeapon(62)->shot.count == 6, "pellets per shell");

// The save game's reserve counter of a gun type's ammunition kind; null for melee weapons and bare hands.
int* reserveCounterOf(int weaponType);

}  // namespace hero_weapons
