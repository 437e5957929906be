/*
 * Stores item rows in four SQLite tables of one shape behind a single connection that is opened on
 * first use. A public method names a Statement and passes it to a generic operation such as rows
 * or insert; that calls ready(), which opens and checks the file and creates the tables, and then
 * a short-lived Query binds, steps and resets the cached statement. The connection, the statement
 * cache and the failure flags are shared, so open() or ready() has to succeed before a Query is
 * made. Once damage is found, open() returns false until close().
 */
#include "app/DataManager.h"

#include <sqlite3.h>

#include <iterator>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr const char* kTag = "DataManager";
constexpr const char* kFileName = "quellmoorkeep.db";

struct CatalogueRow {
  const char* name;
  const char* pic;
  int category;
};

// The item catalogue, written once into `stuff` with position -1, number 0 and rarity -1.
constexpr CatalogueRow stuffCatalogue[] = {
    {"hat1", "hero_hat_1.png", 1},
    {"hat2", "hero_hat_2.png", 1},
    {"hat3", "hero_hat_3.png", 1},
    {"hat4", "hero_hat_4.png", 1},
    {"hat5", "hero_hat_5.png", 1},
    {"hat6", "hero_hat_6.png", 1},
    {"hat7", "hero_hat_7.png", 1},
    {"hat8", "hero_hat_8.png", 1},
    {"hat9", "hero_hat_9.png", 1},
    {"hat10", "hero_hat_10.png", 1},
    {"hat11", "hero_hat_11.png", 1},
    {"hat12", "hero_hat_12.png", 1},
    {"helm1", "hero_helm_1.png", 1},
    {"helm2", "hero_helm_2.png", 1},
    {"helm3", "hero_helm_3.png", 1},
    {"helm4", "hero_helm_4.png", 1},
    {"helm5", "hero_helm_5.png", 1},
    {"helm6", "hero_helm_6.png", 1},
    {"helm7", "hero_helm_7.png", 1},
    {"clother", "hero_clother_1.png", 2},
    {"clother", "hero_clother_2.png", 2},
    {"clother", "hero_clother_2_color_1.png", 2},
    {"clother", "hero_clother_2_color_1.png", 2},
    {"clother", "hero_clother_2_color_2.png", 2},
    {"clother", "hero_clother_2_color_3.png", 2},
    {"clother", "hero_clother_2_color_4.png", 2},
    {"clother", "hero_clother_2_color_5.png", 2},
    {"clother", "hero_clother_2_color_6.png", 2},
    {"clother", "hero_clother_2_color_7.png", 2},
    {"clother", "hero_clother_2_color_8.png", 2},
    {"clother", "hero_clother_3.png", 2},
    {"clother", "hero_clother_female_1.png", 2},
    {"clother", "hero_clother_female_2.png", 2},
    {"clother", "hero_clother_female_3.png", 2},
    {"clother", "hero_clother_female_2_color_1.png", 2},
    {"clother", "hero_clother_female_2_color_2.png", 2},
    {"clother", "hero_clother_female_2_color_3.png", 2},
    {"clother", "hero_clother_female_2_color_4.png", 2},
    {"clother", "hero_clother_female_2_color_5.png", 2},
    {"clother", "hero_clother_female_2_color_6.png", 2},
    {"clother", "hero_clother_female_2_color_7.png", 2},
    {"clother", "hero_clother_female_2_color_8.png", 2},
};
// 12 hats and 7 helms in category 1 and 23 clother rows in category 2 make 42; a row added or
// removed stops the build until the number is changed too.
static_assert(std::size(stuffCatalogue) == 42);

// SQL NULL becomes an empty string. The bytes are copied because SQLite's own buffer lasts only
// until the statement is stepped, reset or finalized; taking the length from SQLite also keeps
// text with a zero byte inside whole.
std::string columnText(sqlite3_stmt* stmt, int column) {
  // Text before bytes: the byte count is that of the converted text.
  const unsigned char* text = sqlite3_column_text(stmt, column);
  if (!text) return {};
  return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

}  // namespace

