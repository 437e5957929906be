#pragma once

#include <limits>
#include <span>

#include "app/DataSave.h"

// The scripted cast of the story's areas: one row per block, each guarded by its saved flag. A block is placed on
// every visit until the kill of its zombie sets the flag.
namespace placements {

enum class FirstState { Lie, Prone, Walk, Run };

// Right: rotation 0 and facing right. RightRotation: rotation 0 alone. LeftRotation: rotation 180. Left: as the
// zombie was made.
enum class Facing { Left, Right, RightRotation, LeftRotation };

enum class Cast { Zombie, CeilingTrap };

inline constexpr int kNoDog = std::numeric_limits<int>::min();

struct Placement {
  bool* flag;
  Cast cast;
  int dogX;  // kNoDog: the block has no dog; a dog is made first, at y 150
  int x;
  int skin;
  int secondSkin;  // 0: dressed once
  int hatNumber;   // 0: none
  int life;        // 0: what the skin gives
  int placementId;
  FirstState state;
  Facing facing;
  int moveSpeed;  // 0: the default
  bool isRunner;
  int y;  // 0: 210 to 229 at random
};

using enum FirstState;
using enum Facing;

// A ceiling trap in place of a zombie; its three zombies come from addRandomFallZombie.
constexpr Placement trap(bool* flag) {
  return {flag, Cast::CeilingTrap, kNoDog, 0, 0, 0, 0, 0, -1, Lie, Left, 0, false, 0};
}

// clang-format off
// flag, cast, dog x, x, skin, second skin, hat, life, id, first state, facing, moveSpeed, runner, y
inline constexpr Placement kArea1[] = {
    {&DataSave::is_stage_1_scene_1_zombie_1_hasAdd, Cast::Zombie, kNoDog,  1200,  1,  0, 0, 10, 1, Lie,  Right,         0,   false, 0},
    {&DataSave::is_stage_1_scene_1_zombie_2_hasAdd, Cast::Zombie, kNoDog,   900,  6,  0, 0, 10, 2, Walk, Left,          -1,  false, 0},
    {&DataSave::is_stage_1_scene_1_zombie_3_hasAdd, Cast::Zombie, kNoDog,  1900, 15, 15, 2, 10, 3, Lie,  Left,          0,   false, 0},
    {&DataSave::is_stage_1_scene_1_zombie_4_hasAdd, Cast::Zombie, kNoDog, -1200,  9,  0, 0, 10, 4, Run,  RightRotation, 10,  true,  0},
    {&DataSave::is_stage_1_scene_1_zombie_5_hasAdd, Cast::Zombie, kNoDog,  3900,  3,  3, 3, 10, 5, Run,  LeftRotation,  -10, true,  0},
    {&DataSave::is_stage_1_scene_1_zombie_6_hasAdd, Cast::Zombie, kNoDog,  2500,  5,  0, 0, 10, 6, Lie,  Right,         0,   false, 0},
    {&DataSave::is_stage_1_scene_1_zombie_7_hasAdd, Cast::Zombie, kNoDog,  2200,  2,  0, 0, 10, 7, Walk, Right,         -1,  false, 0},
    {&DataSave::is_stage_1_scene_1_zombie_8_hasAdd, Cast::Zombie, kNoDog,  2900,  7,  0, 0, 10, 8, Walk, Right,         -1,  false, 0},
};

inline constexpr Placement kArea2[] = {
    trap(&DataSave::is_stage_1_scene_2_zombie_1_hasAdd),
    {&DataSave::is_stage_1_scene_2_zombie_2_hasAdd, Cast::Zombie, kNoDog, 1300, 4, 3, 8, 0, 9, Lie, Left, 0, false, 0},
};

inline constexpr Placement kArea3[] = {
    {&DataSave::is_stage_1_scene_3_zombie_1_hasAdd, Cast::Zombie, kNoDog, 600,  8, 0, 0, 0, 10, Lie,   Right, 0, false, 0},
    {&DataSave::is_stage_1_scene_3_zombie_2_hasAdd, Cast::Zombie, kNoDog, 100,  9, 0, 0, 0, 11, Prone, Left,  0, false, 0},
    {&DataSave::is_stage_1_scene_3_zombie_3_hasAdd, Cast::Zombie, kNoDog, 200, 10, 0, 0, 0, 12, Lie,   Left,  0, false, 0},
};

inline constexpr Placement kArea4[] = {
    {&DataSave::is_stage_1_scene_4_zombie_1_hasAdd, Cast::Zombie, 1200, 200, 11, 6, 0, 0, 13, Lie, Left,         0,   false, 0},
    {&DataSave::is_stage_1_scene_4_zombie_2_hasAdd, Cast::Zombie, 1200, 700, 12, 6, 0, 0, 14, Run, LeftRotation, -10, true,  0},
    {&DataSave::is_stage_1_scene_4_zombie_3_hasAdd, Cast::Zombie, 1200, 800, 13, 3, 0, 0, 15, Run, LeftRotation, -10, true,  0},
};

inline constexpr Placement kArea5[] = {
    {&DataSave::is_stage_2_scene_1_zombie_1_hasAdd, Cast::Zombie, 1200,    1200, 14, 0, 0, 0, 21, Lie,   Right,         0,   false, 0},
    {&DataSave::is_stage_2_scene_1_zombie_2_hasAdd, Cast::Zombie, 3900,     900,  2, 0, 0, 0, 22, Prone, Left,          0,   false, 0},
    {&DataSave::is_stage_2_scene_1_zombie_3_hasAdd, Cast::Zombie, 1800,    1900,  1, 0, 0, 0, 23, Lie,   Left,          0,   false, 0},
    {&DataSave::is_stage_2_scene_1_zombie_4_hasAdd, Cast::Zombie, 2500,   -1200,  9, 0, 0, 0, 24, Run,   RightRotation, 10,  true,  0},
    {&DataSave::is_stage_2_scene_1_zombie_5_hasAdd, Cast::Zombie, 3200,    3900,  3, 0, 0, 0, 25, Run,   LeftRotation,  -10, true,  0},
    {&DataSave::is_stage_2_scene_1_zombie_6_hasAdd, Cast::Zombie, kNoDog,  2500,  5, 0, 0, 0, 26, Lie,   Right,         0,   false, 0},
    {&DataSave::is_stage_2_scene_1_zombie_7_hasAdd, Cast::Zombie, kNoDog,  2200,  6, 0, 0, 0, 27, Walk,  Right,         -1,  false, 0},
    {&DataSave::is_stage_2_scene_1_zombie_8_hasAdd, Cast::Zombie, kNoDog,  2900,  7, 0, 0, 0, 28, Walk,  Right,         -1,  false, 0},
};

inline constexpr Placement kArea7[] = {
    trap(&DataSave::is_stage_2_scene_2_zombie_1_hasAdd),
    {&DataSave::is_stage_2_scene_2_zombie_2_hasAdd, Cast::Zombie, kNoDog, 1300, 8, 3, 0, 0, 31, Lie, Left, 0, false, 0},
};

inline constexpr Placement kArea8[] = {
    trap(&DataSave::is_stage_2_scene_3_zombie_1_hasAdd),
    {&DataSave::is_stage_2_scene_3_zombie_2_hasAdd, Cast::Zombie, kNoDog, 1300, 6, 3, 0, 0, 32, Lie, Left, 0, false, 160},
};

inline constexpr Placement kArea11[] = {
    {&DataSave::is_stage_3_scene_1_zombie_1_hasAdd, Cast::Zombie, 1200,    1200,  6, 0, 0, 0, 301, Lie,   Right,         0,   false, 0},
    {&DataSave::is_stage_3_scene_1_zombie_2_hasAdd, Cast::Zombie, 3900,     900,  8, 0, 0, 0, 302, Prone, Left,          0,   false, 0},
    {&DataSave::is_stage_3_scene_1_zombie_3_hasAdd, Cast::Zombie, 1800,    1900, 16, 0, 0, 0, 303, Lie,   Left,          0,   false, 0},
    {&DataSave::is_stage_3_scene_1_zombie_4_hasAdd, Cast::Zombie, 2500,   -1200, 12, 0, 0, 0, 304, Run,   RightRotation, 10,  true,  0},
    {&DataSave::is_stage_3_scene_1_zombie_5_hasAdd, Cast::Zombie, 3200,    3900, 11, 3, 3, 0, 305, Run,   LeftRotation,  -10, true,  0},
    {&DataSave::is_stage_3_scene_1_zombie_6_hasAdd, Cast::Zombie, kNoDog,  2500, 13, 0, 0, 0, 306, Lie,   Right,         0,   false, 0},
    {&DataSave::is_stage_3_scene_1_zombie_7_hasAdd, Cast::Zombie, kNoDog,  2200,  6, 0, 0, 0, 307, Walk,  Right,         -1,  false, 0},
    {&DataSave::is_stage_3_scene_1_zombie_8_hasAdd, Cast::Zombie, kNoDog,  2900, 11, 0, 0, 0, 308, Walk,  Right,         -1,  false, 0},
};
// clang-format on

// The blocks of a scene number; empty where nothing is placed.
constexpr std::span<const Placement> placementsOf(int sceneNumber) {
  switch (sceneNumber) {
    case 1: return kArea1;
    case 2: return kArea2;
    case 3: return kArea3;
    case 4: return kArea4;
    case 5: return kArea5;
    case 7: return kArea7;
    case 8: return kArea8;
    case 11: return kArea11;
    default: return {};
  }
}

}  // namespace placements
