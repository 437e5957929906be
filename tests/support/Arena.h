#pragma once

#include <string>
#include <vector>

#include "actors/HeroObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/HRocker.h"
#include "battle/UiOfGame.h"
#include "engine/base/Types.h"
#include "engine/scene/Director.h"
#include "support/TestSupport.h"

namespace testsupport {

// The game as launched on a phone, over the generated resource pack and a fresh install: the title page first,
// then the endless arena through its button and the wipe. The helpers below are a player's fingers.
class ArenaTest : public GameTest {
 protected:
  // Finger ids: the thumb on the joystick and a finger of the other hand.
  static constexpr int kThumb = 0;
  static constexpr int kFinger = 1;

  void SetUp() override;
  void TearDown() override;

  void step(int frames = 1) { host_.step(frames); }
  // Frames stepped until done() holds, at most limit; the count stepped.
  int stepUntil(const std::function<bool()>& done, int limit);
  // Steps through a scene switch until the new scene runs on its own.
  void finishWipe();

  // Taps ENDLESS on the running title page and plays through the wipe into the arena.
  void enterArena();
  // The battle layer of the running scene, or null.
  static GameScene* battle();
  // The title page is the running scene.
  static bool onTitlePage();

  // The joystick thumb: down on the knob, then slid dx from the centre, then lifted where it is.
  void thumbDown();
  void thumbTo(float dx, float dy = 0);
  void thumbUp();
  // Screen centre of a control.
  static engine::Vec2 at(const engine::Node* node);

  static std::vector<ZombieObject*> zombies();
  static std::vector<std::string> labelTexts();

  engine::Vec2 thumb_;
};

}  // namespace testsupport
