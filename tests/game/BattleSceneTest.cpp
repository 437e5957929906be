// The battle scene's rules, each shown in the endless arena entered from the title page and stepped by real
// frames: scrolling, bullets, the removal skip, spawns and waves, the three held touches, and what the stage does
// with the bag open, at the hero's death and when it is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/GameLabelObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/NativeCallbacks.h"
#include "app/Screens.h"
#include "engine/base/Random.h"
#include "engine/display/Button.h"
#include "engine/scene/View.h"
#include "engine/storage/KeyValueStore.h"
#include "menus/FirstPage.h"
#include "menus/HouseScene.h"
#include "support/Arena.h"

using namespace engine;

namespace {

constexpr int kW = 960;
constexpr int kH = 640;
constexpr int kHalf = 1 << 30;

class BattleSceneTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    enterArena();
    ASSERT_NE(battle(), nullptr);
  }

  // No random spawn interferes with the case at hand.
  static void holdSpawns() { addZombieCount = -1000000; }

  static void placeHero(int x) {
    newhero->hero_init_x = x;
    newhero->upper_skeleton->setPositionX(static_cast<float>(x));
    newhero->legs_skeleton->setPositionX(static_cast<float>(x));
  }

  static BulletObject* addBullet(float x, float y, float vx, float vy, int lifetime = 1000) {
    BulletObject* bullet = BulletObject::create();
    bullet->initEasyBullet(x, y, "bullet.png", 1, vx, vy, 1, false, 1, 0);
    bullet->lifetime = lifetime;
    scene->addChild(bullet, 1000);
    bulletList->addObject(bullet);
    return bullet;
  }

  static ZombieObject* addZombie(int worldX, int life = 30) {
    ZombieObject* zombie = ZombieObject::create();
    zombie->InitNewZombie(scene, worldX, 220, 1, 1);
    zombie->placementId = 0;
    zombie->isHatDropDone = true;
    zombie->life = life;
    scene->addChild(zombie, 300);
    zombieList->addObject(zombie);
    return zombie;
  }

  // Scripts the next spawn: kind (0 dogs, 1 walker, 2 runner) and side (0 left, 1 right).
  static void scriptSpawn(int kind, int side) {
    const int kindValue = kind == 0 ? 0 : kind == 1 ? kHalf : kHalf + kHalf / 2 + kHalf / 4;
    const int sideValue = side == 0 ? 0 : kHalf + kHalf / 2;
    Random::clearScript();
    if (kind == 0) {
      Random::script({kindValue, sideValue});
    } else {
      Random::script({kindValue, sideValue, kHalf, kHalf, kHalf});  // then skin, y and speed
    }
  }

  static size_t enemies() { return zombieList->count() + zombieDogList->count(); }
};

