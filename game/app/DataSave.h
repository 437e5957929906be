#pragma once

#include <span>
#include <string>

// The save game: every saved field is one key of the settings store, named as the field. The transient fields
// carry values between screens and are never stored.
class DataSave {
 public:
  DataSave() = delete;

  static void saveData();
  static void getData();
  static void reSetAllData();

  // True once getData() has run in this process; money from the Java side waits for it.
  static bool hasLoaded() { return loaded; }
  // Tests replay a launch: the next getData counts as the first load again.
  static void forgetLoaded() { loaded = false; }

  // A stored hero_life below 1 is a game that ended with the hero down and was saved after the fall (a kill paid
  // for by a bullet still in flight, money from the Java side, a purchase under the game-over panel). The screens
  // that build a hero call this after their load: the hero starts as after RESTART, life and power 200, saved at
  // once so that a later reload of the save game (the weapon shop's) cannot bring the fall back.
  static void reviveFallenHero();

  // The weapon type of the slot in hand: the first slot's while hero_nowUse_first_or_second is 1, else the second's.
  static int weaponTypeInHand() {
    return hero_nowUse_first_or_second == 1 ? hero_firstWeapon_type : hero_secondWeapon_type;
  }

  // Saved fields, in the order they are written.
  static inline int showAdsIndex{};
  static inline int hero_firstWeapon_type{};
  static inline int hero_secondWeapon_type{};
  static inline int hero_nowUse_first_or_second{};
  static inline int nowPlaySceneNumber{};
  static inline int nowPlayBlockNumber{};
  static inline int medicines_number{};
  static inline int energy_drink_number{};
  static inline int hero_life{};
  static inline int hero_armor_life{};
  static inline int hero_exp{};
  static inline int hero_power{};
  static inline int hero_total_armor_life{};
  static inline int hero_helm_life{};
  static inline int maleOrFemale{};
  static inline int hair_color_type{};
  static inline int hair_type{};
  static inline int skin_color_type{};
  static inline int hero_helmet_type{};
  static inline int hero_glass_type{};
  static inline int hero_clothes_type{};
  static inline int hero_pants_type{};
  static inline int hero_shoes_type{};
  static inline int hero_armor_type{};
  static inline bool isHaveCustomAppearance{};
  static inline bool isPlayEffect{};
  static inline bool isFirstTimePlay{};
  static inline bool isHasShowUserCare{};
  static inline int money{};
  static inline int nowUse_weapon_ammoNumber{};
  static inline int ammo_1_number{};
  static inline int ammo_2_number{};
  static inline int ammo_3_number{};
  static inline int ammo_4_number{};
  static inline int ammo_5_number{};
  static inline int stage_1_state{};
  static inline int stage_1_safe_rate{};
  static inline int stage_2_state{};
  static inline int stage_2_safe_rate{};
  static inline int stage_3_state{};
  static inline int stage_3_safe_rate{};
  static inline int stage_4_state{};
  static inline int stage_4_safe_rate{};
  static inline int stage_5_state{};
  static inline int stage_5_safe_rate{};
  static inline int stage_6_state{};
  static inline int stage_6_safe_rate{};
  static inline int stage_7_state{};
  static inline int stage_7_safe_rate{};
  static inline int stage_8_state{};
  static inline int stage_8_safe_rate{};
  static inline int stage_9_state{};
  static inline int stage_9_safe_rate{};
  static inline bool is_stage_1_scene_1_zombie_1_hasAdd{};
  static inline bool is_stage_1_scene_1_zombie_2_hasAdd{};
  static inline bool is_stage_1_scene_1_zombie_3_hasAdd{};
  static inline bool is_stage_1_scene_1_zombie_4_hasAdd{};
  static inline bool is_stage_1_scene_1_zombie_5_hasAdd{};
  static inline bool is_stage_1_scene_1_zombie_6_hasAdd{};
  static inline bool is_stage_1_scene_1_zombie_7_hasAdd{};
  static inline bool is_stage_1_scene_1_zombie_8_hasAdd{};
  static inline bool is_stage_1_scene_2_zombie_1_hasAdd{};
  static inline bool is_stage_1_scene_2_zombie_2_hasAdd{};
  static inline bool is_stage_1_scene_3_zombie_1_hasAdd{};
  static inline bool is_stage_1_scene_3_zombie_2_hasAdd{};
  static inline bool is_stage_1_scene_3_zombie_3_hasAdd{};
  static inline bool is_stage_1_scene_4_zombie_1_hasAdd{};
  static inline bool is_stage_1_scene_4_zombie_2_hasAdd{};
  static inline bool is_stage_1_scene_4_zombie_3_hasAdd{};
  static inline bool isScene_1_init_data{};
  static inline bool isScene_2_init_data{};
  static inline bool isScene_3_init_data{};
  static inline bool isScene_4_init_data{};
  static inline bool isScene_5_init_data{};
  static inline bool isScene_6_init_data{};
  static inline bool isScene_7_init_data{};
  static inline bool isScene_8_init_data{};
  static inline bool is_stage_2_scene_1_zombie_1_hasAdd{};
  static inline bool is_stage_2_scene_1_zombie_2_hasAdd{};
  static inline bool is_stage_2_scene_1_zombie_3_hasAdd{};
  static inline bool is_stage_2_scene_1_zombie_4_hasAdd{};
  static inline bool is_stage_2_scene_1_zombie_5_hasAdd{};
  static inline bool is_stage_2_scene_1_zombie_6_hasAdd{};
  static inline bool is_stage_2_scene_1_zombie_7_hasAdd{};
  static inline bool is_stage_2_scene_1_zombie_8_hasAdd{};
  static inline bool is_stage_2_scene_2_zombie_1_hasAdd{};
  static inline bool is_stage_2_scene_2_zombie_2_hasAdd{};
  static inline bool is_stage_2_scene_3_zombie_1_hasAdd{};
  static inline bool is_stage_2_scene_3_zombie_2_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_1_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_2_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_3_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_4_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_5_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_6_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_7_hasAdd{};
  static inline bool is_stage_3_scene_1_zombie_8_hasAdd{};
  static inline bool isCompleteGameGuild{};
  static inline int guideState{};
  static inline std::string firstWeaponName{};
  static inline std::string secondWeaponName{};

