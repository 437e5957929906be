/*
 * Builds the shop screen, fills its eight tiles from the catalogue one tab at a time, and turns a
 * purchase into a row in the bag and a smaller saved balance. A tag carries the chosen item
 * through the steps: fillTiles puts it on a tile, showWeaponDetail receives it from the tapped
 * tile and puts it on the Buy button, and btnWeaponBuyCallback looks the item up again from there.
 * The balance lives in DataSave::money, so code here that changes it also saves it and rewrites
 * moneyLabel. What is owned is not remembered either: it is counted from the bag whenever tiles or
 * a detail are drawn.
 */
#include "shop/WeaponShop.h"

#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include "app/AdmobHelper.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "app/Stuff.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "shop/MoneyBuyShopScene.h"
#include "shop/ShopCatalogue.h"
#include "shop/ShopText.h"

using namespace engine;
using namespace shop_catalogue;

namespace {

constexpr const char* kTag = "WeaponShop";
constexpr const char* kTabSound = "sound/openBag.mp3";
constexpr const char* kBuySound = "sound/sound_achievementUnlocked.mp3";
// Orders children within one parent: captions at 121 lie over pictures and buttons added at 0, and
// over the detail's picture at kDetailZ.
constexpr int kCaptionZ = 121;
// The detail, the cash shop and the watch tip are children of the shop itself, beside the
// background at 0, so these three values decide which of them covers which.
constexpr int kDetailZ = 88;
constexpr int kCashShopZ = 88888889;
constexpr int kWatchTipZ = 999999;
// Both the amount shown on the tip and the amount paid come from this, so they cannot differ.
constexpr int kWatchReward = 100;
const Color3B kNameColour{71, 81, 97};
const Color3B kWhite{255, 255, 255};

using TabHandler = void (WeaponShop::*)(Ref*, TouchPhase, Node*);
// In the order of kTabs.
constexpr TabHandler kTabHandlers[kTabCount] = {
    &WeaponShop::btnShowStickListCallback,   &WeaponShop::btnShowPistalListCallback,
    &WeaponShop::btnShowShotgunListCallback, &WeaponShop::btnShowMp5ListCallback,
    &WeaponShop::btnShowAkmListCallback,     &WeaponShop::btnShowHelmListCallback,
};

// fmt must hold one int conversion. The buffer keeps 63 characters and the terminator; snprintf
// cuts off a longer result.
std::string format(const char* fmt, int value) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, value);
  return text;
}

// The argument's type picks the overload, so the conversion in fmt has to agree with it: %d for an
// int, %.1f for a double.
std::string format(const char* fmt, double value) {
  char text[64];
  std::snprintf(text, sizeof text, fmt, value);
  return text;
}

std::string moneyText(int money) { return format("$ %d", money); }

// The picture of an item on its tile and in its detail; a tag the shop does not sell shows as a gun.
std::string pictureOf(int tag) {
  const Item* item = findItem(tag);
  const char* fmt = item ? tabInfo(item->tab).tilePicture : tabInfo(Tab::Pistols).tilePicture;
  // The number is worked out from the tag itself, so a file name results even when findItem
  // returned null.
  return format(fmt, itemNumber(tag));
}

// Counts the bag rows that stand for the item, matching on category and picture. Two matching rows
// give 2, and the callers then draw two marks.
int ownedRows(const Item& item) {
  // Such an item counts as not owned without the bag being read.
  if (item.owned == OwnedTest::Never) return 0;
  int count = 0;
  for (const Stuff& row : DataManager::getInstance()->getStuffsByCategoryInBag(item.ownedCategory)) {
    count += row.pic == item.ownedPic;
  }
  return count;
}

// Anchored at its centre, so callers give the middle of the text to setPosition. The money label
// needs a left anchor and therefore calls shop_text::label directly.
Label* caption(const std::string& text, float size, const Color3B& colour = shop_text::kGold) {
  Label* label = shop_text::label(text, size, colour);
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  return label;
}

