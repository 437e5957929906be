#pragma once

#include "app/ProgressView.h"
#include "engine/base/Types.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

// The city map: nine blocks with their safety rates, the way to the safe house, and the mission panel whose
// APPLY starts a stage. Its first build grants the story's starter kit.
class MapScene : public engine::Layer {
 public:
  static MapScene* create() { return engine::createAutoreleased<MapScene>(); }
  static engine::Scene* createMapScene();

  bool init() override;
  virtual void initMapScene();
  virtual void btnCloseLittleMissionPageCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);

  void btnSafeHouseCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void setBlockState();
  void addMapTouchListener();
  void addMapLittleMissionUi();
  void btnMapStartCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);

  bool isMissionPageOpen = false;
  int selectedBlock = 1;

 private:
  // One beginning touch, in world space: a block pick while the panel is closed, the search box while it is open.
  void onMapTouchBegan(const engine::Vec2& location);
  // The block a point of the layer's space picks, 0 for none.
  int blockAt(const engine::Vec2& location) const;
  void touchMissionBoxes(const engine::Vec2& location);
};

extern engine::Vec2 mapSceneUiorigin;
extern engine::Size mapSceneVisibleSize;
extern engine::Sprite* block_1_sprite;
extern engine::Sprite* block_2_sprite;
extern engine::Sprite* block_3_sprite;
extern engine::Sprite* block_4_sprite;
extern engine::Sprite* block_5_sprite;
extern engine::Sprite* block_6_sprite;
extern engine::Sprite* block_7_sprite;
extern engine::Sprite* block_8_sprite;
extern engine::Sprite* block_9_sprite;
extern ProgressView* block_1_pProgressView;
extern ProgressView* block_2_pProgressView;
extern ProgressView* block_3_pProgressView;
extern ProgressView* block_4_pProgressView;
extern ProgressView* block_5_pProgressView;
extern ProgressView* block_6_pProgressView;
extern ProgressView* block_7_pProgressView;
extern ProgressView* block_8_pProgressView;
extern ProgressView* block_9_pProgressView;
extern engine::Label* label_block_1;
extern engine::Label* label_block_2;
extern engine::Label* label_block_3;
extern engine::Label* label_block_4;
extern engine::Label* label_block_5;
extern engine::Label* label_block_6;
extern engine::Label* label_block_7;
extern engine::Label* label_block_8;
extern engine::Label* label_block_9;
extern engine::Sprite* littleMissionUi;
extern engine::Sprite* mission_search;
extern engine::Sprite* mission_defence;
extern engine::Sprite* mission_clear;
extern engine::Label* label_mission_detail;
extern const char* const stage_1_streetName_1;
extern const char* const stage_1_streetName_2;
extern const char* const stage_1_streetName_3;
