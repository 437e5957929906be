// The scripted cast of each story area: zombies, dogs and ceiling traps, each guarded by its saved flag.

#include <algorithm>

#include "actors/BgObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/Placements.h"
#include "engine/base/Random.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Actions.h"

using namespace engine;
using placements::Placement;

namespace {

constexpr int kCeilingTrap = 101;
// The same number sets the trap's stored count and how many zombies are made for it, so the two
// always agree.
constexpr int kTrapZombies = 3;
constexpr int kTrapPieceZ = 1;
constexpr int kFallZombieZ = 420;
constexpr int kGuideHandZ = 6001;
constexpr int kDogY = 150;
constexpr float kTrapX = 1100;
constexpr float kTrapY = 550;

// Placed zombies and dogs are drawn by their feet: lower on the screen is nearer.
int depthOf(const Skeleton* skeleton) { return static_cast<int>(640 - skeleton->getPositionY()); }

// The depth is read from the skeleton, so the dog has to be set up at its place before it is
// added. The dog's node goes under the layer, while its set-up is handed the global scene.
void placeDog(GameScene* layer, int x) {
  ZombieDogObject* dog = ZombieDogObject::create();
  dog->InitNewZombieDog(scene, x, kDogY, 15, 1);
  layer->addChild(dog, depthOf(dog->skeleton));
  zombieDogList->addObject(dog);
}

// A zero in the optional fields of a row means "keep what InitNewZombie set", so a row cannot ask
// for a life, hat number or speed of 0. The overrides are made before the zombie joins the scene
// and zombieList.
void placeZombie(const Placement& row) {
  // A row without a height gets a random one from 210 upwards, so such zombies do not stand in one
  // line: a draw of 0.5 gives 220.
  const int y = row.y != 0 ? row.y : static_cast<int>(210 + 20 * Random::unit());
  ZombieObject* zombie = ZombieObject::create();
  zombie->InitNewZombie(scene, row.x, y, row.skin, 1);
  zombie->placementId = row.placementId;
  if (row.life != 0) zombie->life = row.life;
  if (row.hatNumber != 0) zombie->hatNumber = row.hatNumber;
  // The created skin stays the stored one, so fallen parts keep it.
  if (row.secondSkin != 0) zombie->ChangeZombieSkin(row.secondSkin);
  switch (row.state) {
    case placements::Lie: zombie->Zombie_Lie_Wait(); break;
    case placements::Prone: zombie->Zombie_Lie_In_Pron_Wait(); break;
    case placements::Walk: zombie->Zombie_Walk(); break;
    case placements::Run: zombie->Zombie_Run(); break;
  }
  // Right turns the picture and also sets isFacingRight. The two Rotation values turn only the
  // picture and leave the flag alone, and Left keeps both as they were created.
  switch (row.facing) {
    case placements::Right:
      zombie->skeleton->setRotationY(0);
      zombie->isFacingRight = true;
      break;
    case placements::RightRotation: zombie->skeleton->setRotationY(0); break;
    case placements::LeftRotation: zombie->skeleton->setRotationY(180); break;
    case placements::Left: break;
  }
  // Set after the pose call above, so the row's speed has the last word whatever that call does.
  if (row.moveSpeed != 0) zombie->moveSpeed = row.moveSpeed;
  if (row.isRunner) zombie->isRunner = true;
  // Zombies hang directly under the global scene, unlike the dogs and the trap piece, which are
  // children of the layer.
  scene->addChild(zombie, depthOf(zombie->skeleton));
  zombieList->addObject(zombie);
}

// The hole stays hidden until the hero comes near; its zombies wait above the screen till then.
void placeCeilingTrap(GameScene* layer) {
  BgObject* piece = BgObject::create();
  piece->initBgObjectFirst(kTrapX, kTrapY, "house/wall_break.png");
  piece->sceneryKind = kCeilingTrap;
  piece->trapZombieCount = kTrapZombies;
  for (int i = 0; i < kTrapZombies; ++i) {
    const double r = Random::unit();
    // Each zombie waits up to 50 to either side of the hole: a draw of 0.25 puts it 25 to the left
    // of worldX.
    layer->addRandomFallZombie(static_cast<int>(piece->worldX + 100 * r - 50));
  }
  piece->sprite->setVisible(false);
  layer->addChild(piece, kTrapPieceZ);
  bgList->addObject(piece);
}

// Every block whose zombie is still alive in the save game, in table order.
void placeBlocks(GameScene* layer, std::span<const Placement> blocks) {
  for (const Placement& row : blocks) {
    // A set flag skips the whole block, so a dog that belongs to the row stays away together with
    // its zombie.
    if (*row.flag) continue;
    // A trap row uses only its flag and its cast; position, skin, dog and the other fields are not
    // read for it.
    if (row.cast == placements::Cast::CeilingTrap) {
      placeCeilingTrap(layer);
      continue;
    }
    if (row.dogX != placements::kNoDog) placeDog(layer, row.dogX);
    placeZombie(row);
  }
}

}  // namespace

// Runs after the scenery is built and the object lists exist, since the placed actors are added to
// those lists at once. Scene numbers without a case, the endless ones among them, start with no
// scripted cast.
void GameScene::ininZombieStage() {
  switch (DataSave::nowPlaySceneNumber) {
    case 1: initZombie_sceneNumber_1(); break;
    case 2: initZombie_sceneNumber_2(); break;
    case 3: initZombie_sceneNumber_3(); break;
    case 4: initZombie_sceneNumber_4(); break;
    case 5: initZombie_sceneNumber_5(); break;
    case 7: initZombie_sceneNumber_7(); break;
    case 8: initZombie_sceneNumber_8(); break;
    case 11: initZombie_sceneNumber_11(); break;
    default: break;
  }
}

