// One endless game played from launch through real touches and frames: the title page, ENDLESS, the wipe, the
// arena with the starter kit; firing by tap and by holding; kicks, a reload and a weapon switch; wave 1 and its
// kills; wave 2; walking, running and scrolling to both ends; the hero's death, the game-over panel and RESTART
// back to the title page; then the home button from a second game. And a pair of dogs shot down, whose bodies
// fade out and leave the arena a minute later.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "actors/BulletObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/base/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Arena.h"

using namespace engine;

namespace {

class EndlessGameTest : public testsupport::ArenaTest {
 protected:
  int storedInt(const std::string& key) { return std::get<int>(stored().at(key)); }

  // Frames of the arena, counted from its set-up; while walkersOnly_ holds, every spawn of wave 1 is made a
  // walker from the right, so the fight goes the same way every time.
  void play(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (walkersOnly_ && (addZombieCount + 1) % 100 == 0 && needAddNowWaveZombieNumber > 0) {
        constexpr int kHalf = 1 << 30;
        Random::clearScript();
        Random::script({kHalf, kHalf + kHalf / 2, kHalf, kHalf, kHalf});  // kind, side, skin, y, speed
      }
      const size_t before = zombieList->count() + zombieDogList->count();
      step();
      ++arenaFrame_;
      if (zombieList->count() + zombieDogList->count() > before) spawnFrames_.push_back(arenaFrame_);
    }
  }
  int playUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    for (; !done() && frames < limit; ++frames) play();
    return frames;
  }
  static std::string pictureOf(const Sprite* sprite) {
    const std::string& name = sprite->getTexture()->getName();
    return name.substr(name.rfind('/') + 1);
  }
  static int standing() {
    int n = 0;
    for (ZombieObject* zombie : zombies()) n += zombie->life >= 1 ? 1 : 0;
    return n;
  }
  static int cashLabels() {
    const std::vector<std::string> texts = labelTexts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), "Cash +1"));
  }

  int arenaFrame_ = 0;
  bool walkersOnly_ = true;
  std::vector<int> spawnFrames_;
};

