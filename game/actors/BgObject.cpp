#include "actors/BgObject.h"

#include <functional>
#include <vector>

#include "actors/FrameAnimation.h"
#include "actors/StuffObject.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/display/Label.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

using namespace engine;

Size bgObjectVisibleSize;

namespace {

constexpr const char* kTag = "BgObject";
constexpr int kWindowZ = 1410065407;
constexpr int kRebuiltPanelZ = 99999999;
constexpr int kPanelButtonZ = 88888889;
constexpr int kLabelZ = 121;
constexpr const char* kPickUpSound = "sound/interfacePage2.mp3";

void playPickUpSound() { Audio::getInstance()->playEffect(kPickUpSound, false, 1.0f, 0.0f, 1.0f); }

Button* textButton(const char* text) {
  Button* button = Button::create("btn_bg.png");
  Label* label = Label::createWithTTF(text, "font/font.ttf", 20);
  label->setColor(Color3B{238, 217, 100});
  label->enableShadow(Color4B{0, 0, 0, 255}, Vec2(2, -2));
  const Size size = button->getContentSize();
  label->setPosition(size.width / 2, size.height / 2);
  button->addChild(label, kLabelZ);
  return button;
}

void stopActionsBelow(Node* node) {
  for (Node* child : node->getChildren()) {
    child->stopAllActions();
    stopActionsBelow(child);
  }
}

// A panel that outlives its piece must not call back into it.
void unbindButtonsBelow(Node* node) {
  for (Node* child : node->getChildren()) {
    if (auto* button = dynamic_cast<Button*>(child)) button->addTouchEventListener(nullptr, nullptr);
    unbindButtonsBelow(child);
  }
}

}  // namespace

BgObject::BgObject() = default;

BgObject::~BgObject() {
  // The glow and one-shot animations call back into the piece.
  stopActionsBelow(this);
  for (Sprite* panel : {searchPanelHold.get(), detailPanelHold.get()}) {
    if (panel) unbindButtonsBelow(panel);
  }
  if (searchItems) searchItems->release();
}

void BgObject::initBgObjectFirst(float x, float y, const char* picture) {
  bgObjectVisibleSize = Director::getInstance()->getVisibleSize();
  if (!searchItems) {
    searchItems = Array::create();
    searchItems->retain();
  }
  sprite = Sprite::create(picture ? picture : "");
  sprite->setPosition(x, y);
  addChild(sprite);
  worldX = x;
  worldY = y;
}

void BgObject::initAnimationBgObject(Node*, Array*, float x, float y, const char* plist, const char* texture,
                                     const char* prefix, int frameCount, bool loopForever, bool flipX, float scale,
                                     float delayPerFrame, bool fadeOut, int offX, int offY) {
  sprite = Sprite::create("emptySprite.png");
  worldX = x;
  worldY = y;
  sprite->setPosition(x - static_cast<float>(offX), y - static_cast<float>(offY));
  addChild(sprite);
  sprite->stopAllActions();
  sprite->setFlippedX(flipX);
  sprite->setScale(scale);

  Animate* animate = createFrameAnimate(plist, texture, prefix, frameCount, delayPerFrame);
  auto finish = CallFuncND::create([](Node* node, void* data) { removeBgObjectSprite(node, data); }, this);
  runFrameAnimation(sprite, animate, loopForever, fadeOut, finish);
}

void BgObject::removeBgObjectSprite(Node*, void* data) {
  if (auto* piece = static_cast<BgObject*>(data)) piece->isFinished = true;
}

void BgObject::addEffectAnimationTipObject(float, float, const char* plist, const char* texture, const char* prefix,
                                           int frameCount, bool loopForever, bool, float, float delayPerFrame,
                                           bool fadeOut, int, int) {
  if (!sprite) {
    logWarn(kTag, "glow asked for on a piece without a picture; ignored");
    return;
  }
  const Size size = sprite->getContentSize();
  tipSprite = Sprite::create("emptySprite.png");
  tipSprite->setPosition(size.width / 2, size.height / 2);
  sprite->addChild(tipSprite);
  tipSprite->setScale(size.width / 200, size.height / 60);

  Animate* animate = createFrameAnimate(plist, texture, prefix, frameCount, delayPerFrame);
  auto finish = CallFuncND::create([](Node* node, void* data) { removeBgObjectSprite(node, data); }, this);
  runFrameAnimation(tipSprite, animate, loopForever, fadeOut, finish);
}