  // Transient fields.
  static inline bool isHasOpenBag{};
  static inline bool is_hero_changeSkin{};
  static inline bool is_hero_changeWeapon{};
  static inline bool isNeedChangeHeroPosition{};
  static inline int changeHeroInit_x{};
  static inline int changeHeroInit_y{};
  static inline int changeOffset_x{};
  static inline int changeOffset_y{};
  static inline int lastSceneIndex{};
  static inline int lastHeroInit_x{};
  static inline int lastHeroInit_y{};
  static inline int lastOffset_x{};
  static inline int lastOffset_y{};

 private:
  static inline bool loaded{};
};

// One saved key: its name, the field it is stored from and its load default.
struct SaveKey {
  enum class Kind { Int, Bool, String };

  const char* name;
  Kind kind;
  int* intField;
  bool* boolField;
  std::string* stringField;
  int intDefault;
  bool boolDefault;
  const char* stringDefault;

  static constexpr SaveKey integer(const char* n, int* f, int d) {
    return {n, Kind::Int, f, nullptr, nullptr, d, false, nullptr};
  }
  static constexpr SaveKey boolean(const char* n, bool* f, bool d) {
    return {n, Kind::Bool, nullptr, f, nullptr, 0, d, nullptr};
  }
  static constexpr SaveKey text(const char* n, std::string* f, const char* d) {
    return {n, Kind::String, nullptr, nullptr, f, 0, false, d};
  }
};

// All 101 saved keys, in the order saveData writes them.
std::span<const SaveKey> saveKeys();
