#include <cstdlib>
#include <cstring>
#include <string>

#include "app/NativeStartUp.h"
#include "engine/platform/HeadlessHost.h"

int main(int argc, char** argv) {
  int frames = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
  }
  nativeStartUp(nullptr);
  engine::HeadlessHost host;
  if (!host.launch()) return 1;
  host.step(frames < 0 ? 1 : frames);
  return 0;
}