TEST_F(BattleSceneTest, TheHeroWalksTowardTheMiddleAndTheStageScrollsPastItUntilAnEnd) {
  holdSpawns();
  const int max = max_scene_off_set_x;
  ASSERT_EQ(max, 4240);
  struct Case {
    const char* what;
    int x, off, speed;  // speed > 0 moves left
    int wantX, wantOff;
    float wantDrawn;
  };
  const Case cases[] = {
      {"at the middle, leftward: walks", 480, -100, 5, 475, -100, 475},
      {"at the middle, rightward: walks", 480, -100, -5, 485, -100, 485},
      {"right of the middle, rightward: scrolls", 490, -100, -5, 490, -105, 490},
      {"left of the middle, leftward: scrolls", 470, -100, 5, 470, -95, 470},
      {"left end overshot: clamps and walks", 400, -5, 8, 392, 0, 392},
      {"right end overshot: clamps and walks", 600, -(max - 2), -5, 605, -max, 605},
      {"at the right end: walks", 700, -max, -8, 708, -max, 708},
      {"past the right edge: drawn at w - 51", 910, -max, -5, 915, -max, kW - 51},
      {"past the left edge: drawn at 51", 30, 0, 5, 25, 0, 51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    placeHero(c.x);
    scene_off_set_x = c.off;
    newhero->isMoving = true;
    newhero->move_speed = c.speed;
    step();
    EXPECT_EQ(newhero->hero_init_x, c.wantX);
    EXPECT_EQ(scene_off_set_x, c.wantOff);
    EXPECT_EQ(newhero->upper_skeleton->getPositionX(), c.wantDrawn);
    EXPECT_EQ(newhero->legs_skeleton->getPositionX(), c.wantDrawn);
  }
  // Walking back from beyond the edge, the drawing stays at w - 51 until the hero is back inside.
  placeHero(930);
  scene_off_set_x = -max;
  newhero->move_speed = 5;
  step();
  EXPECT_EQ(newhero->hero_init_x, 925);
  EXPECT_EQ(newhero->upper_skeleton->getPositionX(), kW - 51);
  newhero->isMoving = false;
}

TEST_F(BattleSceneTest, BulletsLeaveBeyondTwoHundredOutsideTheScreenOrAfterTheirLifetime) {
  holdSpawns();
  struct Case {
    const char* what;
    float x, y, vx, vy;
    bool spent;  // after one update
  };
  const Case cases[] = {
      {"at w + 200 exactly", kW + 190, 300, 10, 0, false}, {"at w + 200.5", kW + 190.5f, 300, 10, 0, true},
      {"at -200 exactly", -190, 300, -10, 0, false},       {"below -200", -190.5f, 300, -10, 0, true},
      {"at h + 200 exactly", 400, kH + 190, 0, 10, false}, {"above h + 200", 400, kH + 190.5f, 0, 10, true},
      {"at y -200 exactly", 400, -190, 0, -10, false},     {"below y -200", 400, -190.5f, 0, -10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bulletList->removeAllObjects();
    RefPtr<BulletObject> bullet = addBullet(c.x, c.y, c.vx, c.vy);
    step();
    EXPECT_EQ(bullet->isSpent, c.spent);
    EXPECT_EQ(bulletList->containsObject(bullet.get()), !c.spent);
    EXPECT_EQ(bullet->getParent() != nullptr, !c.spent);
  }

  // A lifetime of 10 moves the bullet on 11 updates and takes it away on the 11th.
  bulletList->removeAllObjects();
  RefPtr<BulletObject> bullet = addBullet(100, 300, 1, 0, 10);
  step(10);
  EXPECT_TRUE(bulletList->containsObject(bullet.get()));
  EXPECT_EQ(bullet->sprite->getPositionX(), 110);
  step();
  EXPECT_FALSE(bulletList->containsObject(bullet.get()));
  EXPECT_EQ(bullet->sprite->getPositionX(), 111);
  EXPECT_EQ(bullet->age, 11);
}

TEST_F(BattleSceneTest, AnObjectMovingIntoAFreedPlaceWaitsForTheNextFrame) {
  holdSpawns();
  RefPtr<ZombieObject> first = addZombie(3000);
  RefPtr<ZombieObject> second = addZombie(3100);
  RefPtr<ZombieObject> third = addZombie(3200);
  first->isFinished = second->isFinished = true;
  step();
  EXPECT_FALSE(zombieList->containsObject(first.get()));
  EXPECT_TRUE(zombieList->containsObject(second.get()));
  EXPECT_TRUE(zombieList->containsObject(third.get()));
  step();
  EXPECT_FALSE(zombieList->containsObject(second.get()));
  EXPECT_EQ(zombieList->count(), 1u);

  // Labels the same way.
  gameLabelList->removeAllObjects();
  RefPtr<GameLabelObject> a = GameLabelObject::create();
  RefPtr<GameLabelObject> b = GameLabelObject::create();
  for (GameLabelObject* label : {a.get(), b.get()}) {
    label->initGameLabel("x", 0, 0, 0, 0, 1, 0, 0);
    scene->addChild(label);
    gameLabelList->addObject(label);
    label->isFinished = true;
  }
  step();
  EXPECT_EQ(gameLabelList->count(), 1u);
  step();
  EXPECT_EQ(gameLabelList->count(), 0u);
}

TEST_F(BattleSceneTest, EachWaveOwesItsQuotaAndStartsWithItsLabelAndOneSpawn) {
  struct Case {
    int wave, owedAfterFirstSpawn;
  };
  const Case cases[] = {{2, 4}, {3, 7}, {4, 9}, {5, 11}, {6, 14}, {7, 25}, {8, 28}, {32, 100}, {33, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wave);
    endlessWaveNumber = c.wave - 1;
    needAddNowWaveZombieNumber = 0;
    const size_t before = enemies();
    const size_t labels = gameLabelList->count();
    scriptSpawn(1, 1);
    battle()->isNowWaveClear();
    EXPECT_EQ(endlessWaveNumber, c.wave);
    EXPECT_EQ(needAddNowWaveZombieNumber, c.owedAfterFirstSpawn);
    EXPECT_EQ(enemies(), before + 1);
    EXPECT_EQ(addZombieCount, 80);
    ASSERT_EQ(gameLabelList->count(), labels + 1);
    auto* label = static_cast<GameLabelObject*>(gameLabelList->objectAtIndex(labels));
    EXPECT_EQ(label->label->getString(), "Zombie Wave " + std::to_string(c.wave));
    EXPECT_EQ(label->label->getScale(), 2);
    // The wave's walker has its hit points.
    EXPECT_EQ(zombies().back()->life, 10 * c.wave + 20);
    for (ZombieObject* zombie : zombies()) zombie->life = 0;
  }

  // Not over while something is owed, or while a zombie stands; dogs do not count.
  endlessWaveNumber = 1;
  needAddNowWaveZombieNumber = 1;
  battle()->isNowWaveClear();
  EXPECT_EQ(endlessWaveNumber, 1);
  needAddNowWaveZombieNumber = 0;
  RefPtr<ZombieObject> standing = addZombie(3000);
  battle()->isNowWaveClear();
  EXPECT_EQ(endlessWaveNumber, 1);
  standing->life = 0;
  scriptSpawn(0, 1);
  battle()->addSurvivalModeZombie();  // nothing owed: no dogs either
  scriptSpawn(1, 1);
  battle()->isNowWaveClear();
  EXPECT_EQ(endlessWaveNumber, 2);
}

TEST_F(BattleSceneTest, SpawnsEnterOutsideTheScreenOfAScrolledStage) {
  holdSpawns();
  scene_off_set_x = -1000;
  struct Case {
    int kind, side;
    int wantWorldX;
    size_t zombies, dogs;
  };
  const Case cases[] = {
      {1, 1, 2600, 1, 0},  // a walker from the right
      {2, 0, 950, 1, 0},   // a runner from the left
      {0, 1, 2600, 0, 2},  // two dogs from the right
      {0, 0, 950, 0, 2},   // two dogs from the left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.side));
    const size_t zombiesBefore = zombieList->count();
    const size_t dogsBefore = zombieDogList->count();
    needAddNowWaveZombieNumber = 3;
    scriptSpawn(c.kind, c.side);
    battle()->addSurvivalModeZombie();
    EXPECT_EQ(needAddNowWaveZombieNumber, 2) << "a pair of dogs is one spawn";
    ASSERT_EQ(zombieList->count(), zombiesBefore + c.zombies);
    ASSERT_EQ(zombieDogList->count(), dogsBefore + c.dogs);
    if (c.zombies) {
      ZombieObject* zombie = zombies().back();
      EXPECT_EQ(zombie->worldX, c.wantWorldX);
      EXPECT_EQ(zombie->worldX + scene_off_set_x, c.side ? 1600 : -50);
      EXPECT_EQ(zombie->moveSpeed > 0, c.side == 0) << "walks into the screen";
      EXPECT_EQ(zombie->isRunner, c.kind == 2);
      EXPECT_EQ(zombie->zombieState, c.kind == 2 ? 23 : 22);
      EXPECT_EQ(zombie->life, 30);
      EXPECT_EQ(zombie->placementId, 0);
      EXPECT_TRUE(zombie->isHatDropDone);
    } else {
      for (size_t i = dogsBefore; i < zombieDogList->count(); ++i) {
        auto* dog = static_cast<ZombieDogObject*>(zombieDogList->objectAtIndex(i));
        EXPECT_EQ(dog->worldX, c.wantWorldX);
        EXPECT_EQ(dog->worldY, 150);
        EXPECT_EQ(dog->life, 15);
        EXPECT_EQ(dog->getParent(), battle());
      }
    }
  }
}

TEST_F(BattleSceneTest, TheThreeHeldTouchesAreReleasedEachByItsOwnId) {
  holdSpawns();
  // The thumb on the knob and a finger on free space in one event: the hero walks right and fires once, and the
  // second finger holds the fire.
  const int bulletsBefore = static_cast<int>(bulletList->count());
  host_.touches(TouchPhase::Began, {{kThumb, rocker_move->rockerCenter}, {kFinger, Vec2(700, 400)}});
  EXPECT_TRUE(newhero->isMoving);
  EXPECT_EQ(newhero->move_speed, -5);
  EXPECT_EQ(static_cast<int>(bulletList->count()), bulletsBefore + 1);
  EXPECT_EQ(roleMoveButtonIndex, kThumb);
  EXPECT_EQ(roleFireButtonIndex, kFinger);
  EXPECT_TRUE(isHeroGameFire);
  // Lifting the fire finger ends the fire and puts the body back, but the hero walks on.
  newhero->bone_body->setRotation(-30);
  host_.touchEnded(kFinger, Vec2(700, 400));
  EXPECT_FALSE(isHeroGameFire);
  EXPECT_EQ(roleFireButtonIndex, -100);
  EXPECT_EQ(newhero->bone_body->getRotation(), 10);
  EXPECT_EQ(newhero->bone_body->getPositionX(), 28);
  EXPECT_TRUE(newhero->isMoving);
  // The thumb lifted away from the knob still stops the hero, by its id.
  host_.touchEnded(kThumb, Vec2(20, 600));
  EXPECT_FALSE(newhero->isMoving);
  EXPECT_EQ(roleMoveButtonIndex, -100);
  step(30);

  // A gun touch that begins on a control and slides onto free space only aims.
  const Vec2 kick = at(btn_kick);
  host_.touchBegan(kFinger, kick);
  host_.touchMoved(kFinger, Vec2(600, 200));
  EXPECT_FALSE(isHeroGameFire);
  EXPECT_EQ(fire_target_x, 600);
  EXPECT_EQ(fire_target_y, 200);
  host_.touchEnded(kFinger, Vec2(600, 200));
  step(40);

  // With a stick, a kick finger that slides onto free space swings and holds; lifting it ends both.
  newhero->HeroChangeWeapon(101);
  host_.touchBegan(kFinger, kick);
  EXPECT_EQ(roleKickButtonIndex, kFinger);
  host_.touchMoved(kFinger, Vec2(600, 300));
  EXPECT_TRUE(isHeroGameFire);
  EXPECT_EQ(roleFireButtonIndex, kFinger);
  host_.touchEnded(kFinger, Vec2(600, 300));
  EXPECT_EQ(roleKickButtonIndex, -2);
  EXPECT_EQ(roleFireButtonIndex, -100);
  EXPECT_FALSE(isHeroGameFire) << "the fire stayed on after the kick finger was lifted";
}

TEST_F(BattleSceneTest, WithTheBagOpenTheStageStandsStillAndOnlyLiftedFingersAreHeard) {
  holdSpawns();
  host_.touchBegan(kFinger, Vec2(700, 400));
  ASSERT_TRUE(isHeroGameFire);
  DataSave::isHasOpenBag = true;
  const int count = addZombieCount;
  const size_t bullets = bulletList->count();
  DataSave::ammo_1_number = 345;
  step(5);
  EXPECT_EQ(addZombieCount, count);
  EXPECT_EQ(bulletList->count(), bullets) << "bullets moved or were fired";
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 345) << "the reserve follows the bag's sales";
  // A new finger is not heard; a lifted one is.
  host_.touchBegan(2, Vec2(500, 500));
  EXPECT_NE(roleFireButtonIndex, 2);
  host_.touchEnded(kFinger, Vec2(700, 400));
  EXPECT_FALSE(isHeroGameFire);
  host_.touchEnded(2, Vec2(500, 500));

  // A bag left open when the stage is left does not freeze the next one.
  DataSave::isHasOpenBag = false;
  battle()->btnToMenuCallback(nullptr, TouchPhase::Ended, nullptr);
  finishWipe();
  DataSave::isHasOpenBag = true;
  enterArena();
  EXPECT_FALSE(DataSave::isHasOpenBag);
  const int before = addZombieCount;
  step();
  EXPECT_EQ(addZombieCount, before + 1);
}

TEST_F(BattleSceneTest, OnceDownTheHeroNeitherHealsNorFiresAndTheGameOverComes) {
  holdSpawns();
  host_.touches(TouchPhase::Began, {{kThumb, rocker_move->rockerCenter}, {kFinger, Vec2(700, 400)}});
  ASSERT_TRUE(isHeroGameFire);
  DataSave::hero_life = 0;
  step();
  EXPECT_TRUE(newhero->isDown);
  EXPECT_FALSE(isHeroGameFire);
  EXPECT_FALSE(newhero->isMoving);
  EXPECT_EQ(roleMoveButtonIndex, -100);
  EXPECT_EQ(roleFireButtonIndex, -100);
  // No touch reaches the stage any more.
  host_.touchEnded(kThumb, rocker_move->rockerCenter);
  host_.touchEnded(kFinger, Vec2(700, 400));
  host_.touchBegan(kFinger, Vec2(700, 400));
  EXPECT_FALSE(isHeroGameFire);
  host_.touchEnded(kFinger, Vec2(700, 400));
  // A medkit refuses a downed hero, and healing by other means does not cancel the game over.
  DataSave::medicines_number = 2;
  battle()->btnAddLifeCallback(nullptr, TouchPhase::Ended, nullptr);
  EXPECT_EQ(DataSave::medicines_number, 2);
  DataSave::hero_life = 200;
  EXPECT_LT(stepUntil([] { return newhero->isDead; }, 400), 400);
  step();
  ASSERT_NE(gameUi->panelSprite, nullptr) << "no game-over panel";
  // The stage has stopped.
  const int count = addZombieCount;
  step(5);
  EXPECT_EQ(addZombieCount, count);
}

// The HUD's bag and cash buttons lie outside the game-over panel but would open beneath it, out of reach of their
// close buttons; the flag they raise would then outlive the stage and hold the safe house's door and change-model
// button shut.
TEST_F(BattleSceneTest, UnderTheGameOverPanelTheBagAndCashButtonsOpenNothing) {
  holdSpawns();
  DataSave::hero_life = 0;
  ASSERT_LT(stepUntil([] { return newhero->isDead; }, 400), 400);
  step();
  ASSERT_NE(gameUi->panelSprite, nullptr);
  for (Button* button : {testsupport::buttonShowing(gameUi, "btn_add_3.png"), btn_bag}) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->acceptsTouchAt(testsupport::centreOf(button)))
        << "the button is covered: the case does not arise";
    host_.tap(testsupport::centreOf(button), kFinger);
    EXPECT_FALSE(DataSave::isHasOpenBag);
  }
  EXPECT_EQ(openHeroBag, nullptr);

  host_.tap(testsupport::centreOf(testsupport::buttonLabelled(gameUi, "RESTART")), kFinger);
  finishWipe();
  ASSERT_TRUE(onTitlePage());
  switchToScreen(HouseScene::createHouseScene());
  finishWipe();
  host_.tap(testsupport::centreOf(btn_model_change), kFinger);
  EXPECT_TRUE(Director::getInstance()->isSwitchingScene()) << "the change-model button is dead";
}

