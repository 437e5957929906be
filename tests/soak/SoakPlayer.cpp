#include "soak/SoakPlayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "actors/BgObject.h"
#include "actors/HeroObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/DataSave.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "battle/HRocker.h"
#include "battle/UiOfGame.h"
#include "engine/display/Button.h"
#include "engine/display/Label.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "menus/CustomHero.h"
#include "menus/FirstPage.h"
#include "menus/HouseScene.h"
#include "menus/MapScene.h"
#include "shop/HeroBagUi.h"
#include "shop/MoneyBuyShopScene.h"
#include "shop/WeaponShop.h"

using namespace engine;

namespace soak {

namespace {

constexpr float kRunReach = 120;
constexpr float kPi = 3.14159265f;

bool isEndlessStage() { return DataSave::nowPlaySceneNumber >= 600; }

Vec2 centreOf(const Node* node) {
  const Size& size = node->getContentSize();
  return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// Where a node stands on the screen, as its parent places it.
Vec2 positionOf(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

void walk(Node* node, const std::function<void(Node*)>& visit) {
  for (Node* child : node->getChildren()) {
    visit(child);
    walk(child, visit);
  }
}

template <class T>
T* runningLayer() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return nullptr;
  for (Node* child : running->getChildren()) {
    if (auto* layer = dynamic_cast<T*>(child)) return layer;
  }
  return nullptr;
}

// The bag, a shop or a search point's panel drawn on top, and its screen; null when none is open.
std::pair<Node*, Screen> topPanel() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return {nullptr, Screen::Other};
  std::vector<const Node*> searchPanels;
  if (battleLayer() && bgList) {
    for (Ref* object : bgList->data()) {
      if (const Node* panel = static_cast<BgObject*>(object)->searchPanel) searchPanels.push_back(panel);
    }
  }
  std::pair<Node*, Screen> found{nullptr, Screen::Other};
  running->walkInDrawOrder([&](Node* node) {
    if (!node->isRunning()) return;
    if (dynamic_cast<MoneyBuyShopScene*>(node)) {
      found = {node, Screen::CashShop};
    } else if (dynamic_cast<WeaponShop*>(node)) {
      found = {node, Screen::WeaponShop};
    } else if (dynamic_cast<HeroBagUi*>(node)) {
      found = {node, Screen::Bag};
    } else if (std::find(searchPanels.begin(), searchPanels.end(), node) != searchPanels.end()) {
      found = {node, Screen::SearchPanel};
    }
  });
  return found;
}

bool shows(const Node* node, const char* picture) {
  auto* sprite = dynamic_cast<const Sprite*>(node);
  return sprite && sprite->getTexture() &&
         sprite->getTexture() == TextureCache::getInstance()->getTextureForKey(picture);
}

Button* buttonShowing(Node* under, const char* picture) {
  Button* found = nullptr;
  walk(under, [&](Node* node) {
    auto* button = dynamic_cast<Button*>(node);
    if (!found && button && shows(button->getNormalPicture(), picture)) found = button;
  });
  return found;
}

Button* buttonLabelled(Node* under, const std::string& text) {
  Button* found = nullptr;
  walk(under, [&](Node* node) {
    auto* label = dynamic_cast<Label*>(node);
    auto* button = label ? dynamic_cast<Button*>(label->getParent()) : nullptr;
    if (!found && button && label->getString() == text) found = button;
  });
  return found;
}

}  // namespace

const char* screenName(Screen screen) {
  switch (screen) {
    case Screen::Switching: return "switching";
    case Screen::Title: return "title page";
    case Screen::Editor: return "hero editor";
    case Screen::Map: return "city map";
    case Screen::House: return "safe house";
    case Screen::Battle: return "stage";
    case Screen::StagePanel: return "stage panel";
    case Screen::GameOver: return "game over";
    case Screen::Bag: return "bag";
    case Screen::WeaponShop: return "weapon shop";
    case Screen::CashShop: return "cash shop";
    case Screen::SearchPanel: return "search panel";
    case Screen::Other: return "other";
  }
  return "?";
}

GameScene* battleLayer() { return runningLayer<GameScene>(); }

bool bagFlagExplained() {
  if (!DataSave::isHasOpenBag || openHeroBag) return true;
  Scene* running = Director::getInstance()->getRunningScene();
  bool hudShop = false;
  if (running) {
    walk(running, [&](Node* node) {
      if (dynamic_cast<MoneyBuyShopScene*>(node) && dynamic_cast<UiOfGame*>(node->getParent())) hudShop = true;
    });
  }
  return hudShop;
}

Screen currentScreen() {
  Director* director = Director::getInstance();
  if (director->isSwitchingScene()) return Screen::Switching;
  if (!director->getRunningScene()) return Screen::Other;
  if (runningLayer<FirstPage>()) return Screen::Title;
  if (runningLayer<CustomHero>()) return Screen::Editor;
  if (runningLayer<MapScene>()) return Screen::Map;
  // The bag (in a stage or the safe house), the shops and a search point's panel lie over whatever opened them, and
  // may open one another: the one drawn last is the one the player sees.
  if (const auto [panel, screen] = topPanel(); panel) return screen;
  if (runningLayer<HouseScene>()) return Screen::House;
  if (!battleLayer() || !newhero) return Screen::Other;
  if (newhero->isDead) return Screen::GameOver;
  // The next-area panel: its buttons are the only way on.
  if (gameUi && gameUi->panelSprite) return Screen::StagePanel;
  if (DataSave::isHasOpenBag) return Screen::Other;
  return Screen::Battle;
}

SoakPlayer::SoakPlayer(HeadlessHost& host, uint64_t seed) : host_(host), rng_(seed) {}

int SoakPlayer::move() {
  // A new scene or a switch under way: the dispatcher has forgotten every finger.
  const Scene* running = Director::getInstance()->getRunningScene();
  if (running != scene_ || Director::getInstance()->isSwitchingScene()) {
    down_.clear();
    seekTarget_ = nullptr;
  }
  // Each game is played in one of two ways: busy, on every control, or steady, mostly aiming and firing, which
  // lasts longer and leaves more behind.
  if (running != scene_) steady_ = chance(0.5);
  scene_ = running;
  const Screen screen = currentScreen();
  if (screen != Screen::Battle) seekTarget_ = nullptr;
  switch (screen) {
    case Screen::Switching: return 1;
    case Screen::Title: return playTitle();
    case Screen::Editor: return playEditor();
    case Screen::Map: return playMap();
    case Screen::House: return playHouse();
    case Screen::Battle: return playBattle();
    case Screen::GameOver: return playGameOver();
    case Screen::StagePanel: return playStagePanel();
    case Screen::Bag:
    case Screen::CashShop:
    case Screen::SearchPanel: return playPanel(topPanel().first, "btn_gun_close.png");
    case Screen::WeaponShop: return playPanel(topPanel().first, "btn_close_quest.png");
    case Screen::Other: return playOther();
  }
  return 1;
}

int SoakPlayer::playTitle() {
  const Size visible = Director::getInstance()->getVisibleSize();
  const int pick = between(0, 99);
  if (pick < 45) {
    host_.tap(Vec2(0.35f * visible.width, 0.15f * visible.height), kControl);
    ++storyTaps_;
  } else if (pick < 85) {
    host_.tap(Vec2(0.65f * visible.width, 0.15f * visible.height), kControl);
    ++endlessTaps_;
  } else if (pick < 93) {
    tapButton(false);
  } else {
    host_.tap(randomPoint(), kControl);
  }
  return between(1, 10);
}

// The rows and their arrows, the sex boxes, and now and then Next.
int SoakPlayer::playEditor() {
  liftAll();
  CustomHero* editor = runningLayer<CustomHero>();
  const int pick = between(0, 99);
  if (pick < 15) {
    if (Button* next = buttonShowing(editor, "head_big/btn_next.png")) tapAt(centreOf(next));
  } else if (pick < 30) {
    Sprite* box = chance(0.5) ? male_sprite : female_sprite;
    if (box) tapAt(centreOf(box));
  } else if (pick < 92) {
    tapButtonUnder(editor);
  } else {
    tapAt(randomPoint());
  }
  return between(1, 8);
}

// Blocks (block 1 most, the only one open on a new save), the safe house; with the mission panel open its three
// boxes, APPLY and the close button.
int SoakPlayer::playMap() {
  liftAll();
  MapScene* map = runningLayer<MapScene>();
  const int pick = between(0, 99);
  if (map->isMissionPageOpen && littleMissionUi) {
    if (pick < 35) {
      Sprite* boxes[] = {mission_search, mission_defence, mission_clear};
      if (Sprite* box = boxes[between(0, 2)]) tapAt(centreOf(box));
    } else if (pick < 65) {
      if (Button* apply = buttonLabelled(littleMissionUi, "APPLY")) tapAt(centreOf(apply));
    } else if (pick < 80) {
      if (Button* close = buttonShowing(littleMissionUi, "btn_gun_close.png")) tapAt(centreOf(close));
    } else if (pick < 90) {
      tapButtonUnder(map);
    } else {
      tapAt(randomPoint());
    }
    return between(1, 12);
  }
  Sprite* const blocks[] = {block_1_sprite, block_2_sprite, block_3_sprite, block_4_sprite, block_5_sprite,
                            block_6_sprite, block_7_sprite, block_8_sprite, block_9_sprite};
  if (pick < 40) {
    if (block_1_sprite) tapAt(centreOf(block_1_sprite));
  } else if (pick < 60) {
    if (Sprite* block = blocks[between(0, 8)]) tapAt(centreOf(block));
  } else if (pick < 80) {
    if (Button* house = buttonShowing(map, "btn_to_safe_house.png")) tapAt(centreOf(house));
  } else if (pick < 90) {
    tapButtonUnder(map);
  } else {
    tapAt(randomPoint());
  }
  return between(1, 12);
}

// The walk, run and swap controls held for a while (mostly to the right, where the door is), the door once the
// hero stands at it, the shop and the change-model button.
int SoakPlayer::playHouse() {
  if (down_.count(kThumb)) {
    ended(kThumb, chance(0.05));
    return between(1, 4);
  }
  liftAll();
  BgObject* door = nullptr;
  if (bgInHouseList) {
    for (Ref* object : bgInHouseList->data()) {
      auto* piece = static_cast<BgObject*>(object);
      if (piece->sceneryKind == 1 && piece->tipSprite && piece->tipSprite->isVisible()) door = piece;
    }
  }
  const int pick = between(0, 99);
  if (door && pick < 30) {
    tapAt(centreOf(door->sprite));
    ++doorTaps_;
    return between(1, 5);
  }
  if (pick < 70) {
    Sprite* control = nullptr;
    const int which = between(0, 99);
    if (which < 50) {
      control = btn_house_to_right;
    } else if (which < 80) {
      control = btn_house_to_left;
    } else if (which < 92) {
      control = btn_house_walk_or_run;
    } else {
      control = btn_house_change_weapon;
    }
    if (!control) return 1;
    began(kThumb, centreOf(control));
    return chance(0.2) ? between(40, 120) : between(5, 40);
  }
  if (pick < 80) {
    if (btn_house_weapon_shop) tapAt(centreOf(btn_house_weapon_shop));
  } else if (pick < 86) {
    if (btn_model_change) tapAt(centreOf(btn_model_change));
  } else if (pick < 94) {
    tapButton(true);
  } else {
    tapAt(randomPoint());
  }
  return between(1, 10);
}

int SoakPlayer::playBattle() {
  if (seekTarget_ || (!isEndlessStage() && chance(0.05) && startSeeking())) return seek();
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

// The next-area panel: mostly its OK, into the next area; now and then anything else on the screen (a rating
// prompt may lie over it).
int SoakPlayer::playStagePanel() {
  liftAll();
  Button* ok = gameUi ? buttonShowing(gameUi, "head_big/btn_next.png") : nullptr;
  if (ok && chance(0.75)) {
    tapAt(centreOf(ok));
    return between(1, 8);
  }
  return playOther();
}

// A panel over the screen (the bag, a shop): mostly its own buttons (tiles, tabs, USE, Buy and the rest), now and
// then its close button, the one drawn on top when a detail lies over the panel.
int SoakPlayer::playPanel(Node* panel, const char* closePicture) {
  liftAll();
  if (!panel) return playOther();
  const int pick = between(0, 99);
  if (pick < 12) {
    Button* close = nullptr;
    panel->walkInDrawOrder([&](Node* node) {
      auto* button = dynamic_cast<Button*>(node);
      if (button && button->isRunning() && shows(button->getNormalPicture(), closePicture)) close = button;
    });
    if (close) tapAt(centreOf(close));
  } else if (pick < 90) {
    tapButtonUnder(panel);
  } else {
    tapAt(randomPoint());
  }
  return between(1, 8);
}

int SoakPlayer::playOther() {
  liftAll();
  if (chance(0.7)) {
    tapButton(true);
  } else {
    tapAt(randomPoint());
  }
  return between(1, 10);
}

bool SoakPlayer::startSeeking() {
  if (!bgList) return false;
  // Mostly a door, for the next area; else a search point.
  std::vector<BgObject*> doors, points;
  for (Ref* object : bgList->data()) {
    auto* piece = static_cast<BgObject*>(object);
    if (!piece->sprite) continue;
    if (piece->sceneryKind == 999) doors.push_back(piece);
    if (piece->sceneryKind == 666 && piece->searchButton) points.push_back(piece);
  }
  seekTarget_ = pick(chance(0.7) && !doors.empty() ? doors : points.empty() ? doors : points);
  // Long enough to cross the longest street at a run.
  seekFrames_ = 1500;
  return seekTarget_ != nullptr;
}

// The thumb walks the hero toward the target (running while it is far), then lifts and the target is tapped.
int SoakPlayer::seek() {
  BgObject* target = seekTarget_;
  if (!target || !bgList || !bgList->containsObject(target) || seekFrames_ <= 0 || newhero->isDown) {
    seekTarget_ = nullptr;
    ended(kThumb);
    return 1;
  }
  const float dx = target->sprite->getPositionX() - newhero->upper_skeleton->getPositionX();
  if (std::fabs(dx) < 40) {
    ended(kThumb);
    seekTarget_ = nullptr;
    if (target->sceneryKind == 999) {
      tapAt(positionOf(target->sprite));
      ++doorTaps_;
    } else if (target->searchButton->isVisible()) {
      tapAt(centreOf(target->searchButton));
      ++searchTaps_;
    }
    return between(2, 10);
  }
  if (!down_.count(kThumb)) {
    began(kThumb, rocker_move->rockerCenter);
  } else {
    const float reach = std::fabs(dx) > 300 ? kRunReach + 40 : 60;
    moved(kThumb, rocker_move->rockerCenter + Vec2(dx > 0 ? reach : -reach, 0));
  }
  const int frames = between(2, 6);
  seekFrames_ -= frames;
  return frames;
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

void SoakPlayer::tapButtonUnder(Node* node) {
  std::vector<Button*> found;
  walk(node, [&](Node* child) {
    auto* button = dynamic_cast<Button*>(child);
    if (button && button->isRunning() && button->acceptsTouchAt(centreOf(button))) found.push_back(button);
  });
  if (Button* button = pick(found)) tapAt(centreOf(button));
}

void SoakPlayer::tapAt(const Vec2& at) { host_.tap(at, kControl); }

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

void SoakPlayer::cancelFingers() {
  while (!down_.empty()) ended(down_.begin()->first, true);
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
