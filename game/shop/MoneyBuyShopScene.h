#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/Touch.h"

// The cash shop: three packs of money for real money, laid over whatever opened it. A pack asks the Java side to
// start the purchase; the money arrives later through the native callbacks, never from this panel.
class MoneyBuyShopScene : public engine::Layer {
 public:
  static MoneyBuyShopScene* create() { return engine::createAutoreleased<MoneyBuyShopScene>(); }
  // A scene holding one panel; no opener uses it.
  static engine::Scene* createMoneyBuyShopScene();

  bool init() override;
  virtual void initMoneyBuyShopScene();
  virtual void btnCloseMoneyShopCallback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnBuyMoney_1_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnBuyMoney_2_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
  virtual void btnBuyMoney_3_Callback(engine::Ref* sender, engine::TouchPhase type, engine::Node* node);
};
