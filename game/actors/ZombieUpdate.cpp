// A zombie's frame: it keeps to the scrolled stage, moves by its state, takes the projectiles that reach its hit
// box, attacks a hero within reach and takes the hero's kicks and swings on their exact frames. Blood, labels and
// fallen body parts go into the stage's lists.

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "actors/BulletObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/HeroObject.h"
#include "actors/SkeletonRequirements.h"
#include "actors/StageEffects.h"
#include "actors/ZombieObject.h"
#include "engine/base/Random.h"
#include "engine/scene/Actions.h"

using namespace engine;
namespace req = skeleton_requirements;
namespace fx = stage_effects;

namespace {

// Advances one zombie per update, with life as the gate: a corpse only has its screen position
// refreshed. Projectiles come first, each taking its damage from life before takeProjectile picks
// a reaction or a death; a survivor then goes through meetHero for each hero, where its own attack
// is tried before the hero's blow. Both change zombieState and the hit box through the state
// functions, and later steps of the same update read them. Skeleton positions are screen
// coordinates, worldX is a stage coordinate, and offX is the difference.
constexpr int kEffectZ = 266;
constexpr int kPieceZ = 2001;
constexpr float kPieceFadeSeconds = 10.0f;
constexpr int kLabelSpread = 60;

// Reach of the zombie's hands, of the hero's kicks and swings, and of a lying zombie's senses.
constexpr int kAttackReach = 120;
constexpr int kMeleeReach = 300;
constexpr int kWakeDistance = 600;

constexpr int kKickDamage = 5;
constexpr int kBigKickDamage = 10;
constexpr int kKickOnTheGroundDamage = 120;

// Takes in the upright waits, attacks and reactions. Lying (11) and getting up (12) belong neither
// here nor to crawling, so they are tested by code where they matter.
bool isStanding(int state) { return state >= 21; }
bool isCrawling(int state) { return state == 1 || state == 2 || state == 4; }

}  // namespace

bool ZombieObject::IsRectCollisionZombie(const Rect& a, const Rect& b) {
  // Half the summed sizes is the largest distance at which the boxes meet: widths of 100 and 20
  // touch at 60 and miss at 61.
  const double dx = std::fabs(static_cast<double>(a.origin.x) - b.origin.x);
  const double dy = std::fabs(static_cast<double>(a.origin.y) - b.origin.y);
  return dx <= (static_cast<double>(a.size.width) + b.size.width) / 2 &&
         dy <= (static_cast<double>(a.size.height) + b.size.height) / 2;
}

void ZombieObject::UpdateZombie(Node* scene, Array* heroList, Array* bulletList, Array* effectList,
                                Array* freeFallingList, Array*, Array* gameLabelList, int offX, int offY) {
  // Comes before the life test, so that a corpse still scrolls with the stage. The movement below
  // changes worldX only and shows at the next update: worldX 500 with offX -100 is drawn and hit
  // at 400 for the whole of this one.
  skeleton->setPositionX(static_cast<float>(worldX + offX));
  if (life < 1) return;

  // States without a case stand still. At moveSpeed -1 a walk covers 1 unit to the left per
  // update, while being thrown back covers 5 to the right until the state changes.
  switch (zombieState) {
    case 1:
    case 22:
    case 23: worldX += moveSpeed; break;
    case 25: worldX += moveSpeed < 1 ? 5 : -5; break;  // thrown back against its way
    case 27: worldX += moveSpeed < 1 ? -5 : 5; break;  // staggering on
    default: break;
  }

  for (Ref* object : bulletList->data()) {
    if (life < 1) break;
    auto* bullet = static_cast<BulletObject*>(object);
    if (bullet->isSpent) continue;
    // A reaction can change the box (a lying zombie stands up), so each projectile meets the box of the moment.
    const Rect box(skeleton->getPositionX() + static_cast<float>(hitOffsetX),
                   skeleton->getPositionY() + static_cast<float>(hitOffsetY), static_cast<float>(hitWidth),
                   static_cast<float>(hitHeight));
    // The engine's box starts at the sprite's lower-left corner; that corner stands in for the centre.
    if (!IsRectCollisionZombie(box, bullet->sprite->getBoundingBox())) continue;
    // Marked, not removed, so the list stays unchanged while it is walked, and other zombies skip
    // this projectile.
    bullet->isSpent = true;
    // Has to come before takeProjectile, which tells a reaction from a death by the sign of life.
    life -= bullet->damage;
    damageLabel(scene, gameLabelList, bullet->damage, offX, offY);
    takeProjectile(scene, effectList, freeFallingList, offX, offY, bullet->sprite->getPositionX(),
                   bullet->sprite->getPositionY());
  }

  if (life < 1) return;
  for (Ref* object : heroList->data()) {
    meetHero(static_cast<HeroObject*>(object), scene, effectList, freeFallingList, gameLabelList, offX, offY);
  }
}

