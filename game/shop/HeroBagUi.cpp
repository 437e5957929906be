/*
 * Lays the bag out from the rows DataManager returns and from DataSave, and rebuilds it whole
 * instead of patching it. build makes the background, the tiles, the fixed controls and the
 * preview hero in that order; a tab or a handled USE clears the children and runs it again.
 * Pointers to tiles and panels therefore hold only until the next rebuild, and handlers take what
 * they need from a node before clearing. Wearing or consuming an item writes DataSave first, so
 * the new build shows the result. The globals for the list, the background and the preview are
 * replaced by each build and cleared by the destructor.
 */
#include "shop/HeroBagUi.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "actors/HeroObject.h"
#include "actors/StuffObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "shop/BagHost.h"
#include "shop/BagTables.h"
#include "shop/ShopText.h"

using namespace engine;
using namespace std::placeholders;

Size bagUiVisibleSize;
Array* bagStuffGoodsList = nullptr;
Sprite* bagBg = nullptr;
HeroObject* bagHeroStateIcon = nullptr;
HeroBagUi* openHeroBag = nullptr;

namespace {

constexpr int kColumns = 5;
// Both the grid step and the size limit for a tile's picture, so a change here moves the tiles and
// rescales their pictures together.
constexpr float kTileSize = 120;
constexpr int kPlusButtonZ = 666;
constexpr int kScreenZ = 5;
constexpr int kPreviewZ = 2;
constexpr int kGuideHandZ = 666666669;
constexpr int kShopButtonZ = 666666668;
constexpr int kTextOnButtonZ = 121;
constexpr int kLastGuideState = 3;

constexpr const char* kCloseSound = "sound/closeBag.mp3";

// Compares whole names, so "weapon_stick_8" matches while "weapon_stick_9" and "weapon_stick_10"
// do not.
bool isStick(const std::string& name) {
  for (int n = 1; n <= 8; ++n) {
    if (name == "weapon_stick_" + std::to_string(n)) return true;
  }
  return false;
}

// Forever between +to and back, each way in half a second.
Action* rocking(float to, float back) {
  return RepeatForever::create(Sequence::create(RotateTo::create(0.5f, to), RotateTo::create(0.5f, back)));
}

// A "btn_bg.png" button of the detail panel with its caption.
Button* detailButton(Sprite* panel, const char* text, float x, float y) {
  Button* button = Button::create("btn_bg.png");
  button->setPosition(x, y);
  panel->addChild(button);
  Label* caption = shop_text::label(text, 20);
  const Size size = button->getContentSize();
  caption->setPosition(size.width / 2, size.height / 2);
  button->addChild(caption, kTextOnButtonZ);
  return button;
}

}  // namespace

HeroBagUi::HeroBagUi() = default;

HeroBagUi::~HeroBagUi() {
  // Nothing may point into a bag that is gone.
  if (openHeroBag == this) openHeroBag = nullptr;
  // Pairs with the retain in build; the null tells a later bag's build that there is no old list
  // to release.
  if (bagStuffGoodsList) {
    bagStuffGoodsList->release();
    bagStuffGoodsList = nullptr;
  }
  bagBg = nullptr;
  bagHeroStateIcon = nullptr;
  shop = nullptr;
}

void HeroBagUi::initHeroBagFirst() { build(0, true); }

void HeroBagUi::initHeroBagByType(int category) { build(category, false); }

