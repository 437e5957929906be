// The loot of the story's areas, seeded on the running arena's battle scene with each area's scene number into the
// real item database: once per save game, all rows or none, and the flag saved only once the rows are in.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/Stuff.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Arena.h"

using namespace engine;

// Readable rows in failure messages.
void PrintTo(const Stuff& s, std::ostream* os) {
  *os << "{" << s.id << ", " << s.name << ", " << s.pic << ", " << s.category << ", " << s.position << ", " << s.number
      << ", " << s.rarity << "}";
}

namespace {

// One expected row, without id and rarity: asStuffs() fills those in with -1 and 1 for every row.
struct Expected {
  const char* name;
  const char* pic;
  int category;
  int position;
  int number;
};

// One area's seeding: the flag in memory, the key it is saved under, and the rows in the order
// they are inserted. The order matters, because the tests compare whole vectors.
struct AreaCase {
  int area;
  bool* flag;
  const char* key;
  std::vector<Expected> rows;
};

// Area 5 has no entry because visiting it writes nothing, which
// OtherScenesWriteNoRowAndChangeNoFlag checks.
const std::vector<AreaCase>& areaCases() {
  static const std::vector<AreaCase> cases = {
      {1,
       &DataSave::isScene_1_init_data,
       "isScene_1_init_data",
       {{"hero_clother_2_color_6", "hero_clother_2_color_6.png", 2, 101, 1},
        {"ammo1", "supply_7.png", 3, 102, 100},
        {"ammo3", "supply_9.png", 3, 102, 20},
        {"supply_2", "supply_2.png", 5, 101, 1},
        {"supply_6", "supply_6.png", 5, 101, 1},
        {"weapon_mossberg", "weapon_mossberg.png", 3, 102, 3}}},
      {2, &DataSave::isScene_2_init_data, "isScene_2_init_data", {{"ammo3", "supply_9.png", 3, 201, 10}}},
      {3,
       &DataSave::isScene_3_init_data,
       "isScene_3_init_data",
       {{"hero_clother_2_color_8", "hero_clother_2_color_8.png", 2, 301, 1}}},
      {4,
       &DataSave::isScene_4_init_data,
       "isScene_4_init_data",
       {{"hero_clother_2_color_3", "hero_clother_2_color_3.png", 2, 401, 1},
        {"hero_helm_1", "hero_helm_1.png", 1, 401, 100}}},
      {6,
       &DataSave::isScene_6_init_data,
       "isScene_6_init_data",
       {{"ammo1", "supply_7.png", 3, 601, 100}, {"ammo3", "supply_9.png", 3, 601, 20}}},
      {7,
       &DataSave::isScene_7_init_data,
       "isScene_7_init_data",
       {{"ammo3", "supply_9.png", 3, 701, 100}, {"supply_2", "supply_2.png", 5, 701, 1}}},
      {8, &DataSave::isScene_8_init_data, "isScene_8_init_data", {{"ammo1", "supply_7.png", 3, 801, 200}}},
  };
  return cases;
}

// Unlike areaCases(), this includes area 5, whose key must stay down as well.
constexpr const char* kSeedKeys[] = {"isScene_1_init_data", "isScene_2_init_data", "isScene_3_init_data",
                                     "isScene_4_init_data", "isScene_5_init_data", "isScene_6_init_data",
                                     "isScene_7_init_data", "isScene_8_init_data"};

class LootSeedingTest : public testsupport::ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    enterArena();
    ASSERT_NE(battle(), nullptr);
    // The tests compare complete row lists, so a row left over from elsewhere would be taken for
    // seeded loot.
    ASSERT_TRUE(DataManager::getInstance()->getStuffsGameFound().empty());
  }

  void TearDown() override {
    // The scene number is static and outlives the fixture, so it is put back before the base class
    // tears down.
    DataSave::nowPlaySceneNumber = 601;
    ArenaTest::TearDown();
  }

  static void visit(int sceneNumber) {
    // The scene number has to be set before the call, since it decides which area is seeded.
    DataSave::nowPlaySceneNumber = sceneNumber;
    battle()->initDataStage();
  }

  // The found items of an area, in insertion order, without their ids.
  static std::vector<Stuff> rowsOf(int area) {
    std::vector<Stuff> found = DataManager::getInstance()->getStuffsGameFound();
    // Ids give the insertion order, so the sort must come before the loop below overwrites them.
    std::sort(found.begin(), found.end(), [](const Stuff& a, const Stuff& b) { return a.id < b.id; });
    std::vector<Stuff> out;
    for (Stuff s : found) {
      // The area is the position's hundreds: 102 / 100 is 1 and 701 / 100 is 7.
      if (s.position / 100 != area) continue;
      // The same placeholder as in asStuffs(), so database ids play no part in the comparison.
      s.id = -1;
      out.push_back(s);
    }
    return out;
  }

  static std::vector<Stuff> asStuffs(const std::vector<Expected>& rows) {
    std::vector<Stuff> out;
    for (const Expected& e : rows) out.push_back(Stuff{-1, e.name, e.pic, e.category, e.position, e.number, 1});
    return out;
  }

  // A key that was never saved counts as a flag that is down. A value stored as anything but a
  // bool makes std::get throw, which fails the test.
  bool storedFlag(const std::string& key) {
    const auto values = stored();
    auto it = values.find(key);
    return it != values.end() && std::get<bool>(it->second);
  }

  // A statement on the item database through a connection of its own.
  void sql(const std::string& statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((writable_.path() + "quellmoorkeep.db").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The message is streamed before it is freed; on success error stays null, which sqlite3_free
    // accepts.
    EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }
};

