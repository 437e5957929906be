#pragma once

#include "engine/base/Types.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

// The hero editor: sex, hair style, hair colour and skin tint on a large preview of the head. Every choice goes
// into the save game in memory at once; only Next confirms it, saves and opens the city map.
class CustomHero : public engine::Layer {
 public:
  static CustomHero* create() { return engine::createAutoreleased<CustomHero>(); }
  static engine::Scene* createCustomHeroScene();

  bool init() override;
  virtual void initCustomHero();
  virtual void btnCustomHeroStartCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnCustomHeroExitCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnHairStyle_Left_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnHairStyleCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnHairColor_Left_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnHairColorCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnSkinColor_Left_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnSkinColorCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);

  void addCustomHeroTouchListener();
};

extern engine::Vec2 customHeroUiorigin;
extern engine::Size customHeroUiVisibleSize;
extern engine::Sprite* iconCustonHero_head;
extern engine::Sprite* iconCustonHero_hair;
extern engine::Sprite* iconCustonHero__front_hair;
extern engine::Sprite* face_sprite;
extern engine::Sprite* male_sprite;
extern engine::Sprite* female_sprite;
extern engine::Sprite* right_icon;
extern engine::Label* label_hairStyleTitle;
extern engine::Label* label_hairColorTitle;
extern engine::Label* label_skinColorTitle;