TEST_F(EndlessGameTest, APlayerFightsTheFirstWaveDiesAndGoesBackToTheTitlePage) {
  // The title page, ENDLESS and the wipe.
  ASSERT_TRUE(onTitlePage());
  enterArena();
  ASSERT_NE(battle(), nullptr);
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 601);
  EXPECT_EQ(storedInt("nowPlaySceneNumber"), 601);
  for (int value : {DataSave::hero_life, DataSave::hero_armor_life, DataSave::hero_helm_life, DataSave::hero_power})
    EXPECT_EQ(value, 200);
  EXPECT_EQ(DataManager::getInstance()->getStuffsInBag().size(), 3u) << "the starter kit";
  ASSERT_NE(newhero, nullptr);
  EXPECT_EQ(newhero->weapon_type, 8);
  const int moneyAtStart = DataSave::money;

  // Until the first spawn: the controls. A tap fires one shot toward it.
  host_.tap(Vec2(800, 300), kFinger);
  EXPECT_EQ(newhero->now_bullet_in_clip, 29);
  EXPECT_EQ(bulletList->count(), 1u);
  EXPECT_LT(newhero->aim_angle, 0) << "aimed up toward the tap";
  step(10);
  // A held finger fires at the recoil's rate: a 0.02 s kick and a 0.04 s return make a shot every third frame.
  host_.touchBegan(kFinger, Vec2(800, 260));
  std::vector<int> shotFrames;
  for (int f = 0, clip = newhero->now_bullet_in_clip; f < 20; ++f) {
    step();
    if (newhero->now_bullet_in_clip < clip) shotFrames.push_back(f);
    clip = newhero->now_bullet_in_clip;
  }
  host_.touchEnded(kFinger, Vec2(800, 260));
  ASSERT_GE(shotFrames.size(), 6u);
  for (size_t i = 1; i < shotFrames.size(); ++i) EXPECT_EQ(shotFrames[i] - shotFrames[i - 1], 3);
  const int clip = newhero->now_bullet_in_clip;
  step(10);
  EXPECT_EQ(newhero->now_bullet_in_clip, clip) << "fire went on after the finger lifted";

  // Wave 1: three spawns, at frames 100, 120 and 140 of the arena, then none until the wave is cleared.
  arenaFrame_ = addZombieCount;
  ASSERT_LT(arenaFrame_, 100) << "the shots took too long for the first spawn to be seen";
  play(300 - arenaFrame_);
  EXPECT_EQ(spawnFrames_, (std::vector<int>{100, 120, 140}));
  ASSERT_EQ(zombieList->count(), 3u);
  EXPECT_EQ(needAddNowWaveZombieNumber, 0);

  // While they come: kick and big kick.
  for (Sprite* control : {btn_kick, btn_big_kick}) {
    host_.tap(at(control), kFinger);
    EXPECT_EQ(newhero->action_code, 100);
    EXPECT_LT(stepUntil([] { return newhero->action_code == 1; }, 200), 200);
  }
  // A reload fills the clip; the arena's reserve is 999.
  host_.tap(at(btn_reload), kFinger);
  EXPECT_TRUE(newhero->isLoading);
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 999);
  EXPECT_LT(stepUntil([] { return !newhero->isLoading; }, 400), 400);
  // The new clip comes out of it; the rounds left in the old one go with the magazine.
  EXPECT_EQ(newhero->now_bullet_in_clip, 30);
  EXPECT_EQ(DataSave::nowUse_weapon_ammoNumber, 999 - 30);
  // The weapon switch takes the stick of the second slot, and back.
  host_.tap(at(btn_change_weapon), kFinger);
  EXPECT_EQ(newhero->weapon_type, 101);
  EXPECT_EQ(DataSave::hero_nowUse_first_or_second, 2);
  EXPECT_EQ(pictureOf(gameUi->ammoIcon), "stick_7.png");
  host_.tap(at(btn_change_weapon), kFinger);
  EXPECT_EQ(newhero->weapon_type, 8);
  EXPECT_EQ(pictureOf(gameUi->ammoIcon), "icon_ammo_1.png");

  // Fire at them as they come; each kill pays "Cash +1" and one more cash, once, and saves.
  walkersOnly_ = false;
  host_.touchBegan(kFinger, Vec2(900, 250));
  int kills = 0;
  for (int frame = 0; frame < 3000 && endlessWaveNumber == 1; ++frame) {
    const int standingBefore = standing();
    const int moneyBefore = DataSave::money;
    const int labelsBefore = cashLabels();
    play();
    const int killed = standingBefore - standing();
    if (endlessWaveNumber > 1) {
      kills += killed;
      break;
    }
    kills += killed;
    EXPECT_EQ(DataSave::money - moneyBefore, killed);
    EXPECT_EQ(cashLabels() - labelsBefore, killed);
    if (killed) {
      EXPECT_EQ(storedInt("money"), DataSave::money);
    }
  }
  host_.touchEnded(kFinger, Vec2(900, 250));
  EXPECT_EQ(kills, 3);
  EXPECT_EQ(DataSave::money, moneyAtStart + 3);
  EXPECT_EQ(storedInt("money"), moneyAtStart + 3);
  // The last kill started wave 2 at once: its label, five spawns owed and the first of them made.
  EXPECT_EQ(endlessWaveNumber, 2);
  const std::vector<std::string> texts = labelTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Zombie Wave 2"), texts.end());
  EXPECT_EQ(spawnFrames_.size(), 4u);
  EXPECT_EQ(needAddNowWaveZombieNumber, 4);

  // Wave 2 comes while the hero goes. The thumb on the knob walks the hero right; past the middle the stage
  // scrolls instead. Slid beyond 120 from the centre the hero runs, to the right end of the street and no
  // further, where it walks on screen again; then back to the left end. The other hand holds the fire ahead.
  int lowest = 0, highest = -max_scene_off_set_x;
  auto watch = [&] {
    play();
    lowest = std::min(lowest, scene_off_set_x);
    highest = std::max(highest, scene_off_set_x);
  };
  thumbDown();
  thumbTo(60);
  EXPECT_TRUE(newhero->isMoving);
  EXPECT_EQ(newhero->move_speed, -5);
  EXPECT_FALSE(newhero->isFacingLeft);
  watch();
  EXPECT_EQ(scene_off_set_x, 0) << "left of the middle the hero walks";
  ASSERT_LT(playUntil([] { return scene_off_set_x < 0; }, 400), 400);
  EXPECT_GE(newhero->upper_skeleton->getPositionX(), 480);
  thumbTo(170);
  EXPECT_EQ(newhero->move_mode, 2);
  EXPECT_EQ(newhero->move_speed, -8);
  host_.touchBegan(kFinger, Vec2(900, 250));
  // A blow or a reload stops the hero now and then; the thumb slides back and out again, as a player's does.
  auto run = [&](int side) {
    if (!newhero->isMoving || newhero->move_speed != -8 * side) {
      thumbTo(60.0f * side);
      thumbTo(170.0f * side);
    }
    watch();
  };
  const int max = max_scene_off_set_x;
  for (int i = 0; i < 3000 && scene_off_set_x > -max; ++i) run(1);
  EXPECT_EQ(scene_off_set_x, -max);
  const int xAtEnd = newhero->hero_init_x;
  for (int i = 0; i < 40; ++i) run(1);
  EXPECT_EQ(scene_off_set_x, -max);
  EXPECT_GT(newhero->hero_init_x, xAtEnd) << "at the end the hero walks on screen";
  EXPECT_LE(newhero->upper_skeleton->getPositionX(), 960 - 51);
  // Back to the left, firing that way.
  host_.touchMoved(kFinger, Vec2(60, 250));
  thumbTo(-60);
  EXPECT_TRUE(newhero->isFacingLeft);
  EXPECT_EQ(newhero->move_mode, 1);
  for (int i = 0; i < 3000 && scene_off_set_x < 0; ++i) run(-1);
  EXPECT_EQ(scene_off_set_x, 0);
  for (int i = 0; i < 40; ++i) run(-1);
  EXPECT_EQ(scene_off_set_x, 0);
  EXPECT_GE(newhero->upper_skeleton->getPositionX(), 51);
  EXPECT_EQ(lowest, -max) << "scrolled past the right end";
  EXPECT_EQ(highest, 0) << "scrolled past the left end";
  thumbUp();
  host_.touchEnded(kFinger, Vec2(60, 250));
  EXPECT_FALSE(newhero->isMoving);
  step(4);
  EXPECT_EQ(rocker_move->knob->getPosition(), rocker_move->rockerCenter) << "the knob sprang back";

  // The hero stands and lets the wave come: down, then dead, then the game-over panel; the stage stops.
  ASSERT_LT(playUntil([] { return newhero->isDown; }, 20000), 20000) << "the zombies never got the hero";
  EXPECT_LT(DataSave::hero_life, 1);
  ASSERT_LT(playUntil([] { return newhero->isDead; }, 400), 400);
  ASSERT_NE(gameUi->panelSprite, nullptr);
  EXPECT_TRUE(gameUi->panelSprite->isVisible());
  const int timer = addZombieCount;
  play(10);
  EXPECT_EQ(addZombieCount, timer);

  // RESTART: life and power 200, saved, and the title page.
  host_.tap(Vec2(0.35f * 960, 0.35f * 640), kFinger);
  EXPECT_EQ(DataSave::hero_life, 200);
  EXPECT_EQ(DataSave::hero_power, 200);
  EXPECT_EQ(storedInt("hero_life"), 200);
  EXPECT_EQ(storedInt("hero_power"), 200);
  finishWipe();
  ASSERT_TRUE(onTitlePage());

  // A second game, left by the home button.
  enterArena();
  EXPECT_EQ(endlessWaveNumber, 1);
  EXPECT_EQ(zombieList->count(), 0u);
  step(20);
  host_.tap(at(gameUi->homeButton), kFinger);
  finishWipe();
  EXPECT_TRUE(onTitlePage());
  EXPECT_EQ(storedInt("money"), DataSave::money);
}

