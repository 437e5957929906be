// This visit's loot: the found items of the story's areas, written once per save game.

#include <span>
#include <vector>

#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/Stuff.h"
#include "battle/GameScene.h"
#include "engine/base/Log.h"

namespace {

struct LootRow {
  const char* name;
  const char* pic;
  int category;
  int position;  // 100 x area + the search point
  int number;
};

// clang-format off
constexpr LootRow kArea1Loot[] = {
    {"hero_clother_2_color_6", "hero_clother_2_color_6.png", 2, 101, 1},
    {"ammo1",                  "supply_7.png",               3, 102, 100},
    {"ammo3",                  "supply_9.png",               3, 102, 20},
    {"supply_2",               "supply_2.png",               5, 101, 1},
    {"supply_6",               "supply_6.png",               5, 101, 1},
    {"weapon_mossberg",        "weapon_mossberg.png",        3, 102, 3},
};
constexpr LootRow kArea2Loot[] = {
    {"ammo3", "supply_9.png", 3, 201, 10},
};
constexpr LootRow kArea3Loot[] = {
    {"hero_clother_2_color_8", "hero_clother_2_color_8.png", 2, 301, 1},
};
constexpr LootRow kArea4Loot[] = {
    {"hero_clother_2_color_3", "hero_clother_2_color_3.png", 2, 401, 1},
    {"hero_helm_1",            "hero_helm_1.png",            1, 401, 100},
};
constexpr LootRow kArea6Loot[] = {
    {"ammo1", "supply_7.png", 3, 601, 100},
    {"ammo3", "supply_9.png", 3, 601, 20},
};
constexpr LootRow kArea7Loot[] = {
    {"ammo3",    "supply_9.png", 3, 701, 100},
    {"supply_2", "supply_2.png", 5, 701, 1},
};
// The lobby has no search point: its row is written and never shown.
constexpr LootRow kArea8Loot[] = {
    {"ammo1", "supply_7.png", 3, 801, 200},
};
// clang-format on

struct AreaLoot {
  int sceneNumber;
  bool* seeded;
  std::span<const LootRow> rows;
};

const AreaLoot kAreaLoot[] = {
    {1, &DataSave::isScene_1_init_data, kArea1Loot}, {2, &DataSave::isScene_2_init_data, kArea2Loot},
    {3, &DataSave::isScene_3_init_data, kArea3Loot}, {4, &DataSave::isScene_4_init_data, kArea4Loot},
    {6, &DataSave::isScene_6_init_data, kArea6Loot}, {7, &DataSave::isScene_7_init_data, kArea7Loot},
    {8, &DataSave::isScene_8_init_data, kArea8Loot},
};

}  // namespace

// The rows go in together, and the area counts as seeded only once they are in: a failed write leaves the flag
// down so that the next visit tries again, instead of losing the loot for good.
void GameScene::initDataStage() {
  for (const AreaLoot& area : kAreaLoot) {
    if (area.sceneNumber != DataSave::nowPlaySceneNumber) continue;
    if (*area.seeded) return;
    std::vector<Stuff> rows;
    for (const LootRow& row : area.rows)
      rows.push_back(Stuff{-1, row.name, row.pic, row.category, row.position, row.number, 1});
    if (!DataManager::getInstance()->addStuffsGameFound(rows)) {
      engine::logWarn("GameScene", "the loot of area %d could not be written; it is tried again on the next visit",
                      area.sceneNumber);
      return;
    }
    *area.seeded = true;
    DataSave::saveData();
    return;
  }
}