void HeroBagUi::build(int category, bool first) {
  // A repeat build runs after removeAllChildren, which took the detail and chooser panels along.
  // Both pointers are dropped for that reason, and a flag left true would make
  // btnStuffDetailCallback ignore every tile.
  isDetailOpen = false;
  stuffDetailPanel = nullptr;
  chooseWeaponPanel = nullptr;
  bagUiVisibleSize = Director::getInstance()->getVisibleSize();
  const float w = bagUiVisibleSize.width;
  const float h = bagUiVisibleSize.height;
  Array* tiles = Array::create();
  // The list has to outlast this call, so it gets its own hold before the previous build's list is
  // let go. The first build finds null and releases nothing.
  tiles->retain();
  if (bagStuffGoodsList) bagStuffGoodsList->release();
  bagStuffGoodsList = tiles;

  bagBg = Sprite::create("bag_bg.png");
  bagBg->setContentSize(Size(w, h));
  bagBg->setPosition(w / 2, h / 2);
  addChild(bagBg, 0);
  // The bag covers the stage: nothing beneath hears a touch that begins on it.
  Director::getInstance()->getEventDispatcher()->addModalShield(bagBg);

  DataManager* data = DataManager::getInstance();
  const std::vector<Stuff> rows = category == 0 ? data->getStuffsInBag() : data->getStuffsByCategoryInBag(category);
  for (const Stuff& row : rows) {
    StuffObject* tile = StuffObject::create();
    tile->initHeroBagStuffObject(row.id, row.name, row.pic, row.position, row.category, row.number);
    // The listener sits on bagButton but hands over catchButton as the node;
    // btnStuffDetailCallback finds the tile as that node's parent.
    tile->bagButton->addTouchEventListener(std::bind(&HeroBagUi::btnStuffDetailCallback, this, _1, _2, _3),
                                           tile->catchButton);
    tiles->addObject(tile);
  }
  for (size_t i = 0; i < tiles->count(); ++i) addTile(static_cast<StuffObject*>(tiles->objectAtIndex(i)), i);

  // Needs both the first build and a guide state of 3 or less, so switching tabs drops the hand.
  // The loop does not stop at a match: two mossberg rows would get a hand each.
  if (first && DataSave::guideState <= kLastGuideState) {
    for (size_t i = 0; i < tiles->count(); ++i) {
      auto* tile = static_cast<StuffObject*>(tiles->objectAtIndex(i));
      if (tile->category != 3 || tile->name != "weapon_mossberg") continue;
      Sprite* hand = Sprite::create("hand.png");
      hand->setPosition(50, 50);
      tile->stuffSprite->addChild(hand, kGuideHandZ);
    }
  }

  addScreenControls();
  addPreviewHero(first);
}

void HeroBagUi::addTile(StuffObject* tile, int index) {
  // Rows of five, filled left to right and then downwards: index 7 is column 2 of row 1, at x =
  // 260 + 240 = 500 and y = 450 - 120 = 330.
  tile->setPosition(260 + kTileSize * (index % kColumns), 450 - kTileSize * (index / kColumns));
  tile->catchButton->setVisible(false);
  addChild(tile, 0);
  Sprite* frame = Sprite::create("iterm_bg.png");
  frame->setPosition(0, 0);
  tile->addChild(frame, -1);

  Sprite* picture = tile->stuffSprite;
  const Size size = picture->getContentSize();
  // A picture 240 wide gets scale 0.5. The ratios here and below use the size read before scaling,
  // and setScale replaces the earlier scale instead of multiplying it.
  if (size.width > kTileSize) picture->setScale(kTileSize / size.width);
  if (isStick(tile->name)) {
    picture->setScale(0.5f);
    picture->setPositionY(-25);
  } else if (size.height > kTileSize) {
    picture->setScale(kTileSize / size.height);
  }
  if (tile->position == bag_tables::kEquipped) {
    Sprite* equipped = Sprite::create("btn_equiped.png");
    // The badge is a child of the bag, not of the tile, so it needs the tile's own position to
    // land 50 below its centre.
    equipped->setPosition(tile->getPositionX(), tile->getPositionY() - 50);
    equipped->setContentSize(Size(frame->getContentSize().width, 36));
    addChild(equipped);
  }
  if (tile->category == 3) {
    picture->setRotation(-45);
    // Runs last and so has the final word for wide weapons, over the stick's half size as well as
    // the height fit: 300 by 150 goes from 0.4 to 0.8 and back to 0.4.
    if (size.width > kTileSize) picture->setScale(kTileSize / size.width);
  }
}

