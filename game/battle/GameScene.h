#pragma once

#include <cstddef>

#include "engine/base/Types.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchListener.h"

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
  // A stage of that number can be built; any other number goes back to the title page.
  static bool hasAreaBuilder(int sceneNumber);
  // The debris lying still that a stage keeps; beyond it the oldest pieces at rest are taken away.
  static constexpr size_t kMaxRestingDebris = 300;
  bool init() override;
  void update(float dt) override;

  void btnAddLifeCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnAddEnergyCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnToMenuCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void addGameTouchListener();

  // Area building, by scene number: this visit's loot, then the scenery, the doors, the search points and the
  // hero, then the scripted zombies and ceiling traps.
  void initDataStage();
  void initStageScene();
  void ininZombieStage();
  void initEndLess_StageScene();
  void initBg_StageScene_1();
  void initBg_StageScene_2();
  void initBg_StageScene_3();
  void initBg_StageScene_4();
  void initBg_StageScene_5();
  void initBg_StageScene_6();
  void initBg_StageScene_7();
  void initBg_StageScene_8();
  void initBg_StageScene_9();
  void initBg_StageScene_10();
  void initBg_StageScene_11();
  void initBg_StageScene_12();
  void initBg_StageScene_13();
  void initBg_StageScene_14();
  void initBg_StageScene_15();
  void initBg_StageScene_16();
  void initBg_StageScene_17();
  void initBg_StageScene_18();
  void initBg_StageScene_19();
  void initBg_StageScene_20();
  void initZombie_sceneNumber_1();
  void initZombie_sceneNumber_2();
  void initZombie_sceneNumber_3();
  void initZombie_sceneNumber_4();
  void initZombie_sceneNumber_5();
  void initZombie_sceneNumber_6();
  void initZombie_sceneNumber_7();
  void initZombie_sceneNumber_8();
  void initZombie_sceneNumber_9();
  void initZombie_sceneNumber_10();
  void initZombie_sceneNumber_11();
  void initZombie_sceneNumber_12();
  void initZombie_sceneNumber_13();
  void initZombie_sceneNumber_14();
  void initZombie_sceneNumber_15();
  void initZombie_sceneNumber_16();
  void initZombie_sceneNumber_17();
  void initZombie_sceneNumber_18();
  void initZombie_sceneNumber_19();
  void initZombie_sceneNumber_20();
  // One ceiling-trap zombie waiting above stage x.
  void addRandomFallZombie(int x);
  void FirstSceneUpdate(float dt);
  void AddFirstSceneZombie();

  // Doors and the rating prompt.
  void HeroGoToNewScene();
  void showOwnCustermCare();
  void btnGameRateOkCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnGameRateNoCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void ratePageRemoveFuc(engine::Node* node);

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
  // The door the hero stands at under the touch, if any, takes it: true then, and nothing else sees the touch.
  bool doorTakesTouch(engine::Touch* touch);
  bool takeControlTouch(engine::Touch* touch);
  void walkOrRunFromKnob(const engine::Vec2& thumb);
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
  void updateDogs();
  void updateLabels();
  void updateZombies();
  void payForKill(ZombieObject* zombie);
  void updateEffects();
  void updateDebris();
  void updateScenery();

  // One random walker, runner or pair of dogs at an edge of the screen.
  void addRandomEnemy();

  // False while the stage is built and no area could be; createGameScene then goes to the title page.
  bool hasArea_ = false;
};

// A walker or runner turns back once it has passed the hero's x; anything else keeps its way.
void turnZombieTowardHero(ZombieObject* zombie, float heroX);
// The ammunition picture of a weapon type.
const char* ammoIconOf(int weaponType);