// Everything the shop put on a tile; the button's own picture and title stay.
void clearTile(Button* tile) {
  // The children are collected first and removed in a second pass, because removing one while
  // walking getChildren() would change the list under the loop.
  std::vector<Node*> doomed;
  for (Node* child : tile->getChildren()) {
    if (child != tile->getNormalPicture() && child != tile->getTitleLabel()) doomed.push_back(child);
  }
  for (Node* child : doomed) tile->removeChild(child);
}

}  // namespace

Scene* WeaponShop::createWeaponShopScene() { return createScreenScene<WeaponShop>(); }

bool WeaponShop::init() {
  if (!Layer::init()) return false;
  // Has to be set before initWeaponShopScene, which places everything by it.
  visibleSize = Director::getInstance()->getVisibleSize();
  initWeaponShopScene();
  return true;
}

void WeaponShop::initWeaponShopScene() {
  using namespace std::placeholders;
  const float W = visibleSize.width;
  const float H = visibleSize.height;
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();

  isWatchTipOpen = false;
  // Comes before the money label is made, since that label shows DataSave::money.
  DataSave::getData();

  background = Sprite::create("quest_bg.png");
  background->setContentSize(Size(W, H));
  background->setPosition(W / 2, H / 2);
  addChild(background, 0);
  // The whole screen is the shop's: nothing of the screen beneath hears a touch while it is open.
  dispatcher->addModalShield(background);

  moneyLabel = shop_text::label(moneyText(DataSave::money), 50);
  // With the anchor at the left edge the text starts at x = 50 and a longer amount grows to the
  // right.
  moneyLabel->setAnchorPoint(Vec2(0, 0.5f));
  moneyLabel->setPosition(50, H - 50);
  background->addChild(moneyLabel, kCaptionZ);

  // Two rows of four, 180 apart: i = 5 takes column 5 % 4 = 1, so x = 530, and the lower row at H
  // - 400.
  constexpr float kTileX[4] = {350, 530, 710, 890};
  for (int i = 0; i < 8; ++i) {
    Button* tile = Button::create("iterm_256_bg.png");
    tile->setScale(0.6f);
    // Tags 1 to 8 are only placeholders; fillTiles writes an item's tag over them on the tiles it
    // shows.
    tile->setTag(i + 1);
    tile->setPosition(kTileX[i % 4], i < 4 ? H - 200 : H - 400);
    background->addChild(tile, 0);
    itemSlots[i] = tile;
  }
  // Must follow the loop above, because fillTiles uses all eight entries of itemSlots. It makes no
  // sound, as no tab was pressed.
  fillTiles(Tab::Melee, false);

  closeButton = Button::create("btn_close_quest.png");
  const Size close = closeButton->getContentSize();
  closeButton->setPosition(W - 0.6f * close.width - 10, H - 0.6f * close.height - 60);
  background->addChild(closeButton, 0);
  closeButton->addTouchEventListener(std::bind(&WeaponShop::btnCloseWeaponShopCallback, this, _1, _2, _3), closeButton);

  for (size_t i = 0; i < kTabCount; ++i) {
    Button* tab = Button::create(kTabs[i].button);
    tab->setScale(0.6f);
    tab->setPosition(0.6f * tab->getContentSize().width, kTabs[i].y);
    background->addChild(tab, 0);
    // The button and its handler are paired by index alone, so a new tab needs its entry at the
    // same place in both tables.
    tab->addTouchEventListener(std::bind(kTabHandlers[i], this, _1, _2, _3), tab);
  }
  // One handler serves all the tiles by reading the tag of the node it is given. The listeners are
  // therefore attached once and stay right when a tab change gives the tiles new tags.
  for (Button* tile : itemSlots) {
    tile->addTouchEventListener(std::bind(&WeaponShop::btnShowWeaponDetailCallback, this, _1, _2, _3), tile);
  }
}

