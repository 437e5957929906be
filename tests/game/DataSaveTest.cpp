/*
 * Checks that DataSave's static fields survive a trip through the key-value store, that a damaged
 * file falls back to the save before it, and that a process killed while saving leaves one
 * consistent save. The tests are driven by tables of pointers to those fields, so one loop can
 * fill, read back or compare them all. Value functions map a row index to an expected value, and
 * the same function is used to fill the fields and to judge what a load produced. Before a load
 * the fields are first filled with other values, so a field the load skips shows up as a
 * difference. Destroying the store instance between save and load forces the next load to reopen
 * the file.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/DataSave.h"
#include "engine/storage/KeyValueStore.h"
#include "support/StoreSandbox.h"

namespace {

using engine::KeyValueStore;
using testsupport::StoreSandbox;
using Field = std::variant<int*, bool*, std::string*>;
using Stored = KeyValueStore::Value;

// `field` points at the static member itself, so writing through a row changes the global. `field`
// and `loadDefault` must hold matching types: `write` throws std::bad_variant_access otherwise.
struct Row {
  const char* key;
  Field field;
  Stored loadDefault;
};

// clang-format off
#define INT_ROW(name, def) Row{#name, &DataSave::name, Stored{int{def}}}
// `#name` makes the stored key the spelling of the field, so renaming a field also changes the key
// these tests look for. The braces reject narrowing: a default of 1.5 in an int row does not
// compile.
#define BOOL_ROW(name, def) Row{#name, &DataSave::name, Stored{bool{def}}}
// The explicit std::string selects the string alternative; a bare literal is a pointer, which
// could otherwise convert to bool.
#define STRING_ROW(name, def) Row{#name, &DataSave::name, Stored{std::string{def}}}
// clang-format on

// The save-game format: every saved field, its store type and its load default, in save order.
const std::vector<Row>& savedRows() {
  // A row's position matters beyond save order: distinctValue and generationValue derive values
  // from the index, so inserting a row shifts the values of those after it. `money` is row 28, and
  // the two strings are rows 99 and 100.
  static const std::vector<Row> rows = {
      INT_ROW(showAdsIndex, 1),
      INT_ROW(hero_firstWeapon_type, 0),
      INT_ROW(hero_secondWeapon_type, 0),
      INT_ROW(hero_nowUse_first_or_second, 1),
      INT_ROW(nowPlaySceneNumber, 1),
      INT_ROW(nowPlayBlockNumber, 1),
      INT_ROW(medicines_number, 1),
      INT_ROW(energy_drink_number, 1),
      INT_ROW(hero_life, 200),
      INT_ROW(hero_armor_life, 0),
      INT_ROW(hero_exp, 0),
      INT_ROW(hero_power, 200),
      INT_ROW(hero_total_armor_life, 0),
      INT_ROW(hero_helm_life, 0),
      INT_ROW(maleOrFemale, 1),
      INT_ROW(hair_color_type, 1),
      INT_ROW(hair_type, 1),
      INT_ROW(skin_color_type, 1),
      INT_ROW(hero_helmet_type, 0),
      INT_ROW(hero_glass_type, 0),
      INT_ROW(hero_clothes_type, 1),
      INT_ROW(hero_pants_type, 1),
      INT_ROW(hero_shoes_type, 1),
      INT_ROW(hero_armor_type, 0),
      BOOL_ROW(isHaveCustomAppearance, false),
      BOOL_ROW(isPlayEffect, true),
      BOOL_ROW(isFirstTimePlay, false),
      BOOL_ROW(isHasShowUserCare, false),
      INT_ROW(money, 0),
      INT_ROW(nowUse_weapon_ammoNumber, 0),
      INT_ROW(ammo_1_number, 200),
      INT_ROW(ammo_2_number, 0),
      INT_ROW(ammo_3_number, 0),
      INT_ROW(ammo_4_number, 0),
      INT_ROW(ammo_5_number, 100),
      INT_ROW(stage_1_state, 1),
      INT_ROW(stage_1_safe_rate, 0),
      INT_ROW(stage_2_state, 0),
      INT_ROW(stage_2_safe_rate, 0),
      INT_ROW(stage_3_state, 0),
      INT_ROW(stage_3_safe_rate, 0),
      INT_ROW(stage_4_state, 0),
      INT_ROW(stage_4_safe_rate, 0),
      INT_ROW(stage_5_state, 0),
      INT_ROW(stage_5_safe_rate, 0),
      INT_ROW(stage_6_state, 0),
      INT_ROW(stage_6_safe_rate, 0),
      INT_ROW(stage_7_state, 0),
      INT_ROW(stage_7_safe_rate, 0),
      INT_ROW(stage_8_state, 0),
      INT_ROW(stage_8_safe_rate, 0),
      INT_ROW(stage_9_state, 0),
      INT_ROW(stage_9_safe_rate, 0),
      BOOL_ROW(is_stage_1_scene_1_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_1_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_1_zombie_3_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_1_zombie_4_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_1_zombie_5_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_1_zombie_6_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_1_zombie_7_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_1_zombie_8_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_2_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_2_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_3_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_3_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_3_zombie_3_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_4_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_4_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_1_scene_4_zombie_3_hasAdd, false),
      BOOL_ROW(isScene_1_init_data, false),
      BOOL_ROW(isScene_2_init_data, false),
      BOOL_ROW(isScene_3_init_data, false),
      BOOL_ROW(isScene_4_init_data, false),
      BOOL_ROW(isScene_5_init_data, false),
      BOOL_ROW(isScene_6_init_data, false),
      BOOL_ROW(isScene_7_init_data, false),
      BOOL_ROW(isScene_8_init_data, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_3_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_4_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_5_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_6_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_7_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_1_zombie_8_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_2_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_2_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_3_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_2_scene_3_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_1_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_2_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_3_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_4_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_5_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_6_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_7_hasAdd, false),
      BOOL_ROW(is_stage_3_scene_1_zombie_8_hasAdd, false),
      BOOL_ROW(isCompleteGameGuild, false),
      INT_ROW(guideState, 1),
      STRING_ROW(firstWeaponName, ""),
      STRING_ROW(secondWeaponName, ""),
  };
  // The table is built on the first call and lives until the process ends, so references to its
  // rows stay valid.
  return rows;
}

// Has no default, because these fields are expected to stay out of the file and to be left alone
// by both saving and loading.
struct TransientRow {
  const char* name;
  Field field;
};

// The expansion has no trailing comma or semicolon, so each use in the list supplies its own
// comma.
#define TRANSIENT_ROW(name) \
  TransientRow { #name, &DataSave::name }

const std::vector<TransientRow>& transientRows() {
  static const std::vector<TransientRow> rows = {
      TRANSIENT_ROW(isHasOpenBag),         TRANSIENT_ROW(is_hero_changeSkin),
      TRANSIENT_ROW(is_hero_changeWeapon), TRANSIENT_ROW(isNeedChangeHeroPosition),
      TRANSIENT_ROW(changeHeroInit_x),     TRANSIENT_ROW(changeHeroInit_y),
      TRANSIENT_ROW(changeOffset_x),       TRANSIENT_ROW(changeOffset_y),
      TRANSIENT_ROW(lastSceneIndex),       TRANSIENT_ROW(lastHeroInit_x),
      TRANSIENT_ROW(lastHeroInit_y),       TRANSIENT_ROW(lastOffset_x),
      TRANSIENT_ROW(lastOffset_y),
  };
  return rows;
}

// The generic lambda is instantiated for each pointer type, and `*p` has exactly that type, so the
// result holds the alternative that matches the field.
Stored read(const Field& field) {
  return std::visit([](auto* p) { return Stored{*p}; }, field);
}

// The inverse of `read`. T comes from the field, not from the value, so a value of another type
// throws instead of being converted: an int 1 is not accepted for a bool field.
void write(const Field& field, const Stored& value) {
  std::visit(
      [&](auto* p) {
        using T = std::remove_pointer_t<decltype(p)>;
        *p = std::get<T>(value);
      },
      field);
}

// The type name is part of the text because int 1 and bool true would otherwise be hard to tell
// apart in a failure message.
std::string show(const Stored& value) {
  if (const int* i = std::get_if<int>(&value)) return "int " + std::to_string(*i);
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "bool true" : "bool false";
  return "string \"" + std::get<std::string>(value) + "\"";
}

// "" when every saved field holds expected(row index), else the first few differences.
template <typename Expected>
std::string savedFieldDifferences(Expected expected) {
  std::string out;
  int shown = 0;
  const auto& rows = savedRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const Stored want = expected(i);
    const Stored got = read(rows[i].field);
    // `shown` grows only on a mismatch, since && stops at equal values. The first five differences
    // are listed and later ones are dropped, so the result is still non-empty whenever anything
    // differs.
    if (got != want && shown++ < 5) out += std::string(rows[i].key) + ": " + show(got) + ", want " + show(want) + "\n";
  }
  return out;
}

// Round `round`'s value for saved row i: every int, bool and string differs from the defaults and from the
// other rounds' where the type allows; the strings are the ones a line-based file can trip over.
Stored distinctValue(size_t i, int round) {
  const Stored& def = savedRows()[i].loadDefault;
  if (std::holds_alternative<int>(def)) {
    // Round 1 puts both ends of the int range in the first two rows, to check that they are stored
    // and parsed without loss.
    if (round == 1 && i == 0) return INT_MIN;
    if (round == 1 && i == 1) return INT_MAX;
    // Round 0 gives row 8 the value 1008 and row 9 the value -1009; round 2 gives them 3008 and
    // -3009. The smallest magnitude is 1000, well away from the largest default, 200, and odd rows
    // cover negative numbers.
    const int v = 1000 * (round + 1) + static_cast<int>(i);
    return i % 2 ? -v : v;
  }
  // Round 0 flips the default. Later rounds alternate by row and swap between rounds: row 24 is
  // false in round 1 and true in round 2.
  if (std::holds_alternative<bool>(def)) return round == 0 ? !std::get<bool>(def) : (i + round) % 2 == 0;
  // Indexed by round and then by field, so `round` must be 0, 1 or 2. The empty string falls on
  // the second field in round 0 and on the first in round 1.
  static const std::string strings[3][2] = {
      {"say \"hi\"\nnext line: Grüße — 武器 🧟", ""},
      {"", " lead\\ing \\n\r\nend 1 0000000000000000\n"},
      {"weapon_mac10", std::string("nul\0x\xff", 5)},
  };
  // The string_view compares the characters of the key; comparing the two `const char*` directly
  // would compare addresses.
  return strings[round][std::string_view(savedRows()[i].key) == "firstWeaponName" ? 0 : 1];
}

// A value that differs from `avoid`, to show that a load really wrote the field.
Stored other(const Stored& avoid) {
  // -424242 is the usual stale marker; 0 takes over when the value to avoid is that marker itself.
  if (const int* i = std::get_if<int>(&avoid)) return *i == -424242 ? 0 : -424242;
  if (const bool* b = std::get_if<bool>(&avoid)) return !*b;
  return std::get<std::string>(avoid) + "#stale";
}

// Takes a function of the row index, so a caller can pass defaults, a round's values or
// deliberately stale ones through the same loop.
void setSavedFields(const std::function<Stored(size_t)>& value) {
  const auto& rows = savedRows();
  for (size_t i = 0; i < rows.size(); ++i) write(rows[i].field, value(i));
}

// The values depend on the seed and the row: with seed 1, row 5 gets 105 if it is an int and true
// if it is a bool. A string field would reach the int branch and make `write` throw.
void setTransientFields(int seed) {
  const auto& rows = transientRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (std::holds_alternative<bool*>(rows[i].field)) {
      write(rows[i].field, (seed + i) % 2 == 0);
    } else {
      write(rows[i].field, seed * 100 + static_cast<int>(i));
    }
  }
}

std::string transientFieldDifferences(int seed) {
  std::string out;
  const auto& rows = transientRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    // Repeats the formula of setTransientFields, so the two must change together.
    Stored want = std::holds_alternative<bool*>(rows[i].field) ? Stored{(seed + i) % 2 == 0}
                                                               : Stored{seed * 100 + static_cast<int>(i)};
    if (read(rows[i].field) != want) out += std::string(rows[i].name) + " changed\n";
  }
  return out;
}

// The fields are process-wide statics while gtest builds a new fixture for each test, so whatever
// a test leaves in them has to be reset here or the next test would start with it.
class DataSaveTest : public ::testing::Test {
 protected:
  // Leaves the globals as a fresh process has them after its first load.
  void TearDown() override {
    setSavedFields([](size_t i) { return savedRows()[i].loadDefault; });
    for (const auto& row : transientRows()) {
      // `{}` value-initialises through the pointer: 0 for an int, false for a bool and empty for a
      // string.
      std::visit([](auto* p) { *p = {}; }, row.field);
    }
  }

  std::map<std::string, Stored> storedFile() {
    std::map<std::string, Stored> out;
    std::string error;
    // Saves may still be queued in the store, so they have to reach the file before it is read.
    KeyValueStore::flushInstance();
    // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(KeyValueStore::parse(StoreSandbox::readFile(sandbox.storePath()), out, error)) << error;
    return out;
  }

  StoreSandbox sandbox;
};

TEST_F(DataSaveTest, TheFormatHasFiftyIntsFortyNineBoolsAndTwoStrings) {
  const auto& rows = savedRows();
  ASSERT_EQ(rows.size(), 101u);
  std::set<std::string> names;
  size_t counts[3] = {};
  for (const Row& row : rows) {
    names.insert(row.key);
    // The index follows the order of Field's alternatives: 0 for int, 1 for bool, 2 for string.
    ++counts[row.field.index()];
    EXPECT_EQ(row.field.index(), row.loadDefault.index()) << row.key << ": the field's type is not the key's";
  }
  // The set drops duplicates, so 101 names from 101 rows means no key is listed twice.
  EXPECT_EQ(names.size(), 101u);
  EXPECT_EQ(counts[0], 50u);
  EXPECT_EQ(counts[1], 49u);
  EXPECT_EQ(counts[2], 2u);
}

TEST_F(DataSaveTest, FreshInstallLoadsEveryDefault) {
  // Every field starts out wrong, for example `money` at -424242 instead of 0, so a default that
  // the load forgets to apply is noticed.
  setSavedFields([](size_t i) { return other(savedRows()[i].loadDefault); });
  DataSave::getData();
  EXPECT_EQ(savedFieldDifferences([](size_t i) { return savedRows()[i].loadDefault; }), "");
  EXPECT_TRUE(DataSave::hasLoaded());
  EXPECT_TRUE(sandbox.filesStartingWith("settings.kv").empty()) << "a load writes nothing";
  EXPECT_TRUE(sandbox.lines().empty());
}

TEST_F(DataSaveTest, SaveAndLoadKeepEverySavedFieldAndTouchNoTransientOne) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    auto value = [round](size_t i) { return distinctValue(i, round); };
    setSavedFields(value);
    setTransientFields(round + 1);
    DataSave::saveData();

    // The file holds exactly the saved keys, each with its field's type and value.
    const auto stored = storedFile();
    // Together with the lookup of each key below, the size rules out extra keys: 101 entries that
    // include all 101 names can hold nothing else.
    EXPECT_EQ(stored.size(), 101u);
    const auto& rows = savedRows();
    for (size_t i = 0; i < rows.size(); ++i) {
      auto it = stored.find(rows[i].key);
      if (it == stored.end()) {
        // A non-fatal failure lets the loop go on, so every missing key is reported in one run.
        ADD_FAILURE() << rows[i].key << " is not stored";
      } else {
        EXPECT_EQ(it->second, value(i)) << rows[i].key << " is stored as " << show(it->second);
      }
    }

    // Reopened from the file, so the load really reads what was written.
    setSavedFields([&](size_t i) { return other(value(i)); });
    KeyValueStore::destroyInstance();
    DataSave::getData();
    EXPECT_EQ(savedFieldDifferences(value), "");
    // The transient fields were set before the save, so this covers both the save and the load.
    EXPECT_EQ(transientFieldDifferences(round + 1), "");
  }
  EXPECT_TRUE(sandbox.lines().empty());
}

TEST_F(DataSaveTest, LoadDiscardsUnsavedChanges) {
  auto saved = [](size_t i) { return distinctValue(i, 0); };
  setSavedFields(saved);
  DataSave::saveData();
  // The store instance is kept alive here, so this load has to overwrite the changed fields
  // without reopening the file. The part below repeats it after a reopen.
  setSavedFields([&](size_t i) { return other(saved(i)); });
  DataSave::getData();
  EXPECT_EQ(savedFieldDifferences(saved), "");

  // A changed field that is not saved stays out of the file, and goes with the next save by anyone.
  const int savedMoney = DataSave::money;
  DataSave::money = 777;
  KeyValueStore::destroyInstance();
  DataSave::getData();
  EXPECT_EQ(DataSave::money, savedMoney);
  DataSave::hero_nowUse_first_or_second = 2;
  DataSave::money = 5;
  // One call stores both changes, though they were made to unrelated fields.
  DataSave::saveData();
  KeyValueStore::destroyInstance();
  DataSave::getData();
  EXPECT_EQ(DataSave::hero_nowUse_first_or_second, 2);
  EXPECT_EQ(DataSave::money, 5);
}

TEST_F(DataSaveTest, DamagedSaveFileLoadsThePreviousSave) {
  auto first = [](size_t i) { return distinctValue(i, 0); };
  setSavedFields(first);
  DataSave::saveData();
  // Puts the first save on the device before the second is made; the fallback checked below needs
  // a complete earlier save to return to.
  KeyValueStore::getInstance()->waitForFlush();
  setSavedFields([](size_t i) { return distinctValue(i, 2); });
  DataSave::saveData();
  // Ends the store's use of the file before the test rewrites it, and makes the next getData open
  // the damaged version.
  KeyValueStore::destroyInstance();

  const std::string bytes = StoreSandbox::readFile(sandbox.storePath());
  // Keeps the first two thirds, so 900 bytes would become 600: the start is intact and the end is
  // gone.
  const std::string damaged = bytes.substr(0, bytes.size() * 2 / 3);
  StoreSandbox::writeFile(sandbox.storePath(), damaged);
  // Clears earlier output so that the single line expected below belongs to the damaged load.
  sandbox.clearLines();
  DataSave::getData();
  EXPECT_EQ(savedFieldDifferences(first), "");
  EXPECT_EQ(sandbox.lines().size(), 1u);
  // The damaged file is expected to be set aside under a new name with its bytes unchanged, not
  // deleted.
  auto bad = sandbox.filesStartingWith("settings.kv.bad-");
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(StoreSandbox::readFile(sandbox.dir() + bad[0]), damaged);
}

// Generation `gen` of the crash test's save: `money` holds the counter and every other field follows from it,
// the strings with lengths that vary from save to save.
Stored generationValue(size_t i, int gen) {
  const Row& row = savedRows()[i];
  // Returned before the switch because this field has to hold the bare counter: after a load it
  // tells which generation to compare the others with.
  if (std::string_view(row.key) == "money") return gen;
  switch (row.field.index()) {
    // Generation 10 gives row 8 the value 1318 and row 9 the value -1319, so neighbouring
    // generations differ by 131 in an int field and a mix is visible.
    case 0: return (i % 2 ? -1 : 1) * (gen * 131 + static_cast<int>(i));
    case 1: return (gen + static_cast<int>(i)) % 3 == 0;
    default: {
      static const char* const kPieces[] = {"a", " ", "\n", "\\", "\"", "é", "武", "\r", "end ", "0"};
      std::string s;
      // Between 0 and 210 pieces. For row 99, generation 1 gives 106 and generation 2 gives 212 %
      // 211 = 1, so the size of the file jumps up and down between saves.
      const int pieces = (gen * (7 + static_cast<int>(i))) % 211;
      for (int k = 0; k < pieces; ++k) s += kPieces[(gen + k) % 10];
      return s;
    }
  }
}

// What the saving child tells its parent: each save handed to the store, and each one the store said is on the
// device.
struct Report {
  // Sent through the pipe as raw bytes, which works because both ends are the same program after a
  // fork. It is far below PIPE_BUF, so each write is atomic and a kill cannot leave half a report.
  int gen;
  bool acknowledged;
};

// Saves generation after generation until killed; every fourth save waits for the device, as a money callback does.
[[noreturn]] void saveUntilKilled(int fd) {
  DataSave::getData();
  // Continues from the generation on disk: after a load of 42 the first new save is 43, so
  // generations keep rising across kills.
  for (int gen = DataSave::money + 1;; ++gen) {
    setSavedFields([gen](size_t i) { return generationValue(i, gen); });
    DataSave::saveData();
    // && skips the wait unless the generation is a multiple of four, so the other saves stay
    // queued and the kill can land while they are pending.
    Report report{gen, gen % 4 == 0 && KeyValueStore::getInstance()->waitForFlush()};
    // The `::` is needed because this namespace has its own `write`. _exit skips the exit handlers
    // and static destructors inherited from the parent.
    if (::write(fd, &report, sizeof report) != sizeof report) ::_exit(3);
  }
}

// A few hundred here; scripts/kill-saves runs thousands.
int killCount() {
  const char* env = std::getenv("QM_SAVE_KILLS");
  const int n = env ? std::atoi(env) : 0;
  // Unset, zero, negative and non-numeric values all give 300, since atoi returns 0 for text it
  // cannot read.
  return n > 0 ? n : 300;
}

TEST_F(DataSaveTest, SavesKilledAtRandomMomentsLeaveOneWholeGeneration) {
  const int kills = killCount();
  // A fixed seed repeats the sequence of delays, though the point each kill hits still depends on
  // scheduling.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  // Carried from one kill to the next as a lower bound, so a later load may not go back to an
  // older generation.
  int lastLoaded = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    KeyValueStore::destroyInstance();  // no store thread is running while we fork
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      // Does not return, so the child never runs the rest of the test.
      saveUntilKilled(fds[1]);
    }
    ::close(fds[1]);

    // Kill only once the child has handed over a save of its own.
    pollfd pfd{fds[0], POLLIN, 0};
    Report report{};
    // Waits up to ten seconds for the first report. The result is only asserted after the child
    // has been killed and reaped, so a failure leaves no process behind.
    const bool started = ::poll(&pfd, 1, 10000) == 1 && ::read(fds[0], &report, sizeof report) == sizeof report;
    if (started) ::usleep(static_cast<useconds_t>(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    int handed = report.gen;
    int acknowledged = lastLoaded;
    // Drains the reports still buffered in the pipe. The loop ends at end of file, which needs
    // both the child dead and the parent's own write end closed; otherwise read would block.
    while (::read(fds[0], &report, sizeof report) == sizeof report) {
      handed = std::max(handed, report.gen);
      if (report.acknowledged) acknowledged = std::max(acknowledged, report.gen);
    }
    ::close(fds[0]);
    ASSERT_TRUE(started) << "the child saved nothing";
    // Tells the kill apart from a child that ended early, such as by _exit(3) after a failed
    // report.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;

    // What the device acknowledged is all there; a save still queued at the kill may be lost, never mixed.
    setSavedFields([](size_t i) { return other(savedRows()[i].loadDefault); });
    DataSave::getData();
    // If the load skipped this field it would still hold -424242 and fail the next check.
    const int loaded = DataSave::money;
    ASSERT_GE(loaded, acknowledged) << "an acknowledged save was lost";
    // The child can be killed after a save but before reporting it: with 57 as the last report, 58
    // may load but 59 may not.
    ASSERT_LE(loaded, handed + 1);
    if (loaded == 0) {
      // Killed before the writer put the first save on the device: a fresh install's defaults, whole.
      ASSERT_EQ(savedFieldDifferences([](size_t i) { return savedRows()[i].loadDefault; }), "")
          << "nothing saved, yet not the defaults";
    } else {
      ASSERT_EQ(savedFieldDifferences([loaded](size_t i) { return generationValue(i, loaded); }), "")
          << "generation " << loaded << " loaded mixed";
    }
    // The next child loads the same file and goes on from this generation.
    lastLoaded = loaded;
  }
  KeyValueStore::destroyInstance();
  // Over all the kills, no load found a file it had to set aside.
  EXPECT_TRUE(sandbox.filesStartingWith("settings.kv.bad-").empty());
  EXPECT_TRUE(sandbox.lines().empty());
}

}  // namespace
