#pragma once

#include <string>

#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

// One item row shown as a node: an item lying in a search point, a dropped item (a killed zombie's hat) that
// falls, bounces and waits to be tapped, or a tile of the bag. Taking it applies the pick-up rules and saves.
class StuffObject : public engine::Layer {
 public:
  static StuffObject* create() { return engine::createAutoreleased<StuffObject>(); }
  // A scene holding one new item; nothing calls it.
  static engine::Scene* createStuffObject();
  bool init() override;

  // A loot item: the picture, the catch button and the hidden detail button.
  virtual void initStuffObject(int id, std::string name, std::string pic, int position, int category, int number);
  // A bag tile: the picture, a plain "arm.png" and the 120 x 120 bag button.
  virtual void initHeroBagStuffObject(int id, std::string name, std::string pic, int position, int category,
                                      int number);
  // Picks a dropped item up, once; touch end only.
  virtual void btnCatchThisStuffCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);

  // One tick of a dropped item: the fall and its bounces, then lying still with the stage's scroll.
  void UpdateStuffFallingObject(engine::Node* scene, int offX, int offY);
  // The looping glow on a dropped item's picture; only the sheet, prefix, count and delay are used.
  void AddEffectAnimationStuffObject(float x, float y, const char* plist, const char* texture, const char* prefix,
                                     int frameCount, bool loopForever, bool flipX, float scale, float delayPerFrame,
                                     bool fadeOut, int offX, int offY);
  // Ammunition and money to their counters, anything else a bag row; refreshes the reserve in hand and saves.
  void addGanmeFoundToBag();
  void removeStuffFromGanmeFound();
  void removeStuffFromHeroBag();
  void takeDropStuffToMiddle(engine::Node* node);
  void takeDropStuffToBag(engine::Node* node);

  engine::Node* hostScene = nullptr;
  engine::Sprite* stuffSprite = nullptr;
  engine::Sprite* glowSprite = nullptr;
  std::string name;
  std::string pic;
  int id = 0;
  int position = 0;
  int category = 0;
  int number = 0;
  engine::Button* catchButton = nullptr;
  engine::Button* detailButton = nullptr;
  engine::Button* bagButton = nullptr;
  bool isFalling = false;
  int fallTicks = 0;
  int worldX = 0;
  int worldY = 0;
  int velocityX = 0;
  int velocityY = 0;
  bool isCollected = false;

 private:
  // The row's values, the picture and the plain "arm.png" button that every kind of item has.
  void takeRow(int id, const std::string& name, const std::string& pic, int position, int category, int number);
};
