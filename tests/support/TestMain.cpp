#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  // Headless by default: SDL's offscreen video driver needs no display, and no test should make a sound.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
