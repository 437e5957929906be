// The desktop host: plays the game in a window. Resources come from res/ beside the executable; the save game
// and the item database go to the user's data directory unless --data-dir or QUELLMOOR_DATA_DIR says otherwise.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/NativeStartUp.h"
#include "battle/GameScene.h"
#include "engine/base/Log.h"
#include "engine/host/DesktopHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "menus/HouseScene.h"

namespace {

void usage(FILE* to) {
  std::fprintf(to,
               "usage: quellmoor-desktop [--frames N] [--screenshot FILE] [--data-dir DIR]\n"
               "  --frames N         run N frames, then exit (smoke runs)\n"
               "  --screenshot FILE  write the last frame drawn as PNG\n"
               "  --data-dir DIR     keep the save game and item database in DIR\n"
               "                     (default: $QUELLMOOR_DATA_DIR, else the user's data directory)\n");
}

bool positive(const char* s, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (!end || *end != '\0' || v <= 0 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

std::string executableDirectory() {
  std::string dir;
  if (char* base = SDL_GetBasePath()) {
    dir = base;
    SDL_free(base);
  }
  return dir;
}

bool screenWithAStick() {
  const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
  if (!running) return false;
  for (const engine::Node* child : running->getChildren()) {
    if (dynamic_cast<const GameScene*>(child) || dynamic_cast<const HouseScene*>(child)) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  engine::DesktopHost::Options options;
  std::string dataDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue && positive(argv[i + 1], options.frames)) {
      ++i;
    } else if (arg == "--screenshot" && hasValue && argv[i + 1][0] != '\0') {
      options.screenshot = argv[++i];
    } else if (arg == "--data-dir" && hasValue && argv[i + 1][0] != '\0') {
      dataDir = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "quellmoor-desktop: bad argument %s\n", arg.c_str());
      usage(stderr);
      return 2;
    }
  }
  if (dataDir.empty()) {
    if (const char* env = std::getenv("QUELLMOOR_DATA_DIR"); env && *env) dataDir = env;
  }

  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string exeDir = executableDirectory();
  if (!exeDir.empty()) files->setResourceRoot(exeDir);
  if (!dataDir.empty()) files->setWritablePath(dataDir);
  engine::logMessage(engine::LogLevel::Info, "Desktop", "resources in %sres, saves in %s",
                     files->getResourceRoot().c_str(), files->getWritablePath().c_str());

  nativeStartUp(nullptr);
  engine::DesktopHost host;
  if (!host.launch()) {
    host.shutdown();
    return 1;
  }
  // The battle scene's joystick sits at (0.15 w, 0.2 h) with a knob radius of 200, and runs beyond 120 from the
  // centre: the keys walk at 60 and run at 170, while the mouse stays free to aim and fire. In the safe house the
  // same finger lands on its left and right controls; other screens have nothing there to hold.
  host.setKeyStick({engine::Vec2(0.15f, 0.2f), 60, 170, [] { return screenWithAStick(); }});
  const int status = host.run(options);
  host.shutdown();
  SDL_Quit();
  return status;
}