void ZombieObject::takeProjectile(Node* scene, Array* effectList, Array* freeFallingList, int offX, int offY, double bx,
                                  double b) {
  const double x = skeleton->getPositionX();
  const double y = skeleton->getPositionY();
  // The height of the hit box's centre, taken before a reaction can change the box; b is compared
  // with it to choose the outcome for a standing zombie.
  const double c = y + hitOffsetY;
  auto spray = [&] { bleed(effectList, fx::kBloodSpray, bx, b, offX, offY); };
  auto blood = [&](const fx::Blood& kind, double at_x, double at_y) {
    bleed(effectList, kind, at_x, at_y, offX, offY);
  };
  auto fall = [&](int vx, int vy, ZombieFallingParts parts) {
    shed(scene, freeFallingList, offX, offY, vx, vy, parts);
  };

  if (life > 0) {
    if (isStanding(zombieState)) {
      if (b > c) {
        Zombie_Stand_Hited();
        spray();
        partBones[kPartLeftLittleArm]->setVisible(false);
        fall(-5, 10, {.leftHand = skinOf(kPartLeftHand)});
      } else if (life >= 20 && life <= 50) {
        // life has already been reduced: a strong zombie hit for 20 at 60 lands here with 40,
        // while one that started with 20 is below the range after a hit that costs life.
        spray();
        Zombie_Stand_Hited();
        fall(5, 20, {.leftLittleLeg = skinOf(kPartLeftLittleLeg)});
      } else {
        spray();
        Zombie_Stand_Hited_Forward();
      }
    } else if (zombieState == 11) {
      Zombie_Stand_Up();
      spray();
    } else if (zombieState == 4) {
      Zombie_Climb();
      spray();
    } else {
      spray();
    }
    return;
  }

  if (isStanding(zombieState)) {
    // The bands run from high to low and the first match wins. With c at 300, a hit above 330
    // plays the head death, one above 310 the explosion, one above 300 the fall backwards, one
    // above 270 the kneeling, and anything lower the fall forwards.
    if (b > c + 30) {
      Zombie_Stand_Dead_Hit_Head();
    } else if (b > c + 10) {
      Zombie_Stand_Dead_Explod();
    } else if (b > c) {
      Zombie_Stand_Dead_Back();
      fall(5, 20, {.head = skinOf(kPartHead)});
    } else if (b > c - 30) {
      Zombie_Stand_Dead_Kneel_down();
      fall(5, 20, {.head = skinOf(kPartHead)});
      blood(fx::kGroundBlood, x, c);
    } else {
      Zombie_Stand_Dead_Forward();
      blood(fx::kGroundBlood, x, c);
    }
  } else if (isCrawling(zombieState)) {
    Zombie_Climb_Dead();
    blood(fx::kLyingBlood, x, y - 100);
    fall(5, 20,
         {.leftLittleArm = skinOf(kPartLeftLittleArm),
          .leftBigArm = skinOf(kPartLeftBigArm),
          .leftHand = skinOf(kPartLeftHand)});
  } else if (zombieState == 11) {
    Zombie_Stand_Dead_Lie_down();
    blood(fx::kLyingBlood, x, y - 100);
  } else if (zombieState == 12) {
    Zombie_Stand_Dead_Sit_down();
    blood(fx::kLyingBlood, x, y - 100);
  }
}

