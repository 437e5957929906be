#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>

// What every area of a stage is made of, piece by piece in the order they are made: the scenery with its
// pictures, places, depths, tints and scales, the doors with the scene each leads to and its button, the search
// points with their loot position, and where in that order the hero comes in. One builder walks these tables
// (GameAreas.cpp); the tests walk them against what a built stage holds.
namespace area_layouts {

enum class Recipe : uint8_t {
  Backdrop,      // a street's left or right half: anchored at its left edge, at mid height, right after the other
  Plain,         // a picture at its place
  Ground,        // an interior's floor: its lower edge on y 0
  StreetDoor,    // an invisible tap area over the street's door, scaled 1.3, with its hidden door button
  InteriorDoor,  // a door picture with its hidden door button stretched over it
  SearchPoint,   // a picture holding this visit's loot at its position, with a search button and a glow per item
  Hero,          // the hero is made here, standing at (x, y)
};

struct Tint {
  bool set = false;
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
};

struct AreaPiece {
  Recipe recipe;
  const char* picture = nullptr;  // the hero's row has none
  float x = 0;                    // backdrops: laid out from their pictures' widths instead
  float y = 0;                    // backdrops: half the visible height instead
  int depth = 0;
  Tint tint{};
  float scale = 1;
  int target = 0;                // door: the scene it leads to; search point: its position 100 x scene + k
  const char* button = nullptr;  // door: its button picture
  bool itemsAfterTable = false;  // search point: its items are read once the whole table is made
  bool guideHand = false;        // search point: carries the tutorial's rocking hand while it holds loot
};

struct AreaLayout {
  int scene;
  bool interior;  // interiors live in the battle layer, 1600 wide, and open with the door sound; streets in `scene`
  std::span<const AreaPiece> pieces;
  bool presetsOffset = false;  // rooms entered from the hall start scrolled
  int presetOffsetX = 0;
};

inline constexpr int kInteriorWidth = 1600;
inline constexpr const char* kDoorSound = "sound/player/sound_door1.mp3";
inline constexpr float kStreetDoorScale = 1.3f;
inline constexpr int kStreetDoorDepth = 1800;
inline constexpr int kInteriorDoorDepth = 1;
inline constexpr const char* kGroundPicture = "house/ground_1.png";
// Search-point glow: one looping sheet per item lying there.
inline constexpr const char* kGlowPlist = "house/effect_36.plist";
inline constexpr const char* kGlowTexture = "house/effect_36.png";
inline constexpr const char* kGlowPrefix = "effect_36_";
inline constexpr int kGlowFrames = 20;
inline constexpr float kGlowDelay = 0.05f;
// The tutorial's hand on area 1's second car, shown up to this guide step.
inline constexpr const char* kHandPicture = "hand.png";
inline constexpr int kHandDepth = 666;
inline constexpr int kHandLastGuideState = 2;

inline constexpr Tint kBlueWall{true, 190, 225, 225};
inline constexpr Tint kRedFloor{true, 201, 115, 87};
inline constexpr Tint kBrownFloor{true, 170, 151, 119};

inline constexpr const char* kOutDoor = "house/btn_out_door2.png";
inline constexpr const char* kToLeft = "house/btn_room_to_left.png";
inline constexpr const char* kToRight = "house/btn_room_to_right.png";

// clang-format off
constexpr AreaPiece backdrop(const char* picture) { return {Recipe::Backdrop, picture}; }
constexpr AreaPiece plain(const char* picture, float x, float y, int depth, Tint tint = {}) {
  return {Recipe::Plain, picture, x, y, depth, tint};
}
constexpr AreaPiece ground(Tint tint) { return {Recipe::Ground, kGroundPicture, 800, 320, 0, tint}; }
constexpr AreaPiece streetDoor(float x, float y, int target, const char* button) {
  return {Recipe::StreetDoor, "emptyBigSprite.png", x, y, kStreetDoorDepth, {}, kStreetDoorScale, target, button};
}
constexpr AreaPiece interiorDoor(const char* picture, float x, float y, int target, const char* button) {
  return {Recipe::InteriorDoor, picture, x, y, kInteriorDoorDepth, {}, 1, target, button};
}
constexpr AreaPiece searchPoint(const char* picture, float x, float y, int depth, int position, float scale = 1) {
  return {Recipe::SearchPoint, picture, x, y, depth, {}, scale, position};
}
constexpr AreaPiece hero(float x, float y) { return {Recipe::Hero, nullptr, x, y}; }

// Area 1, street: the cars at depth 3 and 1800 stand behind and in front of the hero (depth 380). The second car's
// loot is read after the doors are made; it carries the tutorial's hand.
inline constexpr AreaPiece kArea1[] = {
    backdrop("map1_1.jpg"),
    backdrop("map1_2.jpg"),
    hero(100, 260),
    searchPoint("car_1.png", 900, 300, 3, 101, 1.3f),
    {.recipe = Recipe::SearchPoint, .picture = "car_3.png", .x = 600, .y = 30, .depth = 1800, .scale = 1.3f,
     .target = 102, .itemsAfterTable = true, .guideHand = true},
    streetDoor(4390, 390, 2, kOutDoor),
    streetDoor(4800, 390, 5, kToRight),
};

// Area 2, the house hall.
inline constexpr AreaPiece kArea2[] = {
    plain("house/house_wall.png", 800, 320, 1, kBlueWall),
    plain("house/light_1.png", 300, 600, 1),
    plain("house/light_1.png", 800, 600, 1),
    plain("house/light_1.png", 1300, 600, 1),
    interiorDoor("house/middle_door_2.png", 650, 310, 1, kOutDoor),
    plain("house/windows_6.png", 350, 350, 1),
    plain("house/windows_3.png", 1200, 350, 1),
    searchPoint("house/furniture_2.png", 950, 230, 2, 201),
    plain("house/furniture_3.png", 350, 200, 0),
    interiorDoor("house/left_door_2.png", 50, 250, 3, kToLeft),
    interiorDoor("house/right_door_2.png", 1550, 250, 4, kToRight),
    ground(kRedFloor),
    hero(650, 260),
};

// Area 3, the room left of the hall.
inline constexpr AreaPiece kArea3[] = {
    plain("house/house_wall.png", 800, 320, 1, kBlueWall),
    plain("house/light_1.png", 300, 600, 1),
    plain("house/light_1.png", 800, 600, 1),
    plain("house/light_1.png", 1300, 600, 1),
    plain("house/windows_6.png", 350, 350, 1),
    plain("house/windows_3.png", 1200, 350, 1),
    searchPoint("house/bed_1.png", 950, 180, 2, 301),
    plain("house/furniture_3.png", 350, 200, 0),
    interiorDoor("house/right_door_2.png", 1550, 250, 2, kToRight),
    ground(kRedFloor),
    hero(1000, 260),
};

// Area 4, the room right of the hall.
inline constexpr AreaPiece kArea4[] = {
    plain("house/house_wall.png", 800, 320, 1, kBlueWall),
    plain("house/light_1.png", 300, 600, 1),
    plain("house/light_1.png", 800, 600, 1),
    plain("house/light_1.png", 1300, 600, 1),
    plain("house/windows_6.png", 350, 350, 1),
    plain("house/windows_3.png", 1200, 350, 1),
    plain("house/bed_2.png", 500, 210, 2),
    searchPoint("house/furniture_2.png", 950, 230, 2, 401),
    plain("house/furniture_3.png", 350, 200, 0),
    interiorDoor("house/left_door_2.png", 50, 250, 2, kToLeft),
    ground(kRedFloor),
    hero(50, 260),
};

// Area 5, street: the hero comes in after the doors, at the left end.
inline constexpr AreaPiece kArea5[] = {
    backdrop("map2_1.jpg"),
    backdrop("map2_2.jpg"),
    streetDoor(580, 390, 6, kOutDoor),
    streetDoor(150, 350, 1, kToLeft),
    streetDoor(1880, 390, 7, kOutDoor),
    streetDoor(4120, 390, 8, kOutDoor),
    streetDoor(4880, 350, 11, kToRight),
    hero(0, 260),
};

// Area 6, a room off street 5.
inline constexpr AreaPiece kArea6[] = {
    plain("house/house_wall.png", 800, 320, 1),
    plain("house/light_1.png", 300, 600, 1),
    plain("house/light_1.png", 800, 600, 1),
    plain("house/light_1.png", 1300, 600, 1),
    interiorDoor("house/middle_door_2.png", 650, 310, 5, kOutDoor),
    plain("house/windows_6.png", 350, 350, 1),
    plain("house/windows_3.png", 1200, 350, 1),
    searchPoint("house/storage_box_1.png", 950, 150, 2, 601),
    plain("house/furniture_3.png", 350, 200, 0),
    ground(kBrownFloor),
    plain("house/carpet_1.png", 800, 100, 1),
    hero(850, 260),
};

// Area 7, a room off street 5.
inline constexpr AreaPiece kArea7[] = {
    plain("house/house_wall.png", 800, 320, 1, kBlueWall),
    plain("house/light_1.png", 300, 600, 1),
    plain("house/light_1.png", 800, 600, 1),
    plain("house/light_1.png", 1300, 600, 1),
    interiorDoor("house/middle_door_2.png", 650, 310, 5, kOutDoor),
    plain("house/windows_6.png", 350, 350, 1),
    plain("house/windows_3.png", 1200, 350, 1),
    searchPoint("house/furniture_2.png", 950, 230, 2, 701),
    plain("house/furniture_3.png", 350, 200, 0),
    ground(kRedFloor),
    hero(650, 260),
};

// Area 8, the lobby: no floor piece and no search point; the hero stands lower, at depth 430.
inline constexpr AreaPiece kArea8[] = {
    plain("house/lobby_1.png", 800, 320, 1, kBlueWall),
    interiorDoor(kOutDoor, 750, 310, 5, kOutDoor),
    hero(650, 210),
};

// Area 11, street: area 5's doors in their places, the left one leading to room 12.
inline constexpr AreaPiece kArea11[] = {
    backdrop("map3_1.jpg"),
    backdrop("map3_2.jpg"),
    streetDoor(580, 390, 6, kOutDoor),
    streetDoor(150, 350, 12, kToLeft),
    streetDoor(1880, 390, 7, kOutDoor),
    streetDoor(4120, 390, 8, kOutDoor),
    streetDoor(4880, 350, 11, kToRight),
    hero(0, 260),
};

// Area 12, a room off street 11: no search point.
inline constexpr AreaPiece kArea12[] = {
    plain("house/house_wall.png", 800, 320, 1),
    plain("house/light_1.png", 300, 600, 1),
    plain("house/light_1.png", 800, 600, 1),
    plain("house/light_1.png", 1300, 600, 1),
    interiorDoor("house/middle_door_2.png", 650, 310, 5, kOutDoor),
    plain("house/windows_6.png", 350, 350, 1),
    plain("house/windows_3.png", 1200, 350, 1),
    ground(kBrownFloor),
    plain("house/carpet_1.png", 800, 100, 1),
    hero(850, 260),
};

// The endless arena: street 11's backdrops and the hero, nothing else.
inline constexpr AreaPiece kEndlessArena[] = {
    backdrop("map3_1.jpg"),
    backdrop("map3_2.jpg"),
    hero(0, 260),
};

inline constexpr AreaLayout kAreaLayouts[] = {
    {1, false, kArea1},
    {2, true, kArea2},
    {3, true, kArea3, true, -500},
    {4, true, kArea4, true, -50},
    {5, false, kArea5},
    {6, true, kArea6},
    {7, true, kArea7},
    {8, true, kArea8},
    {11, false, kArea11},
    {12, true, kArea12},
    {601, false, kEndlessArena},
};
// clang-format on

// Where a scene number's layout stands in kAreaLayouts; its size for a number that has no area.
constexpr size_t areaLayoutIndex(int scene) {
  size_t i = 0;
  while (i < std::size(kAreaLayouts) && kAreaLayouts[i].scene != scene) ++i;
  return i;
}

// The layout of a scene number, or null for a number that has no area.
constexpr const AreaLayout* areaLayoutOf(int scene) {
  const size_t i = areaLayoutIndex(scene);
  return i < std::size(kAreaLayouts) ? &kAreaLayouts[i] : nullptr;
}

}  // namespace area_layouts
