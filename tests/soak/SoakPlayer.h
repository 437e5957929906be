#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/core/Types.h"
#include "engine/platform/HeadlessHost.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine
class GameScene;

namespace soak {

// The running scene as the player sees it.
enum class Screen { Switching, Title, Battle, GameOver, Other };
Screen currentScreen();
// The battle layer of the running scene, or null.
GameScene* battleLayer();

// A seeded random player: fingers on whatever screen is running, through the host's real touch dispatch. Its own
// generator only; the game's random numbers are left alone.
class SoakPlayer {
 public:
  SoakPlayer(engine::HeadlessHost& host, uint64_t seed);

  // One move of the fingers; the frames to step before the next one.
  int move();

  int endlessTaps() const { return endlessTaps_; }
  int homeTaps() const { return homeTaps_; }

 private:
  // Finger ids: the joystick thumb, the fire finger, a finger for the controls, three for multi-finger events.
  static constexpr int kThumb = 0;
  static constexpr int kFire = 1;
  static constexpr int kControl = 2;
  static constexpr int kMultiFirst = 3;

  int playTitle();
  int playBattle();
  int playGameOver();
  int playOther();

  void thumbMove();
  void fireMove();
  void controlMove();
  void multiMove();
  void tapButton(bool includeHome);

  void began(int id, const engine::Vec2& at);
  void moved(int id, const engine::Vec2& at);
  void ended(int id, bool cancel = false);
  void liftAll();

  engine::Vec2 randomPoint();
  // A point on a zombie's or dog's body on screen, or a random point when none is there.
  engine::Vec2 aimPoint();
  // Somewhere a finger of a multi-finger event lands: a control, the knob, a zombie or anywhere.
  engine::Vec2 anyTarget();
  std::vector<engine::Button*> buttons(bool includeHome) const;

  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  engine::HeadlessHost& host_;
  std::mt19937_64 rng_;
  std::map<int, engine::Vec2> down_;
  const engine::Scene* scene_ = nullptr;
  bool steady_ = false;
  int endlessTaps_ = 0;
  int homeTaps_ = 0;
};

}  // namespace soak