TEST_F(BattleSceneTest, AWaveWhoseLastSpawnsAreDogsStillEnds) {
  // Wave 1: a walker, then two pairs of dogs.
  addZombieCount = 99;
  scriptSpawn(1, 1);
  step();
  ASSERT_EQ(zombieList->count(), 1u);
  zombies()[0]->life = 0;  // killed before the dogs came; nothing is owed yet, so the wave goes on
  step();
  EXPECT_EQ(endlessWaveNumber, 1);
  for (int i = 0; i < 2; ++i) {
    addZombieCount = 99;
    scriptSpawn(0, 1);
    step();
  }
  ASSERT_EQ(needAddNowWaveZombieNumber, 0);
  ASSERT_EQ(zombieDogList->count(), 4u);
  // No zombie dies any more; the spawn timer's next round finds the wave over.
  scriptSpawn(1, 1);
  EXPECT_LE(stepUntil([] { return endlessWaveNumber == 2; }, 200), 100);
}

TEST_F(BattleSceneTest, TheHomeButtonStopsTheStageAndAFallenHeroComesBackWhole) {
  holdSpawns();
  DataSave::hero_life = 0;
  step();
  ASSERT_TRUE(newhero->isDown);
  GameScene* left = battle();
  RefPtr<GameScene> keep = left;
  const int count = addZombieCount;
  host_.tap(at(gameUi->homeButton));
  EXPECT_EQ(DataSave::hero_life, 200);
  EXPECT_EQ(DataSave::hero_power, 200);
  EXPECT_EQ(std::get<int>(stored().at("hero_life")), 200);
  step(10);
  EXPECT_EQ(addZombieCount, count) << "the stage went on behind the wipe";
  finishWipe();
  EXPECT_TRUE(onTitlePage());
}