// One use of a cached statement: bound values are borrowed from the caller, so the statement is reset and its
// bindings cleared before the caller's values go away.
class DataManager::Query {
 public:
  // Needs an open connection, since prepared() may compile the statement on the spot. If that
  // fails, ok_ starts false and binding, done(), collect() and first() then do nothing.
  Query(DataManager& manager, Statement s) : manager_(manager), stmt_(manager.prepared(s)), ok_(stmt_ != nullptr) {}
  // The statement belongs to the cache, so it is reset here and not finalized. The reset also ends
  // a read that stopped early, as in first(), which would otherwise keep its read lock on the
  // file.
  ~Query() {
    if (stmt_) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
    }
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  explicit operator bool() const { return ok_; }
  sqlite3_stmt* get() const { return stmt_; }

  // After one failed bind ok_ stays false and later binds are skipped, so a chain of them can be
  // checked once, at the end.
  bool bindText(int index, std::string_view value) {
    // A null pointer would bind SQL NULL; an empty name stays an empty text.
    const char* data = value.data() ? value.data() : "";
    // SQLITE_STATIC tells SQLite not to copy the text: the value has to outlive this Query, so a
    // temporary string must not be passed.
    ok_ = ok_ && sqlite3_bind_text64(stmt_, index, data, value.size(), SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
    return ok_;
  }
  bool bindInt(int index, int value) {
    ok_ = ok_ && sqlite3_bind_int(stmt_, index, value) == SQLITE_OK;
    return ok_;
  }
  // Parameters 1 to 6 in column order; the id, where a statement has one, comes last.
  bool bindFields(std::string_view name, std::string_view pic, int category, int position, int number, int rarity) {
    // The insert and update texts in sqlOf list their columns in this same order; the two have to
    // change together.
    return bindText(1, name) && bindText(2, pic) && bindInt(3, category) && bindInt(4, position) &&
           bindInt(5, number) && bindInt(6, rarity);
  }
  bool bindStuff(const Stuff& s) { return bindFields(s.name, s.pic, s.category, s.position, s.number, s.rarity); }

  // Doesn't look at ok_, so callers test it first. note() runs straight after the failure, while
  // sqlite3_errmsg still describes it.
  int step() {
    int rc = sqlite3_step(stmt_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) manager_.note(rc);
    return rc;
  }
  // Runs a statement that yields no rows; true when it completed.
  bool done() { return ok_ && step() == SQLITE_DONE; }
  // Ready for the next set of values.
  void rearm() { sqlite3_reset(stmt_); }

  // Valid only after step() returned SQLITE_ROW. The indexes rely on select * giving the columns
  // in the order of the create statements, from id at 0 to rarity at 6.
  Stuff row() const {
    Stuff s;
    s.id = sqlite3_column_int(stmt_, 0);
    s.name = columnText(stmt_, 1);
    s.pic = columnText(stmt_, 2);
    s.category = sqlite3_column_int(stmt_, 3);
    s.position = sqlite3_column_int(stmt_, 4);
    s.number = sqlite3_column_int(stmt_, 5);
    s.rarity = sqlite3_column_int(stmt_, 6);
    return s;
  }

  // All rows; a read that fails part-way yields nothing rather than a partial list.
  std::vector<Stuff> collect() {
    std::vector<Stuff> out;
    if (!ok_) return out;
    for (;;) {
      int rc = step();
      if (rc == SQLITE_ROW) {
        out.push_back(row());
      } else if (rc == SQLITE_DONE) {
        return out;
      } else {
        return {};
      }
    }
  }

  // No matching row and a failed read look the same to the caller: both give a default Stuff.
  // Further matches are left unread and dropped by the reset.
  Stuff first() {
    if (ok_ && step() == SQLITE_ROW) return row();
    return Stuff{};
  }

 private:
  DataManager& manager_;
  sqlite3_stmt* stmt_;
  bool ok_;
};

// Gives the SQL for each statement, with ? for values bound later. Inserts leave out id so that
// SQLite assigns one; updates take it as the seventh parameter, after the six of bindFields.
const char* DataManager::sqlOf(Statement s) {
  switch (s) {
    case kCreateStuff:
      // With autoincrement the id of a deleted row isn't given out again, so a kept id can't come
      // to mean another item. An existing table is left as it is, even if its columns differ.
      return "create table if not exists stuff(id integer primary key autoincrement, name text, pic text, category "
             "integer, position integer, number integer, rarity integer)";
    case kCreateBag:
      return "create table if not exists knapsack(id integer primary key autoincrement, name text, pic text, category "
             "integer, position integer, number integer, rarity integer)";
    case kCreateBox:
      return "create table if not exists box(id integer primary key autoincrement, name text, pic text, category "
             "integer, position integer, number integer, rarity integer)";
    case kCreateGameFound:
      return "create table if not exists gamefound(id integer primary key autoincrement, name text, pic text, category "
             "integer, position integer, number integer, rarity integer)";
    case kTableExists: return "select * from sqlite_master where type = 'table' and name = ?";
    case kBegin: return "begin";
    case kCommit: return "commit";
    case kRollback: return "rollback";
    case kStuffCount: return "select count(*) from stuff";
    case kStuffAll: return "select * from stuff";
    case kStuffByName: return "select * from stuff where name = ?";
    case kStuffByCategory: return "select * from stuff where category = ?";
    case kStuffInsert:
      return "insert into stuff (name, pic, category, position, number, rarity) values (?, ?, ?, ?, ?, ?)";
    case kStuffUpdate:
      return "update stuff set name = ?, pic = ?, category = ?, position = ?, number = ?, rarity = ? where id = ?";
    case kStuffDelete: return "delete from stuff where id = ?";
    case kBagAll: return "select * from knapsack order by category";
    case kBagByName: return "select * from knapsack where name = ?";
    case kBagById: return "select * from knapsack where id = ?";
    case kBagByCategory: return "select * from knapsack where category = ?";
    case kBagInsert:
      return "insert into knapsack (name, pic, category, position, number, rarity) values (?, ?, ?, ?, ?, ?)";
    case kBagUpdate:
      return "update knapsack set name = ?, pic = ?, category = ?, position = ?, number = ?, rarity = ? where id = ?";
    case kBagDelete: return "delete from knapsack where id = ?";
    case kBagClear: return "delete from knapsack";
    case kBoxAll: return "select * from box order by category";
    case kBoxByName: return "select * from box where name = ?";
    case kBoxByCategory: return "select * from box where category = ?";
    case kBoxInsert: return "insert into box (name, pic, category, position, number, rarity) values (?, ?, ?, ?, ?, ?)";
    case kBoxUpdate:
      return "update box set name = ?, pic = ?, category = ?, position = ?, number = ?, rarity = ? where id = ?";
    case kBoxDelete: return "delete from box where id = ?";
    case kBoxClear: return "delete from box";
    case kFoundAll: return "select * from gamefound order by category";
    case kFoundByName: return "select * from gamefound where name = ?";
    case kFoundByCategory: return "select * from gamefound where category = ?";
    case kFoundByPosition: return "select * from gamefound where position = ?";
    case kFoundInsert:
      return "insert into gamefound (name, pic, category, position, number, rarity) values (?, ?, ?, ?, ?, ?)";
    case kFoundUpdate:
      return "update gamefound set name = ?, pic = ?, category = ?, position = ?, number = ?, rarity = ? where id = ?";
    case kFoundDelete: return "delete from gamefound where id = ?";
    case kFoundClear: return "delete from gamefound";
    case kStatementCount: break;
  }
  return "";
}

// ---- connection ----

DataManager* DataManager::getInstance() {
  static DataManager instance;
  return &instance;
}

DataManager::~DataManager() { close(); }

void DataManager::reset() { getInstance()->close(); }

bool DataManager::open() {
  // An open connection isn't checked again. A damaged one stays open and is refused here until
  // close() clears the flag.
  if (pdb) return !damaged;
  const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // One line per run of failures; the next operation tries again.
    if (!openFailureReported) {
      engine::logError(kTag, "cannot open the item database %s: %s", path.c_str(),
                       handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
      openFailureReported = true;
    }
    // The handle has to be closed even after a failed open; closing null does nothing.
    sqlite3_close(handle);
    return false;
  }
  pdb = handle;
  openFailureReported = false;
  damageReported = false;
  damaged = false;
  tablesReady = false;
  return checkIntact();
}

// SQLite notices damage only on the pages a statement happens to read, and would go on writing around a bad page;
// so the whole file is checked once on opening, and a damaged one is neither read nor written from then on.
bool DataManager::checkIntact() {
  sqlite3_stmt* stmt = nullptr;
  // quick_check yields the single row ok for an intact file, otherwise rows of findings, of which
  // just the first is read. The text is copied before the statement is finalized, because
  // finalizing frees it.
  int rc = sqlite3_prepare_v2(pdb, "pragma quick_check", -1, &stmt, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
  // The check's first finding, on one line, or why it could not run.
  std::string verdict = rc == SQLITE_ROW ? columnText(stmt, 0) : sqlite3_errmsg(pdb);
  sqlite3_finalize(stmt);
  if (rc == SQLITE_ROW && verdict == "ok") return true;
  for (char& c : verdict) {
    if (c == '\n') c = ' ';
  }
  // The low byte is the primary result code, the higher bits add detail: SQLITE_CORRUPT_VTAB is
  // 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  if (rc == SQLITE_ROW || primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
    damaged = true;
    damageReported = true;
    engine::logError(kTag, "the item database %s is damaged (%s); items are neither read nor written",
                     sqlite3_db_filename(pdb, nullptr), verdict.c_str());
    return false;
  }
  // Busy, out of memory, a read error: not the file's fault, so the next operation opens it afresh.
  if (!openFailureReported) {
    engine::logError(kTag, "cannot open the item database %s: %s", sqlite3_db_filename(pdb, nullptr), verdict.c_str());
  }
  close();
  openFailureReported = true;
  return false;
}

// Statements go first: sqlite3_close refuses a connection that still has unfinalized ones. Null
// statements and a null pdb are accepted, so closing twice is harmless. No Query may be alive
// here, as its destructor would reset a finalized statement.
void DataManager::close() {
  for (auto& stmt : statements) {
    sqlite3_finalize(stmt);
    stmt = nullptr;
  }
  sqlite3_close(pdb);
  pdb = nullptr;
  tablesReady = false;
  openFailureReported = false;
  damageReported = false;
  damaged = false;
}

// Takes the code of a failed call. Only the two damage codes mark the connection, from which point
// ready() fails; others, such as a busy or full database, leave it usable.
void DataManager::note(int rc) {
  int primary = rc & 0xff;
  if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) damaged = true;
  if (damaged && !damageReported) {
    // The file is left as it is: the player's items may still be recoverable from it.
    damageReported = true;
    engine::logError(kTag, "the item database %s is damaged (%s); items are neither read nor written",
                     sqlite3_db_filename(pdb, nullptr), sqlite3_errmsg(pdb));
  }
}

