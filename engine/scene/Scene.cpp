/*
 * Sizes scenes and layers to the director's visible area when their init runs.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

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
