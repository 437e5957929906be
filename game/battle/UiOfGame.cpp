/*
 * Builds the HUD's nodes once, then copies the hero and money values of DataSave into them on each
 * refresh. initUiOfGameFirst has to run first: it makes the bars and labels that UpdateUiOfGame
 * writes to and starts the timer that gives power back. The bag and the cash shop share
 * DataSave::isHasOpenBag, so neither opens while the flag is up, and a panel in panelSprite blocks
 * them both. An end panel leads on through switchToScreen, or to the weapon shop laid over it.
 */
#include "battle/UiOfGame.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "battle/GameGlobals.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "shop/HeroBagUi.h"
#include "shop/MoneyBuyShopScene.h"
#include "shop/WeaponShop.h"

using namespace engine;

// Written by each constructor and read by all the layout code here, so positions follow the size
// found when the latest HUD was made.
Size UiOfGameVisibleSize;
// Owns nothing: the button lives as a child of its HUD, whose destructor clears this pointer.
Button* btn_bag = nullptr;

namespace {

constexpr const char* kTag = "UiOfGame";
constexpr const char* kPowerTimer = "UpdateHeroPower";
// One point per 0.2 s is 5 points a second, so an empty bar takes 40 s to reach 200.
constexpr float kPowerInterval = 0.2f;
// The total of all three bars, the ceiling of the power that comes back, and the life and power a
// restart gives.
constexpr int kFullBar = 200;

// The order matters between the last ones: a panel lies above the bag and the cash shop, and the
// weapon shop, which is opened from a panel, lies above the panel.
constexpr int kLabelZ = 66;
constexpr int kCashButtonZ = 666;
constexpr int kBagZ = 88888889;
constexpr int kWeaponShopZ = 1410065407;
constexpr int kTopZ = 88888889;
constexpr int kPanelZ = 88888899;

const Color3B kGold{238, 217, 100};

// The pointer to member lets one loop build every bar and still store each in its own named field.
struct BarRow {
  ProgressView* UiOfGame::*field;
  const char* foreground;
  float y;  // below the top edge
  const char* icon;
};

// The rows must keep the order of the current[] array in initUiOfGameFirst, which is read with the
// same index; a new row needs a new value there too.
constexpr BarRow kBars[] = {
    {&UiOfGame::lifeBar, "icon/pro_bg_hp.png", 30, "game_icon_1.png"},
    {&UiOfGame::armorBar, "icon/pro_bg_hungry.png", 60, "game_icon_2.png"},
    {&UiOfGame::powerBar, "icon/pro_bg_hungry.png", 90, "game_icon_3.png"},
};

// Some search point of the stage shows its panel on the running screen.
bool searchPanelOpen() {
  if (!bgList) return false;
  for (Ref* object : bgList->data()) {
    // The cast is unchecked, so bgList may hold nothing but BgObject pieces.
    const BgObject* piece = static_cast<const BgObject*>(object);
    if (piece->searchPanel && piece->searchPanel->isRunning()) return true;
  }
  return false;
}

// Armour and helmet share one bar: 120 and 50 show as 170. The sum is not capped here.
int armorShown() { return DataSave::hero_total_armor_life + DataSave::hero_helm_life; }

// A label on an end-panel button, at its centre.
void addButtonText(Button* button, const char* text) {
  // As a child, the label is placed in the button's own unscaled space, and it grows with the
  // button's scale of 1.5.
  Label* label = Label::createWithTTF(text, "font/font.ttf", 30);
  label->enableShadow(Color4B{0, 0, 0, 255}, Vec2(2, -2));
  label->setColor(kGold);
  const Size size = button->getContentSize();
  label->setPosition(size.width / 2, size.height / 2);
  button->addChild(label, kPanelZ);
}

}  // namespace

UiOfGame::UiOfGame() { UiOfGameVisibleSize = Director::getInstance()->getVisibleSize(); }