TEST_F(BattleSceneTest, ASceneNumberWithoutAnAreaGoesBackToTheTitlePage) {
  for (int number : {0, 9, 10, 600, 602}) {
    SCOPED_TRACE(number);
    // The set-up reads the save game again, so callers save the number first.
    DataSave::nowPlaySceneNumber = number;
    DataSave::saveData();
    Scene* next = GameScene::createGameScene();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<FirstPage*>(next->getChildren()[0]), nullptr);
  }
}

}  // namespace

// A window far wider than the street scrolls nowhere; the scroll limit never turns negative.
class WideArenaTest : public testsupport::ArenaTest {};

TEST_F(WideArenaTest, AStreetNarrowerThanTheWindowDoesNotScroll) {
  Director::getInstance()->getView()->setFrameSize(Size(6000, 640));
  Director::getInstance()->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FixedHeight);
  enterArena();
  EXPECT_EQ(max_scene_off_set_x, 0);
  newhero->isMoving = true;
  newhero->move_speed = -8;
  step(400);
  EXPECT_EQ(scene_off_set_x, 0);
  newhero->isMoving = false;
}

// Cases set up before the arena is entered.
class ArenaEntryTest : public testsupport::ArenaTest {};

// A return position that a story door left pending belongs to that story; the arena starts where it starts.

