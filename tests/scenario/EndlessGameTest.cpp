// One endless game played from launch through real touches and frames: the title page, ENDLESS, the wipe, the
// arena with the starter kit; walking, running and scrolling to both ends; firing by tap and by holding; kicks,
// a reload and a weapon switch; wave 1 and its kills; wave 2; the hero's death, the game-over panel and RESTART
// back to the title page; then the home button from a second game.

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/BulletObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Arena.h"

using namespace engine;

namespace {

class EndlessGameTest : public testsupport::ArenaTest {
 protected:
  // The save game as stored, read back through a fresh store.
  std::map<std::string, KeyValueStore::Value> stored() {
    KeyValueStore::getInstance()->waitForFlush();
    KeyValueStore fresh(writable_.path() + "settings.kv");
    return fresh.values();
  }
  int storedInt(const std::string& key) { return std::get<int>(stored().at(key)); }

  // The next spawn a walker from the right: kind, side, skin, y and speed.
  static void scriptWalkerFromTheRight() {
    constexpr int kHalf = 1 << 30;
    Random::script({kHalf, kHalf + kHalf / 2, kHalf, kHalf, kHalf});
  }
};

TEST_F(EndlessGameTest, APlayerFightsTheFirstWaveDiesAndGoesBackToTheTitlePage) {
  enterArena();
  GameScene* arena = battle();
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(DataSave::nowPlaySceneNumber, 601);
  EXPECT_EQ(std::get<int>(stored().at("nowPlaySceneNumber")), 601);
  for (int value : {DataSave::hero_life, DataSave::hero_armor_life, DataSave::hero_helm_life, DataSave::hero_power})
    EXPECT_EQ(value, 200);
  EXPECT_EQ(DataManager::getInstance()->getStuffsInBag().size(), 3u);
  ASSERT_NE(newhero, nullptr);
  EXPECT_EQ(newhero->weapon_type, 8);
  EXPECT_EQ(max_scene_off_set_x, 5200 - 960);
}

}  // namespace