// A dead dog lies as long as a zombie's corpse: its body fades out over 60 s, then it leaves the list and the stage.
// Without that, a long endless game keeps every dog it ever killed, updated and drawn each frame.
TEST_F(EndlessGameTest, APairOfDogsShotDownFadesOutAndLeavesTheArenaAMinuteLater) {
  enterArena();
  walkersOnly_ = false;
  // The first spawn of wave 1 made a pair of dogs from the right; after it the spawn timer is held back.
  addZombieCount = 99;
  constexpr int kHalf = 1 << 30;
  Random::clearScript();
  Random::script({0, kHalf + kHalf / 2});  // kind 0 (dogs), side 1 (right)
  play();
  ASSERT_EQ(zombieDogList->count(), 2u);
  auto hold = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      addZombieCount = 1;
      play();
    }
  };
  RefPtr<ZombieDogObject> first(static_cast<ZombieDogObject*>(zombieDogList->objectAtIndex(0)));
  RefPtr<ZombieDogObject> second(static_cast<ZombieDogObject*>(zombieDogList->objectAtIndex(1)));
  auto gone = [](ZombieDogObject* dog) { return !zombieDogList->containsObject(dog); };
  const int money = DataSave::money;

  // Shot as they come, the pair on one spot: every shot strikes both, so they die in the same frame.
  host_.touchBegan(kFinger, Vec2(900, 150));
  for (int i = 0; i < 400 && first->life >= 1 && second->life >= 1; ++i) hold(1);
  host_.touchEnded(kFinger, Vec2(900, 150));
  ASSERT_LT(first->life, 1) << "the dogs were missed";
  ASSERT_LT(second->life, 1);
  EXPECT_EQ(DataSave::money, money) << "a dog's kill pays nothing";
  EXPECT_EQ(cashLabels(), 0);

  // Fading all the while, half gone after 30 s.
  hold(1200);
  EXPECT_NEAR(first->skeleton->getOpacity(), 127, 3);
  // Still there just before the minute is up; then the first leaves, and the second, which moved into its place
  // in the list, one frame later, as everything the stage removes.
  hold(1190);
  ASSERT_FALSE(newhero->isDown);
  EXPECT_FALSE(gone(first));
  EXPECT_FALSE(gone(second));
  EXPECT_GT(first->skeleton->getOpacity(), 0);
  int frames = 0;
  for (; frames < 20 && !gone(first); ++frames) hold(1);
  ASSERT_TRUE(gone(first)) << "a dead dog stays for good";
  EXPECT_EQ(1200 + 1190 + frames, 2400) << "60 s at 40 frames a second";
  EXPECT_FALSE(gone(second));
  EXPECT_EQ(first->getParent(), nullptr);
  hold(1);
  EXPECT_TRUE(gone(second));
  EXPECT_EQ(second->getParent(), nullptr);
  EXPECT_EQ(zombieDogList->count(), 0u);
}

}  // namespace
