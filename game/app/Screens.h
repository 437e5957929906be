#pragma once

#include "engine/actions/Transition.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

// Every full screen is a layer of its own class inside a new scene, and every switch between screens is a 1 s
// clockwise radial wipe.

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
