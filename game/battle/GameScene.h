#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"

class ZombieObject;
namespace engine {
class Label;
}

// The screen every stage is played on: the endless arena and, later, the story's areas. Creating it builds the
// whole stage from DataSave::nowPlaySceneNumber; its update runs the stage frame by frame until the hero's death
// ends it. All of its state lives in the battle globals (GameGlobals.h).
class GameScene : public engine::Layer {
 public:
  // A new engine scene holding the battle layer; the caller switches to it through the radial wipe. A scene
  // number with no area to build gives the title page instead.
  static engine::Scene* createGameScene();
  static GameScene* create() { return engine::createAutoreleased<GameScene>(); }
  bool init() override;
  void update(float dt) override;

  void btnAddLifeCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnAddEnergyCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnToMenuCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void addGameTouchListener();

  // Area building, by scene number.
  void initDataStage();
  void initStageScene();
  void ininZombieStage();
  void initEndLess_StageScene();

  // Random spawns and the endless waves.
  void addStoryModeZombie();
  void addSurvivalModeZombie();
  void isNowWaveClear();

  engine::Size visibleSize;

 private:
  // Touch handlers of the battle controls.
  void onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
  void onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);

  // Touch pieces.
  bool takeControlTouch(engine::Touch* touch);
  void walkOrRunFromKnob();
  void reloadIfGun();
  void switchWeaponSlot();

  // Set-up pieces.
  void addControls();
  void addSupplyButtons();
  // The supply buttons' shared rule: one item of that picture used from the bag.
  bool useSupply(int& count, engine::Label* label, const char* sound, const char* picture);
  void leaveForTitlePage();

  // Per-frame pieces, in the update's order.
  void showSupplyCounts();
  void updateHeroDeath();
  void updateBagRequests();
  void updateHoldToFire();
  void swingByStep();
  void updateHeroMovement();
  void updateBullets();
  void updateDroppedLoot();
  void updateLabels();
  void updateZombies();
  void turnTowardHero(ZombieObject* zombie);
  void payForKill(ZombieObject* zombie);
  void updateEffects();
  void updateScenery();

  // One random walker, runner or pair of dogs at an edge of the screen.
  void addRandomEnemy();

  // False while the stage is built and no area could be; createGameScene then goes to the title page.
  bool hasArea_ = false;
};

// The ammunition picture of a weapon type.
const char* ammoIconOf(int weaponType);
