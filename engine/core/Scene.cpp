/*
 * Gives a scene or layer the director's visible size when it is initialised.
 */
#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

bool Scene::init() {
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

bool Layer::init() {
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

}  // namespace engine