void HeroBagUi::addScreenControls() {
  const float w = bagUiVisibleSize.width;
  const float h = bagUiVisibleSize.height;
  // Shared by the plus buttons and by the icons and labels further down, so each group stays
  // together at any screen width.
  const float ammoX[4] = {0.3f * w, 0.45f * w, 0.6f * w, 0.75f * w};

  for (int k = 0; k < 4; ++k) {
    Button* plus = Button::create("btn_add_3.png");
    plus->setPosition(ammoX[k] + 16, h - 68);
    // Tags 1 to 4 follow the order of kAmmoPacks, whose entry k is drawn at the same ammoX[k].
    plus->setTag(k + 1);
    addChild(plus, kPlusButtonZ);
    plus->addTouchEventListener(std::bind(&HeroBagUi::btnAddMoreAmmoCallback, this, _1, _2, _3), plus);
  }

  closeButton = Button::create("btn_gun_close.png");
  closeButton->setPosition(w - 80, h - 50);
  addChild(closeButton, kScreenZ);
  closeButton->addTouchEventListener(std::bind(&HeroBagUi::btnCloseBagCallback, this, _1, _2, _3), closeButton);

  for (int tab = 0; tab <= 5; ++tab) {
    char picture[32];
    if (tab == 0) {
      std::snprintf(picture, sizeof picture, "bag_filter_all.png");
    } else {
      std::snprintf(picture, sizeof picture, "bag_filter_icon_%d.png", tab);
    }
    Button* button = Button::create(picture);
    // The tabs stand 80 apart, the one for all rows on top: at a height of 640 that is y = 482 for
    // tab 0, 402 for tab 1 and 82 for tab 5.
    button->setPosition(0.1f * w, tab == 0 ? 0.8f * h - 30 : 0.8f * h - 110 - 80 * (tab - 1));
    // The tag is the category itself; btnIconTypeCallback passes it on unchanged, with 0 for every
    // row.
    button->setTag(tab);
    addChild(button, 0);
    button->addTouchEventListener(std::bind(&HeroBagUi::btnIconTypeCallback, this, _1, _2, _3), button);
    Sprite* back = Sprite::create("icon_bg.png");
    const Size size = button->getContentSize();
    back->setPosition(size.width / 2, size.height / 2);
    button->addChild(back, -1);
  }

  Button* chest = Button::create("bonus_trunk_premium1.png");
  chest->setPosition(0.1f * w + 35, h - 50);
  addChild(chest, 0);
  chest->addTouchEventListener(std::bind(&HeroBagUi::btnBagWeaponShopCallback, this, _1, _2, _3), chest);
  chest->runAction(rocking(10, -10));

  // Gathers four separate DataSave fields so the loop can index them. The labels hold the values
  // of this moment and do not follow later changes by themselves.
  const int reserves[4] = {DataSave::ammo_1_number, DataSave::ammo_2_number, DataSave::ammo_3_number,
                           DataSave::ammo_4_number};
  for (int k = 0; k < 4; ++k) {
    ammoIcons[k] = Sprite::create(bag_tables::kAmmoPacks[k].icon);
    ammoIcons[k]->setPosition(ammoX[k], h - 50);
    addChild(ammoIcons[k], kScreenZ);
    ammoLabels[k] = Label::createWithTTF(std::to_string(reserves[k]), "font/font.ttf", 26);
    ammoLabels[k]->setTextColor(Color3B{255, 255, 255});
    ammoLabels[k]->enableOutline(Color4B{80, 5, 0, 255}, 2);
    ammoLabels[k]->setPosition(ammoX[k] + 80, h - 50);
    addChild(ammoLabels[k], kScreenZ);
  }

  Sprite* cash = Sprite::create("cash.png");
  cash->setScale(1.8f);
  cash->setPosition(w - 260, 500);
  addChild(cash, kScreenZ);

  Button* addMoney = Button::create("btn_add_3.png");
  addMoney->setPosition(w - 220, 500);
  addChild(addMoney, kPlusButtonZ);
  addMoney->addTouchEventListener(std::bind(&HeroBagUi::btnAddMoneyCallback, this, _1, _2, _3), addMoney);

  Button* shopButton = Button::create("btn_shop.png");
  const Size shopSize = shopButton->getContentSize();
  shopButton->setPosition(w - shopSize.width / 2, 0.8f * shopSize.height);
  addChild(shopButton, kShopButtonZ);
  shopButton->addTouchEventListener(std::bind(&HeroBagUi::btnBagWeaponShopCallback, this, _1, _2, _3), shopButton);
  shopButton->runAction(rocking(10, 0));

  moneyLabel = shop_text::label("$ " + std::to_string(DataSave::money), 38);
  // Anchored at its left edge, so a longer sum grows to the right, away from the cash icon.
  moneyLabel->setAnchorPoint(Vec2(0, 0.5f));
  moneyLabel->setPosition(w - 200, 500);
  addChild(moneyLabel, kScreenZ);
}

