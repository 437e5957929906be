/*
 * Launches the game on its simulated host and plays it through touches and stepped frames. SetUp
 * must reach the title page first, because enterArena taps a button there and then waits out the
 * scene switch. The joystick and list helpers read globals such as rocker_move and zombieList, so
 * a test calls them once the arena is running.
 */
#include "support/Arena.h"

#include "actors/GameLabelObject.h"
#include "app/NativeStartUp.h"
#include "engine/scene/Scene.h"
#include "menus/FirstPage.h"

using namespace engine;

namespace testsupport {

void ArenaTest::SetUp() {
  GameTest::SetUp();
  nativeStartUp(nullptr);
  ASSERT_TRUE(host_.launch());
  ASSERT_TRUE(onTitlePage());
}

void ArenaTest::TearDown() { GameTest::TearDown(); }

// The condition is tested before each step, so one that already holds returns 0 and steps nothing.
// A result equal to limit can mean either a timeout or success on the last frame.
int ArenaTest::stepUntil(const std::function<bool()>& done, int limit) {
  int frames = 0;
  while (!done() && frames < limit) {
    step();
    ++frames;
  }
  return frames;
}

void ArenaTest::finishWipe() {
  stepUntil([] { return !Director::getInstance()->isSwitchingScene(); }, 200);
}

void ArenaTest::enterArena() {
  // The fractions are of a 960 by 640 screen, which puts the tap at (624, 96).
  host_.tap(Vec2(0.65f * 960, 0.15f * 640));
  finishWipe();
  ASSERT_NE(battle(), nullptr);
}

GameScene* ArenaTest::battle() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return nullptr;
  for (Node* child : running->getChildren()) {
    if (auto* layer = dynamic_cast<GameScene*>(child)) return layer;
  }
  return nullptr;
}

bool ArenaTest::onTitlePage() {
  Scene* running = Director::getInstance()->getRunningScene();
  return running && running->getChildrenCount() == 1 && dynamic_cast<FirstPage*>(running->getChildren()[0]);
}

void ArenaTest::thumbDown() {
  thumb_ = rocker_move->rockerCenter;
  host_.touchBegan(kThumb, thumb_);
}

void ArenaTest::thumbTo(float dx, float dy) {
  // The offset counts from the rocker's centre, not from the last position: thumbTo(30) then
  // thumbTo(50) ends 50 to the right. The point is kept so that thumbUp lifts there.
  thumb_ = rocker_move->rockerCenter + Vec2(dx, dy);
  host_.touchMoved(kThumb, thumb_);
}

void ArenaTest::thumbUp() { host_.touchEnded(kThumb, thumb_); }

Vec2 ArenaTest::at(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

std::vector<ZombieObject*> ArenaTest::zombies() {
  std::vector<ZombieObject*> out;
  for (Ref* object : zombieList->data()) out.push_back(static_cast<ZombieObject*>(object));
  return out;
}

std::vector<std::string> ArenaTest::labelTexts() {
  std::vector<std::string> out;
  for (Ref* object : gameLabelList->data()) out.push_back(static_cast<GameLabelObject*>(object)->label->getString());
  return out;
}

}  // namespace testsupport
