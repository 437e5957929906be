#pragma once

#include "engine/base/Types.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

namespace shop_catalogue {
enum class Tab;
}

// The weapon shop: melee weapons, guns and helmets for cash, laid over whatever opened it. Six tabs fill eight
// tiles; a tile opens the item's detail with its price, figures and, unless it is owned, a Buy button that writes
// the item into the bag.
class WeaponShop : public engine::Layer {
 public:
  // A shop with its screen built, or null.
  static WeaponShop* create() { return engine::createAutoreleased<WeaponShop>(); }
  // A scene holding one shop; the openers add the shop to their own screens instead.
  static engine::Scene* createWeaponShopScene();

  bool init() override;
  virtual void initWeaponShopScene();
  virtual void btnShowStickListCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnShowPistalListCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnShowShotgunListCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnShowMp5ListCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnShowAkmListCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnShowHelmListCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnWeaponBuyCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnShowWeaponDetailCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnCloseWeaponDetailCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnCloseWeaponShopCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnWeaponShopWatchAdCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnWeaponShopCloseWatchTipCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);

  void showWeaponDetail(int tag);
  // The offer of cash for watching an advertisement; nothing in the game opens it.
  void showWeaponShopWatchAdUi();

  engine::Size visibleSize;
  // The bag rebinds it to close the shop its own way.
  engine::Button* closeButton = nullptr;
  engine::Button* itemSlots[8] = {};
  engine::Label* moneyLabel = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* detailPanel = nullptr;
  bool isWatchTipOpen = false;

 private:
  // Fills the tiles with one tab's items, as its button does; the tab sound only where the player pressed it.
  void fillTiles(shop_catalogue::Tab tab, bool playSound);
  // Takes the open detail panel away and forgets it.
  void removeDetailPanel();
};