void HeroBagUi::addPreviewHero(bool first) {
  const float w = bagUiVisibleSize.width;
  const float h = bagUiVisibleSize.height;
  const int inHand = DataSave::weaponTypeInHand();
  bagHeroStateIcon = HeroObject::create();
  bagHeroStateIcon->InitNewHero(static_cast<int>(w - 200), 320, inHand);
  addChild(bagHeroStateIcon, kPreviewZ);
  if (bagHeroStateIcon->upper_skeleton) bagHeroStateIcon->upper_skeleton->setScale(0.96f);
  if (bagHeroStateIcon->legs_skeleton) bagHeroStateIcon->legs_skeleton->setScale(0.96f);
  bagHeroStateIcon->isReadyToFire = false;
  // Builds that follow a worn item take the second branch, with the new helmet or clothes type
  // already in DataSave.
  if (first) {
    bagHeroStateIcon->RoleSetRota(static_cast<int>(w - 200), static_cast<int>(h / 2));
  } else {
    bagHeroStateIcon->HeroChangeSkin();
  }
}

void HeroBagUi::rebuild(int category) {
  // The tile and the panel behind the running handler go here, so a caller may use only its own
  // copies once rebuild returns.
  removeAllChildren();
  initHeroBagByType(category);
}

void HeroBagUi::btnStuffDetailCallback(Ref*, TouchPhase type, Node* node) {
  // Only one detail panel exists at a time: a second one would overwrite stuffDetailPanel and
  // leave the first without a pointer to remove it by.
  if (type != TouchPhase::Ended || isDetailOpen || !node) return;
  auto* tile = dynamic_cast<StuffObject*>(node->getParent());
  if (!tile) return;
  isDetailOpen = true;
  const float w = bagUiVisibleSize.width;
  const float h = bagUiVisibleSize.height;

  stuffDetailPanel = Sprite::create("detail_bg.png");
  stuffDetailPanel->setContentSize(Size(600, 500));
  stuffDetailPanel->setPosition(w / 2, h / 2);
  addChild(stuffDetailPanel, 0);
  Director::getInstance()->getEventDispatcher()->addModalShield(stuffDetailPanel);
  const float pw = stuffDetailPanel->getContentSize().width;
  const float ph = stuffDetailPanel->getContentSize().height;

  // A new sprite on the same texture, so the tile keeps its own picture in the grid.
  Sprite* picture = Sprite::createWithTexture(tile->stuffSprite->getTexture());
  picture->setScale(2.5f);
  picture->setPosition(pw / 2, ph / 2);
  stuffDetailPanel->addChild(picture);

  Button* close = Button::create("btn_gun_close.png");
  close->setPosition(0.9f * pw, 0.9f * ph);
  stuffDetailPanel->addChild(close);
  close->addTouchEventListener(std::bind(&HeroBagUi::btnCloseStuffDetailCallback, this, _1, _2, _3), close);

  Button* use = detailButton(stuffDetailPanel, "USE", 0.3f * pw, 0.2f * ph);
  // USE passes the tile, not the button, as its node; btnUseStuffDetailCallback reads the
  // category, picture and number from it.
  use->addTouchEventListener(std::bind(&HeroBagUi::btnUseStuffDetailCallback, this, _1, _2, _3), tile);
  // DROP has no handler: it does nothing.
  detailButton(stuffDetailPanel, "DROP", 0.7f * pw, 0.2f * ph);
}

