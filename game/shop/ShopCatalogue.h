#pragma once

#include <array>
#include <cstddef>

// What the weapon shop sells: six tabs over eight tiles, thirty items named by their tag (101-107 helmets, 601-615
// guns, 631-638 melee weapons). Prices and figures follow from the tag.
namespace shop_catalogue {

enum class Tab { Melee, Pistols, Shotguns, Smgs, Rifles, Helmets };
inline constexpr size_t kTabCount = 6;

// Where a bag row with the item's picture shows the item as owned.
enum class OwnedTest { Never, TileOnly, TileAndDetail };

struct Item {
  int tag;
  Tab tab;
  const char* tileLabel;  // null: the tile shows its picture only
  const char* detailName;
  int ownedCategory;
  const char* ownedPic;
  OwnedTest owned;
  const char* bagName;  // null: no bag row exists for it, so it cannot be bought
  int bagNumber;        // rounds in a new gun's clip, 1 for melee, armour points for helmets
};

struct TabInfo {
  Tab tab;
  const char* button;
  float y;
  const char* tilePicture;  // printf format of the item number
  float tileScale;
  float tileDrop;  // how far below the tile's centre the picture sits
  size_t count;
  std::array<int, 8> items;
};

inline constexpr std::array<TabInfo, kTabCount> kTabs = {{
    {Tab::Melee, "btn_stick.png", 520, "stick_%d.png", 0.9f, 25, 8, {631, 632, 633, 634, 635, 636, 637, 638}},
    {Tab::Pistols, "btn_pistol.png", 440, "bag_right_show_weapon_%d.png", 1, 0, 4, {601, 602, 603, 604}},
    {Tab::Shotguns, "btn_shotgun.png", 360, "bag_right_show_weapon_%d.png", 1, 0, 4, {606, 608, 610, 613}},
    {Tab::Smgs, "btn_mp5.png", 280, "bag_right_show_weapon_%d.png", 1, 0, 3, {605, 607, 609}},
    {Tab::Rifles, "btn_rifle.png", 200, "bag_right_show_weapon_%d.png", 1, 0, 4, {611, 612, 614, 615}},
    {Tab::Helmets, "btn_helm.png", 120, "hero_helm_%d.png", 0.9f, 25, 7, {101, 102, 103, 104, 105, 106, 107}},
}};

constexpr const TabInfo& tabInfo(Tab tab) { return kTabs[static_cast<size_t>(tab)]; }

using enum OwnedTest;
using enum Tab;

// Every helmet's detail reads "HELM1"; its tile carries the same name rather than a melee weapon's.
inline constexpr std::array<Item, 30> kItems = {{
    {631, Melee, "Baseball Bat", "Baseball bat", 3, "weapon_stick_1.png", TileAndDetail, "weapon_stick_1", 1},
    {632, Melee, "Riot stick", "Police riot stick", 3, "weapon_stick_2.png", TileAndDetail, "weapon_stick_2", 1},
    {633, Melee, "Short knife", "Kitchen knife", 3, "weapon_stick_3.png", TileAndDetail, "weapon_stick_3", 1},
    {634, Melee, "Cricket bat", "Softball bat", 3, "weapon_stick_4.png", TileAndDetail, "weapon_stick_4", 1},
    {635, Melee, "Machete", "Machete", 3, "weapon_stick_5.png", TileAndDetail, "weapon_stick_5", 1},
    {636, Melee, "Nail stick", "Super big stick", 3, "weapon_stick_6.png", TileAndDetail, "weapon_stick_6", 1},
    {637, Melee, "Strong crowbar", "Crowbar", 3, "weapon_stick_7.png", TileAndDetail, "weapon_stick_7", 1},
    {638, Melee, "Sledge hammer", "Invincible sledgehammer", 3, "weapon_stick_8.png", TileAndDetail, "weapon_stick_8",
     1},
    {601, Pistols, nullptr, "Self defense revolver", 3, nullptr, Never, nullptr, 0},
    {602, Pistols, nullptr, "Glock GmbH", 3, nullptr, Never, nullptr, 0},
    {603, Pistols, "Colt Anaconda", "Colt Anaconda", 3, "weapon_magnum.png", TileAndDetail, "weapon_magnum", 6},
    {604, Pistols, "Desert Eagle", "Desert Eagle", 3, "weapon_deagle.png", TileAndDetail, "weapon_deagle", 7},
    {606, Shotguns, nullptr, "Old shotgun", 3, nullptr, Never, nullptr, 0},
    {608, Shotguns, nullptr, "Ithaca Model 37", 3, nullptr, Never, nullptr, 0},
    // The tile tests for the bag's mossberg while the detail names another gun: nothing to write for it.
    {610, Shotguns, "Mossberg", "Remington m870", 3, "weapon_mossberg.png", TileOnly, nullptr, 0},
    {613, Shotguns, "AA-12", "SPAS-12", 3, "weapon_aa12.png", TileAndDetail, "weapon_aa12", 12},
    {605, Smgs, "UZI", "UZI", 3, "weapon_mac10.png", TileAndDetail, "weapon_mac10", 20},
    {607, Smgs, "Mp5", "MP5", 3, "weapon_mp5.png", TileAndDetail, "weapon_mp5", 25},
    {609, Smgs, "Vector", "Vector", 3, "weapon_vector.png", TileAndDetail, "weapon_vector", 25},
    {611, Rifles, "HK416", "M416", 3, "weapon_hk416.png", TileAndDetail, "weapon_hk416", 30},
    {612, Rifles, nullptr, "SCAR", 3, nullptr, Never, nullptr, 0},
    {614, Rifles, "AK47", "AKM", 3, "weapon_ak47.png", TileAndDetail, "weapon_ak47", 30},
    {615, Rifles, "M249", "M249", 3, "weapon_m249.png", TileAndDetail, "weapon_m249", 200},
    {101, Helmets, "HELM1", "HELM1", 1, "hero_helm_1.png", TileOnly, "hero_helm_1", 100},
    {102, Helmets, "HELM1", "HELM1", 1, "hero_helm_2.png", TileOnly, "hero_helm_2", 150},
    {103, Helmets, "HELM1", "HELM1", 1, "hero_helm_3.png", TileOnly, "hero_helm_3", 300},
    {104, Helmets, "HELM1", "HELM1", 1, "hero_helm_4.png", TileOnly, "hero_helm_4", 400},
    {105, Helmets, "HELM1", "HELM1", 1, "hero_helm_5.png", TileOnly, "hero_helm_5", 500},
    {106, Helmets, "HELM1", "HELM1", 1, "hero_helm_6.png", TileOnly, "hero_helm_6", 600},
    {107, Helmets, "HELM1", "HELM1", 1, "hero_helm_7.png", TileOnly, "hero_helm_7", 700},
}};

// The item of a tag, or null for a tag the shop does not sell.
constexpr const Item* findItem(int tag) {
  for (const Item& item : kItems) {
    if (item.tag == tag) return &item;
  }
  return nullptr;
}

constexpr bool isMelee(int tag) { return tag >= 631; }
constexpr bool isHelmet(int tag) { return tag >= 101 && tag <= 107; }

// The number in the item's picture names; anything else counts as a gun.
constexpr int itemNumber(int tag) {
  if (isMelee(tag)) return tag - 630;
  if (isHelmet(tag)) return tag - 100;
  return tag - 600;
}

// Whole cash units.
constexpr int itemPrice(int tag) {
  if (isMelee(tag)) return (tag % 630) * 698 + 300;
  if (isHelmet(tag)) return (tag % 100) * 368 + 200;
  return (tag % 600) * 368 + 200;
}

// Helmets share the guns' rule, over the tag itself.
constexpr int itemFigure1(int tag) {
  if (isMelee(tag)) return static_cast<int>((tag % 630) * 2.3) + 5;
  return static_cast<int>((tag % 600) * 0.8) + 8;
}

constexpr double itemFigure2(int tag) {
  if (isMelee(tag)) return (tag % 630) * 0.6 + 0.5;
  return (tag % 600) * 0.2 + 0.3;
}

}  // namespace shop_catalogue
