#pragma once

#include <string_view>

#include "app/DataSave.h"

// What the bag does with an item, by its picture: the weapon a slot takes, the headgear and clothes the hero
// wears, the supplies that heal, and the ammunition packs it sells.
namespace bag_tables {

// A bag row's position: lying in the bag, or equipped in a weapon slot.
inline constexpr int kInBag = 1;
inline constexpr int kEquipped = 2;

// --- Weapons: exactly the pictures for which USE opens the slot chooser. ---
struct BagWeapon {
  const char* picture;
  int weaponType;
};

inline constexpr BagWeapon kWeapons[] = {
    {"weapon_deagle.png", 1},    {"weapon_magnum.png", 2},    {"weapon_mac10.png", 8},     {"weapon_mp5.png", 11},
    {"weapon_vector.png", 12},   {"weapon_hk416.png", 16},    {"weapon_ak47.png", 17},     {"weapon_m249.png", 31},
    {"weapon_flame.png", 51},    {"weapon_mossberg.png", 61}, {"weapon_aa12.png", 62},     {"weapon_stick_1.png", 101},
    {"weapon_stick_2.png", 102}, {"weapon_stick_3.png", 103}, {"weapon_stick_4.png", 104}, {"weapon_stick_5.png", 105},
    {"weapon_stick_6.png", 106}, {"weapon_stick_7.png", 107}, {"weapon_stick_8.png", 108},
};

// 0 for a picture no slot takes.
constexpr int weaponTypeOfPicture(std::string_view picture) {
  for (const BagWeapon& weapon : kWeapons) {
    if (picture == weapon.picture) return weapon.weaponType;
  }
  return 0;
}

// --- Pictures numbered first to last: "prefix" n ".png". ---
struct NumberedPicture {
  const char* prefix;
  int first;
  int last;
  int base;  // the value a picture gives is base + n
};

// base + n for a picture of the family, 0 for any other (leading zeros and stray characters included).
constexpr int valueOfPicture(const NumberedPicture& family, std::string_view picture) {
  const std::string_view prefix = family.prefix;
  constexpr std::string_view kSuffix = ".png";
  if (picture.size() <= prefix.size() + kSuffix.size()) return 0;
  if (picture.substr(0, prefix.size()) != prefix) return 0;
  if (picture.substr(picture.size() - kSuffix.size()) != kSuffix) return 0;
  const std::string_view digits = picture.substr(prefix.size(), picture.size() - prefix.size() - kSuffix.size());
  if (digits.size() > 2 || digits[0] == '0') return 0;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n >= family.first && n <= family.last ? family.base + n : 0;
}

// Headgear: hats stay in the bag; a helmet is used up and its row's number becomes the armour.
inline constexpr NumberedPicture kHats{"hero_hat_", 1, 12, 0};
inline constexpr NumberedPicture kHelmets{"hero_helm_", 1, 7, 12};

inline constexpr NumberedPicture kClothes[] = {
    {"hero_clother_", 1, 3, 0},
    {"hero_clother_2_color_", 1, 8, 3},
    {"hero_clother_female_", 1, 3, 11},
    {"hero_clother_female_2_color_", 1, 8, 14},
};

constexpr int clothesTypeOfPicture(std::string_view picture) {
  for (const NumberedPicture& family : kClothes) {
    if (int type = valueOfPicture(family, picture)) return type;
  }
  return 0;
}

// --- Supplies: eaten or drunk from the bag, their row deleted. ---
struct Supply {
  const char* picture;
  int life;
  const char* sound;
  // The stage counts its medkits and drinks from the bag when it starts; one used here must leave its count too.
  int* stageCounter;
};

inline const Supply kSupplies[] = {
    {"supply_1.png", 30, "sound/use_bandage.mp3", nullptr},
    {"supply_2.png", 200, "sound/use_medkit.mp3", &DataSave::medicines_number},
    {"supply_3.png", 50, "sound/use_food.mp3", nullptr},
    {"supply_4.png", 50, "sound/use_food.mp3", nullptr},
    {"supply_5.png", 50, "sound/use_drink.mp3", nullptr},
    {"supply_6.png", 50, "sound/use_drink.mp3", &DataSave::energy_drink_number},
};

inline const Supply* supplyOfPicture(std::string_view picture) {
  for (const Supply& supply : kSupplies) {
    if (picture == supply.picture) return &supply;
  }
  return nullptr;
}

// --- Ammunition packs, by the tag of the bag's "+" buttons. ---
struct AmmoPack {
  const char* icon;
  const char* popupText;
  int added;
  const char* flyingText;
  int* reserve;
};

inline constexpr int kAmmoPackPrice = 200;

inline const AmmoPack kAmmoPacks[] = {
    {"icon_ammo_1.png", " + 100", 100, " +  100", &DataSave::ammo_1_number},
    {"icon_ammo_2.png", " + 100", 100, " +  100", &DataSave::ammo_2_number},
    {"icon_ammo_3.png", " + 50", 50, " +  50", &DataSave::ammo_3_number},
    {"icon_ammo_4.png", " + 100", 100, " +  100", &DataSave::ammo_4_number},
};

// Kinds 1 to 4; null for any other tag.
inline const AmmoPack* ammoPackOfKind(int kind) { return kind >= 1 && kind <= 4 ? &kAmmoPacks[kind - 1] : nullptr; }

}  // namespace bag_tables
