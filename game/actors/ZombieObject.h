#pragma once

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Timeline.h"

class HeroObject;
namespace stage_effects {
struct Blood;
}

// The zombie's body parts, in the order of its per-part fields.
enum ZombiePart {
  kPartHead,
  kPartHelm,
  kPartBody,
  kPartBodyArmor,
  kPartWeapon,
  kPartLeftLittleArm,
  kPartLeftBigArm,
  kPartLeftHand,
  kPartLeftLittleLeg,
  kPartLeftBigLeg,
  kPartLeftFoot,
  kPartRightLittleArm,
  kPartRightBigArm,
  kPartRightHand,
  kPartRightLittleLeg,
  kPartRightBigLeg,
  kPartRightFoot,
  kZombiePartCount
};

// Which parts fall off in one AddZombieBodyPartFreeFalling call: each is the skin number its piece is drawn with,
// 0 for a part that stays on.
struct ZombieFallingParts {
  int head = 0;
  int helm = 0;
  int body = 0;
  int leftLittleArm = 0;
  int leftBigArm = 0;
  int leftHand = 0;
  int rightLittleArm = 0;
  int rightBigArm = 0;
  int rightHand = 0;
  int leftLittleLeg = 0;
};

// A zombie: a skeleton dressed per body part, a hit box and a small state machine whose states each play one
// animation and chain the next through the timeline's last-frame callback. The battle scene creates it, gives it
// a first state, calls UpdateZombie every frame and removes it once isFinished is set, 60 s after its death.
class ZombieObject : public engine::Node {
 public:
  static ZombieObject* create() { return engine::createAutoreleased<ZombieObject>(); }
  ZombieObject();
  ~ZombieObject() override;

  // --- Body and skins. ---
  // The scene and the last argument are not used.
  void InitNewZombie(engine::Node* scene, int x, int y, int skin, int spare = 0);
  // Shows the skin's pictures on the body and the hat of hatNumber on the helm. skin and partSkin stay as they
  // were, so fallen parts keep the skin the zombie was created with.
  void ChangeZombieSkin(int skin);

  // --- States (zombieState codes in brackets). ---
  void Zombie_Climb();                    // 1
  void ZombieDownGoOn_Climb();            // 1, from lying
  void Zombie_Climb_Attack();             // 2
  void Zombie_Climb_Dead();               // 3
  void Zombie_Lie_In_Pron_Wait();         // 4
  void Zombie_Stand_Dead_Lie_down();      // 5
  void Zombie_Lie_Wait();                 // 11
  void Zombie_Stand_Up();                 // 12
  void Zombie_Stand_Dead_Sit_down();      // 13
  void Zombie_Stand_Wait();               // 21
  void Zombie_Walk();                     // 22
  void Zombie_Run();                      // 23
  void Zombie_Stand_Attack();             // 24
  void Zombie_Stand_Hited();              // 25
  void Zombie_Stand_BeKickedBack();       // 25
  void Zombie_Stand_Hited_Little();       // 26
  void Zombie_Stand_Hited_Forward();      // 27
  void Zombie_Stand_Dead_Back();          // 28
  void Zombie_Stand_Dead_Forward();       // 29
  void Zombie_Stand_Dead_Explod();        // 30
  void Zombie_Stand_Dead_Hit_Head();      // 31
  void Zombie_Stand_Dead_Kneel_down();    // 32
  void Zombie_Stand_Bite();               // 33
  void Zombie_Stand_Attack_Two_Hands();   // 34
  void Zombie_Stand_Attack_One_Hand_1();  // 35
  void Zombie_Stand_Attack_One_Hand_2();  // 36
  // End of a corpse's fade. The node is not used.
  void removeZombieObject(engine::Node* node);

