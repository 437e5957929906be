#pragma once

#include <cstddef>

#include "engine/skeleton/SkeletonLint.h"

// What the game asks of its three skeleton files: the bones it looks up, every animation name it can form, the
// frames its hit and drop tests compare with, and the channels it drives itself. The build lints res/*.vsk
// against these tables, so a file that would leave the game without a bone, an animation or a hit frame never
// ships.
namespace skeleton_requirements {

// --- Hero ("SkeletonHuman.vsk"): two copies, an upper body and a pair of legs. ---

inline constexpr const char* kHeroBones[] = {
    "Bone_head",          "Bone_hair",
    "Bone_right_big_arm", "Bone_right_little_arm",
    "Bone_left_big_arm",  "Bone_left_little_arm",
    "Bone_right_big_leg", "Bone_right_little_leg",
    "Bone_left_big_leg",  "Bone_left_little_leg",
    "Bone_right_foot",    "Bone_left_foot",
    "Bone_body",          "Bone_body_armor",
    "Bone_weapon",        "Bone_weapon_handguard",
    "Bone_weapon_clip",   "Bone_helm",
};

// The weapon prefixes of the weapon table, joined to every suffix the hero plays. A weapon type the table does
// not know keeps the previous prefix, so every pairing can be asked for.
inline constexpr const char* kHeroPrefixes[] = {"deagle", "mp5", "mossberg", "stick"};
inline constexpr const char* kHeroSuffixes[] = {
    "_fire", "_ready_fire", "_ready_attack", "_change_clip", "_load_catch_bullet", "_load_aftershot", "_walk",
    "_run",  "_kick",       "_attack_1",     "_attack_2",    "_attack_3",          "_hited_little",
};
inline constexpr const char* kHeroFixedAnimations[] = {"role_kick_2", "role_dead", "role_back", "stick_ready_attack"};

// The game dresses every other bone itself.
inline constexpr const char* kHeroSkinnedBones[] = {
    "Bone_right_big_leg",   "Bone_right_little_leg", "Bone_left_big_leg",
    "Bone_left_little_leg", "Bone_right_foot",       "Bone_left_foot",
};

// Frames of the upper timeline that the game acts on.
inline constexpr int kMagazineDropFrames[] = {13, 130};
inline constexpr int kKickHitFrames[] = {100, 205, 312, 561};
inline constexpr int kBigKickHitFrames[] = {685, 688, 723, 730};
inline constexpr int kSwingHitFrames[] = {368, 381, 396};

inline constexpr engine::SkeletonFrameTest kHeroFrameTests[] = {
    {kMagazineDropFrames[0], "deagle_change_clip", "magazine drop"},
    {kMagazineDropFrames[1], "mp5_change_clip", "magazine drop"},
    {kKickHitFrames[0], "deagle_kick", "kick hit"},
    {kKickHitFrames[1], "mp5_kick", "kick hit"},
    {kKickHitFrames[2], "mossberg_kick", "kick hit"},
    {kKickHitFrames[3], "stick_kick", "kick hit"},
    {kSwingHitFrames[0], "stick_attack_1", "swing hit"},
    {kSwingHitFrames[1], "stick_attack_2", "swing hit"},
    {kSwingHitFrames[2], "stick_attack_3", "swing hit"},
    {kBigKickHitFrames[0], "role_kick_2", "big-kick hit"},
    {kBigKickHitFrames[1], "role_kick_2", "big-kick hit"},
    {kBigKickHitFrames[2], "role_kick_2", "big-kick hit"},
    {kBigKickHitFrames[3], "role_kick_2", "big-kick hit"},
};

// The aim turns the right upper arm every frame; the recoil and the walk-back pose turn and shift the body.
// Only the death may lay the body down.
inline constexpr const char* kHeroBodyRotationAllowedIn[] = {"role_dead"};
inline constexpr engine::SkeletonOwnedChannel kHeroOwnedChannels[] = {
    {"Bone_right_big_arm", engine::Channel::Rotation, {}},
    {"Bone_body", engine::Channel::Rotation, kHeroBodyRotationAllowedIn},
    {"Bone_body", engine::Channel::X, {}},
};

inline constexpr engine::SkeletonRequirements kHero{
    "SkeletonHuman.vsk", kHeroBones,         kHeroFixedAnimations,
    kHeroPrefixes,       kHeroSuffixes,      kHeroSkinnedBones,
    kHeroFrameTests,     kHeroOwnedChannels, {},
};

// --- Zombie ("SkeletonZombie.vsk"). ---

// In the order of the zombie's per-part fields.
inline constexpr const char* kZombieBones[] = {
    "Bone_head",          "Bone_helm",       "Bone_body",
    "Bone_body_armor",    "Bone_weapon",     "Bone_left_little_arm",
    "Bone_left_big_arm",  "Bone_left_hand",  "Bone_left_little_leg",
    "Bone_left_big_leg",  "Bone_left_foot",  "Bone_right_little_arm",
    "Bone_right_big_arm", "Bone_right_hand", "Bone_right_little_leg",
    "Bone_right_big_leg", "Bone_right_foot",
};

inline constexpr const char* kZombieAnimations[] = {
    "zombie_climb",
    "zombie_climb_attack",
    "zombie_climb_dead",
    "zombie_lie_in_pron",
    "zombie_stand_dead_lie_down",
    "zombie_lie",
    "zombie_stand_up",
    "zombie_stand_dead_sit_down",
    "zombie_stand",
    "zombie_walk",
    "zombie_run",
    "zombie_stand_attack",
    "zombie_stand_hited",
    "zombie_hit_back_2",
    "zombie_stand_hited_little",
    "zombie_stand_hited_forward",
    "zombie_stand_dead_back",
    "zombie_stand_dead_forward",
    "zombie_stand_dead_explod",
    "zombie_stand_dead_hit_head",
    "zombie_stand_dead_kneel_down",
    "zombie_stand_bite",
    "zombie_stand_attack_two_hands",
    "zombie_stand_attack_one_hand_1",
    "zombie_stand_attack_one_hand_2",
};

// A zombie within reach hurts the hero on every update that shows one of these frames.
inline constexpr int kZombieHitFrames[] = {50, 190, 200, 518, 535, 560};

inline constexpr engine::SkeletonFrameTest kZombieFrameTests[] = {
    {kZombieHitFrames[0], "zombie_climb_attack", "zombie hit"},
    {kZombieHitFrames[1], "zombie_stand_attack", "zombie hit"},
    {kZombieHitFrames[2], "zombie_stand_bite", "zombie hit"},
    {kZombieHitFrames[3], "zombie_stand_attack_two_hands", "zombie hit"},
    {kZombieHitFrames[4], "zombie_stand_attack_one_hand_1", "zombie hit"},
    {kZombieHitFrames[5], "zombie_stand_attack_one_hand_2", "zombie hit"},
};

inline constexpr engine::SkeletonRequirements kZombie{
    "SkeletonZombie.vsk", kZombieBones, kZombieAnimations, {}, {}, {}, kZombieFrameTests, {}, {},
};

// --- Zombie dog ("SkeletonZombieDog.vsk"): the game dresses nothing, so every bone carries its picture. ---

inline constexpr const char* kDogBones[] = {
    "Bone_body",
    "Bone_head",
    "Bone_jaw",
    "Bone_tail",
    "Bone_front_left_big_leg",
    "Bone_front_left_little_leg",
    "Bone_front_right_big_leg",
    "Bone_front_right_little_leg",
    "Bone_back_left_big_leg",
    "Bone_back_left_little_leg",
    "Bone_back_right_big_leg",
    "Bone_back_right_little_leg",
};

inline constexpr const char* kDogAnimations[] = {
    "zombie_dog_run", "zombie_dog_bark", "zombie_dog_attack", "zombie_dog_run_dead", "zombie_dog_dead",
};

// The bite lands on the first update of an attack that shows a frame in this window.
inline constexpr int kDogBiteFirstFrame = 118;
inline constexpr int kDogBiteLastFrame = 121;

inline constexpr engine::SkeletonFrameTest kDogFrameTests[] = {
    {kDogBiteFirstFrame, "zombie_dog_attack", "dog bite"},
    {kDogBiteFirstFrame + 1, "zombie_dog_attack", "dog bite"},
    {kDogBiteFirstFrame + 2, "zombie_dog_attack", "dog bite"},
    {kDogBiteLastFrame, "zombie_dog_attack", "dog bite"},
};
static_assert(kDogBiteLastFrame - kDogBiteFirstFrame == 3, "one frame test per frame of the bite window");

// A dog within reach starts an attack every 100 updates; one attack must be over before the next.
inline constexpr engine::SkeletonDurationLimit kDogDurations[] = {{"zombie_dog_attack", 1.0f, 100}};

inline constexpr engine::SkeletonRequirements kDog{
    "SkeletonZombieDog.vsk", kDogBones, kDogAnimations, {}, {}, kDogBones, kDogFrameTests, {}, kDogDurations,
};

inline constexpr const engine::SkeletonRequirements* kAll[] = {&kHero, &kZombie, &kDog};

// The frame a timeline shows is one of these tested frames.
template <size_t N>
constexpr bool isOneOf(int frame, const int (&frames)[N]) {
  for (int tested : frames)
    if (tested == frame) return true;
  return false;
}

}  // namespace skeleton_requirements
