#include "soak/SoakPlayer.h"

#include <cmath>

#include "actors/HeroObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/HRocker.h"
#include "battle/UiOfGame.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Button.h"
#include "engine/skeleton/Skeleton.h"
#include "menus/FirstPage.h"

using namespace engine;

namespace soak {

namespace {

constexpr float kRunReach = 120;
constexpr float kPi = 3.14159265f;

Vec2 centreOf(const Node* node) {
  const Size& size = node->getContentSize();
  return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

}  // namespace

GameScene* battleLayer() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return nullptr;
  for (Node* child : running->getChildren()) {
    if (auto* layer = dynamic_cast<GameScene*>(child)) return layer;
  }
  return nullptr;
}

Screen currentScreen() {
  Director* director = Director::getInstance();
  if (director->isSwitchingScene()) return Screen::Switching;
  Scene* running = director->getRunningScene();
  if (!running) return Screen::Other;
  for (Node* child : running->getChildren()) {
    if (dynamic_cast<FirstPage*>(child)) return Screen::Title;
  }
  if (!battleLayer() || !newhero || DataSave::isHasOpenBag) return Screen::Other;
  return newhero->isDead ? Screen::GameOver : Screen::Battle;
}

SoakPlayer::SoakPlayer(HeadlessHost& host, uint64_t seed) : host_(host), rng_(seed) {}

int SoakPlayer::move() {
  // A new scene or a switch under way: the dispatcher has forgotten every finger.
  const Scene* running = Director::getInstance()->getRunningScene();
  if (running != scene_ || Director::getInstance()->isSwitchingScene()) down_.clear();
  // Each game is played in one of two ways: busy, on every control, or steady, mostly aiming and firing, which
  // lasts longer and leaves more behind.
  if (running != scene_) steady_ = chance(0.5);
  scene_ = running;
  switch (currentScreen()) {
    case Screen::Switching: return 1;
    case Screen::Title: return playTitle();
    case Screen::Battle: return playBattle();
    case Screen::GameOver: return playGameOver();
    case Screen::Other: return playOther();
  }
  return 1;
}

int SoakPlayer::playTitle() {
  const Size visible = Director::getInstance()->getVisibleSize();
  if (chance(0.8)) {
    host_.tap(Vec2(0.65f * visible.width, 0.15f * visible.height), kControl);
    ++endlessTaps_;
  } else if (chance(0.5)) {
    tapButton(false);
  } else {
    host_.tap(randomPoint(), kControl);
  }
  return between(1, 10);
}

int SoakPlayer::playBattle() {
  // Percentages of the thumb, the fire finger, the controls, multi-finger events and the screen's buttons; the
  // rest is the home button among the others, rarely enough that most games last until the hero falls.
  struct Mix {
    int thumb, fire, control, multi, button;
  };
  const Mix mix = steady_ ? Mix{15, 79, 3, 2, 1} : Mix{25, 50, 9, 8, 7};
  int pick = between(0, 99);
  if ((pick -= mix.thumb) < 0) {
    thumbMove();
  } else if ((pick -= mix.fire) < 0) {
    fireMove();
  } else if ((pick -= mix.control) < 0) {
    controlMove();
  } else if ((pick -= mix.multi) < 0) {
    multiMove();
  } else if ((pick -= mix.button) < 0) {
    tapButton(false);
  } else if (chance(0.05)) {
    tapButton(true);
  }
  // Mostly a few frames between moves, sometimes a long hold.
  return chance(0.1) ? between(10, 40) : between(1, 4);
}

int SoakPlayer::playGameOver() {
  liftAll();
  // The game-over panel's buttons (RESTART among them), the home button and any other button of the screen.
  tapButton(true);
  return between(5, 30);
}

int SoakPlayer::playOther() {
  liftAll();
  if (chance(0.7)) {
    tapButton(true);
  } else {
    host_.tap(randomPoint(), kControl);
  }
  return between(1, 10);
}

// Down on the knob; then slides within the walking reach, into the running reach, and beyond the base's rim;
// then up where it is.
void SoakPlayer::thumbMove() {
  if (!down_.count(kThumb)) {
    began(kThumb, rocker_move->rockerCenter);
    return;
  }
  if (chance(0.25)) {
    ended(kThumb, chance(0.05));
    return;
  }
  const float rim = rocker_move->radius > 0 ? rocker_move->radius : 200;
  float r = 0;
  switch (between(0, 2)) {
    case 0: r = uniform(0, kRunReach); break;
    case 1: r = uniform(kRunReach, rim); break;
    default: r = uniform(rim, rim + 150); break;
  }
  // Mostly along the ground, now and then up or down.
  float angle = chance(0.5) ? 0 : kPi;
  angle += chance(0.8) ? uniform(-0.4f, 0.4f) : uniform(-kPi, kPi);
  moved(kThumb, rocker_move->rockerCenter + Vec2(r * std::cos(angle), r * std::sin(angle)));
}

// A free finger: down fires (or swings), held it keeps firing, slid it aims elsewhere.
void SoakPlayer::fireMove() {
  if (!down_.count(kFire)) {
    began(kFire, chance(steady_ ? 0.9 : 0.7) ? aimPoint() : randomPoint());
    return;
  }
  // A steady player keeps the finger down far longer.
  const int pick = between(0, 99);
  if (pick < 55) {
    moved(kFire, chance(steady_ ? 0.9 : 0.6) ? aimPoint() : randomPoint());
  } else if (pick < (steady_ ? 97 : 75)) {
    // Held still.
  } else {
    ended(kFire, chance(0.05));
  }
}

// A tap on one of the battle controls, or a press that slides off onto free space before it lifts.
void SoakPlayer::controlMove() {
  if (down_.count(kControl)) {
    if (chance(0.5)) moved(kControl, randomPoint());
    ended(kControl, chance(0.05));
    return;
  }
  Node* const controls[] = {btn_kick, btn_big_kick, btn_reload, btn_change_weapon};
  Node* control = controls[between(0, 3)];
  if (!control) return;
  const Vec2 at = centreOf(control);
  began(kControl, at);
  if (chance(0.6)) ended(kControl);
}

// Two or three fingers in one event, moved together and lifted together (or cancelled).
void SoakPlayer::multiMove() {
  std::vector<TouchInput> inputs;
  const bool anyDown = down_.count(kMultiFirst) > 0;
  if (!anyDown) {
    const int count = between(2, 3);
    for (int i = 0; i < count; ++i) inputs.push_back({kMultiFirst + i, anyTarget()});
    for (const TouchInput& input : inputs) down_[input.id] = input.location;
    host_.touches(TouchPhase::Began, inputs);
    return;
  }
  for (int id = kMultiFirst; id < kMultiFirst + 3; ++id) {
    if (down_.count(id)) inputs.push_back({id, down_[id]});
  }
  // Now and then the thumb or the fire finger lifts in the same event.
  for (int id : {kThumb, kFire}) {
    if (down_.count(id) && chance(0.2)) inputs.push_back({id, down_[id]});
  }
  if (chance(0.5)) {
    for (TouchInput& input : inputs) {
      input.location = input.location + Vec2(uniform(-80, 80), uniform(-80, 80));
      down_[input.id] = input.location;
    }
    host_.touches(TouchPhase::Moved, inputs);
    return;
  }
  for (const TouchInput& input : inputs) down_.erase(input.id);
  host_.touches(chance(0.1) ? TouchPhase::Cancelled : TouchPhase::Ended, inputs);
}

void SoakPlayer::tapButton(bool includeHome) {
  const std::vector<Button*> found = buttons(includeHome);
  if (found.empty()) return;
  Button* button = found[static_cast<size_t>(between(0, static_cast<int>(found.size()) - 1))];
  if (battleLayer() && gameUi && button == gameUi->homeButton) ++homeTaps_;
  const Vec2 at = centreOf(button);
  // The home button is tapped with a spare finger so that the held ones stay as they are.
  const int id = kMultiFirst + 3;
  host_.tap(at, id);
}

std::vector<Button*> SoakPlayer::buttons(bool includeHome) const {
  std::vector<Button*> out;
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return out;
  running->walkInDrawOrder([&](Node* node) {
    auto* button = dynamic_cast<Button*>(node);
    if (!button || !button->isRunning() || !button->acceptsTouchAt(centreOf(button))) return;
    if (!includeHome && battleLayer() && gameUi && button == gameUi->homeButton) return;
    out.push_back(button);
  });
  return out;
}

void SoakPlayer::began(int id, const Vec2& at) {
  down_[id] = at;
  host_.touchBegan(id, at);
}

void SoakPlayer::moved(int id, const Vec2& at) {
  down_[id] = at;
  host_.touchMoved(id, at);
}

void SoakPlayer::ended(int id, bool cancel) {
  auto it = down_.find(id);
  if (it == down_.end()) return;
  const Vec2 at = it->second;
  down_.erase(it);
  if (cancel) {
    host_.touchCancelled(id, at);
  } else {
    host_.touchEnded(id, at);
  }
}

void SoakPlayer::liftAll() {
  while (!down_.empty()) ended(down_.begin()->first);
}

Vec2 SoakPlayer::randomPoint() {
  const Size visible = Director::getInstance()->getVisibleSize();
  return Vec2(uniform(0, visible.width), uniform(0, visible.height));
}

Vec2 SoakPlayer::aimPoint() {
  std::vector<Vec2> bodies;
  const float width = Director::getInstance()->getVisibleSize().width;
  if (zombieList) {
    for (Ref* object : zombieList->data()) {
      auto* zombie = static_cast<ZombieObject*>(object);
      if (zombie->life < 1 || !zombie->skeleton) continue;
      const Vec2 at =
          zombie->skeleton->getPosition() + Vec2(static_cast<float>(zombie->hitOffsetX + zombie->hitWidth / 2),
                                                 static_cast<float>(zombie->hitOffsetY + zombie->hitHeight / 2));
      if (at.x >= 0 && at.x <= width) bodies.push_back(at);
    }
  }
  if (zombieDogList) {
    for (Ref* object : zombieDogList->data()) {
      auto* dog = static_cast<ZombieDogObject*>(object);
      if (dog->life < 1 || !dog->skeleton) continue;
      const Vec2 at = dog->skeleton->getPosition() + Vec2(50, 50);
      if (at.x >= 0 && at.x <= width) bodies.push_back(at);
    }
  }
  // Mostly at those in front of the hero: a gun cannot turn past 45 degrees from where the hero faces.
  if (newhero && chance(0.8)) {
    const float heroX = static_cast<float>(newhero->hero_init_x);
    std::vector<Vec2> ahead;
    for (const Vec2& at : bodies) {
      if ((at.x < heroX) == newhero->isFacingLeft) ahead.push_back(at);
    }
    if (!ahead.empty()) bodies.swap(ahead);
  }
  if (bodies.empty()) return randomPoint();
  return bodies[static_cast<size_t>(between(0, static_cast<int>(bodies.size()) - 1))] +
         Vec2(uniform(-20, 20), uniform(-20, 20));
}

Vec2 SoakPlayer::anyTarget() {
  Node* const controls[] = {btn_kick, btn_big_kick, btn_reload, btn_change_weapon,
                            rocker_move ? rocker_move->knob : nullptr};
  const int pick = between(0, 9);
  if (pick < 5 && controls[pick]) return centreOf(controls[pick]);
  if (pick < 7) return aimPoint();
  return randomPoint();
}

}  // namespace soak