TEST_F(ArenaEntryTest, APendingReturnPositionDoesNotFollowIntoTheArena) {
  DataSave::isNeedChangeHeroPosition = true;
  DataSave::changeHeroInit_x = 570;
  DataSave::changeHeroInit_y = 260;
  DataSave::changeOffset_x = -3750;
  DataSave::saveData();
  enterArena();
  EXPECT_EQ(newhero->hero_init_x, 0);
  EXPECT_EQ(scene_off_set_x, 0);
  EXPECT_FALSE(DataSave::isNeedChangeHeroPosition);
}

TEST_F(ArenaEntryTest, SuppliesAreCountedFromTheBagAndEachUseTakesTheLastMatchingRow) {
  DataManager::getInstance()->initStuffs();
  auto row = [](const char* pic, int number) {
    Stuff stuff;
    stuff.name = pic;
    stuff.pic = pic;
    stuff.category = 5;
    stuff.position = 1;
    stuff.number = number;
    stuff.rarity = 1;
    return stuff;
  };
  // Each row counts once whatever its number; a picture that only begins with the medkit's is another item.
  for (const Stuff& stuff : {row("supply_2.png", 5), row("supply_6.png", 1), row("supply_2.png", 5),
                             row("supply_2.png.old", 1), row("supply_2.png", 5)}) {
    ASSERT_TRUE(DataManager::getInstance()->addStuffInBag(stuff));
  }
  enterArena();
  EXPECT_EQ(DataSave::medicines_number, 3);
  EXPECT_EQ(DataSave::energy_drink_number, 1);
  EXPECT_EQ(btn_addLife, nullptr) << "the arena has no supply buttons";

  const int lastMedkit = DataManager::getInstance()->getStuffsByCategoryInBag(5)[4].id;
  struct Case {
    int life, want;
  };
  for (const Case& c : {Case{150, 200}, Case{-20, 180}}) {
    SCOPED_TRACE(c.life);
    DataSave::hero_life = c.life;
    battle()->btnAddLifeCallback(nullptr, TouchPhase::Ended, nullptr);
    EXPECT_EQ(DataSave::hero_life, c.want);
  }
  EXPECT_EQ(DataSave::medicines_number, 1);
  std::vector<Stuff> left = DataManager::getInstance()->getStuffsByCategoryInBag(5);
  ASSERT_EQ(left.size(), 3u);
  for (const Stuff& stuff : left) EXPECT_NE(stuff.id, lastMedkit);
  EXPECT_EQ(std::get<int>(stored().at("hero_life")), 180);

  // A drink raises power; a count of 0 refuses, and only the end of a touch acts.
  DataSave::hero_power = 10;
  battle()->btnAddEnergyCallback(nullptr, TouchPhase::Began, nullptr);
  EXPECT_EQ(DataSave::hero_power, 10);
  battle()->btnAddEnergyCallback(nullptr, TouchPhase::Ended, nullptr);
  EXPECT_EQ(DataSave::hero_power, 200);
  EXPECT_EQ(DataSave::energy_drink_number, 0);
  DataSave::hero_power = 10;
  battle()->btnAddEnergyCallback(nullptr, TouchPhase::Ended, nullptr);
  EXPECT_EQ(DataSave::hero_power, 10);
}