void BgObject::AddSearchButton(Node* scene) {
  hostScene = scene;
  if (!sprite) {
    logWarn(kTag, "search button asked for on a piece without a picture; ignored");
    return;
  }
  const Size size = sprite->getContentSize();
  searchButton = Button::create("house/btn_room_search.png");
  searchButton->setScale(size.height / 240);
  searchButton->setPosition(size.width / 2, size.height / 2);
  sprite->addChild(searchButton);
  using namespace std::placeholders;
  searchButton->addTouchEventListener(std::bind(&BgObject::btnOpenSearchPointCallback, this, _1, _2, _3));
  searchButton->setVisible(false);
}

void BgObject::btnOpenSearchPointCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  // One panel at a time: a second would leave the first with nobody to close it.
  if (searchPanel && searchPanel->getParent()) return;
  // One taken away by someone else is forgotten.
  closeSearchPanel();
  if (!hostScene) {
    logWarn(kTag, "search point without a scene for its panel; not opened");
    return;
  }
  buildSearchPanel(kWindowZ, kPanelButtonZ, true);
}

void BgObject::buildSearchPanel(int z, int closeZ, bool withTakeAll) {
  using namespace std::placeholders;
  const float W = bgObjectVisibleSize.width;
  const float H = bgObjectVisibleSize.height;

  searchPanelHold = Sprite::create("map_begin_ui.png");
  searchPanel = searchPanelHold.get();
  searchPanel->setPosition(W / 2, H / 2);
  searchPanel->setScale(0.8f);
  hostScene->addChild(searchPanel, z);
  // Taps on the panel are not shots or steps on the stage beneath.
  Director::getInstance()->getEventDispatcher()->addModalShield(searchPanel);

  const Size size = searchPanel->getContentSize();
  Button* close = Button::create("btn_gun_close.png");
  close->setPosition(0.9f * size.width, 0.9f * size.height);
  searchPanel->addChild(close, closeZ);
  close->addTouchEventListener(std::bind(&BgObject::btnCloseSearchPointCallback, this, _1, _2, _3), searchPanel);

  if (searchItems) {
    const auto handler = std::bind(&BgObject::btnThisStuffClicktCallback, this, _1, _2, _3);
    for (size_t i = 0; i < searchItems->count(); ++i) {
      auto* item = static_cast<StuffObject*>(searchItems->objectAtIndex(i));
      // An item still held by an earlier panel would refuse its new parent.
      if (item->getParent()) item->removeFromParentAndCleanup(false);
      searchPanel->addChild(item);
      if (item->stuffSprite) item->stuffSprite->setPosition(100 + 150 * static_cast<float>(i), size.height - 100);
      if (item->detailButton) {
        item->detailButton->setVisible(true);
        item->detailButton->addTouchEventListener(handler, item);
      }
    }
  }

  if (withTakeAll) {
    Button* takeAll = textButton("TAKE ALL");
    takeAll->setPosition(0.2f * size.width, 0.1f * size.height);
    searchPanel->addChild(takeAll, kPanelButtonZ);
    takeAll->addTouchEventListener(std::bind(&BgObject::btnTakeAllCallback, this, _1, _2, _3));
  }
}

void BgObject::closeSearchPanel() {
  if (!searchPanel) return;
  if (searchItems) {
    for (Ref* object : searchItems->data()) {
      auto* item = static_cast<StuffObject*>(object);
      if (item->getParent() == searchPanel) item->removeFromParentAndCleanup(false);
    }
  }
  detailPanel = nullptr;
  detailPanelHold.reset();
  searchPanel->removeFromParent();
  searchPanel = nullptr;
  searchPanelHold.reset();
}

void BgObject::closeDetailPanel() {
  if (!detailPanel) return;
  detailPanel->removeFromParent();
  detailPanel = nullptr;
  detailPanelHold.reset();
}

StuffObject* BgObject::searchItemOf(Node* node, const char* action) const {
  auto* item = dynamic_cast<StuffObject*>(node);
  if (!item || !searchItems || !searchItems->containsObject(item)) {
    logWarn(kTag, "%s: not an item of this search point; ignored", action);
    return nullptr;
  }
  return item;
}

void BgObject::btnCloseSearchPointCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended) return;
  // Each close button removes its own panel.
  if (node && node != searchPanel) {
    node->removeFromParent();
    return;
  }
  closeSearchPanel();
}

