// The bag's second half: the two weapon slots, the ammunition for sale, and the ways into both shops.

#include <functional>
#include <string>

#include "actors/GameLabelObject.h"
#include "actors/HeroObject.h"
#include "actors/StuffObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "shop/BagTables.h"
#include "shop/HeroBagUi.h"
#include "shop/MoneyBuyShopScene.h"
#include "shop/ShopText.h"
#include "shop/WeaponShop.h"

using namespace engine;
using namespace std::placeholders;

// The weapon shop opened from the bag, or null. Its parent node keeps it alive; this pointer only
// lets the close handler find it.
WeaponShop* shop = nullptr;

namespace {

constexpr int kChooserZ = 888;
constexpr int kChooserTextZ = 66;
constexpr int kChooserButtonZ = 121;
// The cash shop can be opened from the ammunition popup and must cover it, so this has to stay
// above kAmmoPopupZ. Both are children of the page, whereas the chooser's text and button orders
// count only inside a slot's box.
constexpr int kCashShopZ = 88888889;
constexpr int kWeaponShopZ = 1410065407;
constexpr int kAmmoPopupZ = 6666666;
constexpr int kBuyButtonZ = 88888899;
constexpr int kFlyingLabelZ = 2;

// One weapon slot. type and name point straight at the DataSave fields, so writing through them
// changes the hero's equipment, not a copy.
struct Slot {
  int* type;
  std::string* name;
  float y;  // share of the chooser's height
  void (HeroBagUi::*handler)(Ref*, TouchPhase, Node*);
};

// The order matters: the handlers pass 0 for the first slot and 1 for the second to
// putChosenWeaponInSlot, which indexes this table.
const Slot kSlots[] = {
    {&DataSave::hero_firstWeapon_type, &DataSave::firstWeaponName, 0.65f, &HeroBagUi::btnChangeFirstWeaponCallback},
    {&DataSave::hero_secondWeapon_type, &DataSave::secondWeaponName, 0.25f, &HeroBagUi::btnChangeSecondWeaponCallback},
};

void addCashShop(Node* parent) {
  MoneyBuyShopScene* cashShop = MoneyBuyShopScene::create();
  if (!cashShop) return;
  cashShop->setPosition(bagUiVisibleSize.width / 2, bagUiVisibleSize.height / 2);
  parent->addChild(cashShop, kCashShopZ);
}

}  // namespace

// Shows both slots for the player to choose from and changes no equipment itself. The weapon is
// kept in chosenWeapon_ because the slot handlers run long after this call has returned.
void HeroBagUi::chooseEquipWhichWeapon(const ChosenWeapon& weapon) {
  chosenWeapon_ = weapon;
  const float w = bagUiVisibleSize.width;
  const float h = bagUiVisibleSize.height;

  chooseWeaponPanel = Sprite::create("choose_weapon_bg.png");
  chooseWeaponPanel->setPosition(w / 2, h / 2);
  addChild(chooseWeaponPanel, kChooserZ);
  Director::getInstance()->getEventDispatcher()->addModalShield(chooseWeaponPanel);
  const float cw = chooseWeaponPanel->getContentSize().width;
  const float ch = chooseWeaponPanel->getContentSize().height;

  Button* close = Button::create("btn_gun_close.png");
  close->setPosition(cw / 2 + 165, h - 50);
  chooseWeaponPanel->addChild(close);
  close->addTouchEventListener(std::bind(&HeroBagUi::btnBagCloseChooseWeaponCallback, this, _1, _2, _3), close);

  for (int i = 0; i < 2; ++i) {
    const Slot& slot = kSlots[i];
    Sprite* box = Sprite::create("weapon_detail_bg_2.png");
    // On a chooser 400 high the first slot's box is placed at y 260 and the second at 100.
    box->setPosition(cw / 2, slot.y * ch);
    chooseWeaponPanel->addChild(box);
    const float bw = box->getContentSize().width;
    const float bh = box->getContentSize().height;

    Label* hint = shop_text::label("CLICK HERE TO SELECT SLOT", 30, Color3B{206, 210, 205});
    hint->setPosition(bw / 2, bh / 2);
    box->addChild(hint, kChooserTextZ);
    Label* name = Label::createWithTTF(*slot.name, "font/font.ttf", 30);
    name->setAnchorPoint(Vec2(0, 0.5f));
    name->setPosition(20, bh - 25);
    box->addChild(name, kChooserTextZ);

    // Type 0 means the slot is empty, so no picture is looked for.
    if (*slot.type != 0 && bagStuffGoodsList) {
      for (size_t t = 0; t < bagStuffGoodsList->count(); ++t) {
        auto* tile = static_cast<StuffObject*>(bagStuffGoodsList->objectAtIndex(t));
        // The name alone is not enough: a copy of the same weapon lying unequipped in the bag has
        // that name too, and only the position tells them apart.
        if (tile->position != bag_tables::kEquipped || tile->name != *slot.name) continue;
        Sprite* picture = Sprite::createWithTexture(tile->stuffSprite->getTexture());
        picture->setPosition(bw / 2, bh / 2);
        box->addChild(picture, kChooserButtonZ);
      }
    }

    Button* choose = Button::create("emptyBigSprite.png");
    choose->setScale(2, 1.5f);
    choose->setTag(i + 1);
    choose->setPosition(bw / 2, bh / 2);
    box->addChild(choose, kChooserButtonZ);
    choose->addTouchEventListener(std::bind(slot.handler, this, _1, _2, _3), choose);
  }
}

