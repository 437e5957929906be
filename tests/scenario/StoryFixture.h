#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actors/BgObject.h"
#include "actors/StuffObject.h"
#include "actors/ZombieDogObject.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "battle/UiOfGame.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "scenario/BagFixture.h"

// What a fighting player aims at: a standing zombie or dog, by its box.
struct FightTarget {
  float x = 0;  // screen x of the box's left edge
  float w = 0, cy = 0;
  bool valid = false;
};

// The story's areas entered as the city map will start them, and walked through their doors by real taps.
class StoryTest : public BagTest {
 protected:
  // A save whose scripted zombies are all gone, so a walk meets only the streets' random ones.
  static void withoutPlacements() {
    for (bool* flag : placementFlags()) *flag = true;
    DataSave::saveData();
  }

  static std::vector<bool*> placementFlags() {
    return {&DataSave::is_stage_1_scene_1_zombie_1_hasAdd, &DataSave::is_stage_1_scene_1_zombie_2_hasAdd,
            &DataSave::is_stage_1_scene_1_zombie_3_hasAdd, &DataSave::is_stage_1_scene_1_zombie_4_hasAdd,
            &DataSave::is_stage_1_scene_1_zombie_5_hasAdd, &DataSave::is_stage_1_scene_1_zombie_6_hasAdd,
            &DataSave::is_stage_1_scene_1_zombie_7_hasAdd, &DataSave::is_stage_1_scene_1_zombie_8_hasAdd,
            &DataSave::is_stage_1_scene_2_zombie_1_hasAdd, &DataSave::is_stage_1_scene_2_zombie_2_hasAdd,
            &DataSave::is_stage_1_scene_3_zombie_1_hasAdd, &DataSave::is_stage_1_scene_3_zombie_2_hasAdd,
            &DataSave::is_stage_1_scene_3_zombie_3_hasAdd, &DataSave::is_stage_1_scene_4_zombie_1_hasAdd,
            &DataSave::is_stage_1_scene_4_zombie_2_hasAdd, &DataSave::is_stage_1_scene_4_zombie_3_hasAdd,
            &DataSave::is_stage_2_scene_1_zombie_1_hasAdd, &DataSave::is_stage_2_scene_1_zombie_2_hasAdd,
            &DataSave::is_stage_2_scene_1_zombie_3_hasAdd, &DataSave::is_stage_2_scene_1_zombie_4_hasAdd,
            &DataSave::is_stage_2_scene_1_zombie_5_hasAdd, &DataSave::is_stage_2_scene_1_zombie_6_hasAdd,
            &DataSave::is_stage_2_scene_1_zombie_7_hasAdd, &DataSave::is_stage_2_scene_1_zombie_8_hasAdd,
            &DataSave::is_stage_2_scene_2_zombie_1_hasAdd, &DataSave::is_stage_2_scene_2_zombie_2_hasAdd,
            &DataSave::is_stage_2_scene_3_zombie_1_hasAdd, &DataSave::is_stage_2_scene_3_zombie_2_hasAdd,
            &DataSave::is_stage_3_scene_1_zombie_1_hasAdd, &DataSave::is_stage_3_scene_1_zombie_2_hasAdd,
            &DataSave::is_stage_3_scene_1_zombie_3_hasAdd, &DataSave::is_stage_3_scene_1_zombie_4_hasAdd,
            &DataSave::is_stage_3_scene_1_zombie_5_hasAdd, &DataSave::is_stage_3_scene_1_zombie_6_hasAdd,
            &DataSave::is_stage_3_scene_1_zombie_7_hasAdd, &DataSave::is_stage_3_scene_1_zombie_8_hasAdd};
  }

  // An area entered the way the city map will start a mission.
  void enterFromMap(int number) {
    DataSave::nowPlaySceneNumber = number;
    DataSave::lastSceneIndex = 0;
    DataSave::saveData();
    switchToScreen(GameScene::createGameScene());
    finishWipe();
    ASSERT_NE(battle(), nullptr) << "scene " << number << " built no area";
  }

  static BgObject* door(int target) {
    for (engine::Ref* object : bgList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      if (piece->sceneryKind == 999 && piece->doorTargetScene == target) return piece;
    }
    return nullptr;
  }

