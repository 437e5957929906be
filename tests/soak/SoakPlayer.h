#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "engine/base/Types.h"
#include "engine/host/HeadlessHost.h"

namespace engine {
class Button;
class Node;
class Scene;
}  // namespace engine
class BgObject;
class GameScene;

namespace soak {

// The running scene as the player sees it: the screen, or the panel open on top of it.
enum class Screen {
  Switching,
  Title,
  Editor,
  Map,
  House,
  Battle,
  StagePanel,
  GameOver,
  Bag,
  WeaponShop,
  CashShop,
  SearchPanel,
  Other
};
inline constexpr int kScreenCount = 13;
const char* screenName(Screen screen);
Screen currentScreen();
// The battle layer of the running scene, or null.
GameScene* battleLayer();
// The flag that freezes a stage and shuts the safe house's ways out is raised only while something that raised it
// is open: the bag, or the cash shop of a HUD.
bool bagFlagExplained();

// A seeded random player: fingers on whatever screen is running, through the host's real touch dispatch. Its own
// generator only; the game's random numbers are left alone.
class SoakPlayer {
 public:
  SoakPlayer(engine::HeadlessHost& host, uint64_t seed);

  // One move of the fingers; the frames to step before the next one.
  int move();
  // Every finger cancelled, as a phone does when the game goes to the background.
  void cancelFingers();

  int endlessTaps() const { return endlessTaps_; }
  int storyTaps() const { return storyTaps_; }
  int homeTaps() const { return homeTaps_; }
  int doorTaps() const { return doorTaps_; }
  int searchTaps() const { return searchTaps_; }

 private:
  // Finger ids: the joystick thumb, the fire finger, a finger for the controls, three for multi-finger events.
  static constexpr int kThumb = 0;
  static constexpr int kFire = 1;
  static constexpr int kControl = 2;
  static constexpr int kMultiFirst = 3;

  int playTitle();
  int playEditor();
  int playMap();
  int playHouse();
  int playBattle();
  int playGameOver();
  int playStagePanel();
  int playPanel(engine::Node* panel, const char* closePicture);
  int playOther();

  // In a story area: walks to a door or a search point and taps it.
  bool startSeeking();
  int seek();

  void thumbMove();
  void fireMove();
  void controlMove();
  void multiMove();
  void tapButton(bool includeHome);
  void tapButtonUnder(engine::Node* node);
  void tapAt(const engine::Vec2& at);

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
  template <class T>
  T* pick(const std::vector<T*>& from) {
    return from.empty() ? nullptr : from[static_cast<size_t>(between(0, static_cast<int>(from.size()) - 1))];
  }

  engine::HeadlessHost& host_;
  std::mt19937_64 rng_;
  std::map<int, engine::Vec2> down_;
  const engine::Scene* scene_ = nullptr;
  bool steady_ = false;
  // The door or search point being walked to, and the frames left to reach it.
  BgObject* seekTarget_ = nullptr;
  int seekFrames_ = 0;
  int endlessTaps_ = 0;
  int storyTaps_ = 0;
  int homeTaps_ = 0;
  int doorTaps_ = 0;
  int searchTaps_ = 0;
};

}  // namespace soak