void HeroBagUi::btnChangeFirstWeaponCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) putChosenWeaponInSlot(0);
}

void HeroBagUi::btnChangeSecondWeaponCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) putChosenWeaponInSlot(1);
}

// Puts the chosen weapon in slot 0 or 1 in both records of it: the bag rows' positions and the
// slot's type and name in DataSave. The old rows are looked up by the slot's name, so that loop
// has to run before the name is overwritten. The type comes from the picture: "weapon_ak47.png"
// gives 17, and a picture outside the table gives 0.
void HeroBagUi::putChosenWeaponInSlot(int index) {
  const Slot& slot = kSlots[index];
  Audio::getInstance()->playEffect("sound/wpn_loadout_select_1.mp3");
  DataManager* data = DataManager::getInstance();
  // Every row of the slot's old weapon goes back into the bag, a second copy in the other slot included.
  for (Stuff row : data->getStuffByNameInBag(*slot.name)) {
    row.position = bag_tables::kInBag;
    data->updateStuffInBag(row);
  }
  *slot.type = bag_tables::weaponTypeOfPicture(chosenWeapon_.pic);
  *slot.name = chosenWeapon_.name;
  // Read by id, since several rows can share a name, and only after the loop above. If the slot
  // held another copy of the same weapon, the loop has just set the chosen row to kInBag as well;
  // equipping it earlier would be undone.
  Stuff chosen = data->getStuffByIdInBag(chosenWeapon_.id);
  chosen.position = bag_tables::kEquipped;
  data->updateStuffInBag(chosen);
  DataSave::is_hero_changeWeapon = true;
  DataSave::saveData();

  isDetailOpen = false;
  // Takes the chooser away with everything else on the page, so the bag is built again from the
  // updated rows.
  removeAllChildren();
  initHeroBagByType(0);
  // Comes after the slot's type has changed, so weaponTypeInHand works from the new equipment.
  if (bagHeroStateIcon) bagHeroStateIcon->HeroChangeWeapon(DataSave::weaponTypeInHand());
}

// Cancels the choice: the slots and bag rows stay as they are. The panel is found as the button's
// parent, and the member is cleared only if it points to that same panel.
void HeroBagUi::btnBagCloseChooseWeaponCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node) return;
  if (Node* panel = node->getParent()) {
    if (panel == chooseWeaponPanel) chooseWeaponPanel = nullptr;
    panel->removeFromParent();
  }
}

void HeroBagUi::btnBagWeaponShopCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  Audio::getInstance()->playEffect("sound/closeBag.mp3");
  shop = WeaponShop::create();
  if (!shop) return;
  addChild(shop, kWeaponShopZ);
  // The shop's close button calls back into this page, because closing has to rebuild the bag as
  // well as remove the shop.
  shop->closeButton->addTouchEventListener(std::bind(&HeroBagUi::btnBagCloseWeaponShopCallback, this, _1, _2, _3),
                                           shop->closeButton);
}

void HeroBagUi::btnBagCloseWeaponShopCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  Audio::getInstance()->playEffect("sound/closeBag.mp3");
  if (shop) shop->removeFromParent();
  shop = nullptr;
  // The weapons tab, so what was just bought shows at once.
  rebuild(3);
}

void HeroBagUi::btnAddMoneyCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) addCashShop(this);
}