  // The hero walked up to the door: the stage scrolled so that the door is as near the middle as the street
  // allows, the hero at the door, dx units beside it.
  void standAt(BgObject* piece, int dx = 0) {
    const int world = static_cast<int>(piece->worldX) + dx;
    scene_off_set_x = std::clamp(480 - world, -max_scene_off_set_x, 0);
    newhero->hero_init_x = world + scene_off_set_x;
    step();
  }

  // Taps the door to target from where the hero stands.
  void tapDoor(int target) {
    BgObject* piece = door(target);
    ASSERT_NE(piece, nullptr) << "no door to " << target << " in scene " << DataSave::nowPlaySceneNumber;
    standAt(piece);
    host_.tap(at(piece->sprite), kFinger);
  }

  // Through a door to target, and through the next-area panel when it has one.
  void goThrough(int target, bool panel) {
    const int from = DataSave::nowPlaySceneNumber;
    tapDoor(target);
    EXPECT_EQ(DataSave::nowPlaySceneNumber, target);
    EXPECT_EQ(DataSave::lastSceneIndex, from);
    if (panel) {
      ASSERT_FALSE(engine::Director::getInstance()->isSwitchingScene()) << from << " -> " << target << " went at once";
      ASSERT_NE(gameUi->panelSprite, nullptr) << "no next-area panel";
      host_.tap(engine::Vec2(0.5f * 960, 0.35f * 640), kFinger);
    }
    ASSERT_TRUE(engine::Director::getInstance()->isSwitchingScene()) << from << " -> " << target;
    finishWipe();
    ASSERT_NE(battle(), nullptr);
  }

  // Walks up to a search point, opens it by its button and takes everything in it.
  void takeAllAt(int position) {
    BgObject* point = nullptr;
    for (engine::Ref* object : bgList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      if (piece->sceneryKind == 666 && (!point || piece->worldX < point->worldX)) {
        if (searchPositionOf(piece) == position) point = piece;
      }
    }
    ASSERT_NE(point, nullptr) << "no search point " << position;
    standAt(point);
    ASSERT_TRUE(point->searchButton->isVisible()) << "the search button hides at the point";
    host_.tap(centreOf(point->searchButton), kFinger);
    ASSERT_NE(point->searchPanel, nullptr) << "the search panel did not open";
    engine::Button* takeAll = buttonLabelled(point->searchPanel, "TAKE ALL");
    ASSERT_NE(takeAll, nullptr);
    host_.tap(centreOf(takeAll), kFinger);
    step(60);
  }

  // The search point a piece stands for, from the items it holds (-1 when it holds none).
  static int searchPositionOf(BgObject* piece) {
    if (!piece->searchItems || piece->searchItems->count() == 0) return -1;
    return static_cast<StuffObject*>(piece->searchItems->objectAtIndex(0))->position;
  }

