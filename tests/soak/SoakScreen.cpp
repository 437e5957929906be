/*
 * Works out what the player sees in the running scene and finds the controls a finger could reach.
 * The state is read afresh on each call from the director, the node tree and the game's globals,
 * and nothing is kept between calls. currentScreen asks for the scene's layer first, then for a
 * panel on top through topPanel, and only then for the state of the stage. The button finders
 * share walk, and a button they return may still be covered, which takesTouch tells.
 */
#include "soak/SoakScreen.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/UiOfGame.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/EventDispatcher.h"
#include "menus/CustomHero.h"
#include "menus/FirstPage.h"
#include "menus/HouseScene.h"
#include "menus/MapScene.h"
#include "shop/HeroBagUi.h"
#include "shop/MoneyBuyShopScene.h"
#include "shop/WeaponShop.h"

using namespace engine;

namespace soak {

// The centre is taken in the node's own space, so a node of 100 by 40 converts the point (50, 20).
Vec2 centreOf(const Node* node) {
  const Size& size = node->getContentSize();
  return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// A position is held in the parent's space, so the parent converts it; the node must have one.
Vec2 positionOf(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// Depth first, each parent before its children; the starting node itself is not visited. Visitors
// must not change the child lists being looped over.
void walk(Node* node, const std::function<void(Node*)>& visit) {
  for (Node* child : node->getChildren()) {
    visit(child);
    walk(child, visit);
  }
}

bool shows(const Node* node, const char* picture) {
  auto* sprite = dynamic_cast<const Sprite*>(node);
  // Without the check for a texture, a sprite with none would match a picture whose lookup gives
  // null.
  return sprite && sprite->getTexture() &&
         sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(picture);
}

bool takesTouch(Button* button) {
  const Vec2 at = centreOf(button);
  // The dispatcher has the last word: a button whose centre lies under something else that takes
  // the touch fails here.
  return button->isRunning() && button->acceptsTouchAt(at) &&
         Director::getInstance()->getEventDispatcher()->takerAt(at) == button;
}

Button* buttonShowing(Node* under, const char* picture) {
  Button* found = nullptr;
  walk(under, [&](Node* node) {
    auto* button = dynamic_cast<Button*>(node);
    // The walk can't stop early, so the test of found keeps the first match in tree order.
    if (!found && button && shows(button->getNormalPicture(), picture)) found = button;
  });
  return found;
}

Button* buttonLabelled(Node* under, const std::string& text) {
  Button* found = nullptr;
  walk(under, [&](Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    // Only a label that is a direct child of the button counts.
    auto* button = label ? dynamic_cast<Button*>(label->getParent()) : nullptr;
    if (!found && button && label->getString() == text) found = button;
  });
  return found;
}

// The bag, a shop or a search point's panel drawn on top, and its screen; null when none is open.
std::pair<Node*, Screen> topPanel() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return {nullptr, Screen::Other};
  // Search panels are told by address, not by type, so they are gathered before the walk.
  std::vector<const Node*> searchPanels;
  if (battleLayer() && bgList) {
    for (Ref* object : bgList->data()) {
      if (const Node* panel = static_cast<BgObject*>(object)->searchPanel) searchPanels.push_back(panel);
    }
  }
  std::pair<Node*, Screen> found{nullptr, Screen::Other};
  // Each match overwrites the last, so a bag followed in draw order by a cash shop gives CashShop.
  running->walkInDrawOrder([&](Node* node) {
    if (!node->isRunning()) return;
    if (dynamic_cast<MoneyBuyShopScene*>(node)) {
      found = {node, Screen::CashShop};
    } else if (dynamic_cast<WeaponShop*>(node)) {
      found = {node, Screen::WeaponShop};
    } else if (dynamic_cast<HeroBagUi*>(node)) {
      found = {node, Screen::Bag};
    } else if (std::find(searchPanels.begin(), searchPanels.end(), node) != searchPanels.end()) {
      found = {node, Screen::SearchPanel};
    }
  });
  return found;
}

const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::Switching: return "switching";
    case Screen::Title: return "title page";
    case Screen::Editor: return "hero editor";
    case Screen::Map: return "city map";
    case Screen::House: return "safe house";
    case Screen::Battle: return "stage";
    case Screen::StagePanel: return "stage panel";
    case Screen::GameOver: return "game over";
    case Screen::Bag: return "bag";
    case Screen::WeaponShop: return "weapon shop";
    case Screen::CashShop: return "cash shop";
    case Screen::SearchPanel: return "search panel";
    case Screen::Other: return "other";
  }
  return "?";
}

GameScene* battleLayer() { return runningLayer<GameScene>(); }

bool bagFlagExplained() {
  // A lowered flag needs no explaining, so only a raised one without a bag leads to the search for
  // a shop.
  if (!DataSave::isHasOpenBag || openHeroBag) return true;
  Scene* running = Director::getInstance()->getRunningScene();
  bool hudShop = false;
  if (running) {
    walk(running, [&](Node* node) {
      // The shop must hang directly under the HUD; one opened elsewhere does not explain the flag.
      if (dynamic_cast<MoneyBuyShopScene*>(node) && dynamic_cast<UiOfGame*>(node->getParent())) hudShop = true;
    });
  }
  return hudShop;
}

Screen currentScreen() {
  Director* director = Director::getInstance();
  // Asked before any layer, so a change of scene in progress is never reported as a screen.
  if (director->isSwitchingScene()) return Screen::Switching;
  if (!director->getRunningScene()) return Screen::Other;
  if (runningLayer<FirstPage>()) return Screen::Title;
  if (runningLayer<CustomHero>()) return Screen::Editor;
  if (runningLayer<MapScene>()) return Screen::Map;
  // The bag (in a stage or the safe house), the shops and a search point's panel lie over whatever opened them, and
  // may open one another: the one drawn last is the one the player sees.
  if (const auto [panel, screen] = topPanel(); panel) return screen;
  if (runningLayer<HouseScene>()) return Screen::House;
  // The null test on the hero guards the read of isDead below.
  if (!battleLayer() || !newhero) return Screen::Other;
  // Death outranks the next-area panel: with both present the answer is GameOver.
  if (newhero->isDead) return Screen::GameOver;
  // The next-area panel: its buttons are the only way on.
  if (gameUi && gameUi->panelSprite) return Screen::StagePanel;
  // The flag is still up though topPanel found nothing, so this does not count as open battle.
  if (DataSave::isHasOpenBag) return Screen::Other;
  return Screen::Battle;
}

}  // namespace soak