// Opens the purchase popup for one kind of ammunition; nothing is paid or added yet. The pressed
// button's tag is the kind: 3 picks the third pack, 50 rounds, and a tag outside 1 to 4 opens
// nothing.
void HeroBagUi::btnAddMoreAmmoCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node) return;
  const int kind = node->getTag();
  const bag_tables::AmmoPack* pack = bag_tables::ammoPackOfKind(kind);
  if (!pack) return;
  const float w = bagUiVisibleSize.width;
  const float h = bagUiVisibleSize.height;

  Sprite* popup = Sprite::create("game_ui/buy_ammo_bg.png");
  popup->setPosition(w / 2, h / 2);
  popup->setScale(1.5f);
  addChild(popup, kAmmoPopupZ);
  Director::getInstance()->getEventDispatcher()->addModalShield(popup);
  const float pw = popup->getContentSize().width;
  const float ph = popup->getContentSize().height;

  Sprite* icon = Sprite::create(pack->icon);
  icon->setPosition(0.3f * pw, 0.5f * ph);
  popup->addChild(icon);
  // Tilts the icon to 10 degrees and back, 0.3 seconds each way, for as long as the popup is up.
  icon->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.3f, 10), RotateTo::create(0.3f, 0))));

  Label* amount = shop_text::label(pack->popupText, 38);
  amount->setPosition(0.6f * pw, 0.5f * ph);
  popup->addChild(amount);
  // The run of spaces leaves a gap between the word and the price for the cash picture, which is
  // set at the same height.
  Label* cost = shop_text::label("Cost:                     " + std::to_string(bag_tables::kAmmoPackPrice), 20);
  cost->setAnchorPoint(Vec2(0, 0.5f));
  cost->setPosition(0.25f * pw - 10, 0.3f * ph);
  popup->addChild(cost);
  Sprite* cash = Sprite::create("cash.png");
  cash->setPosition(0.5f * pw, 0.3f * ph);
  popup->addChild(cash);

  Button* buy = Button::create("emptySprite.png");
  buy->setContentSize(Size(300, 100));
  // Hands the kind on, as btnComfirmBuyAmmoCallback has only the button to tell which pack is
  // meant.
  buy->setTag(kind);
  buy->setPosition(100, 25);
  popup->addChild(buy, kBuyButtonZ);
  buy->addTouchEventListener(std::bind(&HeroBagUi::btnComfirmBuyAmmoCallback, this, _1, _2, _3), buy);
  Label* caption = shop_text::label("Buy", 20);
  caption->setPosition(150, 50);
  buy->addChild(caption, kBuyButtonZ);
}

// Makes the purchase, then refreshes the numbers on the page. With 450 in money and 20 rounds of
// kind 3, it leaves 250 and 70.
void HeroBagUi::btnComfirmBuyAmmoCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node) return;
  const bag_tables::AmmoPack* pack = bag_tables::ammoPackOfKind(node->getTag());
  if (!pack) return;
  // Tested before anything changes. Exactly 200 is enough and leaves 0; with 199 the cash shop
  // opens and the popup stays beneath it, ready for another try.
  if (DataSave::money < bag_tables::kAmmoPackPrice) {
    addCashShop(this);
    return;
  }
  const float w = bagUiVisibleSize.width;
  const float h = bagUiVisibleSize.height;
  Audio::getInstance()->playEffect("sound/ui_purchase.mp3");
  *pack->reserve += pack->added;
  DataSave::money -= bag_tables::kAmmoPackPrice;

  GameLabelObject* flying = GameLabelObject::create();
  flying->initGameLabel(pack->flyingText, static_cast<int>(w / 2), static_cast<int>(h / 2), 0, 5, 1, 0, 0);
  addChild(flying, kFlyingLabelZ);
  if (Label* label = flying->label) {
    label->setScale(1.8f);
    label->setColor(shop_text::kGold);
    label->enableShadow(Color4B{0, 0, 0, 255}, Vec2(2, -2));
    Sprite* icon = Sprite::create(pack->icon);
    icon->setPosition(-30, 20);
    label->addChild(icon);
    // The counted reference keeps the page alive for as long as the action holds the callback,
    // which calls into the page five seconds later.
    RefPtr<HeroBagUi> self(this);
    label->runAction(Sequence::create(MoveTo::create(5.0f, Vec2(w / 2, 0.8f * h)),
                                      CallFuncN::create([self](Node* moved) { self->removeBagLabelObject(moved); })));
  }

  // Read after the purchase, in the same order as ammoLabels. All four labels are rewritten, and
  // those that are null are skipped.
  const int reserves[4] = {DataSave::ammo_1_number, DataSave::ammo_2_number, DataSave::ammo_3_number,
                           DataSave::ammo_4_number};
  for (int k = 0; k < 4; ++k) {
    if (ammoLabels[k]) ammoLabels[k]->setString(std::to_string(reserves[k]));
  }
  if (moneyLabel) moneyLabel->setString("$  " + std::to_string(DataSave::money));
  DataSave::saveData();
  // Left until last, because removing the popup can destroy the button that node points to.
  if (Node* popup = node->getParent()) popup->removeFromParent();
}

// Receives the label that moved, not the object around it, so it removes the label's parent and
// the label goes with it.
void HeroBagUi::removeBagLabelObject(Node* node) {
  if (!node) return;
  if (Node* holder = node->getParent()) holder->removeFromParent();
}
