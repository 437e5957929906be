#pragma once

#include "actors/HeroObject.h"
#include "app/ProgressView.h"
#include "engine/base/Types.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"
#include "shop/BagHost.h"
#include "shop/HeroBagUi.h"

// The heads-up display over a stage: life, armour and power bars, money with the cash-shop button, the ammunition
// of the weapon in hand, the bag and home buttons, the power that comes back over time, and the two end panels.
// Its owner refreshes it once a frame.
class UiOfGame : public engine::Node, public BagHost {
 public:
  static UiOfGame* create() { return engine::createAutoreleased<UiOfGame>(); }
  UiOfGame();
  ~UiOfGame() override;

  void initUiOfGameFirst(float x, float y, const char* rootPicture);
  // The scene argument is not used.
  void UpdateUiOfGame(engine::Node* scene, HeroObject* hero);
  // Every 0.2 s: one more point of power, up to 200.
  void UpdateHeroPower(float dt);
  void ShowGameEnd();
  // The argument is not used.
  void ShowNextAreanTip(int unused);

  void btnOpenBagCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnRestartCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnNextAreanOkCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnOpenBuyMoneyShopCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  void btnGameOverOpenWeaponShopCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  // End of an action; data is the HUD.
  static void removeUiOfGameSprite(engine::Node* node, void* data);

  engine::Sprite* rootSprite = nullptr;
  ProgressView* lifeBar = nullptr;
  ProgressView* armorBar = nullptr;
  ProgressView* powerBar = nullptr;
  engine::Sprite* cornerSprite = nullptr;
  engine::Sprite* ammoIcon = nullptr;
  engine::Label* ammoLabel = nullptr;
  engine::Label* moneyLabel = nullptr;
  engine::Sprite* panelSprite = nullptr;
  engine::Button* homeButton = nullptr;
  bool isSpriteRemoved = false;

  // The hero the stage last refreshed the HUD with, or null.
  HeroObject* stageHero() const override { return stageHero_.get(); }

 private:
  // An end panel's background, which takes every touch that begins on it.
  void showPanel(const char* picture);
  // A "head_big/btn_next.png" button of an end panel at (x w, y h) with its text.
  engine::Button* addPanelButton(const char* text, float x, float y, engine::Button::Callback callback);

  bool reportedNoHero_ = false;
  engine::RefPtr<HeroObject> stageHero_;
};

// The visible size the HUD lays itself out in.
extern engine::Size UiOfGameVisibleSize;
// The bag button of the HUD last built.
extern engine::Button* btn_bag;
// openHeroBag, the bag last opened from a HUD, is declared with the bag.