void ZombieObject::meetHero(HeroObject* hero, Node* scene, Array* effectList, Array* freeFallingList,
                            Array* gameLabelList, int offX, int offY) {
  const double x = skeleton->getPositionX();
  const double c = skeleton->getPositionY() + hitOffsetY;
  const double hx = hero->upper_skeleton->getPositionX();
  // Measured to the hit box's centre, which lies 75 units to the right of the skeleton for a prone
  // or lying zombie; height plays no part.
  const double zx = x + hitOffsetX;
  const double d = std::fabs(hx - zx);
  auto blood = [&](const fx::Blood& kind, double at_x, double at_y) {
    bleed(effectList, kind, at_x, at_y, offX, offY);
  };

  // Must stay above the return below, or a lying zombie would wake at 300 instead of 600 units.
  if (d < kWakeDistance && zombieState == 11) Zombie_Stand_Up();
  if (d >= kMeleeReach) return;

  if (d < kAttackReach) {
    // No once-per-attack flag: a hit frame shown on two updates hurts twice.
    if (req::isOneOf(timeline->getCurrentFrame(), req::kZombieHitFrames)) hero->HeroHitedLittle(scene);
    // Upright attacks start only from waiting, walking or running; the attack's own code fails
    // this test, so the choice is not drawn again while the attack plays.
    if (zombieState == 21 || zombieState == 22 || zombieState == 23) {
      // The cast cuts off the fraction, so a draw of 0.45 gives 2. Both 0 and 3 fall to the
      // default, which makes that attack twice as likely as each other one if the draws are even.
      switch (static_cast<int>(Random::unit() * 5)) {
        case 1: Zombie_Stand_Attack(); break;
        case 2: Zombie_Stand_Attack_Two_Hands(); break;
        case 4: Zombie_Stand_Attack_One_Hand_2(); break;
        default: Zombie_Stand_Attack_One_Hand_1(); break;
      }
    } else if (zombieState == 1 || zombieState == 4) {
      Zombie_Climb_Attack();
    }
  }

  // A hero at 400 facing left can reach a zombie at 300 but not one at 500. At equal x neither
  // comparison holds and no blow lands.
  const bool facesZombie = hero->isFacingLeft ? hx > zx : hx < zx;
  if (!facesZombie || hero->isMeleeHitDealt) return;
  const int f = hero->upper_timeline->getCurrentFrame();
  // A blow on a standing zombie uses the hero's kick or swing up; true when it kills.
  auto blow = [&](int damage, void (ZombieObject::*reaction)()) {
    // The reaction is called even when the blow kills, so the caller has to start the death after
    // it; the death then replaces the animation and the link back to walking.
    life -= damage;
    hero->isMeleeHitDealt = true;
    damageLabel(scene, gameLabelList, damage, offX, offY);
    (this->*reaction)();
    blood(fx::kGroundBlood, x, c);
    return life <= 0;
  };

  if (hero->action_code == 100 && req::isOneOf(f, req::kKickHitFrames)) {
    if (isStanding(zombieState)) {
      if (blow(kKickDamage, &ZombieObject::Zombie_Stand_Hited)) {
        Zombie_Stand_Dead_Kneel_down();
        blood(fx::kGroundBlood, x - 30, c);
      }
    } else {
      // A zombie on the ground does not use the kick up: one kick can land on several of them.
      life -= kKickOnTheGroundDamage;
      // There is no reaction on the ground, so a survivor keeps its state. One hit takes a zombie
      // with 200 life to 80, and kills one with 20.
      damageLabel(scene, gameLabelList, kKickOnTheGroundDamage, offX, offY);
      blood(fx::kGroundBlood, x, c);
      if (life <= 0) {
        if (isCrawling(zombieState)) {
          Zombie_Climb_Dead();
        } else if (zombieState == 11) {
          Zombie_Stand_Dead_Lie_down();
        } else if (zombieState == 12) {
          Zombie_Stand_Dead_Sit_down();
        }
        blood(fx::kLyingBlood, x, skeleton->getPositionY() - 100);
        const int vx = static_cast<int>(Random::unit() * 5 + 3);
        const int vy = static_cast<int>(Random::unit() * 20);
        shed(scene, freeFallingList, offX, offY, vx, vy, {.head = skinOf(kPartHead)});
      }
    }
  } else if (hero->action_code == 100 && req::isOneOf(f, req::kBigKickHitFrames) && isStanding(zombieState)) {
    if (blow(kBigKickDamage, &ZombieObject::Zombie_Stand_BeKickedBack)) {
      Zombie_Stand_Dead_Kneel_down();
      blood(fx::kGroundBlood, x - 30, c);
    }
  } else if (hero->action_code >= 101 && hero->action_code <= 103 && req::isOneOf(f, req::kSwingHitFrames) &&
             isStanding(zombieState)) {
    if (blow(hero->melee_damage, &ZombieObject::Zombie_Stand_Hited_Little)) {
      Zombie_Stand_Dead_Kneel_down();
      // The head flies with exactly 5 and 20, while the arm and hands get random speeds derived
      // from them. Parts lost earlier are skipped.
      shed(scene, freeFallingList, offX, offY, 5, 20,
           {.head = skinOf(kPartHead),
            .leftLittleArm = skinOf(kPartLeftLittleArm),
            .leftHand = skinOf(kPartLeftHand),
            .rightHand = skinOf(kPartRightHand)});
      blood(fx::kGroundBlood, x - 30, c);
    }
  }
}

void ZombieObject::damageLabel(Node* scene, Array* gameLabelList, int damage, int offX, int offY) {
  fx::addDamageLabel(scene, gameLabelList, damage, kLabelSpread, worldX, worldY, offX, offY);
}

void ZombieObject::bleed(Array* effectList, const fx::Blood& kind, double x, double y, int offX, int offY) {
  AddZombieEffectAnimation(nullptr, effectList, static_cast<float>(x), static_cast<float>(y), kind.plist, kind.texture,
                           kind.prefix, kind.frames, false, false, 1.0f, fx::kBloodFrameDelay, kind.fadeOut, offX,
                           offY);
}