// The in-game reward arrives on the Java side's thread while the stage runs: paid once, saved, and shown by the
// HUD at its next refresh.
TEST_F(BattleSceneTest, TheInGameRewardFromAnotherThreadPaysIntoTheRunningStage) {
  holdSpawns();
  const int before = DataSave::money;
  std::thread java([] { NativeCallbacks::rewardInGameDone(); });
  for (int i = 0; i < 20; ++i) step();
  java.join();
  step();
  EXPECT_EQ(DataSave::money, before + 100);
  EXPECT_EQ(std::get<int>(stored().at("money")), before + 100);
  EXPECT_EQ(gameUi->moneyLabel->getString(), std::to_string(before + 100));
}

// Debris stays where it came to rest, up to a bound: a long game would otherwise leave thousands of pieces for
// every later frame to tick and draw.
TEST_F(BattleSceneTest, RestingDebrisStaysUpToItsBoundAndTheOldestGoBeyondIt) {
  holdSpawns();
  // A short fire: every shell stays, faded out or not.
  host_.touchBegan(kFinger, Vec2(700, 400));
  for (int frame = 0; frame < 600; ++frame) {
    if (newhero->now_bullet_in_clip == 0 && !newhero->isLoading) host_.tap(at(btn_reload), 3);
    DataSave::hero_life = 100;  // the arena's first spawn must not end the stage's updates
    step();
  }
  host_.touchEnded(kFinger, Vec2(700, 400));
  step(100);
  size_t faded = 0;
  for (Ref* object : freeFallingList->data()) {
    if (static_cast<FreeFallingObject*>(object)->isFinished) ++faded;
  }
  EXPECT_GT(faded, 0u) << "the pieces stay on the ground after their fade";
  ASSERT_LT(freeFallingList->count(), GameScene::kMaxRestingDebris);

  // More pieces at rest than the stage keeps: the oldest go, the newest and those still falling stay.
  while (freeFallingList->count() > 0) {
    static_cast<Node*>(freeFallingList->objectAtIndex(0))->removeFromParent();
    freeFallingList->removeObjectAtIndex(0);
  }
  std::vector<std::pair<Ref*, bool>> added;  // the piece and whether it falls; removed ones are freed
  for (size_t i = 0; i < GameScene::kMaxRestingDebris + 50; ++i) {
    FreeFallingObject* piece = FreeFallingObject::create();
    piece->InitFreeFallingObjectFirst(400, 90, "bullet.png");
    piece->isFalling = i % 10 == 0 && i < 100;
    scene->addChild(piece, 1);
    freeFallingList->addObject(piece);
    added.push_back({piece, piece->isFalling});
  }
  step();
  size_t resting = 0;
  for (Ref* object : freeFallingList->data()) {
    if (!static_cast<FreeFallingObject*>(object)->isFalling) ++resting;
  }
  EXPECT_EQ(resting, GameScene::kMaxRestingDebris);
  const std::vector<Ref*> kept(freeFallingList->data().begin(), freeFallingList->data().end());
  std::vector<Ref*> expected;
  size_t surplus = added.size() - 10 - GameScene::kMaxRestingDebris;
  for (auto [object, falling] : added) {
    if (!falling && surplus > 0) {
      --surplus;
      continue;
    }
    expected.push_back(object);
  }
  EXPECT_EQ(kept, expected);
}

// A kick with the fire held takes the upper body's end call away (the shot's recoil ends in the ready pose); the
// legs' end call must then survive a thumb lifted off the joystick, or the kick never ends and the hero can
// neither kick nor reload again.
TEST_F(BattleSceneTest, AKickEndsThoughTheThumbLiftsWhileTheFireIsHeld) {
  holdSpawns();
  for (int delay : {0, 1, 2}) {
    SCOPED_TRACE(delay);
    host_.tap(at(btn_kick), kFinger);
    ASSERT_TRUE(newhero->isMeleeBusy);
    host_.touchBegan(2, Vec2(800, 300));
    step(delay);
    thumbDown();
    thumbTo(-40);
    thumbUp();
    EXPECT_LT(stepUntil([] { return !newhero->isMeleeBusy; }, 200), 200) << "the kick never ended";
    host_.touchEnded(2, Vec2(800, 300));
    step(40);
  }
}
