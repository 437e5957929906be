#pragma once

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Types.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

class HeroObject;
class WeaponShop;

// The bag: every bag row as a tile, filtered by five tabs, with a detail panel whose USE wears, eats, drinks or
// equips the item; the two weapon slots, the ammunition for sale, the money and a preview of the hero. It covers
// the whole screen and never touches the stage's hero: it asks through DataSave's change requests, which the
// stage applies once the bag is closed.
class HeroBagUi : public engine::Node {
 public:
  static HeroBagUi* create() { return engine::createAutoreleased<HeroBagUi>(); }
  HeroBagUi();
  ~HeroBagUi() override;

  // Every row, with the guide's hand on the shotgun while the guide is on.
  void initHeroBagFirst();
  // The rows of one category, 1 to 5, or every row for 0. Callers clear the bag first.
  void initHeroBagByType(int category);

  virtual void btnStuffDetailCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnCloseStuffDetailCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnUseStuffDetailCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnIconTypeCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnCloseBagCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnChangeFirstWeaponCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnChangeSecondWeaponCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnBagWeaponShopCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnBagCloseWeaponShopCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnBagCloseChooseWeaponCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnAddMoreAmmoCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnComfirmBuyAmmoCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnAddMoneyCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);

  // The weapon a USE chose, kept by value: the rebuild under the chooser destroys its tile.
  struct ChosenWeapon {
    int id = -1;
    std::string name;
    std::string pic;
  };
  // Opens the slot chooser for the chosen weapon over the weapons tab.
  void chooseEquipWhichWeapon(const ChosenWeapon& weapon);
  // End of a purchase label's flight: the label's parent leaves the bag.
  void removeBagLabelObject(engine::Node* node);

  engine::Sprite* stuffDetailPanel = nullptr;
  engine::Sprite* chooseWeaponPanel = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Sprite* ammoIcons[4] = {};
  engine::Label* ammoLabels[4] = {};
  engine::Label* moneyLabel = nullptr;
  bool isDetailOpen = false;

 private:
  void build(int category, bool first);
  void addTile(class StuffObject* tile, int index);
  void addScreenControls();
  void addPreviewHero(bool first);
  // Clears the bag and builds the rows of one category again.
  void rebuild(int category);
  void putChosenWeaponInSlot(int slot);
  // Supplies do not bring a fallen hero back.
  bool stageHeroIsDown() const;

  ChosenWeapon chosenWeapon_;
};

// The screen size the newest build laid itself out in.
extern engine::Size bagUiVisibleSize;
// The tiles of the newest build, in grid order; held.
extern engine::Array* bagStuffGoodsList;
extern engine::Sprite* bagBg;
// The preview hero of the newest build.
extern HeroObject* bagHeroStateIcon;
// The weapon shop opened from the bag.
extern WeaponShop* shop;
// The bag last opened from a HUD (none until the bag exists); the HUD sets it, a bag going clears it.
extern HeroBagUi* openHeroBag;
