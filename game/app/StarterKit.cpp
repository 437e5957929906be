#include "app/StarterKit.h"

#include "app/DataManager.h"
#include "app/DataSave.h"

namespace {

struct KitRow {
  const char* name;
  const char* pic;
  int position;
  int number;
};

// Position 2 marks the two equipped weapons (the mac10 with 30 rounds in its clip, the first stick); the flame
// thrower with 100 rounds lies in the bag.
constexpr KitRow kStarterKit[] = {
    {"weapon_mac10", "weapon_mac10.png", 2, 30},
    {"weapon_flame", "weapon_flame.png", 1, 100},
    {"weapon_stick_1", "weapon_stick_1.png", 2, 1},
};

void addStarterKitRows() {
  DataManager::getInstance()->initStuffs();
  for (const KitRow& row : kStarterKit) {
    Stuff stuff;
    stuff.id = -1;
    stuff.name = row.name;
    stuff.pic = row.pic;
    stuff.category = 3;
    stuff.position = row.position;
    stuff.number = row.number;
    stuff.rarity = 1;
    DataManager::getInstance()->addStuffInBag(stuff);
  }
}

}  // namespace

void grantStarterKitOnce() {
  if (DataSave::isFirstTimePlay) return;
  // The flag goes first and is saved with the kit, so the other screen never grants a second one.
  DataSave::isFirstTimePlay = true;
  addStarterKitRows();
  DataSave::hero_firstWeapon_type = 8;
  DataSave::firstWeaponName = "weapon_mac10";
  DataSave::hero_secondWeapon_type = 101;
  DataSave::secondWeaponName = "weapon_stick_1";
  DataSave::saveData();
}
