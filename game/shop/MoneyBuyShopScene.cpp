/*
 * Builds the cash panel from a small table and turns taps on its packs into purchase requests.
 * init calls initMoneyBuyShopScene, which hangs the close button and one button per kPacks row on
 * the background, each bound to its handler. The pack handlers call AdmobHelper and leave both the
 * money and the panel as they are. Closing removes the layer and clears the open-bag flag only if
 * the parent is a BagHost.
 */
#include "shop/MoneyBuyShopScene.h"

#include <functional>

#include "app/AdmobHelper.h"
#include "app/DataSave.h"
#include "app/Screens.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "shop/BagHost.h"
#include "shop/ShopText.h"

using namespace engine;

namespace {

// One pack button: its picture, its two texts, its x on the background and the member function
// that answers it. A new pack needs a row here and a public handler of this signature.
struct Pack {
  const char* picture;
  float scale;
  const char* amount;
  const char* price;
  float x;
  void (MoneyBuyShopScene::*handler)(Ref*, TouchPhase, Node*);
};

// What each pack costs is the Java side's business; the price texts are labels only.
const Pack kPacks[] = {
    {"buy_cash_1.png", 0.6f, "× 200", "$ 0.99", 130, &MoneyBuyShopScene::btnBuyMoney_1_Callback},
    {"buy_cash_2.png", 0.8f, "× 2000", "$ 5.99", 370, &MoneyBuyShopScene::btnBuyMoney_2_Callback},
    {"buy_cash_3.png", 0.8f, "× 9999", "$ 9.99", 610, &MoneyBuyShopScene::btnBuyMoney_3_Callback},
};

}  // namespace

Scene* MoneyBuyShopScene::createMoneyBuyShopScene() { return createScreenScene<MoneyBuyShopScene>(); }

bool MoneyBuyShopScene::init() {
  if (!Layer::init()) return false;
  initMoneyBuyShopScene();
  return true;
}

void MoneyBuyShopScene::initMoneyBuyShopScene() {
  using namespace std::placeholders;
  // At the layer's origin, so the panel is centred wherever the opener puts the layer.
  Sprite* background = Sprite::create("money_shop_bg.png");
  background->setPosition(0, 0);
  addChild(background, 0);
  Director::getInstance()->getEventDispatcher()->addModalShield(background);
  const float bw = background->getContentSize().width;
  const float bh = background->getContentSize().height;

  Button* close = Button::create("btn_gun_close.png");
  close->setScale(1.5f);
  close->setPosition(bw - 80, bh - 80);
  background->addChild(close, 0);
  close->addTouchEventListener(std::bind(&MoneyBuyShopScene::btnCloseMoneyShopCallback, this, _1, _2, _3));

  for (const Pack& pack : kPacks) {
    Button* button = Button::create("icon_buy_money.png");
    button->setPosition(pack.x, bh / 2);
    background->addChild(button, 0);
    // The pointer names a virtual method, so an override in a derived class is the one called.
    button->addTouchEventListener(std::bind(pack.handler, this, _1, _2, _3));
    const float cw = button->getContentSize().width;
    const float ch = button->getContentSize().height;

    Sprite* picture = Sprite::create(pack.picture);
    picture->setScale(pack.scale);
    picture->setPosition(cw / 2, ch / 2);
    button->addChild(picture, 0);
    Label* amount = shop_text::label(pack.amount, 30);
    amount->setPosition(cw / 2, 0.2f * ch);
    button->addChild(amount, 0);
    Label* price = shop_text::label(pack.price, 50);
    // A negative y puts the price below the button's lower edge: with a height of 200 the amount
    // sits at 40 and the price at -30.
    price->setPosition(cw / 2, -0.15f * ch);
    button->addChild(price, 0);
  }
}

void MoneyBuyShopScene::btnCloseMoneyShopCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // Only the HUD's cash button raised the flag; a bag or shop beneath keeps the stage frozen.
  const bool openedByHud = dynamic_cast<BagHost*>(getParent()) != nullptr;
  removeFromParent();
  if (openedByHud) DataSave::isHasOpenBag = false;
}

// The three pack handlers differ only in the request they make. They act on Ended alone, so the
// start of a touch buys nothing.
void MoneyBuyShopScene::btnBuyMoney_1_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) AdmobHelper::buyGoldSomeZuva();
}

void MoneyBuyShopScene::btnBuyMoney_2_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) AdmobHelper::buyGoldBoxZuva();
}

void MoneyBuyShopScene::btnBuyMoney_3_Callback(Ref*, TouchPhase type, Node*) {
  if (type == TouchPhase::Ended) AdmobHelper::buyGoldBigBoxZuva();
}
