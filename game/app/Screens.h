#pragma once

#include "engine/display/Transition.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

// Every full screen is a layer of its own class inside a new scene, and every switch between screens is a 1 s
// clockwise radial wipe. Screens ask for one another by name through this table, so that no folder of the game
// has to include the folder of a screen above it.

enum class Screen { Title, HeroEditor, CityMap, SafeHouse, Battle };

// A screen's static create function: a new scene holding one layer of the screen.
using ScreenFactory = engine::Scene* (*)();

// The table's hook, defined by the top of the game (menus/GameScreens.cpp), which knows every screen: it registers
// each factory. The table calls it the first time a screen is asked for, so the library's entry, the desktop host
// and a test that builds one screen by hand all find the others there.
void registerGameScreens();

void registerScreen(Screen screen, ScreenFactory factory);
// A new scene of that screen, or null (with a log line) when nothing is registered for it.
engine::Scene* createScreen(Screen screen);
// Builds the screen and replaces the running scene with it through the wipe.
void switchToScreen(Screen screen);

template <class ScreenLayer>
engine::Scene* createScreenScene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (ScreenLayer* layer = engine::createAutoreleased<ScreenLayer>()) scene->addChild(layer, 0);
  return scene;
}

inline void switchToScreen(engine::Scene* target) {
  if (!target) return;
  engine::Director::getInstance()->replaceScene(engine::TransitionRadialWipe::create(1.0f, target));
}
