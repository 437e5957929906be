// Which drawing each picture of the pack gets, by its name: one line a pattern, the first match wins.

#include <cctype>

#include "Art.h"
#include "ArtModels.h"

namespace resgen {

namespace {

using enum Art;

// Turns a picture's name into a drawing job. classify tries the table from the top with matches
// and returns the first rule that fits, or null; subjectOf then combines the entry with that rule
// and what it reads from the name, giving the Subject that drawing code such as drawIcon takes. A
// rule carries a single int whatever its drawing needs, so these one-letter helpers turn the
// various enums into that int, and the drawing side casts it back. The table is constant and
// nothing else is kept between calls.
constexpr int g(Glyph x) { return int(x); }
constexpr int p(PlateKind x) { return int(x); }
constexpr int w(PanelKind x) { return int(x); }
// Undone by drawIcon, which casts the param back to IconKind. The pair works only on rules whose
// drawing is Icon; the same int under Button is a Glyph.
constexpr int i(IconKind x) { return int(x); }
// The number is the place in GunModel, counted from None = 0, so Deagle gives 4 and Flamer 17.
// Adding a model in the middle shifts those after it.
constexpr int m(GunModel x) { return int(x); }

constexpr Rule kRules[] = {
    // Holders and small pieces.
    {"shadow.png", Shadow},
    {"hand.png", Icon, i(IconKind::GuideHand)},
    {"arm.png", Icon, i(IconKind::Grab)},
    // Title page and hero editor.
    {"firstbg.png", TitleBackdrop},
    {"mode_bg.png", Plate, p(PlateKind::Mode)},
    {"head_big/custom_bg.jpg", EditorBackdrop},
    {"head_big/custom_role_bg.png", Portrait},
    {"head_big/*_head_*_color_0.png", HeadFront},
    {"head_big/*_face.png", FaceFront},
    {"head_big/*_hair_styal_*_front.png", FringeFront},
    {"head_big/*_hair_styal_*.png", HairFront},
    {"head_big/custom_male_or_female.png", ChoiceBox},
    {"head_big/icon_right.png", Icon, i(IconKind::Tick)},
    {"head_big/btn_custom_style.png", Plate, p(PlateKind::Row)},
    {"head_big/btn_next.png", Button, g(Glyph::Next)},
    // City map.
    {"map_main.jpg", MapBackdrop},
    {"city_block_*_*.png", Flat},  // the lock, yellow and green washes over a block
    {"city_block_*.png", CityBlock},
    {"state_lock.png", Icon, i(IconKind::Lock)},
    {"btn_to_safe_house.png", Button, g(Glyph::House)},
    {"mission_kuang.png", Plate, p(PlateKind::Box)},
    {"mission_kuang_choosed.png", Plate, p(PlateKind::BoxChosen)},
    {"mission_kuang_no.png", Plate, p(PlateKind::BoxOff)},
    {"xuetiao/xuetiao_xia.png", BarTrough},
    {"xuetiao/xuetiao_01.png", BarFill, 0},
    {"xuetiao/xuetiao_02.png", BarFill, 1},
    {"xuetiao/xuetiao_03.png", BarFill, 2},
    {"map_begin_ui.png", Panel, w(PanelKind::Mission)},
    {"btn_gun_close.png", Button, g(Glyph::Close)},
    {"btn_bg.png", Plate, p(PlateKind::Wide)},
    // Safe house and battle controls.
    {"btn_to_right.png", Button, g(Glyph::ArrowRight)},
    {"btn_to_left.png", Button, g(Glyph::ArrowLeft)},
    {"btn_run.png", Button, g(Glyph::Run)},
    {"btn_change_model.png", Button, g(Glyph::Model)},
    {"btn_reload.png", Button, g(Glyph::Reload)},
    {"btn_kick.png", Button, g(Glyph::Kick)},
    {"btn_big_kick.png", Button, g(Glyph::BigKick)},
    {"btn_change_weapon.png", Button, g(Glyph::Switch)},
    // The battle scene lays a supply and its white count over this plate: nothing of its own to fight them.
    {"btn_stick_attack.png", Plate, p(PlateKind::Supply)},
    {"supply/supply_2.png", Icon, i(IconKind::Medkit)},
    {"supply/supply_6.png", Icon, i(IconKind::EnergyDrink)},
    {"btn_fire.png", Button, g(Glyph::Knob)},
    {"Direction_bt2.png", Button, g(Glyph::JoystickBase)},
    {"header_frontbk.png", Plate, p(PlateKind::Header)},
    // HUD.
    {"cash.png", Icon, i(IconKind::Cash)},
    {"btn_add_3.png", Button, g(Glyph::Plus)},
    {"icon/life_bg.png", BarTrough},
    {"icon/pro_bg_hp.png", BarFill, 0},
    {"icon/pro_bg_hungry.png", BarFill, 3},
    {"game_icon_1.png", Icon, i(IconKind::Life)},
    {"game_icon_2.png", Icon, i(IconKind::Armour)},
    {"game_icon_3.png", Icon, i(IconKind::Power)},
    {"btn_bag.png", Button, g(Glyph::Bag)},
    {"btn_home.png", Button, g(Glyph::House)},
    {"icon_ammo_*.png", Icon, i(IconKind::Ammo)},
    {"flame_icon.png", Icon, i(IconKind::FlameFuel)},
    {"hitbg.png", Flash},
    {"game_ui/gamefailed_bg.png", Panel, w(PanelKind::GameOver)},
    {"game_ui/next_arean_bg.png", Panel, w(PanelKind::NextArea)},
    {"btn_shop_2.png", Button, g(Glyph::Shop)},
    {"user_ui/suggest_bg.png", Panel, w(PanelKind::Rating)},
    {"user_ui/star.png", Icon, i(IconKind::StarOn)},
    {"user_ui/star_bg.png", Icon, i(IconKind::StarOff)},
    {"user_ui/btn_ok.png", Button, g(Glyph::Ok)},
    {"user_ui/btn_no.png", Button, g(Glyph::No)},
    {"user_ui/suggest_done.png", Panel, w(PanelKind::Thanks)},
    {"user_ui/reward_ads_tip2.png", Panel, w(PanelKind::RewardTip)},
    {"user_ui/btn_close_tip.png", Button, g(Glyph::Close)},
    // Streets and interiors.
    {"map*_*.jpg", Street},
    {"car_*.png", Car},
    // A door's button: stretched over the door picture indoors, so a frame that lights the door up.
    {"house/btn_out_door2.png", DoorTip, g(Glyph::DoorOut)},
    {"house/btn_room_to_left.png", DoorTip, g(Glyph::ArrowLeft)},
    {"house/btn_room_to_right.png", DoorTip, g(Glyph::ArrowRight)},
    {"house/btn_room_search.png", Button, g(Glyph::Search)},
    {"house/house_wall.png", RoomWall},
    {"house/ground_*.png", Floor},
    {"house/lobby_*.png", Lobby},
    {"house/light_*.png", Lamp},
    {"house/middle_door_*.png", Door},
    {"house/*_door_*.png", SideDoor},
    {"house/windows_*.png", Window},
    {"house/furniture_*.png", Furniture},
    {"house/bed_*.png", Bed},
    {"house/storage_box_*.png", Crate},
    {"house/carpet_*.png", Rug},
    {"house/item_shelt_*.png", Shelf},
    {"house/wall_break.png", CeilingHole},
    {"house/wall_break_smoke.png", Dust},
    {"house/effect_36.plist", Glow},
    // Bag.
    {"bag_bg.png", Panel, w(PanelKind::Bag)},
    {"iterm_bg.png", Tile},
    {"btn_equiped.png", Tag, 0},
    {"bag_filter_*.png", FilterTab},
    {"icon_bg.png", Plate, p(PlateKind::Header)},
    {"bonus_trunk_premium1.png", Button, g(Glyph::Chest)},
    {"btn_shop.png", Button, g(Glyph::Shop)},
    {"detail_bg.png", Panel, w(PanelKind::Detail)},
    {"supply_1.png", Icon, i(IconKind::Bandage)},
    {"supply_2.png", Icon, i(IconKind::Medkit)},
    {"supply_3.png", Icon, i(IconKind::Food)},
    {"supply_4.png", Icon, i(IconKind::Snack)},
    {"supply_5.png", Icon, i(IconKind::Water)},
    {"supply_6.png", Icon, i(IconKind::EnergyDrink)},
    {"supply_*.png", Icon, i(IconKind::AmmoBox)},
    {"choose_weapon_bg.png", Panel, w(PanelKind::Chooser)},
    {"weapon_detail_bg_2.png", Panel, w(PanelKind::Slot)},
    {"game_ui/buy_ammo_bg.png", Panel, w(PanelKind::AmmoPopup)},
    // Weapon shop and cash shop.
    {"quest_bg.png", Panel, w(PanelKind::Shop)},
    {"iterm_256_bg.png", ShopTile},
    {"btn_close_quest.png", Button, g(Glyph::Close)},
    {"btn_stick.png", FilterTab},
    {"btn_pistol.png", FilterTab},
    {"btn_shotgun.png", FilterTab},
    {"btn_mp5.png", FilterTab},
    {"btn_rifle.png", FilterTab},
    {"btn_helm.png", FilterTab},
    {"stick_*.png", Melee},
    {"bag_right_show_weapon_*.png", Gun},
    {"icon_owned.png", Tag, 1},
    {"npc_mask.jpg", Panel, w(PanelKind::ShopDetail)},
    {"icon_critical.png", Icon, i(IconKind::Critical)},
    {"icon_lucky.png", Icon, i(IconKind::Lucky)},
    {"icon_damage_*.png", Icon, i(IconKind::Damage)},
    {"button3.png", Plate, p(PlateKind::Wide)},
    {"watchtip_bg.png", Panel, w(PanelKind::WatchTip)},
    {"money_shop_bg.png", Panel, w(PanelKind::CashShop)},
    {"icon_buy_money.png", Panel, w(PanelKind::CashCard)},
    {"buy_cash_*.png", Icon, i(IconKind::CashPile)},
    // The hero.
    {"hero_head_*_color_0.png", HeadSide},
    {"hero_head_*_face.png", FaceSide},
    {"hero_*_hair_styal_*_front.png", FringeSide},
    {"hero_*_hair_styal_*.png", HairSide},
    {"hero_hat_*.png", Hat},
    {"hero_helm_*.png", Helmet},
    {"hero_skin/hero_clother_*.png", Torso},
    {"hero_skin/hero_big_arm_*.png", UpperSleeve},
    {"hero_skin/hero_little_arm_*.png", LowerSleeve},
    {"hero_skin/hero_big_leg_*.png", Thigh},
    {"hero_skin/hero_little_leg_*.png", Shin},
    {"hero_skin/hero_foot_*.png", Shoe},
    {"hero_clother_*.png", ShirtItem},
    {"bag_1.png", Backpack},
    {"flame_back.png", FuelTank},
    // Weapons.
    {"weapon_*_clip.png", Magazine},
    {"weapon_*_handguard.png", Handguard},
    {"weapon_stick_*.png", Melee},
    {"weapon_shop_*.png", Gun},
    {"weapon_deagle.png", Gun, m(GunModel::Deagle)},
    {"weapon_magnum.png", Gun, m(GunModel::Magnum)},
    {"weapon_mac10.png", Gun, m(GunModel::Mac10)},
    {"weapon_mp5.png", Gun, m(GunModel::Mp5)},
    {"weapon_vector.png", Gun, m(GunModel::Vector)},
    {"weapon_hk416.png", Gun, m(GunModel::Hk416)},
    {"weapon_ak47.png", Gun, m(GunModel::Ak47)},
    {"weapon_ak47u.png", Gun, m(GunModel::Ak47u)},
    {"weapon_m249.png", Gun, m(GunModel::M249)},
    {"weapon_flame.png", Gun, m(GunModel::Flamer)},
    {"weapon_mossberg.png", Gun, m(GunModel::Mossberg)},
    {"weapon_aa12.png", Gun, m(GunModel::Aa12)},
    // Shots and effects.
    {"bullet.png", Bullet},
    {"bullet_smoke.png", Trail},
    {"buttlet_shell_*.png", Shell},
    {"fire_smoke.plist", Smoke},
    {"flame.plist", Flame},
    {"blood/*.plist", Blood},
    // Zombies and dogs.
    {"newSkin/zombie_newHead_*.png", ZombieHead},
    {"newSkin/zombie_newBody_*.png", ZombieTorso},
    {"newSkin/zombie_new_big_arm_*.png", ZombieUpperArm},
    {"newSkin/zombie_new_little_arm_*.png", ZombieForearm},
    {"newSkin/zombie_new_big_leg_*.png", ZombieThigh},
    {"newSkin/zombie_new_little_leg_*.png", ZombieShin},
    {"newSkin/zombie_hat_*.png", Hat},
    {"newSkin/zombie_*_hand_*.png", ZombieHand},
    {"newSkin/foot_*.png", ZombieFoot},
    {"zombie_dog/dog_head.png", DogHead},
    {"zombie_dog/dog_jaw.png", DogJaw},
    {"zombie_dog/dog_body.png", DogBody},
    {"zombie_dog/dog_tail.png", DogTail},
    {"zombie_dog/dog_big_leg.png", DogUpperLeg},
    {"zombie_dog/dog_little_leg.png", DogLowerLeg},
};

// '*' matches any run of characters, everything else itself.
bool matches(const char* pattern, const char* name) {
  // The pattern must use up the whole name: arm.png does not match hero_arm.png or arm.png.bak.
  // Letter case counts too.
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') {
    // Lets the star take nothing first, then one character more each time. For supply_*.png and
    // supply_12.png the rest of the pattern, .png, is tried against 12.png, then 2.png, then .png,
    // which fits.
    for (const char* n = name;; ++n) {
      if (matches(pattern + 1, n)) return true;
      // Checked after the attempt and not before, so a star at the end of a pattern can still
      // match an empty rest. It also stops n from running past the terminator.
      if (*n == '\0') return false;
    }
  }
  // If the name ends first, its terminator differs from the pattern's character and the && stops
  // there, so name + 1 is never read past the end. Each call moves one step along the pattern, so
  // the depth of recursion is bounded by the pattern's length.
  return *pattern == *name && matches(pattern + 1, name + 1);
}

}  // namespace

