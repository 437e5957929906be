#include "engine/host/Application.h"

#include <mutex>

#include "engine/base/GameLock.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace engine {
namespace {
Application* gCurrent = nullptr;
int gLive = 0;
GLContextAttrs gAttrs;
}  // namespace

Application::Application() {
  gCurrent = this;
  ++gLive;
}

Application::~Application() {
  // An older application destroyed after a newer one took over must not clear the newer one.
  if (gCurrent == this) gCurrent = nullptr;
  --gLive;
}

Application* Application::getInstance() { return gCurrent; }
int Application::liveCount() { return gLive; }

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { gAttrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return gAttrs; }

bool launchApplication() {
  std::lock_guard<std::recursive_mutex> lock(gameLock());
  Application* app = Application::getInstance();
  if (!app) {
    logError("Application", "no application to launch");
    return false;
  }
  app->initGLContextAttrs();
  return app->applicationDidFinishLaunching();
}

void enterBackground() {
  {
    std::lock_guard<std::recursive_mutex> lock(gameLock());
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
  }
  // A phone may end a process in the background without a word: what was saved goes to the device now.
  KeyValueStore::flushInstance();
}

void enterForeground() {
  std::lock_guard<std::recursive_mutex> lock(gameLock());
  if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

}  // namespace engine