sqlite3_stmt* DataManager::prepared(Statement s) {
  sqlite3_stmt*& stmt = statements[s];
  if (!stmt) {
    int rc = sqlite3_prepare_v2(pdb, sqlOf(s), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      note(rc);
      sqlite3_finalize(stmt);
      stmt = nullptr;
    }
  }
  return stmt;
}

// For statements without parameters that yield no rows; a select that finds a row would count as
// failed.
bool DataManager::run(Statement s) {
  Query q(*this, s);
  return q.done();
}

bool DataManager::createTables() {
  return run(kCreateStuff) && run(kCreateBag) && run(kCreateBox) && run(kCreateGameFound);
}

bool DataManager::ready() {
  if (!open()) return false;
  if (!tablesReady) tablesReady = createTables();
  return tablesReady;
}

// Transactions don't nest: SQLite refuses a begin inside another, so body must not call insertAll
// or inTransaction. A Query made inside body is gone before the commit, and its statement is reset
// by then.
template <class Body>
bool DataManager::inTransaction(Body body) {
  if (!run(kBegin)) return false;
  if (body() && run(kCommit)) return true;
  // Some failures end the transaction on their own.
  if (!sqlite3_get_autocommit(pdb)) run(kRollback);
  return false;
}

// ---- generic operations ----