TEST_F(LootSeedingTest, TheFirstVisitWritesTheRowsAndSavesTheFlagAndTheSecondAddsNothing) {
  // All areas are seeded into the same database one after another; rowsOf() keeps the earlier
  // areas' rows out of each comparison.
  for (const AreaCase& c : areaCases()) {
    SCOPED_TRACE("area " + std::to_string(c.area));
    ASSERT_FALSE(*c.flag);
    visit(c.area);
    EXPECT_EQ(rowsOf(c.area), asStuffs(c.rows));
    EXPECT_TRUE(*c.flag);
    EXPECT_TRUE(storedFlag(c.key));

    visit(c.area);
    EXPECT_EQ(rowsOf(c.area), asStuffs(c.rows));
  }
}

TEST_F(LootSeedingTest, TakenLootDoesNotComeBack) {
  visit(1);
  for (const Stuff& s : DataManager::getInstance()->getStuffsGameFoundByPosition(101))
    ASSERT_TRUE(DataManager::getInstance()->deleteStuffGameFound(s));
  // A new launch reads the flag from the save game.
  DataSave::getData();
  visit(1);
  const std::vector<Stuff> left = rowsOf(1);
  // Area 1 seeds three rows at 101 and three at 102. With the first three taken, three remain;
  // seeding again would make nine.
  ASSERT_EQ(left.size(), 3u);
  for (const Stuff& s : left) EXPECT_EQ(s.position, 102);
}

TEST_F(LootSeedingTest, OtherScenesWriteNoRowAndChangeNoFlag) {
  const auto before = stored();
  // Scene 601 is not area 6, although position 601 belongs to that area: scene numbers are not
  // divided by 100.
  for (int sceneNumber : {5, 9, 11, 12, 601}) {
    SCOPED_TRACE(sceneNumber);
    visit(sceneNumber);
    EXPECT_TRUE(DataManager::getInstance()->getStuffsGameFound().empty());
    EXPECT_FALSE(DataSave::isScene_5_init_data);
  }
  const auto after = stored();
  for (const char* key : kSeedKeys) {
    EXPECT_FALSE(storedFlag(key)) << key;
    // storedFlag() can't tell a missing key from a saved false, so this also catches a visit that
    // newly writes the key as false.
    EXPECT_EQ(before.count(key), after.count(key)) << key;
  }
}

// A write the database refuses leaves nothing of the visit behind, flag included, so the next visit seeds again.
TEST_F(LootSeedingTest, AFailedWriteLeavesTheFlagDownAndTheNextVisitTriesAgain) {
  struct Failure {
    const char* what;
    const char* breakIt;
    const char* mendIt;  // null: the game mends it on its own
  };
  // In the first case supply_2 is the fourth of area 1's six rows, so three inserts have gone
  // through when the trigger aborts. Finding no rows afterwards shows that those three were undone
  // too.
  const Failure failures[] = {
      {"a row refused part-way",
       "create trigger refuse before insert on gamefound when new.name = 'supply_2' begin select raise(abort, "
       "'refused'); end",
       "drop trigger refuse"},
      {"the table gone", "drop table gamefound", nullptr},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    sql(f.breakIt);
    // Drops earlier messages, so that the count of one below belongs to this visit alone.
    log_.clear();
    visit(1);
    EXPECT_TRUE(rowsOf(1).empty());
    EXPECT_FALSE(DataSave::isScene_1_init_data);
    EXPECT_FALSE(storedFlag("isScene_1_init_data"));
    EXPECT_EQ(log_.count("loot of area 1"), 1u);

    if (f.mendIt) {
      sql(f.mendIt);
    } else {
      // Brings the dropped table back; without it the second visit would have nowhere to write its
      // six rows.
      DataManager::getInstance()->initStuffs();
    }
    visit(1);
    EXPECT_EQ(rowsOf(1).size(), 6u);
    EXPECT_TRUE(DataSave::isScene_1_init_data);
    EXPECT_TRUE(storedFlag("isScene_1_init_data"));

    // Back to a first visit for the next case.
    ASSERT_TRUE(DataManager::getInstance()->deleteStuffsGameFound());
    // The flag is lowered in memory and then saved, because the next case checks both places after
    // its failed visit.
    DataSave::isScene_1_init_data = false;
    DataSave::saveData();
  }
}

}  // namespace
