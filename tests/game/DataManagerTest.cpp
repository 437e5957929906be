/*
 * Checks the item database by driving DataManager and comparing its answers with what a second,
 * plain SQLite connection finds in the same file. The fixture points the writable path at a
 * temporary directory and resets the DataManager singleton, so a test begins with no database and
 * can switch to another directory midway. Tables that share a contract are run through one test
 * body by structs of callables. The last tests feed in damaged or unopenable files and hold the
 * game to empty reads, refused writes and a single error line.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Holds only the columns that differ between catalogue rows; the first test fills in position -1,
// number 0 and rarity -1 for the rest.
struct CatalogueRow {
  int id;
  const char* name;
  const char* pic;
  int category;
};

// What the first initStuffs must leave in `stuff`, row by row.
constexpr CatalogueRow kCatalogue[] = {
    {1, "hat1", "hero_hat_1.png", 1},
    {2, "hat2", "hero_hat_2.png", 1},
    {3, "hat3", "hero_hat_3.png", 1},
    {4, "hat4", "hero_hat_4.png", 1},
    {5, "hat5", "hero_hat_5.png", 1},
    {6, "hat6", "hero_hat_6.png", 1},
    {7, "hat7", "hero_hat_7.png", 1},
    {8, "hat8", "hero_hat_8.png", 1},
    {9, "hat9", "hero_hat_9.png", 1},
    {10, "hat10", "hero_hat_10.png", 1},
    {11, "hat11", "hero_hat_11.png", 1},
    {12, "hat12", "hero_hat_12.png", 1},
    {13, "helm1", "hero_helm_1.png", 1},
    {14, "helm2", "hero_helm_2.png", 1},
    {15, "helm3", "hero_helm_3.png", 1},
    {16, "helm4", "hero_helm_4.png", 1},
    {17, "helm5", "hero_helm_5.png", 1},
    {18, "helm6", "hero_helm_6.png", 1},
    {19, "helm7", "hero_helm_7.png", 1},
    {20, "clother", "hero_clother_1.png", 2},
    {21, "clother", "hero_clother_2.png", 2},
    {22, "clother", "hero_clother_2_color_1.png", 2},
    {23, "clother", "hero_clother_2_color_1.png", 2},
    {24, "clother", "hero_clother_2_color_2.png", 2},
    {25, "clother", "hero_clother_2_color_3.png", 2},
    {26, "clother", "hero_clother_2_color_4.png", 2},
    {27, "clother", "hero_clother_2_color_5.png", 2},
    {28, "clother", "hero_clother_2_color_6.png", 2},
    {29, "clother", "hero_clother_2_color_7.png", 2},
    {30, "clother", "hero_clother_2_color_8.png", 2},
    {31, "clother", "hero_clother_3.png", 2},
    {32, "clother", "hero_clother_female_1.png", 2},
    {33, "clother", "hero_clother_female_2.png", 2},
    {34, "clother", "hero_clother_female_3.png", 2},
    {35, "clother", "hero_clother_female_2_color_1.png", 2},
    {36, "clother", "hero_clother_female_2_color_2.png", 2},
    {37, "clother", "hero_clother_female_2_color_3.png", 2},
    {38, "clother", "hero_clother_female_2_color_4.png", 2},
    {39, "clother", "hero_clother_female_2_color_5.png", 2},
    {40, "clother", "hero_clother_female_2_color_6.png", 2},
    {41, "clother", "hero_clother_female_2_color_7.png", 2},
    {42, "clother", "hero_clother_female_2_color_8.png", 2},
};

// The catalogue table comes first, then the three that start empty. A table added to the schema
// belongs here too, or the schema check and the snapshot will pass it by.
constexpr const char* kTables[] = {"stuff", "knapsack", "box", "gamefound"};

// SQLite keeps the text of the statement that made a table, and the first test compares it letter
// by letter. A changed space, column order or letter case in the column list is enough to fail it.
std::string schemaOf(const std::string& table) {
  return "CREATE TABLE " + table +
         "(id integer primary key autoincrement, name text, pic text, category integer, position integer, number "
         "integer, rarity integer)";
}

// The id of -1 is a placeholder, since the database hands out the real one on insert. Rarity is
// fixed at 1, so a test that needs the stored record must set the id itself before comparing.
Stuff item(std::string name, std::string pic, int category, int position = 1, int number = 1) {
  return Stuff{-1, std::move(name), std::move(pic), category, position, number, 1};
}

// Keeps the order of the rows, so comparing the result with a list checks the sort order as well
// as the contents.
std::vector<int> idsOf(const std::vector<Stuff>& rows) {
  std::vector<int> ids;
  for (const Stuff& s : rows) ids.push_back(s.id);
  return ids;
}

// A second connection to the same file, so tests see what is really stored.
class RawDb {
 public:
  // Creates the file if it is missing, which lets a test prepare tables before the game first
  // opens the database. The directory must exist already, because SQLite does not create it. A
  // failure is recorded without stopping the test.
  explicit RawDb(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << path;
    }
  }
  ~RawDb() { sqlite3_close(db_); }
  // The destructor closes the handle, so a copy would close the same connection twice.
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs several statements separated by semicolons and returns SQLite's result code for the
  // caller to check. An empty string is accepted and gives SQLITE_OK, which the "empty file" case
  // relies on.
  int exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

  // Reads columns by number, so the query must yield all seven in the order the table declares
  // them, as "select *" does. A query that cannot be prepared records a failure and returns no
  // rows.
  std::vector<Stuff> rows(const std::string& sql) {
    std::vector<Stuff> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(stmt, c);
        // NULL text comes back as a null pointer, which must not reach the string constructor.
        // Passing the byte count copies the full value instead of stopping at the first zero byte.
        return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(stmt, c)) : std::string();
      };
      out.push_back(Stuff{sqlite3_column_int(stmt, 0), text(1), text(2), sqlite3_column_int(stmt, 3),
                          sqlite3_column_int(stmt, 4), sqlite3_column_int(stmt, 5), sqlite3_column_int(stmt, 6)});
    }
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so the
    // statement has to go before the RawDb does.
    sqlite3_finalize(stmt);
    return out;
  }

  // First column of every row, as text.
  std::vector<std::string> column(const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
      return out;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(stmt, 0);
      out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(stmt);
    return out;
  }

  std::vector<std::string> tables() {
    // SQLite makes sqlite_sequence itself as soon as a table uses autoincrement, so it is left out
    // of the list of the game's own tables.
    return column("select name from sqlite_master where type = 'table' and name != 'sqlite_sequence' order by name");
  }

 private:
  sqlite3* db_ = nullptr;
};

using testsupport::readFile;
using testsupport::writeFile;

class DataManagerTest : public ::testing::Test {
 protected:
  // FileUtils is shared by the whole test program, so its path is remembered here and put back in
  // TearDown.
  void SetUp() override {
    previousWritablePath_ = engine::FileUtils::getInstance()->getWritablePath();
    dir_ = tmp_.path();
    useDirectory(dir_);
  }

  // The reset comes before the path is restored, so that the next use of DataManager starts from
  // the path then in force. The temporary directory is a member and still exists at this point.
  void TearDown() override {
    DataManager::reset();
    engine::FileUtils::getInstance()->setWritablePath(previousWritablePath_);
  }

  // The path must be set before the reset and the next database call, or the game would go on with
  // the earlier file. This does not change dir_, so dbPath() still names the fixture's first
  // directory; tests that move elsewhere build their own path.
  void useDirectory(const fs::path& dir) {
    fs::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir.string());
    DataManager::reset();
  }

  // Filters the captured log down to error level, so other log lines do not disturb tests that
  // count errors. Each entry is joined as tag, colon and text.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const auto& line : log_.entries()) {
      if (line.level == engine::LogLevel::Error) out.push_back(line.tag + ": " + line.text);
    }
    return out;
  }

  std::string dbPath() const { return (dir_ / "quellmoorkeep.db").string(); }
  static DataManager* dm() { return DataManager::getInstance(); }

  testsupport::TempDir tmp_;
  testsupport::LogCapture log_;
  fs::path dir_;
  std::string previousWritablePath_;
};

TEST_F(DataManagerTest, FirstInitCreatesFourTablesAndTheCatalogueAndASecondChangesNothing) {
  dm()->initStuffs();

  RawDb raw(dbPath());
  for (const char* table : kTables) {
    // The query gives one row for a table that exists and none for a missing one, so comparing
    // with a one-element list checks existence and schema together.
    EXPECT_EQ(raw.column(std::string("select sql from sqlite_master where name = '") + table + "'"),
              std::vector<std::string>{schemaOf(table)});
    EXPECT_TRUE(dm()->isTableExist(table)) << table;
  }
  EXPECT_FALSE(dm()->isTableExist("nosuchtable"));

  std::vector<Stuff> expected;
  // For example, the first row becomes {1, "hat1", "hero_hat_1.png", 1, -1, 0, -1}. The ids are
  // compared too, so the order in which the catalogue is inserted matters.
  for (const CatalogueRow& row : kCatalogue)
    expected.push_back(Stuff{row.id, row.name, row.pic, row.category, -1, 0, -1});
  EXPECT_EQ(raw.rows("select * from stuff order by id"), expected);
  EXPECT_EQ(dm()->getStuffs(), expected);
  EXPECT_EQ(dm()->getStuffByName("helm3"), expected[14]);
  // Several rows share a name: the first one answers.
  EXPECT_EQ(dm()->getStuffByName("clother").id, 20);
  // Index 19 holds id 20, the first row of category 2. From there to the end are 23 rows, ids 20
  // to 42.
  std::vector<Stuff> clothes(expected.begin() + 19, expected.end());
  EXPECT_EQ(dm()->getStuffsByCategory(2), clothes);
  for (const char* table : {"knapsack", "box", "gamefound"}) {
    EXPECT_TRUE(raw.rows(std::string("select * from ") + table).empty()) << table;
  }

  // Takes in the sequence counters as well as the rows, because a row inserted and deleted again
  // would leave the tables alike but raise the counter. quote() keeps a NULL distinct from an
  // empty string.
  auto snapshot = [&] {
    std::vector<std::string> all = raw.column("select name || ':' || seq from sqlite_sequence order by name");
    for (const char* table : kTables) {
      for (const std::string& row : raw.column(std::string("select quote(id) || quote(name) || quote(pic) || "
                                                           "category || position || number || rarity from ") +
                                               table)) {
        all.push_back(std::string(table) + ":" + row);
      }
    }
    return all;
  };
  const auto before = snapshot();
  // Repeats the call on the same instance first, then after a reset, so neither state held in
  // memory nor a fresh start on the existing file may add the catalogue twice.
  dm()->initStuffs();
  DataManager::reset();
  dm()->initStuffs();
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(errors().empty());
}

TEST_F(DataManagerTest, ItemOperationsWorkBeforeInitAndInitKeepsTheirRows) {
  // The map's starter kit may run before any screen has called initStuffs.
  ASSERT_TRUE(dm()->addStuffInBag(item("weapon_mac10", "weapon_mac10.png", 3, 2, 30)));
  EXPECT_EQ(dm()->getStuffByIdInBag(1).name, "weapon_mac10");
  EXPECT_TRUE(dm()->getStuffs().empty());

  // The bag insert above has to create its own table, yet must not keep initStuffs from filling
  // the catalogue: 42 rows arrive and the one bag row stays.
  dm()->initStuffs();
  EXPECT_EQ(dm()->getStuffs().size(), std::size(kCatalogue));
  EXPECT_EQ(dm()->getStuffsInBag().size(), 1u);
}

// Describes a starting file by its SQL, with the catalogue size and bag contents expected after
// initStuffs.
struct PartialCase {
  const char* label;
  std::string setup;  // run on the file before the game opens it
  size_t catalogueRows;
  std::vector<Stuff> bagRows;
};

TEST_F(DataManagerTest, DatabaseWithSomeTablesEndsWithAllFour) {
  const std::string stuffTable =
      "create table stuff(id integer primary key autoincrement, name text, pic text, category integer, position "
      "integer, number integer, rarity integer);";
  const std::string bagTable =
      "create table knapsack(id integer primary key autoincrement, name text, pic text, category integer, position "
      "integer, number integer, rarity integer);";
  const std::string oldHat =
      "insert into stuff (name, pic, category, position, number, rarity) values ('hat1', 'hero_hat_1.png', 1, -1, 0, "
      "-1);";
  const std::string oldGun =
      "insert into knapsack (name, pic, category, position, number, rarity) values ('weapon_deagle', "
      "'weapon_deagle.png', 3, 2, 7, 1);";
  const Stuff gun{1, "weapon_deagle", "weapon_deagle.png", 3, 2, 7, 1};
  // The catalogue is filled when stuff is missing or empty, and left alone when it holds anything.
  // One old hat therefore keeps the count at 1, while an empty stuff table ends with 42 rows. Bag
  // rows survive in either case.
  const std::vector<PartialCase> cases = {
      {"empty file", "", std::size(kCatalogue), {}},
      {"catalogue only", stuffTable + oldHat, 1, {}},
      {"bag only", bagTable + oldGun, std::size(kCatalogue), {gun}},
      {"catalogue and bag", stuffTable + oldHat + bagTable + oldGun, 1, {gun}},
      {"empty catalogue and bag", stuffTable + bagTable + oldGun, std::size(kCatalogue), {gun}},
  };

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    useDirectory(dir_ / ("case" + std::to_string(i)));
    const std::string path = (dir_ / ("case" + std::to_string(i)) / "quellmoorkeep.db").string();
    {
      // The inner block closes this connection before the game opens the file, so the game meets
      // the tables as something already stored.
      RawDb raw(path);
      ASSERT_EQ(raw.exec(cases[i].setup), SQLITE_OK);
    }

    dm()->initStuffs();

    RawDb raw(path);
    EXPECT_EQ(raw.tables(), (std::vector<std::string>{"box", "gamefound", "knapsack", "stuff"}));
    EXPECT_EQ(dm()->getStuffs().size(), cases[i].catalogueRows);
    EXPECT_EQ(dm()->getStuffsInBag(), cases[i].bagRows);
    // Ids go on from what the file holds: with the old gun at id 1 the next bag item gets 2, and
    // in an empty bag it gets 1.
    const int nextBagId = static_cast<int>(cases[i].bagRows.size()) + 1;
    EXPECT_TRUE(dm()->addStuffInBag(item("supply_2", "supply_2.png", 5)));
    EXPECT_EQ(dm()->getStuffByIdInBag(nextBagId).name, "supply_2");
    EXPECT_TRUE(dm()->addStuffInBox(item("ammo1", "ammo1.png", 3)));
    EXPECT_TRUE(dm()->addStuffGameFound(item("money", "money.png", 3, 101, 20)));
    EXPECT_EQ(raw.rows("select * from box").size(), 1u);
    EXPECT_EQ(raw.rows("select * from gamefound").size(), 1u);

    // A table lost while the game runs comes back with the next initStuffs.
    ASSERT_EQ(raw.exec("drop table gamefound"), SQLITE_OK);
    // Runs on the same instance that has already set up the tables, so initStuffs has to look at
    // the file again instead of trusting an earlier success.
    dm()->initStuffs();
    EXPECT_TRUE(dm()->isTableExist("gamefound"));
    EXPECT_TRUE(dm()->addStuffGameFound(item("money", "money.png", 3, 101, 20)));
  }
  EXPECT_TRUE(errors().empty());
}

// The same operations, table by table, so every table is held to the same contract.
struct TableOps {
  // Wraps one table's calls in a common shape. byName returns a list, although the catalogue's own
  // lookup gives a single record.
  const char* table;
  std::function<bool(Stuff)> add;
  std::function<std::vector<Stuff>(std::string)> byName;
  std::function<std::vector<Stuff>()> all;
  std::function<bool(Stuff)> update;
  std::function<bool(Stuff)> remove;
};

// The lambdas keep the instance pointer taken here, so build the list after the last
// DataManager::reset and do not carry it across another one.
std::vector<TableOps> allTables() {
  DataManager* d = DataManager::getInstance();
  return {
      {"stuff", addDropStuff,
       [d](std::string n) {
         // A lookup that finds nothing returns the default record with id -1. Turning that into an
         // empty list lets the shared test treat the catalogue like the other tables.
         Stuff s = d->getStuffByName(n);
         return s.id == -1 ? std::vector<Stuff>{} : std::vector<Stuff>{s};
       },
       [d] { return d->getStuffs(); }, [d](Stuff s) { return d->updateStuff(s); },
       [d](Stuff s) { return d->deleteDropStuff(s); }},
      {"knapsack", [d](Stuff s) { return d->addStuffInBag(s); },
       [d](std::string n) { return d->getStuffByNameInBag(n); }, [d] { return d->getStuffsInBag(); },
       [d](Stuff s) { return d->updateStuffInBag(s); }, [d](Stuff s) { return d->deleteStuffInBag(s); }},
      {"box", [d](Stuff s) { return d->addStuffInBox(s); }, [d](std::string n) { return d->getStuffByNameInBox(n); },
       [d] { return d->getStuffsInBox(); }, [d](Stuff s) { return d->updateStuffInBox(s); },
       [d](Stuff s) { return d->deleteStuffInBox(s); }},
      {"gamefound", [d](Stuff s) { return d->addStuffGameFound(s); },
       [d](std::string n) { return d->getStuffGameFoundByName(n); }, [d] { return d->getStuffsGameFound(); },
       [d](Stuff s) { return d->updateStuffGameFound(s); }, [d](Stuff s) { return d->deleteStuffGameFound(s); }},
  };
}

TEST_F(DataManagerTest, AwkwardTextRoundTripsThroughEveryTable) {
  // The pairs cover quotes, SQL fragments, printf specifiers, names of 5001 bytes, multi-byte
  // UTF-8 and empty text. They would come back altered, or fail, if text were pasted into a
  // statement, used as a format or cut to a fixed buffer.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"O'Brien's \"hat\"", "it's.png"},
      {"x'); drop table knapsack; --", "'; delete from stuff where '1' = '1"},
      {"100% %s %d %n", "%s%s%s.png"},
      {std::string(5000, 'q') + "'", std::string(3000, '\'')},
      {"helm \xE2\x9C\x93 \xE6\x98\x9F", "\xE2\x98\x85.png"},
      {"", ""},
  };
  dm()->initStuffs();
  RawDb raw(dbPath());

  for (const TableOps& t : allTables()) {
    SCOPED_TRACE(t.table);
    // This is 42 for the catalogue and 0 for the other tables. Every pair deletes what it adds, so
    // the size must return to this value.
    const size_t base = t.all().size();
    for (const auto& [name, pic] : texts) {
      SCOPED_TRACE(name.substr(0, 40));
      ASSERT_TRUE(t.add(item(name, pic, 4, 7, 3)));
      std::vector<Stuff> found = t.byName(name);
      ASSERT_EQ(found.size(), 1u);
      Stuff row = found[0];
      EXPECT_EQ(row.name, name);
      EXPECT_EQ(row.pic, pic);
      EXPECT_EQ(raw.rows(std::string("select * from ") + t.table + " where id = " + std::to_string(row.id)),
                std::vector<Stuff>{row});

      Stuff changed = row;
      // Name and picture trade places and gain a suffix, so both columns change and the old name
      // must stop matching. The empty pair becomes the name 'changed with its leading quote, which
      // needs the same care as the first texts.
      changed.name = pic + "'changed";
      changed.pic = name + "\"pic";
      changed.number = 99;
      ASSERT_TRUE(t.update(changed));
      EXPECT_TRUE(t.byName(name).empty());
      EXPECT_EQ(t.byName(changed.name), std::vector<Stuff>{changed});

      ASSERT_TRUE(t.remove(changed));
      EXPECT_TRUE(t.byName(changed.name).empty());
      EXPECT_EQ(t.all().size(), base);
    }
  }
  // Shows that none of the SQL fragments above ran as a statement: all four tables are still
  // there, and the catalogue is still complete.
  EXPECT_EQ(raw.tables(), (std::vector<std::string>{"box", "gamefound", "knapsack", "stuff"}));
  EXPECT_EQ(dm()->getStuffs().size(), std::size(kCatalogue));
}

TEST_F(DataManagerTest, BagOrderIdsAndMissingRows) {
  dm()->initStuffs();
  const std::vector<Stuff> added = {
      item("supply_2", "supply_2.png", 5),
      item("weapon_mac10", "weapon_mac10.png", 3, 2, 30),
      item("hat3", "hero_hat_3.png", 1),
      item("weapon_stick_1", "weapon_stick_1.png", 3, 100),
      item("hero_clother_2", "hero_clother_2.png", 2),
  };
  for (const Stuff& s : added) ASSERT_TRUE(dm()->addStuffInBag(s));

  std::vector<Stuff> withIds = added;
  // Ids start at 1 and follow insertion order, so weapon_stick_1, added fourth, has id 4 and sits
  // at withIds[3].
  for (size_t i = 0; i < withIds.size(); ++i) withIds[i].id = static_cast<int>(i) + 1;
  EXPECT_EQ(dm()->getStuffByIdInBag(4), withIds[3]);

  // The bag comes back by category: 1, 2, 3, 3, 5. The order inside a category is not asserted on
  // this list, so it is sorted by id before the full comparison.
  std::vector<Stuff> bag = dm()->getStuffsInBag();
  EXPECT_TRUE(
      std::is_sorted(bag.begin(), bag.end(), [](const Stuff& a, const Stuff& b) { return a.category < b.category; }));
  std::sort(bag.begin(), bag.end(), [](const Stuff& a, const Stuff& b) { return a.id < b.id; });
  EXPECT_EQ(bag, withIds);
  EXPECT_EQ(idsOf(dm()->getStuffsByCategoryInBag(3)), (std::vector<int>{2, 4}));
  EXPECT_EQ(dm()->getStuffByNameInBag("weapon_mac10"), std::vector<Stuff>{withIds[1]});

  // Missing rows: the default record, and deletes and updates that match nothing still succeed.
  EXPECT_EQ(dm()->getStuffByIdInBag(999), Stuff{});
  EXPECT_EQ(dm()->getStuffByIdInBag(999).category, -1);
  EXPECT_EQ(dm()->getStuffByName("nothing"), Stuff{});
  EXPECT_TRUE(dm()->deleteStuffInBag(999));
  EXPECT_TRUE(dm()->deleteStuffInBag(Stuff{}));
  // An update for an unknown id must not turn into an insert, which the unchanged bag size of five
  // confirms.
  Stuff ghost = withIds[0];
  ghost.id = 999;
  EXPECT_TRUE(dm()->updateStuffInBag(ghost));
  EXPECT_EQ(dm()->getStuffsInBag().size(), added.size());

  // Equip: the row keeps its id and takes its new values.
  Stuff equipped = withIds[3];
  equipped.position = 2;
  equipped.number = 1;
  EXPECT_TRUE(dm()->updateStuffInBag(equipped));
  EXPECT_EQ(dm()->getStuffByIdInBag(4), equipped);

  // Ids are never reused, not even the last one.
  EXPECT_TRUE(dm()->deleteStuffInBag(5));
  EXPECT_TRUE(dm()->addStuffInBag(item("supply_6", "supply_6.png", 5)));
  // Ids 1 to 5 have been handed out and 5 has just been deleted. Autoincrement remembers the
  // highest id used, so the new row gets 6.
  EXPECT_EQ(dm()->getStuffByNameInBag("supply_6").at(0).id, 6);
  EXPECT_EQ(dm()->getStuffByIdInBag(5), Stuff{});

  EXPECT_TRUE(dm()->deleteStuffsInBag());
  EXPECT_TRUE(dm()->getStuffsInBag().empty());
  EXPECT_TRUE(dm()->addStuffInBag(item("supply_2", "supply_2.png", 5)));
  // Emptying the bag must not restart the numbering: the highest id so far was 6, so this row gets
  // 7.
  EXPECT_EQ(dm()->getStuffsInBag().at(0).id, 7);
}

// The bag, the box and the found items share their list operations.
struct ListOps {
  // Unlike TableOps, this covers deleting by bare id, filtering by category and clearing. The
  // catalogue is not among its tables.
  const char* table;
  std::function<bool(Stuff)> add;
  std::function<std::vector<Stuff>()> all;
  std::function<std::vector<Stuff>(int)> byCategory;
  std::function<bool(int)> removeId;
  std::function<bool()> clear;
};

TEST_F(DataManagerTest, ListsOrderByCategoryAndDeleteByIdInEveryTable) {
  DataManager* d = dm();
  const std::vector<ListOps> tables = {
      {"knapsack", [d](Stuff s) { return d->addStuffInBag(s); }, [d] { return d->getStuffsInBag(); },
       [d](int c) { return d->getStuffsByCategoryInBag(c); }, [d](int id) { return d->deleteStuffInBag(id); },
       [d] { return d->deleteStuffsInBag(); }},
      {"box", [d](Stuff s) { return d->addStuffInBox(s); }, [d] { return d->getStuffsInBox(); },
       [d](int c) { return d->getStuffsByCategoryInBox(c); }, [d](int id) { return d->deleteStuffInBox(id); },
       [d] { return d->deleteStuffsInBox(); }},
      {"gamefound", [d](Stuff s) { return d->addStuffGameFound(s); }, [d] { return d->getStuffsGameFound(); },
       [d](int c) { return d->getStuffsGameFoundByCategory(c); }, [d](int id) { return d->deleteStuffGameFound(id); },
       [d] { return d->deleteStuffsGameFound(); }},
  };
  dm()->initStuffs();
  RawDb raw(dbPath());

  for (const ListOps& t : tables) {
    SCOPED_TRACE(t.table);
    // The ids follow this order: category 5 gets id 1, the two 3s get 2 and 4, 1 gets 3 and 2 gets
    // 5. Listing must then give 1, 2, 3, 3, 5, and category 3 must give ids 2 and 4.
    for (int category : {5, 3, 1, 3, 2}) ASSERT_TRUE(t.add(item("x", "x.png", category)));
    // Catches a call wired to the wrong table. It holds for later tables too, because each pass
    // ends by clearing its own.
    for (const char* other : {"knapsack", "box", "gamefound"}) {
      if (std::string(other) == t.table) continue;
      EXPECT_TRUE(raw.rows(std::string("select * from ") + other).empty()) << other;
    }
    EXPECT_EQ(raw.rows("select * from stuff").size(), std::size(kCatalogue));
    std::vector<int> categories;
    for (const Stuff& s : t.all()) categories.push_back(s.category);
    EXPECT_EQ(categories, (std::vector<int>{1, 2, 3, 3, 5}));
    EXPECT_EQ(idsOf(t.byCategory(3)), (std::vector<int>{2, 4}));

    EXPECT_TRUE(t.removeId(2));
    // An id that matches nothing still counts as success, and the size of 4 below shows that only
    // id 2 was removed.
    EXPECT_TRUE(t.removeId(999));
    EXPECT_EQ(idsOf(t.byCategory(3)), (std::vector<int>{4}));
    EXPECT_EQ(t.all().size(), 4u);
    EXPECT_TRUE(t.clear());
    EXPECT_TRUE(t.all().empty());
  }
}

TEST_F(DataManagerTest, FoundItemsBySearchPointAndCategory) {
  dm()->initStuffs();
  const std::vector<Stuff> seeded = {
      item("ammo1", "ammo1.png", 3, 101, 30),
      item("supply_2", "supply_2.png", 5, 102),
      item("money", "money.png", 3, 101, 50),
      item("hat5", "hero_hat_5.png", 1, 1203),
  };
  for (const Stuff& s : seeded) ASSERT_TRUE(dm()->addStuffGameFound(s));

  // Position 101 was given to the first and third items, so ids 1 and 3 answer. Both also have
  // category 3, which is why the category query further down returns the same pair.
  EXPECT_EQ(idsOf(dm()->getStuffsGameFoundByPosition(101)), (std::vector<int>{1, 3}));
  EXPECT_EQ(idsOf(dm()->getStuffsGameFoundByPosition(1203)), (std::vector<int>{4}));
  EXPECT_TRUE(dm()->getStuffsGameFoundByPosition(104).empty());
  EXPECT_EQ(idsOf(dm()->getStuffsGameFoundByCategory(3)), (std::vector<int>{1, 3}));
  EXPECT_EQ(idsOf(dm()->getStuffsGameFound()).size(), 4u);

  // Taking an item removes its row only.
  Stuff first;
  // Only the id is set and the other fields keep their defaults, so the delete has to go by id and
  // not by matching the whole record.
  first.id = 1;
  EXPECT_TRUE(dm()->deleteStuffGameFound(first));
  EXPECT_EQ(idsOf(dm()->getStuffsGameFoundByPosition(101)), (std::vector<int>{3}));
  EXPECT_TRUE(dm()->deleteStuffGameFound(3));
  EXPECT_TRUE(dm()->getStuffsGameFoundByPosition(101).empty());
  EXPECT_TRUE(dm()->deleteStuffsGameFound());
  EXPECT_TRUE(dm()->getStuffsGameFound().empty());
}

// Pairs a table's batch insert with its single insert, so the test can check that the single one
// still works after a batch has failed.
struct BatchCase {
  const char* table;
  std::function<bool(std::vector<Stuff>)> addAll;
  std::function<bool(Stuff)> add;
  std::function<std::vector<Stuff>()> all;
};

TEST_F(DataManagerTest, BatchInsertIsAllOrNothing) {
  DataManager* d = dm();
  const std::vector<BatchCase> cases = {
      {"knapsack", [d](std::vector<Stuff> v) { return d->addStuffsInBag(v); },
       [d](Stuff s) { return d->addStuffInBag(s); }, [d] { return d->getStuffsInBag(); }},
      {"box", [d](std::vector<Stuff> v) { return d->addStuffsInBox(v); }, [d](Stuff s) { return d->addStuffInBox(s); },
       [d] { return d->getStuffsInBox(); }},
      {"gamefound", [d](std::vector<Stuff> v) { return d->addStuffsGameFound(v); },
       [d](Stuff s) { return d->addStuffGameFound(s); }, [d] { return d->getStuffsGameFound(); }},
  };
  dm()->initStuffs();
  RawDb raw(dbPath());

  for (const BatchCase& c : cases) {
    SCOPED_TRACE(c.table);
    // An empty batch succeeds and uses up no ids, as the next batch starting at 1 shows.
    EXPECT_TRUE(c.addAll({}));
    ASSERT_TRUE(c.addAll({item("a", "a.png", 3), item("b", "b.png", 1), item("c", "c.png", 5)}));
    EXPECT_EQ(idsOf(raw.rows(std::string("select * from ") + c.table)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(raw.rows(std::string("select * from ") + c.table + " where id = 2").at(0),
              (Stuff{2, "b", "b.png", 1, 1, 1, 1}));

    // A row the database refuses part-way through: nothing of the batch stays.
    ASSERT_EQ(raw.exec(std::string("create trigger refuse_") + c.table + " before insert on " + c.table +
                       " when new.name = 'bad' begin select raise(abort, 'refused'); end"),
              SQLITE_OK);
    // The row "d" is accepted before "bad" is refused, so it has to be rolled back, and "e" must
    // not be added afterwards. The count stays at 3.
    EXPECT_FALSE(c.addAll({item("d", "d.png", 3), item("bad", "bad.png", 3), item("e", "e.png", 3)}));
    EXPECT_FALSE(c.add(item("bad", "bad.png", 3)));
    EXPECT_EQ(c.all().size(), 3u);
    // No transaction is left open: another connection can write, and the game's next insert is committed.
    EXPECT_EQ(raw.exec(std::string("insert into ") + c.table + " (name) values ('other')"), SQLITE_OK);
    EXPECT_TRUE(c.add(item("f", "f.png", 3)));
    // Read through the second connection, which cannot see uncommitted rows. "f" appearing here
    // proves that the game's insert was committed, and "other" stands before it because it was
    // written first.
    EXPECT_EQ(raw.column(std::string("select name from ") + c.table + " order by id"),
              (std::vector<std::string>{"a", "b", "c", "other", "f"}));
  }
}

TEST_F(DataManagerTest, NullTextReadsAsEmpty) {
  dm()->initStuffs();
  RawDb raw(dbPath());
  ASSERT_EQ(raw.exec("insert into knapsack (name, pic, category, position, number, rarity) values (NULL, NULL, 3, 1, "
                     "1, 1)"),
            SQLITE_OK);
  EXPECT_EQ(dm()->getStuffByIdInBag(1), (Stuff{1, "", "", 3, 1, 1, 1}));
}

// Makes a real item database in `dir`: the catalogue and a bag of 200 items, several pages long.
std::string realDatabase(const fs::path& dir) {
  // The first reset makes the game start on the new path; the last one lets go of the database
  // before its bytes are read. The writable path is left pointing at this directory, so a caller
  // must choose its own before going on.
  engine::FileUtils::getInstance()->setWritablePath(dir.string());
  DataManager::reset();
  DataManager::getInstance()->initStuffs();
  for (int i = 0; i < 200; ++i) DataManager::getInstance()->addStuffInBag(item("weapon_mp5", "weapon_mp5.png", 3));
  DataManager::reset();
  std::string bytes = readFile((dir / "quellmoorkeep.db").string());
  // 4096 bytes is SQLite's default page size. The file must span several pages, or halving it or
  // spoiling its last page would hit the first page as well.
  EXPECT_GT(bytes.size(), 4 * 4096u);
  return bytes;
}

std::string truncatedDatabase(const fs::path& dir) {
  const std::string bytes = realDatabase(dir);
  // The first page survives the cut, so the file still looks like a database, but its header
  // counts more pages than are left.
  return bytes.substr(0, bytes.size() / 2);
}

// Its last page's header overwritten: the file opens, and the first pages the game reads are sound.
std::string databaseWithABadPage(const fs::path& dir) {
  std::string bytes = realDatabase(dir);
  // Overwrites 16 bytes at the start of the last page, where SQLite keeps the header of a b-tree
  // page. The file size stays the same.
  bytes.replace(bytes.size() - 4096, 16, 16, 'x');
  return bytes;
}

TEST_F(DataManagerTest, DamagedFileFailsEveryOperationWithOneLogLine) {
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(3000, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"random bytes", noise},
      {"truncated database", truncatedDatabase(dir_ / "source")},
      {"database with a bad page", databaseWithABadPage(dir_ / "source2")},
  };

  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    const fs::path dir = dir_ / ("damaged" + std::to_string(i));
    // The damaged file is written before useDirectory runs, so the directory has to be made here.
    fs::create_directories(dir);
    const std::string path = (dir / "quellmoorkeep.db").string();
    writeFile(path, cases[i].second);
    useDirectory(dir);
    // Drops lines logged by earlier cases, so the count of one error below belongs to this file
    // alone.
    log_.clear();

    dm()->initStuffs();
    // A second start must neither log again nor replace the file. From here on reads give empty
    // lists or the default record, and writes return false.
    dm()->initStuffs();
    EXPECT_FALSE(dm()->isTableExist("knapsack"));
    EXPECT_TRUE(dm()->getStuffsInBag().empty());
    EXPECT_TRUE(dm()->getStuffsByCategoryInBag(3).empty());
    EXPECT_TRUE(dm()->getStuffByNameInBag("weapon_mp5").empty());
    EXPECT_EQ(dm()->getStuffByIdInBag(1), Stuff{});
    EXPECT_FALSE(dm()->addStuffInBag(item("supply_2", "supply_2.png", 5)));
    EXPECT_FALSE(dm()->addStuffsInBag({item("supply_2", "supply_2.png", 5)}));
    EXPECT_FALSE(dm()->updateStuffInBag(Stuff{1, "x", "x.png", 3, 2, 1, 1}));
    EXPECT_FALSE(dm()->deleteStuffInBag(1));
    EXPECT_FALSE(dm()->deleteStuffsInBag());
    EXPECT_TRUE(dm()->getStuffsGameFoundByPosition(101).empty());
    EXPECT_FALSE(dm()->addStuffGameFound(item("ammo1", "ammo1.png", 3, 101)));
    EXPECT_FALSE(dm()->deleteStuffGameFound(1));
    EXPECT_TRUE(dm()->getStuffs().empty());
    EXPECT_FALSE(addDropStuff(item("hat1", "hero_hat_1.png", 1)));
    EXPECT_FALSE(dm()->createBagTable());

    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("quellmoorkeep.db"), std::string::npos) << errors()[0];
    // The one message has to name the file and say that it is damaged, which sets it apart from
    // the "cannot open" message of a failed open.
    EXPECT_NE(errors()[0].find("damaged"), std::string::npos) << errors()[0];
    // The player's file is left as it was.
    EXPECT_EQ(readFile(path), cases[i].second);
  }

  // The game goes on with a good file.
  useDirectory(dir_ / "fresh");
  // The same process recovers once the path leads to a new directory, so the state of the damaged
  // file must not outlast the reset.
  dm()->initStuffs();
  EXPECT_TRUE(dm()->addStuffInBag(item("supply_2", "supply_2.png", 5)));
  EXPECT_EQ(dm()->getStuffsInBag().size(), 1u);
  EXPECT_EQ(dm()->getStuffs().size(), std::size(kCatalogue));
}

TEST_F(DataManagerTest, FailedOpenLogsOnceAndIsRetriedOnNextUse) {
  // A directory where the file should be: the open itself fails.
  fs::create_directories(dbPath());

  // Five calls in a row meet the failed open, each returning its failure value, but only the first
  // may log.
  dm()->initStuffs();
  EXPECT_FALSE(dm()->addStuffInBag(item("supply_2", "supply_2.png", 5)));
  EXPECT_TRUE(dm()->getStuffsInBag().empty());
  EXPECT_EQ(dm()->getStuffByIdInBag(1), Stuff{});
  EXPECT_FALSE(dm()->isTableExist("knapsack"));
  ASSERT_EQ(errors().size(), 1u);
  EXPECT_NE(errors()[0].find("cannot open"), std::string::npos) << errors()[0];

  fs::remove(dbPath());
  // With the obstacle gone, the same instance opens the file without a reset, and the insert
  // creates its table without initStuffs. The error count stays at one, so the recovery itself
  // logs no error.
  EXPECT_TRUE(dm()->addStuffInBag(item("supply_2", "supply_2.png", 5)));
  EXPECT_EQ(dm()->getStuffByIdInBag(1).name, "supply_2");
  EXPECT_EQ(errors().size(), 1u);
}

}  // namespace
