#pragma once

#include "engine/base/Array.h"
#include "engine/base/Types.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

class HeroObject;
class UiOfGame;

// The safe house: a room twice the screen wide that the hero walks and runs through, with the HUD over it, the
// weapon shop, the way to the hero editor, and the door back to the city map. Nothing is fought here.
class HouseScene : public engine::Layer {
 public:
  static HouseScene* create() { return engine::createAutoreleased<HouseScene>(); }
  static engine::Scene* createHouseScene();

  ~HouseScene() override;
  bool init() override;
  void update(float dt) override;

  void btnChangeModelCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnHouseShopCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void addHouseTouchListener();
};

extern engine::Scene* houseScene;
extern engine::Size houseUiVisibleSize;
extern int house_off_set_x;
extern int house_off_set_y;
extern int max_house_off_set_x;
extern engine::Array* bgInHouseList;
extern HeroObject* houseHero;
extern UiOfGame* gameInHouseUi;
extern engine::Sprite* btn_house_to_right;
extern engine::Sprite* btn_house_to_left;
extern engine::Sprite* btn_house_walk_or_run;
extern engine::Sprite* btn_house_change_weapon;
extern engine::Button* btn_model_change;
extern engine::Button* btn_house_weapon_shop;
extern int roleHouseMoveButtonIndex;
extern int roleHouseWalkOrRunButtonIndex;
