#pragma once

#include "engine/host/Application.h"

// The game's application object: configures the engine at launch and shows the title page.
class GameApplication : public engine::Application {
 public:
  ~GameApplication() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void initGLContextAttrs() override;
};
