#pragma once

#include "engine/base/Types.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

extern engine::Size careUserPageVisibleSize;
extern engine::Vec2 careUserPageorigin;

// The rating panel: five stars, OK and NO on one picture, laid over a running screen. The battle scene rebinds
// OK and NO to handlers of its own; the panel's own ones serve it anywhere else.
class CareUserPage : public engine::Layer {
 public:
  static CareUserPage* create() { return engine::createAutoreleased<CareUserPage>(); }
  // A scene holding a new panel layer whose panel is not built yet.
  static engine::Scene* createCareUserPageScene();

  bool init() override;
  virtual void initCareUserPage();
  virtual void Add_Watch_Tips();
  virtual void Buy_Gold_Tips();
  virtual void Buy_Gift_Big_Bag_Tips();
  virtual void btnWatchRewardAdsCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnCloseWatchRewardAdsCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnRateOkCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnRateNoCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnStar_1_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnStar_2_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnStar_3_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnStar_4_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnStar_5_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);

  // End of the thank-you picture's fade.
  void removeTipSprite(engine::Node* node);
  void addSpecialLegendary_1_Buy();

  engine::Button* starButton1 = nullptr;
  engine::Button* starButton2 = nullptr;
  engine::Button* starButton3 = nullptr;
  engine::Button* starButton4 = nullptr;
  engine::Button* starButton5 = nullptr;
  engine::Button* okButton = nullptr;
  engine::Button* noButton = nullptr;
  engine::Button* tipCloseButton = nullptr;
  int starCount = 0;
  engine::Sprite* ratingPanel = nullptr;
  engine::Sprite* tipPanel = nullptr;

 private:
  // Lights stars 1 to count and dims the rest.
  void chooseStars(int count);
  // Each takes its buttons along, so no pointer outlives what it points to.
  void removeRatingPanel();
  void removeTipPanel();
};
