#pragma once

#include "engine/base/Array.h"
#include "engine/base/Types.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Timeline.h"

// The visible size, as the last hero made saw it.
extern engine::Size visibleSizeOfHero;

// The player character: two copies of the human skeleton, an upper body drawn over a pair of legs, dressed from
// the save game. The hero never schedules itself: its owner moves it, calls UpdateHero every frame, and the rest
// runs from engine actions and the timelines' last-frame callbacks. Enemies read its public state for melee hits
// and call HeroHitedLittle when they hurt it.
class HeroObject : public engine::Node {
 public:
  static HeroObject* create() { return engine::createAutoreleased<HeroObject>(); }
  HeroObject();
  ~HeroObject() override;

  // --- Body, appearance and movement. ---
  void InitNewHero(int x, int y, int weaponType);
  // Turns the right upper arm toward a screen point and keeps the angle in aim_angle.
  void RoleSetRota(int targetX, int targetY);
  // Re-dresses from the save game: headgear, clothes, backpack and back weapon.
  void HeroChangeSkin();
  // The weapon of the slot not in hand, on the back.
  void HeroShowSecondWeapon();
  // direction 1 is right, anything else left.
  void HeroWalk(int direction, bool backwards);
  void HeroRun(int direction);
  void HeroStop();
  // Back to the idle pose.
  void HeroWait();
  // Per-frame upkeep: footsteps, the walk-back pose, falling magazines. offX and offY are the stage's scroll.
  void UpdateHero(engine::Node* scene, int offX, int offY, engine::Array* pieces);

  // --- Weapons, firing and reloading. ---
  void HeroChangeWeapon(int weaponType);
  // One shot when ready; bullets, smoke, trails and shells go into the scene and the stage's lists.
  void HeroFire(engine::Node* scene, engine::Array* bullets, engine::Array* effects, engine::Array* pieces, int offX,
                int offY);
  void HeroLoad();
  void HeroLoadDone();
  void HeroShotGunAddOneBullet();
  void HeroShotGunLoadDone();
  void HeroFireResume();
  void HeroReadyToFire();
  void HeroLoadAfterShot();
  // The reserve in hand back into its counter, and the save game written. The argument is not used.
  void SaveAmmoInBag(int unused = 0);
  // The rounds in the clip from and to the equipped bag row. The argument is not used.
  void HeroCheckWeaponAmmo(int unused = 0);
  void HeroSaveAmmoInWeapon(int unused = 0);
  // An ejected shell or a dropped magazine from screen point (x, y).
  void AddHeroPartFreeFalling(engine::Node* scene, int offX, int offY, engine::Array* pieces, int x, int y, int vx,
                              int vy, const char* picture, int kind);

  // --- Melee, kicks, damage and death. ---
  void HeroKick();
  void HeroBigKick();
  void HeroStickAttack_1();
  void HeroStickAttack_2();
  void HeroStickAttack_3();
  void HeroStickEnd();
  void HeroHitedLittle(engine::Node* scene);
  // End of the red flash; data is the flash sprite.
  static void removeHitTipSprite(engine::Node* node, void* data);
  void HeroDown();
  void HeroDead();

  // Fields, as the stage, the bag and the enemies use them.
  // Held, so that they outlive the cleanup of their skeletons as long as the hero is there.
  engine::RefPtr<engine::Timeline> upper_timeline;
  engine::RefPtr<engine::Timeline> legs_timeline;
  engine::Skeleton* upper_skeleton = nullptr;
  engine::Bone* bone_head = nullptr;
  engine::Bone* bone_hair = nullptr;
  engine::Bone* bone_right_big_arm = nullptr;
  engine::Bone* bone_right_little_arm = nullptr;
  engine::Bone* bone_left_big_arm = nullptr;
  engine::Bone* bone_left_little_arm = nullptr;
  engine::Bone* bone_right_big_leg = nullptr;
  engine::Bone* bone_right_little_leg = nullptr;
  engine::Bone* bone_left_big_leg = nullptr;
  engine::Bone* bone_left_little_leg = nullptr;
  engine::Bone* bone_right_foot = nullptr;
  engine::Bone* bone_left_foot = nullptr;
  engine::Bone* bone_body = nullptr;
  engine::Bone* bone_body_armor = nullptr;
  engine::Bone* bone_weapon = nullptr;
  engine::Bone* bone_weapon_handguard = nullptr;
  engine::Bone* bone_weapon_clip = nullptr;
  engine::Bone* bone_helm = nullptr;
  engine::Skeleton* legs_skeleton = nullptr;
  engine::Bone* legs_bone_body = nullptr;
  engine::Sprite* backpack_sprite = nullptr;
  engine::Sprite* flame_tank_sprite = nullptr;
  engine::Sprite* back_weapon_sprite = nullptr;
  bool isDown = false;
  bool isDead = false;
  bool isFacingLeft = false;
  bool isReadyToFire = true;
  bool isLoading = false;
  bool isMoving = false;
  bool isCanNotMove = false;
  bool isHurt = false;
  bool isWalkingBack = false;
  int gun_damage = 5;
  int move_speed = 0;  // positive moves left
  int aim_angle = 0;
  int body_rest_rotation = 0;
  int walk_distance = 0;
  int weapon_type = 1;
  int clip_capacity = 5;
  int arm_angle_offset = 0;
  int now_bullet_in_clip = 5;
  float fire_interval = 0.1f;
  int hero_init_x = 0;
  int hero_init_y = 0;
  bool isMagazineDropped = false;
  // A type the weapon table does not know keeps the previous prefix, so it needs one from the start.
  const char* anim_prefix = "deagle";
  int action_code = 1;  // 1 idle, 100 kick or big kick, 101 to 103 swing 1 to 3
  bool isMeleeBusy = false;
  int melee_step = 1;
  int melee_damage = 2;
  bool isMeleeHitDealt = false;
  int move_mode = 1;  // 1 walking, 2 running
  int step_count = 1;

 private:
  // "<anim_prefix><suffix>".
  void playUpper(const char* suffix, bool loop);
  // The idle pose of the weapon in hand: "_ready_attack" for melee weapons, "_ready_fire" for guns.
  const char* readyPoseSuffix() const;
  void HeroStickAttack(int n);
  void kick(const char* animation);
  // Clears what a running reload left behind, when something else takes the upper body over.
  void cancelReload();
  void putOnClothes(const char* body, int armSet, const engine::Color3B* tint);
  // Hangs the picture on the bone as its only shown skin.
  static engine::Sprite* putSkin(engine::Bone* bone, const char* picture);
  void fireShot(engine::Node* scene, engine::Array* bullets, engine::Array* effects, engine::Array* pieces, int offX,
                int offY, double w);
};
