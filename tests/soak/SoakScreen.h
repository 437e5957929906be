#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/base/Types.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
class Button;
}  // namespace engine
class GameScene;

namespace soak {

// The running scene as the player sees it: the screen, or the panel open on top of it.
enum class Screen {
  Switching,
  Title,
  Editor,
  Map,
  House,
  Battle,
  StagePanel,
  GameOver,
  Bag,
  WeaponShop,
  CashShop,
  SearchPanel,
  Other
};
inline constexpr int kScreenCount = 13;
const char* screenName(Screen screen);
Screen currentScreen();
// The battle layer of the running scene, or null.
GameScene* battleLayer();
// The flag that freezes a stage and shuts the safe house's ways out is raised only while something that raised it
// is open: the bag, or the cash shop of a HUD.
bool bagFlagExplained();
// The bag, a shop or a search point's panel drawn on top, and its screen; null when none is open.
std::pair<engine::Node*, Screen> topPanel();

// Finding controls as the player's eye does, and where a finger goes on them.
engine::Vec2 centreOf(const engine::Node* node);
// Where a node stands on the screen, as its parent places it.
engine::Vec2 positionOf(const engine::Node* node);
void walk(engine::Node* node, const std::function<void(engine::Node*)>& visit);
bool shows(const engine::Node* node, const char* picture);
// Whether a touch beginning at the button's centre would reach it: a panel opened later owns the touches begun
// inside it, even over older buttons drawn above it.
bool takesTouch(engine::Button* button);
// The first button under the node showing that picture, or whose own label reads the text; null when none.
engine::Button* buttonShowing(engine::Node* under, const char* picture);
engine::Button* buttonLabelled(engine::Node* under, const std::string& text);

// The layer of that kind right under the running scene, or null.
template <class T>
T* runningLayer() {
  engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!running) return nullptr;
  for (engine::Node* child : running->getChildren()) {
    if (auto* layer = dynamic_cast<T*>(child)) return layer;
  }
  return nullptr;
}

}  // namespace soak