void ZombieObject::AddZombieEffectAnimation(Node*, Array* effectList, float x, float y, const char* plist,
                                            const char* texture, const char* prefix, int frameCount, bool loopForever,
                                            bool flipX, float effectScale, float delayPerFrame, bool fadeOut, int offX,
                                            int offY) {
  fx::addEffect(this, kEffectZ, effectList, x, y, plist, texture, prefix, frameCount, loopForever, flipX, effectScale,
                delayPerFrame, fadeOut, offX, offY);
}

void ZombieObject::shed(Node* scene, Array* freeFallingList, int offX, int offY, int vx, int vy,
                        const ZombieFallingParts& parts) {
  const Bone* head = partBones[kPartHead];
  const int x = static_cast<int>(skeleton->getPositionX() + head->getPositionX());
  const int y = static_cast<int>(skeleton->getPositionY() + head->getPositionY());
  AddZombieBodyPartFreeFalling(scene, offX, offY, freeFallingList, x, y, vx, vy, parts);
}

void ZombieObject::AddZombieBodyPartFreeFalling(Node* scene, int offX, int offY, Array* freeFallingList, int x, int y,
                                                int vx, int vy, const ZombieFallingParts& parts) {
  // Head and left lower leg fly as thrown; the arms scatter.
  enum class Flight { Thrown, Scattered };
  struct Piece {
    int skinNumber;
    ZombiePart part;
    bool hidesBone;
    const char* picture;  // null: the part falls without a piece
    Flight flight;
  };
  // Helm and body are marked as lost but keep their bones visible and throw no piece. The hand
  // pictures have no %d, so for them the skin number decides only whether they fall; snprintf
  // ignores the spare argument.
  const Piece pieces[] = {
      {parts.head, kPartHead, true, "newSkin/zombie_newHead_%d.png", Flight::Thrown},
      {parts.helm, kPartHelm, false, nullptr, Flight::Thrown},
      {parts.body, kPartBody, false, nullptr, Flight::Thrown},
      {parts.leftLittleArm, kPartLeftLittleArm, true, "newSkin/zombie_new_little_arm_%d.png", Flight::Scattered},
      {parts.leftBigArm, kPartLeftBigArm, true, "newSkin/zombie_new_big_arm_%d.png", Flight::Scattered},
      {parts.leftHand, kPartLeftHand, true, "newSkin/zombie_left_hand_1.png", Flight::Scattered},
      {parts.leftLittleLeg, kPartLeftLittleLeg, true, "newSkin/zombie_new_little_leg_%d.png", Flight::Thrown},
      {parts.rightLittleArm, kPartRightLittleArm, true, "newSkin/zombie_new_little_arm_%d.png", Flight::Scattered},
      {parts.rightBigArm, kPartRightBigArm, true, "newSkin/zombie_new_big_arm_%d.png", Flight::Scattered},
      {parts.rightHand, kPartRightHand, true, "newSkin/zombie_right_hand_1.png", Flight::Scattered},
  };

  for (const Piece& p : pieces) {
    // A part is shed once: a second hit that names the left hand ends here, because the first one
    // cleared its entry.
    if (p.skinNumber == 0 || !partPresent[p.part]) continue;
    partPresent[p.part] = false;
    if (p.hidesBone) partBones[p.part]->setVisible(false);
    if (!p.picture) continue;

    char picture[64];
    std::snprintf(picture, sizeof picture, p.picture, p.skinNumber);
    FreeFallingObject* piece = FreeFallingObject::create();
    // The scroll is taken off to get the stage position: screen x 400 with offX -100 becomes 500.
    piece->InitFreeFallingObjectFirst(static_cast<float>(x - offX), static_cast<float>(y - offY), picture);
    piece->sprite->setScale(scale);
    if (p.flight == Flight::Thrown) {
      piece->velocityX = vx;
      piece->velocityY = vy;
    } else {
      // With draws from 0 up to 1, a vx of 5 gives -5 to 0 and a vx of -5 gives -9 to -5. Each
      // piece draws its own pair, which spreads pieces thrown together.
      const int pvx = static_cast<int>(Random::unit() * vx - 5);
      const int pvy = static_cast<int>(Random::unit() * vy);
      piece->velocityX = pvx;
      piece->velocityY = pvy;
    }
    scene->addChild(piece, kPieceZ);
    // The fade belongs to the sprite; only after its 10 seconds is the piece asked to remove that
    // sprite.
    piece->sprite->runAction(Sequence::create(
        FadeOut::create(kPieceFadeSeconds),
        CallFuncND::create([piece](Node* node, void* data) { piece->RemoveFreeFallingObjectSprite(node, data); },
                           piece)));
    freeFallingList->addObject(piece);
  }
}