  // --- Per-frame logic. ---
  // One frame: movement, projectile hits, attacks on the heroes and their kicks and swings. offX and offY are the
  // stage's scroll; labels and falling parts go into the scene. The stuff list is not used.
  void UpdateZombie(engine::Node* scene, engine::Array* heroList, engine::Array* bulletList, engine::Array* effectList,
                    engine::Array* freeFallingList, engine::Array* haveFindStuffList, engine::Array* gameLabelList,
                    int offX, int offY);
  // A frame-animation effect at screen point (x, y), kept at its stage position, hung on the zombie. The scene
  // is not used.
  void AddZombieEffectAnimation(engine::Node* scene, engine::Array* effectList, float x, float y, const char* plist,
                                const char* texture, const char* prefix, int frameCount, bool loopForever, bool flipX,
                                float scale, float delayPerFrame, bool fadeOut, int offX, int offY);
  // The named parts fall off from screen point (x, y) as debris, each only once.
  void AddZombieBodyPartFreeFalling(engine::Node* scene, int offX, int offY, engine::Array* freeFallingList, int x,
                                    int y, int vx, int vy, const ZombieFallingParts& parts);
  // Overlap of two rectangles whose origins are their centres; touching edges count.
  static bool IsRectCollisionZombie(const engine::Rect& a, const engine::Rect& b);

  // Fields, as the battle scene, its spawners and the tests use them.
  engine::Skeleton* skeleton = nullptr;
  engine::Bone* partBones[kZombiePartCount] = {};
  bool partPresent[kZombiePartCount] = {};
  // Held, so that it outlives the cleanup of the skeleton as long as the zombie is there.
  engine::RefPtr<engine::Timeline> timeline;
  int worldX = 0;
  int worldY = 0;
  int placementId = 1;
  int zombieState = 1;
  int moveSpeed = 0;  // positive moves right
  bool isRunner = false;
  bool isFacingRight = false;
  bool isFinished = false;
  bool isHatDropDone = false;
  bool isWaitingAbove = false;
  bool isReleased = false;
  int life = 0;
  int hitWidth = 100;
  int hitHeight = 200;
  int hitOffsetX = 0;
  int hitOffsetY = 0;
  bool isReactionLocked = false;
  bool isRewardGiven = false;
  int skin = 1;
  int hatNumber = 0;
  int partSkin[kZombiePartCount] = {};
  float scale = 1.0f;

 private:
  enum class HitBox { Standing, Crawling, Prone, Lying };
  void setHitBox(HitBox box);
  // Plays the animation after clearing the last-frame callback.
  void playCleared(const char* animation, bool loop);
  void linkRunOrWalk();
  // The corpse fades out over 60 s, then the zombie is finished.
  void startDeath();
  // A death that plays once, with its sound (null: none), and fades.
  void die(const char* sound, int state, const char* animation);
  // The walk or the run, looped at half pace.
  void goAfterHero(const char* sound, int state, const char* animation);
  // A blow of the hands that ends standing.
  void attackThenStand(const char* sound, int state, const char* animation);
  // The reaction of being thrown back (hit) or kicked back; a positive speed is set for it.
  void thrownBack(const char* animation, float speed);

  // Per-frame pieces, in ZombieUpdate.cpp.
  // The reaction or death to a projectile that struck at screen point (bx, b), after its damage.
  void takeProjectile(engine::Node* scene, engine::Array* effectList, engine::Array* freeFallingList, int offX,
                      int offY, double bx, double b);
  // The hero's reach, attacks on it, and its kicks and swings.
  void meetHero(HeroObject* hero, engine::Node* scene, engine::Array* effectList, engine::Array* freeFallingList,
                engine::Array* gameLabelList, int offX, int offY);
  // Blood of that kind at screen point (x, y).
  void bleed(engine::Array* effectList, const stage_effects::Blood& kind, double x, double y, int offX, int offY);
  // "- <damage>" from the zombie's place.
  void damageLabel(engine::Node* scene, engine::Array* gameLabelList, int damage, int offX, int offY);
  // The named parts fall from the head's place on the screen.
  void shed(engine::Node* scene, engine::Array* freeFallingList, int offX, int offY, int vx, int vy,
            const ZombieFallingParts& parts);
  // A part's falling-piece argument: its skin number.
  int skinOf(ZombiePart part) const { return part == kPartHead ? skin : partSkin[part]; }
};