UiOfGame::~UiOfGame() {
  // The global must not point into a HUD that is gone.
  const std::vector<Node*>& children = getChildren();
  // A newer HUD may already have put its own button in the global, so only the HUD that holds the
  // button clears it. The pointer is compared, not followed.
  if (std::find(children.begin(), children.end(), btn_bag) != children.end()) btn_bag = nullptr;
}

// x and y place the root picture alone; the rest is laid out from the visible size. Call it once
// per HUD, as a second call would add a second set of nodes and another round of buttons.
void UiOfGame::initUiOfGameFirst(float x, float y, const char* rootPicture) {
  using namespace std::placeholders;
  const float w = UiOfGameVisibleSize.width;
  const float h = UiOfGameVisibleSize.height;

  if (!rootPicture) {
    logWarn(kTag, "initUiOfGameFirst without a root picture; using emptySprite.png");
    rootPicture = "emptySprite.png";
  }
  rootSprite = Sprite::create(rootPicture);
  rootSprite->setPosition(x, y);
  addChild(rootSprite, 0);

  cornerSprite = Sprite::create("emptySprite.png");
  cornerSprite->setPosition(w - 150, h - 20);
  addChild(cornerSprite, 0);

  ammoIcon = Sprite::create("icon_ammo_1.png");
  ammoIcon->setScale(0.6f);
  ammoIcon->setPosition(w - 265, h - 30);
  addChild(ammoIcon, 0);

  ammoLabel = Label::createWithTTF("0", "font/font.ttf", 36);
  ammoLabel->setColor(Color3B::white());
  ammoLabel->setPosition(w - 180, h - 30);
  addChild(ammoLabel, kLabelZ);

  Sprite* cashIcon = Sprite::create("cash.png");
  cashIcon->setScale(1.5f);
  cashIcon->setPosition(w / 2 - 200, h - 30);
  addChild(cashIcon, kLabelZ);

  Button* cashButton = Button::create("btn_add_3.png");
  cashButton->setPosition(w / 2 - 200 + 16, h - 58);
  addChild(cashButton, kCashButtonZ);
  cashButton->addTouchEventListener(std::bind(&UiOfGame::btnOpenBuyMoneyShopCallback, this, _1, _2, _3));

  moneyLabel = Label::createWithTTF(std::to_string(DataSave::money), "font/font.ttf", 36);
  moneyLabel->enableOutline(Color4B{80, 5, 0, 255}, 2);
  moneyLabel->setTextColor(kGold);
  // Anchored at its left edge, so a longer amount grows to the right, away from the cash icon.
  moneyLabel->setAnchorPoint(Vec2(0, 0.5f));
  moneyLabel->setPosition(w / 2 - 150, h - 30);
  addChild(moneyLabel, kLabelZ);

  const int current[] = {DataSave::hero_life, armorShown(), DataSave::hero_power};
  for (size_t i = 0; i < std::size(kBars); ++i) {
    const BarRow& row = kBars[i];
    ProgressView* bar = ProgressView::create();
    bar->setPosition(120, h - row.y);
    bar->setScale(0.5f);
    bar->setBackgroundTexture("icon/life_bg.png");
    bar->setForegroundTexture(row.foreground);
    bar->setTotalProgress(kFullBar);
    bar->setCurrentProgress(static_cast<float>(current[i]));
    addChild(bar, kTopZ);
    // UpdateUiOfGame takes a set lifeBar as the sign that the HUD is built; the two labels it also
    // writes to exist by now.
    this->*row.field = bar;
  }
  for (const BarRow& row : kBars) {
    Sprite* icon = Sprite::create(row.icon);
    icon->setPosition(20, h - row.y);
    addChild(icon, kTopZ);
  }

  btn_bag = Button::create("btn_bag.png");
  btn_bag->setPosition(0.2f * w + 10, 0.88f * h + 20);
  addChild(btn_bag, kTopZ);
  btn_bag->addTouchEventListener(std::bind(&UiOfGame::btnOpenBagCallback, this, _1, _2, _3));

  // Its owner binds what it does.
  homeButton = Button::create("btn_home.png");
  homeButton->setScale(0.8f);
  const Size home = homeButton->getContentSize();
  // The size is the unscaled one while the button is drawn at 0.8: a picture 100 wide is centred
  // 50 from the edge, reaches 40, and leaves a gap of 10.
  homeButton->setPosition(w - home.width / 2, h - home.height / 2);
  addChild(homeButton, kTopZ);

  // The lambda holds a bare this, so the timer must not outlive the HUD.
  schedule([this](float dt) { UpdateHeroPower(dt); }, kPowerInterval, kPowerTimer);
}

