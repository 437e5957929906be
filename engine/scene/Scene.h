#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen. Its content is the visible area of the design resolution.
class Scene : public Node {
 public:
  static Scene* create() { return createAutoreleased<Scene>(); }
  bool init() override;
};

// A full-screen node; a screen's layer builds its content in init.
class Layer : public Node {
 public:
  static Layer* create() { return createAutoreleased<Layer>(); }
  bool init() override;
};

}  // namespace engine
