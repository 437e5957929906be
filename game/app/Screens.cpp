/*
 * Keeps one factory per screen in a table filled on first use; createScreen looks the factory up
 * and calls it, and a null result leaves the running scene in place.
 */
#include "app/Screens.h"

#include "engine/base/Log.h"

namespace {

// Battle must stay last: its value 4 gives 5 slots, and a later enumerator would get none.
constexpr int kScreenCount = static_cast<int>(Screen::Battle) + 1;

struct ScreenTable {
  ScreenFactory factories[kScreenCount] = {};
  bool filled = false;
};

ScreenTable& table() {
  static ScreenTable screens;
  return screens;
}

// Null for a number outside the enumeration.
ScreenFactory* slotOf(Screen screen) {
  const int index = static_cast<int>(screen);
  return index >= 0 && index < kScreenCount ? &table().factories[index] : nullptr;
}

}  // namespace

void registerScreen(Screen screen, ScreenFactory factory) {
  if (ScreenFactory* slot = slotOf(screen)) *slot = factory;
}

engine::Scene* createScreen(Screen screen) {
  ScreenTable& screens = table();
  if (!screens.filled) {
    // Set first: the hook registers through registerScreen, which must not come back here.
    screens.filled = true;
    // Overwrites a factory registered earlier for the same screen.
    registerGameScreens();
  }
  ScreenFactory* slot = slotOf(screen);
  if (!slot || !*slot) {
    engine::logError("Screens", "nothing is registered for screen %d; staying where we are", static_cast<int>(screen));
    return nullptr;
  }
  return (*slot)();
}

void switchToScreen(Screen screen) { switchToScreen(createScreen(screen)); }