// Reuses the same eight buttons for each tab: all are emptied and hidden, then the first
// info.count are filled and shown. A tab must list no more than eight items, and each listed tag
// must be known to findItem, whose result is dereferenced at once.
void WeaponShop::fillTiles(Tab tab, bool playSound) {
  if (playSound) Audio::getInstance()->playEffect(kTabSound);
  for (Button* tile : itemSlots) {
    clearTile(tile);
    tile->setVisible(false);
  }
  const TabInfo& info = tabInfo(tab);
  for (size_t i = 0; i < info.count; ++i) {
    Button* tile = itemSlots[i];
    const Item& item = *findItem(info.items[i]);
    const float cw = tile->getContentSize().width;
    const float ch = tile->getContentSize().height;

    Sprite* picture = Sprite::create(pictureOf(item.tag));
    picture->setScale(info.tileScale);
    // y grows upwards, so tileDrop lowers the picture to make room for the label: on a tile 200
    // high a drop of 20 puts the picture at 80 and the label at 160.
    picture->setPosition(cw / 2, ch / 2 - info.tileDrop);
    tile->addChild(picture, 0);
    // This is what a tap on the tile will open.
    tile->setTag(item.tag);
    if (item.tileLabel) {
      Label* label = caption(item.tileLabel, 30);
      label->setPosition(cw / 2, 0.8f * ch);
      tile->addChild(label, kCaptionZ);
    }
    // One mark for each matching bag row, all at the same spot, so several look like one. They are
    // the tile's children, and clearTile takes them away at the next fill.
    for (int n = ownedRows(item); n > 0; --n) {
      Sprite* owned = Sprite::create("icon_owned.png");
      owned->setContentSize(Size(cw, 50));
      owned->setPosition(cw / 2, ch / 2);
      tile->addChild(owned, 0);
    }
    tile->setVisible(true);
  }
}

// Like the other tab handlers it acts only on Ended, so one press fills the tiles once and not at
// each phase of the touch.
void WeaponShop::btnShowStickListCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) fillTiles(Tab::Melee, true);
}

void WeaponShop::btnShowPistalListCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) fillTiles(Tab::Pistols, true);
}

void WeaponShop::btnShowShotgunListCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) fillTiles(Tab::Shotguns, true);
}

void WeaponShop::btnShowMp5ListCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) fillTiles(Tab::Smgs, true);
}

void WeaponShop::btnShowAkmListCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) fillTiles(Tab::Rifles, true);
}

void WeaponShop::btnShowHelmListCallback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) fillTiles(Tab::Helmets, true);
}

void WeaponShop::btnShowWeaponDetailCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node) return;
  showWeaponDetail(node->getTag());
}