std::vector<Stuff> DataManager::rows(Statement s) {
  if (!ready()) return {};
  Query q(*this, s);
  return q.collect();
}

std::vector<Stuff> DataManager::rowsByText(Statement s, const std::string& value) {
  if (!ready()) return {};
  Query q(*this, s);
  q.bindText(1, value);
  return q.collect();
}

std::vector<Stuff> DataManager::rowsByInt(Statement s, int value) {
  if (!ready()) return {};
  Query q(*this, s);
  q.bindInt(1, value);
  return q.collect();
}

Stuff DataManager::firstRowByText(Statement s, const std::string& value) {
  if (!ready()) return Stuff{};
  Query q(*this, s);
  q.bindText(1, value);
  return q.first();
}

Stuff DataManager::firstRowByInt(Statement s, int value) {
  if (!ready()) return Stuff{};
  Query q(*this, s);
  q.bindInt(1, value);
  return q.first();
}

// The id in stuff is ignored; the new row gets its own, which isn't reported back.
bool DataManager::insert(Statement s, const Stuff& stuff) {
  if (!ready()) return false;
  Query q(*this, s);
  return q.bindStuff(stuff) && q.done();
}

// Inserts all rows or none, in one transaction. An empty list succeeds without adding anything.
bool DataManager::insertAll(Statement s, const std::vector<Stuff>& stuffs) {
  if (!ready()) return false;
  return inTransaction([&] {
    Query q(*this, s);
    // Needed for an empty list, where the loop would never notice that preparing had failed.
    if (!q) return false;
    for (const Stuff& stuff : stuffs) {
      if (!q.bindStuff(stuff) || !q.done()) return false;
      // SQLite rejects a bind on a statement that has been stepped and not reset. Old bindings can
      // stay, as the next row overwrites all six.
      q.rearm();
    }
    return true;
  });
}