void BgObject::btnThisStuffClicktCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended) return;
  StuffObject* item = searchItemOf(node, "item detail");
  if (!item) return;
  if (!searchPanel) {
    logWarn(kTag, "item detail without an open search panel; ignored");
    return;
  }
  // One detail view at a time: the new one replaces the old.
  closeDetailPanel();

  using namespace std::placeholders;
  const Size panelSize = searchPanel->getContentSize();
  detailPanelHold = Sprite::create("map_begin_ui.png");
  detailPanel = detailPanelHold.get();
  detailPanel->setPosition(panelSize.width / 2, panelSize.height / 2);
  detailPanel->setScale(0.5f);
  searchPanel->addChild(detailPanel, kWindowZ);

  const Size size = detailPanel->getContentSize();
  if (item->stuffSprite) {
    Sprite* picture = Sprite::createWithTexture(item->stuffSprite->getTexture());
    if (picture) {
      picture->setScale(2.5f);
      picture->setPosition(size.width / 2, size.height / 2);
      detailPanel->addChild(picture);
    }
  }

  Button* corner = Button::create("btn_gun_close.png");
  corner->setPosition(0.9f * size.width, 0.9f * size.height);
  detailPanel->addChild(corner);

  Button* take = textButton("TAKE");
  take->setScale(1.5f);
  take->setPosition(0.3f * size.width, 0.2f * size.height);
  detailPanel->addChild(take);
  take->addTouchEventListener(std::bind(&BgObject::btnTakeThisStuffCallback, this, _1, _2, _3), item);

  Button* close = textButton("Close");
  close->setScale(1.5f);
  close->setPosition(0.7f * size.width, 0.2f * size.height);
  detailPanel->addChild(close);
  close->addTouchEventListener(std::bind(&BgObject::btnCloseThisStuffClicktCallback, this, _1, _2, _3), detailPanel);
}

void BgObject::btnTakeThisStuffCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended) return;
  StuffObject* found = searchItemOf(node, "TAKE");
  if (!found) return;
  RefPtr<StuffObject> item(found);
  playPickUpSound();
  item->addGanmeFoundToBag();
  // The bag refused it: it stays here, in the open detail view.
  if (!item->isCollected) return;
  item->removeStuffFromGanmeFound();
  searchItems->removeObject(item.get());
  const float W = bgObjectVisibleSize.width;
  const float H = bgObjectVisibleSize.height;
  flyStuffIcon(item.get(), Vec2(0.2f * W, 0.8f * H));

  if (item->getParent()) item->removeFromParentAndCleanup(false);
  closeSearchPanel();
  if (hostScene) buildSearchPanel(kRebuiltPanelZ, 1, false);
}

void BgObject::btnCloseThisStuffClicktCallback(Ref*, TouchPhase type, Node* node) {
  if (type != TouchPhase::Ended) return;
  // Each Close removes its own detail view.
  if (node && node != detailPanel) {
    node->removeFromParent();
    return;
  }
  closeDetailPanel();
}

void BgObject::btnTakeAllCallback(Ref*, TouchPhase type, Node*) {
  if (type != TouchPhase::Ended) return;
  playPickUpSound();
  if (searchItems) {
    const float W = bgObjectVisibleSize.width;
    const float H = bgObjectVisibleSize.height;
    std::vector<RefPtr<StuffObject>> items;
    for (Ref* object : searchItems->data()) items.emplace_back(static_cast<StuffObject*>(object));
    for (size_t i = 0; i < items.size(); ++i) {
      StuffObject* item = items[i].get();
      item->addGanmeFoundToBag();
      // An item the bag refused stays in the point.
      if (!item->isCollected) continue;
      item->removeStuffFromGanmeFound();
      flyStuffIcon(item, Vec2(0.2f * W + 120 * static_cast<float>(i), 0.8f * H));
      if (item->getParent()) item->removeFromParentAndCleanup(false);
      searchItems->removeObject(item);
    }
  }
  closeSearchPanel();
}

void BgObject::flyStuffIcon(StuffObject* item, const Vec2& from) {
  if (!hostScene || !item->stuffSprite) return;
  Sprite* icon = Sprite::createWithTexture(item->stuffSprite->getTexture());
  if (!icon) return;
  icon->setPosition(from);
  hostScene->addChild(icon, kWindowZ);
  // The icon keeps the piece alive until it has flown.
  RefPtr<BgObject> self(this);
  icon->runAction(MoveTo::create(0.2f, Vec2(600, 300)));
  icon->runAction(ScaleTo::create(0.2f, 1.5f));
  icon->runAction(Sequence::create(ScaleTo::create(0.5f, 1.5f),
                                   CallFuncN::create([self](Node* node) { self->takeStuffToMiddle(node); })));
}

void BgObject::takeStuffToMiddle(Node* node) {
  if (!node) return;
  const float W = bgObjectVisibleSize.width;
  const float H = bgObjectVisibleSize.height;
  RefPtr<BgObject> self(this);
  node->runAction(
      Sequence::create(Spawn::create(MoveTo::create(0.5f, Vec2(0.35f * W, 0.9f * H)), ScaleTo::create(0.5f, 0.5f)),
                       CallFuncN::create([self](Node* icon) { self->takeStuffToBag(icon); })));
}

void BgObject::takeStuffToBag(Node* node) {
  if (node) node->removeFromParent();
}