// Works for any tag. Without a catalogue item the panel still opens, with the pistol tab's picture
// and the name of item 601, but with no Buy button and no owned mark.
void WeaponShop::showWeaponDetail(int tag) {
  using namespace std::placeholders;
  const Item* item = findItem(tag);
  if (!item) logWarn(kTag, "no shop item has the tag %d; its detail shows the first pistol's name", tag);
  const float W = visibleSize.width;
  const float H = visibleSize.height;

  Audio::getInstance()->playEffect(kTabSound);
  // One panel at a time: a tile beside the open panel replaces it.
  removeDetailPanel();
  detailPanel = Sprite::create("npc_mask.jpg");
  detailPanel->setPosition(W / 2, H / 2);
  addChild(detailPanel, kDetailZ);
  Director::getInstance()->getEventDispatcher()->addModalShield(detailPanel);
  // From here on positions are in the panel's own coordinates, so they follow the size of its
  // picture and not the screen.
  const float w = detailPanel->getContentSize().width;
  const float h = detailPanel->getContentSize().height;

  Sprite* picture = Sprite::create(pictureOf(tag));
  picture->setPosition(w / 2, 0.8f * h);
  detailPanel->addChild(picture, kDetailZ);

  // Item 601 has to stay in the catalogue, because its entry is read without a check.
  Label* name = caption(item ? item->detailName : findItem(601)->detailName, 50, kNameColour);
  name->setPosition(w / 2, h / 2);
  detailPanel->addChild(name, kCaptionZ);

  // btnWeaponBuyCallback asks the same itemPrice for the same tag, so the price shown is the price
  // charged.
  Label* price = caption(format("$ %d", itemPrice(tag)), 56);
  price->setPosition(w / 2, 0.65f * h);
  detailPanel->addChild(price, kCaptionZ);

  Sprite* icon1 = Sprite::create(isMelee(tag) ? "icon_damage_1.png" : "icon_critical.png");
  icon1->setScale(0.5f);
  icon1->setPosition(150, 0.38f * h);
  detailPanel->addChild(icon1, 0);
  Sprite* icon2 = Sprite::create("icon_lucky.png");
  icon2->setScale(0.5f);
  icon2->setPosition(150, 0.28f * h);
  detailPanel->addChild(icon2, 0);

  // Each figure shares its height with its icon: 0.38 h for the first pair, 0.28 h for the second.
  // The second figure is rounded to one decimal, so 2.5 reads " 2.5".
  Label* figure1 = caption(format(" %d", itemFigure1(tag)), 36);
  figure1->setPosition(250, 0.38f * h);
  detailPanel->addChild(figure1, kCaptionZ);
  Label* figure2 = caption(format(" %.1f", itemFigure2(tag)), 36);
  figure2->setPosition(250, 0.28f * h);
  detailPanel->addChild(figure2, kCaptionZ);

  // Only an item with a bag row can be bought; the others are shown, not sold.
  Button* buy = nullptr;
  if (item && item->bagName) {
    buy = Button::create("button3.png");
    buy->setScale(0.5f);
    // The purchase knows its item only by this tag.
    buy->setTag(tag);
    buy->setPosition(w / 2, 60);
    Label* title = caption("Buy", 56, kWhite);
    title->setPosition(buy->getContentSize().width / 2, buy->getContentSize().height / 2);
    buy->addChild(title, kCaptionZ);
    detailPanel->addChild(buy, 0);
    buy->addTouchEventListener(std::bind(&WeaponShop::btnWeaponBuyCallback, this, _1, _2, _3), buy);
  }

  // An item with another kind of owned test keeps its Buy button here, whatever the bag holds.
  if (item && item->owned == OwnedTest::TileAndDetail) {
    for (int n = ownedRows(*item); n > 0; --n) {
      Sprite* owned = Sprite::create("icon_owned.png");
      owned->setContentSize(Size(w - 20, 60));
      owned->setPosition(w / 2, 0.15f * h);
      detailPanel->addChild(owned, 0);
      // One owned row is enough to hide the button. It may be null, since an item without a bag
      // name has none.
      if (buy) buy->setVisible(false);
    }
  }

  Button* close = Button::create("btn_close_quest.png");
  close->setScale(0.8f);
  const float cw = close->getContentSize().width;
  close->setPosition(w - 0.8f * cw, h - 0.8f * cw);
  detailPanel->addChild(close, 0);
  close->addTouchEventListener(std::bind(&WeaponShop::btnCloseWeaponDetailCallback, this, _1, _2, _3), close);
}

// Does nothing when no panel is open. The pointer is cleared along with the removal, because a
// later call would otherwise reach for a panel that has already left the tree.
void WeaponShop::removeDetailPanel() {
  if (!detailPanel) return;
  detailPanel->removeFromParent();
  detailPanel = nullptr;
}

void WeaponShop::btnCloseWeaponDetailCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node || !node->getParent()) return;
  Node* panel = node->getParent();
  // The panel to close is found from the pressed button, so the pointer is dropped only when it
  // names that same panel.
  if (panel == detailPanel) detailPanel = nullptr;
  panel->removeFromParent();
}