void HeroBagUi::btnCloseStuffDetailCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  Audio::getInstance()->playEffect(kCloseSound);
  isDetailOpen = false;
  if (stuffDetailPanel) stuffDetailPanel->removeFromParent();
  stuffDetailPanel = nullptr;
}

void HeroBagUi::btnUseStuffDetailCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended) return;
  auto* tile = dynamic_cast<StuffObject*>(node);
  if (!tile) return;
  Audio::getInstance()->playEffect(kCloseSound);
  // Refers into the tile, so it is read only before a rebuild.
  const std::string& pic = tile->pic;

  switch (tile->category) {
    case 1: {
      DataSave::is_hero_changeSkin = true;
      // A result of 0 means the picture is not in the table. Hats are tried first and change the
      // type alone; a helmet also sets the armour and uses up its row.
      if (int hat = bag_tables::valueOfPicture(bag_tables::kHats, pic)) {
        DataSave::hero_helmet_type = hat;
        DataSave::saveData();
      } else if (int helmet = bag_tables::valueOfPicture(bag_tables::kHelmets, pic)) {
        DataSave::hero_helmet_type = helmet;
        // The row's number is the helmet's armour: 300 sets the armour life to 300, while 0 or
        // less leaves the old value standing.
        if (tile->number >= 1) DataSave::hero_total_armor_life = tile->number;
        tile->removeStuffFromHeroBag();
        DataSave::saveData();
      }
      isDetailOpen = false;
      rebuild(1);
      return;
    }
    case 2:
      DataSave::is_hero_changeSkin = true;
      if (int clothes = bag_tables::clothesTypeOfPicture(pic)) {
        DataSave::hero_clothes_type = clothes;
        DataSave::saveData();
      }
      isDetailOpen = false;
      rebuild(2);
      return;
    case 3: {
      // An equipped or unknown weapon changes nothing; the rebuild merely closes the panel.
      if (tile->position == bag_tables::kEquipped || bag_tables::weaponTypeOfPicture(pic) == 0) {
        rebuild(3);
        return;
      }
      // Beyond kLastGuideState, so a later first build draws no hand.
      DataSave::guideState = 10;
      const ChosenWeapon chosen{tile->id, tile->name, tile->pic};
      // Comes before the chooser opens, since clearing the children afterwards would remove the
      // chooser too.
      rebuild(3);
      chooseEquipWhichWeapon(chosen);
      return;
    }
    case 5: {
      const bag_tables::Supply* supply = bag_tables::supplyOfPicture(pic);
      // Leaves before anything is consumed: the item stays in the bag and the panel stays open.
      if (!supply || stageHeroIsDown()) return;
      tile->removeStuffFromHeroBag();
      DataSave::hero_life += supply->life;
      // Not every supply has a counter, hence the null test. The count stops at zero: 1 becomes 0,
      // and 0 stays 0.
      if (supply->stageCounter && *supply->stageCounter > 0) --*supply->stageCounter;
      DataSave::saveData();
      Audio::getInstance()->playEffect(supply->sound);
      rebuild(5);
      return;
    }
    default:
      // Nothing is used from the other categories; the panel stays open.
      return;
  }
}

bool HeroBagUi::stageHeroIsDown() const {
  // Without a BagHost as parent, or without a hero on it, the answer is false and supplies can be
  // used.
  auto* hud = dynamic_cast<BagHost*>(getParent());
  HeroObject* hero = hud ? hud->stageHero() : nullptr;
  return hero && hero->isDown;
}

void HeroBagUi::btnIconTypeCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node) return;
  // Read before the children are cleared, because the tab button is one of them.
  const int category = node->getTag();
  removeAllChildren();
  Audio::getInstance()->playEffect(kCloseSound);
  initHeroBagByType(category);
}

void HeroBagUi::btnCloseBagCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  Audio::getInstance()->playEffect(kCloseSound);
  DataSave::isHasOpenBag = false;
  isDetailOpen = false;
  // Kept last, because leaving the parent may destroy this bag.
  removeFromParent();
}
