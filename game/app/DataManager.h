#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Stuff.h"

struct sqlite3;
struct sqlite3_stmt;

// The item database "quellmoorkeep.db" in the writable directory: the catalogue (`stuff`), the bag (`knapsack`),
// `box`, and the items lying at search points (`gamefound`). Nothing is cached in memory; callers ask again
// whenever they need rows. Reads give an empty list or a default Stuff on failure, writes false.
// Frame thread only: the one connection and its statements are used without a lock.
class DataManager {
 public:
  static DataManager* getInstance();

  // Closes the connection; the next operation opens the file in the writable directory of that moment.
  // Tests use it to start on a fresh directory.
  static void reset();

  // Creates whichever of the four tables is missing and fills the catalogue when it is empty.
  void initStuffs();
  bool isTableExist(std::string name);
  bool createStuffTable();
  bool createBagTable();
  bool createBoxTable();
  bool createGameFoundTable();

  // stuff: the catalogue.
  std::vector<Stuff> getStuffs();
  Stuff getStuffByName(std::string name);
  std::vector<Stuff> getStuffsByCategory(int category);
  bool updateStuff(Stuff stuff);
  bool deleteDropStuff(Stuff stuff);

  // knapsack: the bag.
  std::vector<Stuff> getStuffsInBag();
  std::vector<Stuff> getStuffByNameInBag(std::string name);
  Stuff getStuffByIdInBag(int id);
  std::vector<Stuff> getStuffsByCategoryInBag(int category);
  bool addStuffInBag(Stuff stuff);
  bool addStuffsInBag(std::vector<Stuff> stuffs);
  bool updateStuffInBag(Stuff stuff);
  bool deleteStuffInBag(Stuff stuff);
  bool deleteStuffInBag(int id);
  bool deleteStuffsInBag();

  // box.
  std::vector<Stuff> getStuffsInBox();
  std::vector<Stuff> getStuffByNameInBox(std::string name);
  std::vector<Stuff> getStuffsByCategoryInBox(int category);
  bool addStuffInBox(Stuff stuff);
  bool addStuffsInBox(std::vector<Stuff> stuffs);
  bool updateStuffInBox(Stuff stuff);
  bool deleteStuffInBox(Stuff stuff);
  bool deleteStuffInBox(int id);
  bool deleteStuffsInBox();

  // gamefound: items lying at search points, keyed by position 100 x scene + k.
  std::vector<Stuff> getStuffsGameFound();
  std::vector<Stuff> getStuffGameFoundByName(std::string name);
  std::vector<Stuff> getStuffsGameFoundByCategory(int category);
  std::vector<Stuff> getStuffsGameFoundByPosition(int position);
  bool addStuffGameFound(Stuff stuff);
  bool addStuffsGameFound(std::vector<Stuff> stuffs);
  bool updateStuffGameFound(Stuff stuff);
  bool deleteStuffGameFound(Stuff stuff);
  bool deleteStuffGameFound(int id);
  bool deleteStuffsGameFound();

  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

 private:
  // Every statement the database runs; each is prepared once per connection and then reset and rebound.
  enum Statement : int {
    kCreateStuff,
    kCreateBag,
    kCreateBox,
    kCreateGameFound,
    kTableExists,
    kBegin,
    kCommit,
    kRollback,
    kStuffCount,
    kStuffAll,
    kStuffByName,
    kStuffByCategory,
    kStuffInsert,
    kStuffUpdate,
    kStuffDelete,
    kBagAll,
    kBagByName,
    kBagById,
    kBagByCategory,
    kBagInsert,
    kBagUpdate,
    kBagDelete,
    kBagClear,
    kBoxAll,
    kBoxByName,
    kBoxByCategory,
    kBoxInsert,
    kBoxUpdate,
    kBoxDelete,
    kBoxClear,
    kFoundAll,
    kFoundByName,
    kFoundByCategory,
    kFoundByPosition,
    kFoundInsert,
    kFoundUpdate,
    kFoundDelete,
    kFoundClear,
    kStatementCount
  };
  class Query;
  friend bool addDropStuff(Stuff stuff);

  DataManager() = default;
  ~DataManager();

  // Open, and the file found intact.
  bool open();
  bool checkIntact();
  void close();
  // Open, with every table in place.
  bool ready();
  bool createTables();
  // Logs the first sign of a damaged file on this connection.
  void note(int rc);
  static const char* sqlOf(Statement s);
  sqlite3_stmt* prepared(Statement s);

  bool run(Statement s);
  bool createTable(Statement s);
  std::vector<Stuff> rows(Statement s);
  std::vector<Stuff> rowsByText(Statement s, const std::string& value);
  std::vector<Stuff> rowsByInt(Statement s, int value);
  Stuff firstRowByText(Statement s, const std::string& value);
  Stuff firstRowByInt(Statement s, int value);
  bool insert(Statement s, const Stuff& stuff);
  bool insertAll(Statement s, const std::vector<Stuff>& stuffs);
  bool update(Statement s, const Stuff& stuff);
  bool deleteById(Statement s, int id);
  bool clear(Statement s);
  // Runs `body` inside one transaction: committed when it returns true, rolled back otherwise.
  template <class Body>
  bool inTransaction(Body body);

  sqlite3* pdb = nullptr;
  std::array<sqlite3_stmt*, kStatementCount> statements{};
  bool tablesReady = false;
  bool openFailureReported = false;
  bool damageReported = false;
  // Set once damage is seen on this connection: nothing more is read or written through it.
  bool damaged = false;
};

// Inserts a row into the catalogue table.
bool addDropStuff(Stuff stuff);