// The order matters: look the item up, compare the balance, put the row in the bag, then pay, save
// and redraw. Each early return leaves both balance and bag as they were.
void WeaponShop::btnWeaponBuyCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended || !node) return;
  const int tag = node->getTag();
  const Item* item = findItem(tag);
  if (!item || !item->bagName) {
    logWarn(kTag, "item %d has no bag row and cannot be bought", tag);
    return;
  }
  const int price = itemPrice(tag);
  logDebug(kTag, "needMoney   =%d", price);

  // A balance equal to the price is enough: 300 buys an item for 300 and leaves 0. With less, the
  // cash shop opens on top and the detail panel stays open beneath it.
  if (DataSave::money < price) {
    MoneyBuyShopScene* cashShop = MoneyBuyShopScene::create();
    if (!cashShop) return;
    cashShop->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(cashShop, kCashShopZ);
    return;
  }

  // The row first: a purchase the bag cannot hold costs nothing.
  Stuff row;
  row.name = item->bagName;
  row.pic = std::string(item->bagName) + ".png";
  // ownedRows finds a row by category and picture, so the owned mark appears only if these values
  // agree with the item's ownedCategory and ownedPic in the catalogue.
  row.category = item->tab == Tab::Helmets ? 1 : 3;
  row.position = 100;
  row.number = item->bagNumber;
  row.rarity = 1;
  if (!DataManager::getInstance()->addStuffInBag(row)) {
    logWarn(kTag, "could not put %s into the bag; nothing was paid", row.name.c_str());
    return;
  }

  Audio::getInstance()->playEffect(kBuySound);
  // Cannot go below zero, as a balance smaller than the price has already returned above.
  DataSave::money -= price;
  moneyLabel->setString(moneyText(DataSave::money));
  DataSave::saveData();

  // The pressed button goes away with the panel, so node must not be used after this; item comes
  // from the catalogue and stays usable.
  removeDetailPanel();
  // Counts the bag again, so that the new row shows on the tile. The purchase sound has just
  // played, hence no tab sound.
  fillTiles(item->tab, false);
}

void WeaponShop::showWeaponShopWatchAdUi() {
  using namespace std::placeholders;
  // A second call while the tip is open adds nothing. Both of the tip's buttons clear the flag,
  // and a new way of closing it must do so too.
  if (isWatchTipOpen) return;
  isWatchTipOpen = true;
  const float W = visibleSize.width;
  const float H = visibleSize.height;

  Sprite* tip = Sprite::create("watchtip_bg.png");
  tip->setScale(1.2f);
  tip->setPosition(W / 2, H / 2);
  addChild(tip, kWatchTipZ);
  Director::getInstance()->getEventDispatcher()->addModalShield(tip);
  const float tw = tip->getContentSize().width;
  const float th = tip->getContentSize().height;

  Sprite* cash = Sprite::create("iterm_256_bg.png");
  cash->setScale(0.6f);
  cash->setPosition(tw / 2, th / 2);
  tip->addChild(cash, 0);
  Label* amount = caption(moneyText(kWatchReward), 88);
  amount->setPosition(cash->getContentSize().width / 2, cash->getContentSize().height / 2);
  cash->addChild(amount, kCaptionZ);

  Button* ok = Button::create("button3.png");
  ok->setScale(0.5f);
  ok->setPosition(tw / 2, 60);
  Label* okText = caption("OK", 50);
  okText->setPosition(ok->getContentSize().width / 2, ok->getContentSize().height / 2);
  ok->addChild(okText, kCaptionZ);
  tip->addChild(ok, 0);
  ok->addTouchEventListener(std::bind(&WeaponShop::btnWeaponShopWatchAdCallback, this, _1, _2, _3), ok);

  Button* close = Button::create("btn_close_quest.png");
  close->setScale(0.5f);
  close->setPosition(tw - 30, th - 30);
  tip->addChild(close, 0);
  close->addTouchEventListener(std::bind(&WeaponShop::btnWeaponShopCloseWatchTipCallback, this, _1, _2, _3), close);
}

void WeaponShop::btnWeaponShopWatchAdCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended) return;
  AdmobHelper::showAdsShop();
  isWatchTipOpen = false;
  // Never wraps round to a negative balance.
  DataSave::money = DataSave::money > INT_MAX - kWatchReward ? INT_MAX : DataSave::money + kWatchReward;
  DataSave::saveData();
  moneyLabel->setString(moneyText(DataSave::money));
  // The button's parent is the tip, so this takes the whole offer away, its other button included.
  if (node && node->getParent()) node->getParent()->removeFromParent();
}

void WeaponShop::btnWeaponShopCloseWatchTipCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended) return;
  // Lets the offer be opened again; the balance is not touched.
  isWatchTipOpen = false;
  if (node && node->getParent()) node->getParent()->removeFromParent();
}

void WeaponShop::btnCloseWeaponShopCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // The tiles, the money label and any open detail panel are below this layer in the tree and
  // leave the screen with it.
  removeFromParent();
}