void UiOfGame::UpdateUiOfGame(Node* /*scene*/, HeroObject* hero) {
  if (!lifeBar) return;  // not built
  lifeBar->setCurrentProgress(static_cast<float>(DataSave::hero_life));
  armorBar->setCurrentProgress(static_cast<float>(armorShown()));
  powerBar->setCurrentProgress(static_cast<float>(DataSave::hero_power));
  // Stored before the null test, so a frame without a hero clears it as well, and the bag then
  // skips saving the ammunition.
  stageHero_ = hero;
  if (hero) {
    char text[32];
    // Two ints of at most 11 characters and the separator need 26 bytes with the terminator, so 32
    // suffice.
    std::snprintf(text, sizeof text, "%d / %d", hero->now_bullet_in_clip, DataSave::nowUse_weapon_ammoNumber);
    ammoLabel->setString(text);
  } else if (!reportedNoHero_) {
    // Called every frame: say it once, and leave the count as it was.
    reportedNoHero_ = true;
    logWarn(kTag, "UpdateUiOfGame without a hero; the ammunition count is not refreshed");
  }
  moneyLabel->setString(std::to_string(DataSave::money));
}

void UiOfGame::UpdateHeroPower(float) {
  // 199 becomes 200 and then stays; a value already above 200 is left alone.
  if (DataSave::hero_power <= kFullBar - 1) DataSave::hero_power += 1;
  if (powerBar) powerBar->setCurrentProgress(static_cast<float>(DataSave::hero_power));
}

void UiOfGame::showPanel(const char* picture) {
  const float w = UiOfGameVisibleSize.width;
  const float h = UiOfGameVisibleSize.height;
  // From here on panelSprite is set, which is what makes the bag and cash buttons refuse.
  panelSprite = Sprite::create(picture);
  panelSprite->setPosition(w / 2, h / 2);
  addChild(panelSprite, kPanelZ);
  // The panel's buttons are the only way on: nothing beneath it hears a touch that begins on it.
  Director::getInstance()->getEventDispatcher()->addModalShield(panelSprite);
}

// x and y are fractions of the visible size: 0.35 of a width of 1000 is 350.
Button* UiOfGame::addPanelButton(const char* text, float x, float y, Button::Callback callback) {
  const float w = UiOfGameVisibleSize.width;
  const float h = UiOfGameVisibleSize.height;
  Button* button = Button::create("head_big/btn_next.png");
  button->setScale(1.5f);
  button->setPosition(x * w, y * h);
  addChild(button, kPanelZ);
  button->addTouchEventListener(std::move(callback));
  addButtonText(button, text);
  return button;
}

