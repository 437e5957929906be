/*
 * Copies the DataSave fields to and from the key-value store by walking one table, kSaveKeys, in
 * which each entry ties a store name to a static field and its default. saveData and getData run
 * over the same table, so the two can't disagree on which fields count. getData has to come first:
 * it fills the fields the other methods read, and on its first run it also lets NativeCallbacks
 * apply what was waiting. reviveFallenHero then works on the loaded values and saves them again if
 * it changes them.
 */
#include "app/DataSave.h"

#include <array>
#include <mutex>

#include "app/NativeCallbacks.h"
#include "engine/base/GameLock.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

// Adding a line here is what gets a DataSave field saved and loaded; a field without one is left
// out of both. The quoted name is what the store knows the value by, so changing it cuts players
// off from what they saved under the old one. The last argument is handed to the store as the
// default on loading: with no saved ammo_1_number the game starts with 200. The array's length is
// deduced from the entries.
constexpr std::array kSaveKeys = {
    SaveKey::integer("showAdsIndex", &DataSave::showAdsIndex, 1),
    SaveKey::integer("hero_firstWeapon_type", &DataSave::hero_firstWeapon_type, 0),
    SaveKey::integer("hero_secondWeapon_type", &DataSave::hero_secondWeapon_type, 0),
    SaveKey::integer("hero_nowUse_first_or_second", &DataSave::hero_nowUse_first_or_second, 1),
    SaveKey::integer("nowPlaySceneNumber", &DataSave::nowPlaySceneNumber, 1),
    SaveKey::integer("nowPlayBlockNumber", &DataSave::nowPlayBlockNumber, 1),
    SaveKey::integer("medicines_number", &DataSave::medicines_number, 1),
    SaveKey::integer("energy_drink_number", &DataSave::energy_drink_number, 1),
    SaveKey::integer("hero_life", &DataSave::hero_life, 200),
    SaveKey::integer("hero_armor_life", &DataSave::hero_armor_life, 0),
    SaveKey::integer("hero_exp", &DataSave::hero_exp, 0),
    SaveKey::integer("hero_power", &DataSave::hero_power, 200),
    SaveKey::integer("hero_total_armor_life", &DataSave::hero_total_armor_life, 0),
    SaveKey::integer("hero_helm_life", &DataSave::hero_helm_life, 0),
    SaveKey::integer("maleOrFemale", &DataSave::maleOrFemale, 1),
    SaveKey::integer("hair_color_type", &DataSave::hair_color_type, 1),
    SaveKey::integer("hair_type", &DataSave::hair_type, 1),
    SaveKey::integer("skin_color_type", &DataSave::skin_color_type, 1),
    SaveKey::integer("hero_helmet_type", &DataSave::hero_helmet_type, 0),
    SaveKey::integer("hero_glass_type", &DataSave::hero_glass_type, 0),
    SaveKey::integer("hero_clothes_type", &DataSave::hero_clothes_type, 1),
    SaveKey::integer("hero_pants_type", &DataSave::hero_pants_type, 1),
    SaveKey::integer("hero_shoes_type", &DataSave::hero_shoes_type, 1),
    SaveKey::integer("hero_armor_type", &DataSave::hero_armor_type, 0),
    SaveKey::boolean("isHaveCustomAppearance", &DataSave::isHaveCustomAppearance, false),
    SaveKey::boolean("isPlayEffect", &DataSave::isPlayEffect, true),
    SaveKey::boolean("isFirstTimePlay", &DataSave::isFirstTimePlay, false),
    SaveKey::boolean("isHasShowUserCare", &DataSave::isHasShowUserCare, false),
    SaveKey::integer("money", &DataSave::money, 0),
    SaveKey::integer("nowUse_weapon_ammoNumber", &DataSave::nowUse_weapon_ammoNumber, 0),
    SaveKey::integer("ammo_1_number", &DataSave::ammo_1_number, 200),
    SaveKey::integer("ammo_2_number", &DataSave::ammo_2_number, 0),
    SaveKey::integer("ammo_3_number", &DataSave::ammo_3_number, 0),
    SaveKey::integer("ammo_4_number", &DataSave::ammo_4_number, 0),
    SaveKey::integer("ammo_5_number", &DataSave::ammo_5_number, 100),
    SaveKey::integer("stage_1_state", &DataSave::stage_1_state, 1),
    SaveKey::integer("stage_1_safe_rate", &DataSave::stage_1_safe_rate, 0),
    SaveKey::integer("stage_2_state", &DataSave::stage_2_state, 0),
    SaveKey::integer("stage_2_safe_rate", &DataSave::stage_2_safe_rate, 0),
    SaveKey::integer("stage_3_state", &DataSave::stage_3_state, 0),
    SaveKey::integer("stage_3_safe_rate", &DataSave::stage_3_safe_rate, 0),
    SaveKey::integer("stage_4_state", &DataSave::stage_4_state, 0),
    SaveKey::integer("stage_4_safe_rate", &DataSave::stage_4_safe_rate, 0),
    SaveKey::integer("stage_5_state", &DataSave::stage_5_state, 0),
    SaveKey::integer("stage_5_safe_rate", &DataSave::stage_5_safe_rate, 0),
    SaveKey::integer("stage_6_state", &DataSave::stage_6_state, 0),
    SaveKey::integer("stage_6_safe_rate", &DataSave::stage_6_safe_rate, 0),
    SaveKey::integer("stage_7_state", &DataSave::stage_7_state, 0),
    SaveKey::integer("stage_7_safe_rate", &DataSave::stage_7_safe_rate, 0),
    SaveKey::integer("stage_8_state", &DataSave::stage_8_state, 0),
    SaveKey::integer("stage_8_safe_rate", &DataSave::stage_8_safe_rate, 0),
    SaveKey::integer("stage_9_state", &DataSave::stage_9_state, 0),
    SaveKey::integer("stage_9_safe_rate", &DataSave::stage_9_safe_rate, 0),
    SaveKey::boolean("is_stage_1_scene_1_zombie_1_hasAdd", &DataSave::is_stage_1_scene_1_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_1_zombie_2_hasAdd", &DataSave::is_stage_1_scene_1_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_1_zombie_3_hasAdd", &DataSave::is_stage_1_scene_1_zombie_3_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_1_zombie_4_hasAdd", &DataSave::is_stage_1_scene_1_zombie_4_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_1_zombie_5_hasAdd", &DataSave::is_stage_1_scene_1_zombie_5_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_1_zombie_6_hasAdd", &DataSave::is_stage_1_scene_1_zombie_6_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_1_zombie_7_hasAdd", &DataSave::is_stage_1_scene_1_zombie_7_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_1_zombie_8_hasAdd", &DataSave::is_stage_1_scene_1_zombie_8_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_2_zombie_1_hasAdd", &DataSave::is_stage_1_scene_2_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_2_zombie_2_hasAdd", &DataSave::is_stage_1_scene_2_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_3_zombie_1_hasAdd", &DataSave::is_stage_1_scene_3_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_3_zombie_2_hasAdd", &DataSave::is_stage_1_scene_3_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_3_zombie_3_hasAdd", &DataSave::is_stage_1_scene_3_zombie_3_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_4_zombie_1_hasAdd", &DataSave::is_stage_1_scene_4_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_4_zombie_2_hasAdd", &DataSave::is_stage_1_scene_4_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_1_scene_4_zombie_3_hasAdd", &DataSave::is_stage_1_scene_4_zombie_3_hasAdd, false),
    SaveKey::boolean("isScene_1_init_data", &DataSave::isScene_1_init_data, false),
    SaveKey::boolean("isScene_2_init_data", &DataSave::isScene_2_init_data, false),
    SaveKey::boolean("isScene_3_init_data", &DataSave::isScene_3_init_data, false),
    SaveKey::boolean("isScene_4_init_data", &DataSave::isScene_4_init_data, false),
    SaveKey::boolean("isScene_5_init_data", &DataSave::isScene_5_init_data, false),
    SaveKey::boolean("isScene_6_init_data", &DataSave::isScene_6_init_data, false),
    SaveKey::boolean("isScene_7_init_data", &DataSave::isScene_7_init_data, false),
    SaveKey::boolean("isScene_8_init_data", &DataSave::isScene_8_init_data, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_1_hasAdd", &DataSave::is_stage_2_scene_1_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_2_hasAdd", &DataSave::is_stage_2_scene_1_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_3_hasAdd", &DataSave::is_stage_2_scene_1_zombie_3_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_4_hasAdd", &DataSave::is_stage_2_scene_1_zombie_4_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_5_hasAdd", &DataSave::is_stage_2_scene_1_zombie_5_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_6_hasAdd", &DataSave::is_stage_2_scene_1_zombie_6_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_7_hasAdd", &DataSave::is_stage_2_scene_1_zombie_7_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_1_zombie_8_hasAdd", &DataSave::is_stage_2_scene_1_zombie_8_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_2_zombie_1_hasAdd", &DataSave::is_stage_2_scene_2_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_2_zombie_2_hasAdd", &DataSave::is_stage_2_scene_2_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_3_zombie_1_hasAdd", &DataSave::is_stage_2_scene_3_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_2_scene_3_zombie_2_hasAdd", &DataSave::is_stage_2_scene_3_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_1_hasAdd", &DataSave::is_stage_3_scene_1_zombie_1_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_2_hasAdd", &DataSave::is_stage_3_scene_1_zombie_2_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_3_hasAdd", &DataSave::is_stage_3_scene_1_zombie_3_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_4_hasAdd", &DataSave::is_stage_3_scene_1_zombie_4_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_5_hasAdd", &DataSave::is_stage_3_scene_1_zombie_5_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_6_hasAdd", &DataSave::is_stage_3_scene_1_zombie_6_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_7_hasAdd", &DataSave::is_stage_3_scene_1_zombie_7_hasAdd, false),
    SaveKey::boolean("is_stage_3_scene_1_zombie_8_hasAdd", &DataSave::is_stage_3_scene_1_zombie_8_hasAdd, false),
    SaveKey::boolean("isCompleteGameGuild", &DataSave::isCompleteGameGuild, false),
    SaveKey::integer("guideState", &DataSave::guideState, 1),
    SaveKey::text("firstWeaponName", &DataSave::firstWeaponName, ""),
    SaveKey::text("secondWeaponName", &DataSave::secondWeaponName, ""),
};

// Fails the build when a key is added or removed without the count being changed, so an entry
// can't get lost unnoticed in a list this long. One more key makes it 102.
static_assert(kSaveKeys.size() == 101);

}  // namespace

// The span points into a constant with static storage, so it stays valid for the whole run and
// nobody has to free it. Callers can't change the keys but, through the pointers in them, do reach
// the live fields.
std::span<const SaveKey> saveKeys() { return kSaveKeys; }

// Writes all keys, changed or not, from the fields as they are now. Calling it before the first
// getData would therefore replace the player's stored progress with the fields' starting values.
void DataSave::saveData() {
  auto* store = engine::KeyValueStore::getInstance();
  for (const SaveKey& key : kSaveKeys) {
    // kind says which of the three field pointers belongs to this key; it must be read before one
    // of them is followed.
    switch (key.kind) {
      case SaveKey::Kind::Int: store->setInt(key.name, *key.intField); break;
      case SaveKey::Kind::Bool: store->setBool(key.name, *key.boolField); break;
      case SaveKey::Kind::String: store->setString(key.name, *key.stringField); break;
    }
  }
  // A snapshot for the store's writer thread: the frame never waits for the device.
  store->commit();
}

// Replaces every listed field with its stored value or default, so changes made since the last
// saveData are lost when it is called again. The lock is recursive: a thread that already holds it
// may call this without blocking itself.
void DataSave::getData() {
  // Money from the Java side may arrive on another thread at any time; it must see the load whole.
  std::lock_guard<std::recursive_mutex> lock(engine::gameLock());
  auto* store = engine::KeyValueStore::getInstance();
  for (const SaveKey& key : kSaveKeys) {
    switch (key.kind) {
      // The default goes to the store with each read, so a key that was never saved, as on the
      // first start, still gives the field a defined value: stage_1_state becomes 1, stage_2_state
      // 0.
      case SaveKey::Kind::Int: *key.intField = store->getInt(key.name, key.intDefault); break;
      case SaveKey::Kind::Bool: *key.boolField = store->getBool(key.name, key.boolDefault); break;
      case SaveKey::Kind::String: *key.stringField = store->getString(key.name, key.stringDefault); break;
    }
  }
  // Runs once, on the first load only. It has to follow the loop, because the loop overwrites the
  // fields: with money 300 in the store, 500 added beforehand would be gone and the total 300,
  // while added afterwards it gives 800. loaded is set first, so code reached from applyPending
  // already sees the load as done.
  if (!loaded) {
    loaded = true;
    NativeCallbacks::applyPending();
  }
}

// Expects getData to have run, since it judges the loaded hero_life. Values of 1 and more stay as
// they are, so a hero saved with life 1 goes on with 1, while 0 or -35 becomes 200. A store
// without a saved life gives the default 200 and is left alone too.
void DataSave::reviveFallenHero() {
  if (hero_life >= 1) return;
  // Logged before the assignment below, so the line shows the value that was saved.
  engine::logMessage(engine::LogLevel::Info, "DataSave",
                     "hero_life %d was saved after a fall; the hero starts with life and power 200, as after RESTART",
                     hero_life);
  // Only life and power are refilled; armor, helm, ammunition and money keep their loaded values.
  hero_life = hero_power = 200;
  // Saving right away keeps the low value from coming back with the next load.
  saveData();
}

void DataSave::reSetAllData() {}