void GameScene::initZombie_sceneNumber_1() { placeBlocks(this, placements::kArea1); }
void GameScene::initZombie_sceneNumber_2() { placeBlocks(this, placements::kArea2); }
void GameScene::initZombie_sceneNumber_3() { placeBlocks(this, placements::kArea3); }
void GameScene::initZombie_sceneNumber_4() { placeBlocks(this, placements::kArea4); }
void GameScene::initZombie_sceneNumber_5() { placeBlocks(this, placements::kArea5); }
void GameScene::initZombie_sceneNumber_7() { placeBlocks(this, placements::kArea7); }
void GameScene::initZombie_sceneNumber_8() { placeBlocks(this, placements::kArea8); }
void GameScene::initZombie_sceneNumber_11() { placeBlocks(this, placements::kArea11); }

// Rooms without a scripted cast.
void GameScene::initZombie_sceneNumber_6() {}
void GameScene::initZombie_sceneNumber_9() {}
void GameScene::initZombie_sceneNumber_10() {}
void GameScene::initZombie_sceneNumber_12() {}
void GameScene::initZombie_sceneNumber_13() {}
void GameScene::initZombie_sceneNumber_14() {}
void GameScene::initZombie_sceneNumber_15() {}
void GameScene::initZombie_sceneNumber_16() {}
void GameScene::initZombie_sceneNumber_17() {}
void GameScene::initZombie_sceneNumber_18() {}
void GameScene::initZombie_sceneNumber_19() {}
void GameScene::initZombie_sceneNumber_20() {}

// Takes a stage x, without the scroll. The global scene and zombieList must already exist. The
// zombie joins the list at once, though it is still waiting above.
void GameScene::addRandomFallZombie(int x) {
  const double skinDraw = Random::unit();
  // A draw of 0.5 gives skin 9. The upper limit catches a draw that reaches 1, which would
  // otherwise give 17.
  const int skin = std::min(static_cast<int>(16 * skinDraw + 1), 16);
  const double yDraw = Random::unit();
  const int y = static_cast<int>(200 * yDraw + 800);
  ZombieObject* zombie = ZombieObject::create();
  zombie->InitNewZombie(scene, x, y, skin, 1);
  // Not run until released, so it is put where the scroll shows it now.
  zombie->skeleton->setPositionX(static_cast<float>(x + scene_off_set_x));
  // Sets these zombies apart from the random ones of addRandomEnemy, which carry 0.
  zombie->placementId = -1;
  zombie->life = 30;
  zombie->isWaitingAbove = true;
  zombie->isReleased = false;
  zombie->Zombie_Run();
  zombie->skeleton->setRotationY(0);
  // Follows Zombie_Run, so this speed holds whatever that call sets. It is positive, in keeping
  // with the rotation of 0: random enemies coming from the left have the same pair.
  zombie->moveSpeed = 10;
  zombie->isRunner = true;
  scene->addChild(zombie, kFallZombieZ);
  zombieList->addObject(zombie);
}

void GameScene::FirstSceneUpdate(float) { AddFirstSceneZombie(); }

// The guide hand of the first street: it points at the bag once the second car has been emptied, and stays while
// the hero has no gun in either slot.
void GameScene::AddFirstSceneZombie() {
  // Until the loot has been written, position 102 is empty for lack of rows, not because the
  // player took them. Without this test the hand could appear too early.
  if (!DataSave::isScene_1_init_data) return;
  const float w = visibleSize.width;
  const float h = visibleSize.height;
  // Position 102 is area 1, search point 2. Moving the state on to 3 and saving it makes this step
  // happen once per save game, not on every call.
  if (DataManager::getInstance()->getStuffsGameFoundByPosition(102).empty() && DataSave::guideState == 2) {
    DataSave::guideState = 3;
    DataSave::saveData();
    Sprite* hand = Sprite::create("hand.png");
    // A hand that is already showing is replaced by a new one near the upper left; with none
    // showing, the new one goes to the bottom centre. The old node must leave its parent before
    // the pointer is overwritten, or it would stay on the screen with nothing pointing to it.
    if (guild_hand_sprite) {
      guild_hand_sprite->removeFromParent();
      hand->setPosition(0.2f * w, 0.9f * h);
    } else {
      hand->setPosition(0.5f * w, 0.1f * h);
    }
    guild_hand_sprite = hand;
    scene->addChild(hand, kGuideHandZ);
    // Tilts to 10 degrees and back, half a second each way, for as long as the hand exists.
    hand->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 10), RotateTo::create(0.5f, 0))));
  }
  // Not an else of the step above: the call that moves the state to 3 also sets the hand's
  // visibility here.
  if (DataSave::guideState == 3) {
    // Covers a stage entered with state 3 already saved. GameScene::init has cleared the pointer
    // by then, so the hand is made anew, provided both weapon slots are 0.
    if (!guild_hand_sprite && DataSave::hero_firstWeapon_type == 0 && DataSave::hero_secondWeapon_type == 0) {
      guild_hand_sprite = Sprite::create("hand.png");
      guild_hand_sprite->setPosition(0.5f * w, 0.1f * h);
      scene->addChild(guild_hand_sprite, kGuideHandZ);
    }
    // Hidden while the bag is open and shown again once it closes.
    if (guild_hand_sprite) guild_hand_sprite->setVisible(!DataSave::isHasOpenBag);
  }
}