// Replaces all six columns of the row with this id, so stuff should come from a full read. An id
// that no row has still gives true: the statement completes and changes nothing.
bool DataManager::update(Statement s, const Stuff& stuff) {
  if (!ready()) return false;
  Query q(*this, s);
  return q.bindStuff(stuff) && q.bindInt(7, stuff.id) && q.done();
}

bool DataManager::deleteById(Statement s, int id) {
  if (!ready()) return false;
  Query q(*this, s);
  return q.bindInt(1, id) && q.done();
}

bool DataManager::clear(Statement s) { return ready() && run(s); }

// ---- set-up ----

void DataManager::initStuffs() {
  // Calls open() instead of ready(), because ready() would skip the creation once tablesReady is
  // set.
  if (!open()) return;
  // Every call: an older file may hold only some of the tables.
  tablesReady = createTables();
  if (!tablesReady) return;

  int count = -1;
  {
    Query q(*this, kStuffCount);
    if (!q || q.step() != SQLITE_ROW) return;
    count = sqlite3_column_int(q.get(), 0);
  }
  // One row is enough to count as filled, so new entries in stuffCatalogue don't reach a file that
  // already has a catalogue.
  if (count != 0) return;

  // In one transaction a failure leaves the table empty and the next call tries again; a
  // half-written catalogue would be taken for a filled one by the count above.
  inTransaction([&] {
    Query q(*this, kStuffInsert);
    if (!q) return false;
    for (const CatalogueRow& row : stuffCatalogue) {
      if (!q.bindFields(row.name, row.pic, row.category, -1, 0, -1) || !q.done()) return false;
      q.rearm();
    }
    return true;
  });
}

bool DataManager::isTableExist(std::string name) {
  // Doesn't go through ready(), which would create the tables being asked about.
  if (!open()) return false;
  Query q(*this, kTableExists);
  return q.bindText(1, name) && q.step() == SQLITE_ROW;
}

bool DataManager::createStuffTable() { return open() && run(kCreateStuff); }
bool DataManager::createBagTable() { return open() && run(kCreateBag); }
bool DataManager::createBoxTable() { return open() && run(kCreateBox); }
bool DataManager::createGameFoundTable() { return open() && run(kCreateGameFound); }

// ---- stuff ----