// The result points into kRules, so it stays valid for the whole run and must not be freed. Null
// means that no pattern fits, and a caller has to test for it before passing the rule to
// subjectOf.
const Rule* classify(const std::string& name) {
  // Must loop by reference: with a copy, the returned address would be that of a local that is
  // gone after the return.
  for (const Rule& r : kRules)
    if (matches(r.pattern, name.c_str())) return &r;
  return nullptr;
}

// Expects the rule that classify found for this same entry; nothing here checks that the two
// belong together. For supply_9.png the rule is the AmmoBox one and the number is 9, which is how
// drawIconAt comes to pick the second box.
Subject subjectOf(const Entry& e, const Rule& rule) {
  std::string base = e.name;
  // The folder goes first and the extension second, so a dot in a folder name can't cut the name
  // short. head_big/btn_next.png becomes btn_next.png and then btn_next. A name without a slash or
  // a dot skips that step.
  size_t slash = base.rfind('/');
  if (slash != std::string::npos) base = base.substr(slash + 1);
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base = base.substr(0, dot);
  // The last run of digits in the file name (hair style 12, skin 16, block 9).
  int number = 0;
  // Finds the last digit, which is the end of the run wanted. Earlier runs are ignored:
  // hero_1_hair_styal_12_front gives 12, and hero_head_3_color_0 gives 0, not 3. Digits that
  // belong to a word count as well, so weapon_mp5 gives 5.
  size_t end = base.find_last_of("0123456789");
  // A name without digits keeps number 0, which can't be told apart from a name whose last run is
  // 0.
  if (end != std::string::npos) {
    // Walks back to the first digit of the run; the start > 0 test stops it when the name begins
    // with digits. The cast is needed because std::isdigit is undefined for negative values, which
    // a plain char can hold.
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(base[start - 1]))) --start;
    // Both ends are inclusive, hence the + 1. Leading zeros are dropped, so 08 gives 8. A run too
    // large for an int makes std::stoi throw std::out_of_range.
    number = std::stoi(base.substr(start, end - start + 1));
  }
  // The search for female covers the full name, folder included, and not just base. It has to be
  // that word, since male is also found inside female.
  return Subject{e, base, number, e.name.find("female") != std::string::npos, rule.param};
}

}  // namespace resgen