void UiOfGame::ShowGameEnd() {
  using namespace std::placeholders;
  const float w = UiOfGameVisibleSize.width;
  const float h = UiOfGameVisibleSize.height;
  showPanel("game_ui/gamefailed_bg.png");
  addPanelButton("RESTART", 0.35f, 0.35f, std::bind(&UiOfGame::btnRestartCallback, this, _1, _2, _3));

  // Carries a picture and no text, so it is built without addPanelButton; 0.65 mirrors the restart
  // button's 0.35 about the centre.
  Button* shop = Button::create("btn_shop_2.png");
  shop->setPosition(0.65f * w, 0.35f * h);
  addChild(shop, kPanelZ);
  shop->addTouchEventListener(std::bind(&UiOfGame::btnGameOverOpenWeaponShopCallback, this, _1, _2, _3));
  // Half a second to 10 degrees and half a second back, without end.
  shop->runAction(RepeatForever::create(Sequence::create(RotateTo::create(0.5f, 10), RotateTo::create(0.5f, 0))));
}

void UiOfGame::ShowNextAreanTip(int) {
  using namespace std::placeholders;
  showPanel("game_ui/next_arean_bg.png");
  addPanelButton("OK", 0.5f, 0.35f, std::bind(&UiOfGame::btnNextAreanOkCallback, this, _1, _2, _3));
}

void UiOfGame::btnOpenBagCallback(Ref*, TouchPhase type, Node*) {
  // Under a panel (game over, next area, a search point's) the bag would open beneath it, out of reach of its close
  // button, and the flag it raises would outlive the stage: the panel's buttons are the only way on.
  if (type != TouchPhase::Ended || DataSave::isHasOpenBag || panelSprite || searchPanelOpen()) return;
  Audio::getInstance()->playEffect("sound/openBag.mp3", false, 1.0f, 0.0f, 1.0f);
  DataSave::isHasOpenBag = true;
  // The bag may re-arm the hero from the bag rows: the rounds in the clip and the reserve must be in them first.
  if (stageHero_) stageHero_->HeroSaveAmmoInWeapon();
  openHeroBag = HeroBagUi::create();
  if (!openHeroBag) {
    // The flag went up before the bag existed. Left up after a failed creation, it would keep both
    // the bag and the cash shop shut.
    DataSave::isHasOpenBag = false;
    return;
  }
  openHeroBag->initHeroBagFirst();
  addChild(openHeroBag, kBagZ);
}

void UiOfGame::btnOpenBuyMoneyShopCallback(Ref*, TouchPhase type, Node*) {
  // As the bag: never beneath a panel.
  if (type != TouchPhase::Ended || DataSave::isHasOpenBag || panelSprite || searchPanelOpen()) return;
  Audio::getInstance()->playEffect("sound/openBag.mp3", false, 1.0f, 0.0f, 1.0f);
  MoneyBuyShopScene* cashShop = MoneyBuyShopScene::create();
  if (!cashShop) return;
  // Raised only once the shop exists, so the failure above has nothing to undo.
  DataSave::isHasOpenBag = true;
  cashShop->setPosition(UiOfGameVisibleSize.width / 2, UiOfGameVisibleSize.height / 2);
  addChild(cashShop, kBagZ);
}

void UiOfGame::btnRestartCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // Refilled before saveData, so the stored hero is not the dead one.
  DataSave::hero_life = kFullBar;
  DataSave::hero_power = kFullBar;
  DataSave::saveData();
  switchToScreen(Screen::Title);
}

void UiOfGame::btnNextAreanOkCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  logDebug(kTag, "nowPlaySceneNumber = %d", DataSave::nowPlaySceneNumber);
  switchToScreen(Screen::Battle);
}

void UiOfGame::btnGameOverOpenWeaponShopCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // Neither tests nor raises isHasOpenBag: this shop is meant to open while a panel is up. If it
  // can't be created, the panel simply stays.
  if (WeaponShop* weaponShop = WeaponShop::create()) addChild(weaponShop, kWeaponShopZ);
}

void UiOfGame::removeUiOfGameSprite(Node*, void* data) {
  // Only marks the HUD; the node stays where it is. data must have been a UiOfGame pointer when it
  // became void*: with two base classes, a BagHost pointer could hold another address.
  if (auto* hud = static_cast<UiOfGame*>(data)) hud->isSpriteRemoved = true;
}