std::vector<Stuff> DataManager::getStuffs() { return rows(kStuffAll); }
// All category 2 rows of the catalogue share the name clother, so for that name this gives just
// one of the 23.
Stuff DataManager::getStuffByName(std::string name) { return firstRowByText(kStuffByName, name); }
std::vector<Stuff> DataManager::getStuffsByCategory(int category) { return rowsByInt(kStuffByCategory, category); }
bool DataManager::updateStuff(Stuff stuff) { return update(kStuffUpdate, stuff); }
bool DataManager::deleteDropStuff(Stuff stuff) { return deleteById(kStuffDelete, stuff.id); }

bool addDropStuff(Stuff stuff) { return DataManager::getInstance()->insert(DataManager::kStuffInsert, stuff); }

// ---- knapsack ----

std::vector<Stuff> DataManager::getStuffsInBag() { return rows(kBagAll); }
std::vector<Stuff> DataManager::getStuffByNameInBag(std::string name) { return rowsByText(kBagByName, name); }
Stuff DataManager::getStuffByIdInBag(int id) { return firstRowByInt(kBagById, id); }
std::vector<Stuff> DataManager::getStuffsByCategoryInBag(int category) { return rowsByInt(kBagByCategory, category); }
bool DataManager::addStuffInBag(Stuff stuff) { return insert(kBagInsert, stuff); }
bool DataManager::addStuffsInBag(std::vector<Stuff> stuffs) { return insertAll(kBagInsert, stuffs); }
bool DataManager::updateStuffInBag(Stuff stuff) { return update(kBagUpdate, stuff); }
bool DataManager::deleteStuffInBag(Stuff stuff) { return deleteById(kBagDelete, stuff.id); }
bool DataManager::deleteStuffInBag(int id) { return deleteById(kBagDelete, id); }
bool DataManager::deleteStuffsInBag() { return clear(kBagClear); }

// ---- box ----

std::vector<Stuff> DataManager::getStuffsInBox() { return rows(kBoxAll); }
std::vector<Stuff> DataManager::getStuffByNameInBox(std::string name) { return rowsByText(kBoxByName, name); }
std::vector<Stuff> DataManager::getStuffsByCategoryInBox(int category) { return rowsByInt(kBoxByCategory, category); }
bool DataManager::addStuffInBox(Stuff stuff) { return insert(kBoxInsert, stuff); }
bool DataManager::addStuffsInBox(std::vector<Stuff> stuffs) { return insertAll(kBoxInsert, stuffs); }
bool DataManager::updateStuffInBox(Stuff stuff) { return update(kBoxUpdate, stuff); }
bool DataManager::deleteStuffInBox(Stuff stuff) { return deleteById(kBoxDelete, stuff.id); }
// Ids count separately in each table, so an id read from the bag must not be used here.
bool DataManager::deleteStuffInBox(int id) { return deleteById(kBoxDelete, id); }
bool DataManager::deleteStuffsInBox() { return clear(kBoxClear); }

// ---- gamefound ----

std::vector<Stuff> DataManager::getStuffsGameFound() { return rows(kFoundAll); }
std::vector<Stuff> DataManager::getStuffGameFoundByName(std::string name) { return rowsByText(kFoundByName, name); }
std::vector<Stuff> DataManager::getStuffsGameFoundByCategory(int category) {
  return rowsByInt(kFoundByCategory, category);
}
std::vector<Stuff> DataManager::getStuffsGameFoundByPosition(int position) {
  // An exact match: with position 100 x scene + k, 302 gives the items at k 2 of scene 3, not the
  // whole scene.
  return rowsByInt(kFoundByPosition, position);
}
bool DataManager::addStuffGameFound(Stuff stuff) { return insert(kFoundInsert, stuff); }
bool DataManager::addStuffsGameFound(std::vector<Stuff> stuffs) { return insertAll(kFoundInsert, stuffs); }
bool DataManager::updateStuffGameFound(Stuff stuff) { return update(kFoundUpdate, stuff); }
bool DataManager::deleteStuffGameFound(Stuff stuff) { return deleteById(kFoundDelete, stuff.id); }
bool DataManager::deleteStuffGameFound(int id) { return deleteById(kFoundDelete, id); }
// Also true when the table was already empty.
bool DataManager::deleteStuffsGameFound() { return clear(kFoundClear); }