  // The standing zombie or dog nearest the hero.
  static FightTarget nearest() {
    FightTarget best;
    const float heroX = newhero->upper_skeleton->getPositionX();
    auto consider = [&](float x, float w, float cy) {
      const float d = std::fabs(x + w / 2 - heroX);
      if (!best.valid || d < std::fabs(best.x + best.w / 2 - heroX)) best = {x, w, cy, true};
    };
    for (ZombieObject* z : zombies()) {
      if (z->life < 1 || z->isWaitingAbove) continue;
      consider(z->skeleton->getPositionX() + static_cast<float>(z->hitOffsetX), static_cast<float>(z->hitWidth),
               z->skeleton->getPositionY() + static_cast<float>(z->hitOffsetY + z->hitHeight / 2));
    }
    for (engine::Ref* o : zombieDogList->data()) {
      auto* dog = static_cast<ZombieDogObject*>(o);
      if (dog->life < 1) continue;
      consider(dog->skeleton->getPositionX(), 100, dog->skeleton->getPositionY() + 50);
    }
    return best;
  }
  // The point itself, or the nearest point level with it just beside the door it lies on.
  static engine::Vec2 besideDoors(const engine::Vec2& at) {
    for (engine::Ref* object : bgList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      if (piece->sceneryKind != 999) continue;
      const engine::Rect box = piece->sprite->getBoundingBox();
      if (!box.containsPoint(at)) continue;
      const float leftOf = box.getMinX() - 10, rightOf = box.getMaxX() + 10;
      const bool goLeft = leftOf >= 0 && (at.x - leftOf <= rightOf - at.x || rightOf > 960);
      return engine::Vec2(goLeft ? leftOf : rightOf, at.y);
    }
    return at;
  }
  static constexpr int kFlameThrower = 51;
  // A flame burns out long before a bullet would: walk up to the target first.
  static constexpr float kFlameReach = 300;
  // A flick of the thumb on the joystick turns the hero.
  void face(bool left) {
    if (left == newhero->isFacingLeft) return;
    thumbDown();
    thumbTo(left ? -40.0f : 40.0f);
    thumbUp();
  }
  // Fights what stands in the area, as a player would, until nothing stands or the frames run out: the thumb walks
  // the hero toward the nearest zombie or dog while it is off the screen and turns the hero toward it; the other
  // hand holds the fire on it and follows it. Too close on the left for a shot to meet it, the hero runs off the
  // other way, or kicks it against the edge of the street; a flame is only fired from close by. An empty clip is
  // reloaded; out of rounds, the weapon of the other slot; a medkit when the hero runs low.
  int fight(int limit) {
    bool firing = false, walking = false;
    auto stopFire = [&] {
      if (firing) host_.touchEnded(kFinger, engine::Vec2(0, 0));
      firing = false;
    };
    auto stopWalk = [&] {
      if (walking) thumbUp();
      walking = false;
    };
    int frames = 0;
    for (; frames < limit; ++frames) {
      const FightTarget t = nearest();
      if (!t.valid || newhero->isDown) break;
      const float heroX = newhero->upper_skeleton->getPositionX();
      const float centre = t.x + t.w / 2;
      const bool left = centre < heroX;
      const float d = std::fabs(centre - heroX);
      if (DataSave::hero_life < 100 && btn_addLife && DataSave::medicines_number > 0) host_.tap(at(btn_addLife), 3);
      if (newhero->weapon_type <= 99 && newhero->now_bullet_in_clip == 0 && !newhero->isLoading) {
        stopFire();
        host_.tap(at(DataSave::nowUse_weapon_ammoNumber > 0 ? btn_reload : btn_change_weapon), 4);
      }
      const bool melee = newhero->weapon_type > 99;
      // A shot jumps ahead before it can hit, and a box reaches to the right of its x: only a target close on the
      // left is missed.
      if (d < 140 && (melee || left)) {
        stopWalk();
        if (melee) {
          face(left);
          if (!firing) {
            host_.touchBegan(kFinger, engine::Vec2(centre, t.cy));
            firing = true;
          }
        } else if (newhero->weapon_type != kFlameThrower && heroX > 200 && heroX < 760) {
          // Too close for a shot to meet it: run off the other way to shoot from further. A flame reaches it.
          stopFire();
          if (!walking || left == newhero->isFacingLeft) {
            stopWalk();
            thumbDown();
            thumbTo(left ? 150.0f : -150.0f);
            walking = true;
          }
        } else {
          // Against the edge of the street there is nowhere to go: kick it.
          stopFire();
          stopWalk();
          if (!newhero->isMeleeBusy) {
            face(left);
            host_.tap(at(btn_kick), kFinger);
          }
        }
      } else if (centre < 20 || centre > 940 || melee || (newhero->weapon_type == kFlameThrower && d > kFlameReach)) {
        stopFire();
        if (!walking || !newhero->isMoving || left != newhero->isFacingLeft) {
          stopWalk();
          thumbDown();
          thumbTo(left ? -60.0f : 60.0f);
          walking = true;
        }
      } else {
        stopWalk();
        if (left != newhero->isFacingLeft) {
          stopFire();
          face(left);
        }
        const engine::Vec2 aim(std::clamp(centre, 0.0f, 960.0f), t.cy);
        if (!firing) {
          // A finger put down on a door would go through it: start beside the door, then slide onto the aim.
          host_.touchBegan(kFinger, besideDoors(aim));
          host_.touchMoved(kFinger, aim);
          firing = true;
        } else {
          host_.touchMoved(kFinger, aim);
        }
      }
      step();
    }
    stopFire();
    stopWalk();
    return frames;
  }

  struct Place {
    int x, offset;
  };
  static Place here() { return {newhero->hero_init_x, scene_off_set_x}; }
};
