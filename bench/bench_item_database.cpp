// The bag query (50 rows) and a single bag insert through DataManager, each against the same statement run
// through plain sqlite3 calls on a file of the same kind in the same run. Prints one "ratio ..." line per pair.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "engine/storage/FileUtils.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBagRows = 50;
// The readers take columns by index, so this column order must match the field order in which they
// build Stuff: id is 0, name 1, pic 2 and so on up to rarity at 6.
constexpr const char* kSchema =
    "create table if not exists knapsack(id integer primary key autoincrement, name text, pic text, category "
    "integer, position integer, number integer, rarity integer)";
constexpr const char* kBagQuery = "select * from knapsack order by category";
// id is left out, so SQLite assigns it. The six placeholders follow the bind order in rawInsert.
constexpr const char* kBagInsert =
    "insert into knapsack (name, pic, category, position, number, rarity) values (?, ?, ?, ?, ?, ?)";

fs::path gDir;
// main opens this connection and prepares both statements before any benchmark runs. The raw
// benchmarks share them, so each use has to leave its statement reset for the next.
sqlite3* gRaw = nullptr;
sqlite3_stmt* gRawQuery = nullptr;
sqlite3_stmt* gRawInsert = nullptr;

// A bag as a player has it: weapons, headgear, clothes and supplies mixed.
Stuff bagRow(int i) {
  static const char* const kNames[] = {"weapon_mac10", "hero_hat_3", "hero_clother_2", "supply_2", "weapon_stick_1"};
  // Parallel to kNames: entry n is the category of name n, so both arrays must keep the same
  // length and order.
  static const int kCategories[] = {3, 1, 2, 5, 3};
  const char* name = kNames[i % 5];
  // Row 7 gives 7 % 5 = 2, so hero_clother_2 in category 2, position 1, number 8. Row 5 wraps to
  // weapon_mac10 with position 2 and number 6. The id of -1 is a filler that rawInsert does not
  // bind.
  return Stuff{-1, name, std::string(name) + ".png", kCategories[i % 5], i % 5 == 0 ? 2 : 1, 1 + i % 30, 1};
}

std::string text(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its byte count, so the count belongs to the UTF-8 form just
  // returned. A NULL column gives an empty string.
  const unsigned char* t = sqlite3_column_text(stmt, column);
  if (!t) return {};
  return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

bool rawInsert(const Stuff& s) {
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so s must stay alive and
  // unchanged until the step is done. Parameters count from 1, while result columns count from 0.
  sqlite3_bind_text(gRawInsert, 1, s.name.data(), static_cast<int>(s.name.size()), SQLITE_STATIC);
  sqlite3_bind_text(gRawInsert, 2, s.pic.data(), static_cast<int>(s.pic.size()), SQLITE_STATIC);
  sqlite3_bind_int(gRawInsert, 3, s.category);
  sqlite3_bind_int(gRawInsert, 4, s.position);
  sqlite3_bind_int(gRawInsert, 5, s.number);
  sqlite3_bind_int(gRawInsert, 6, s.rarity);
  bool ok = sqlite3_step(gRawInsert) == SQLITE_DONE;
  // Without the reset, the next call could not bind new values. The result is taken from the step
  // beforehand, so resetting does not hide it.
  sqlite3_reset(gRawInsert);
  return ok;
}

// Both files get the same rows before every benchmark, so each query sees 50 rows.
void refill() {
  DataManager* dm = DataManager::getInstance();
  // The insert benchmarks leave their rows behind, so both tables are emptied before being filled
  // again.
  dm->deleteStuffsInBag();
  sqlite3_exec(gRaw, "delete from knapsack", nullptr, nullptr, nullptr);
  std::vector<Stuff> rows;
  for (int i = 0; i < kBagRows; ++i) rows.push_back(bagRow(i));
  dm->addStuffsInBag(rows);
  // One transaction around the 50 inserts means one commit instead of 50. A row that fails to go
  // in shows up later as a wrong row count in the query benchmarks.
  sqlite3_exec(gRaw, "begin", nullptr, nullptr, nullptr);
  for (const Stuff& s : rows) rawInsert(s);
  sqlite3_exec(gRaw, "commit", nullptr, nullptr, nullptr);
}

void BagQueryDataManager(benchmark::State& state) {
  refill();
  DataManager* dm = DataManager::getInstance();
  for (auto _ : state) {
    std::vector<Stuff> rows = dm->getStuffsInBag();
    benchmark::DoNotOptimize(rows.data());
    // A run marked as an error is skipped by RatioReporter and so stays out of the ratios.
    if (rows.size() != kBagRows) state.SkipWithError("wrong row count");
  }
}

// The same statement, kept prepared, read into the same records.
void BagQueryRaw(benchmark::State& state) {
  refill();
  for (auto _ : state) {
    std::vector<Stuff> rows;
    // The loop ends on an error as well as on the last row; the count check below catches a result
    // cut short.
    while (sqlite3_step(gRawQuery) == SQLITE_ROW) {
      rows.push_back(Stuff{sqlite3_column_int(gRawQuery, 0), text(gRawQuery, 1), text(gRawQuery, 2),
                           sqlite3_column_int(gRawQuery, 3), sqlite3_column_int(gRawQuery, 4),
                           sqlite3_column_int(gRawQuery, 5), sqlite3_column_int(gRawQuery, 6)});
    }
    // Rewinds the shared statement so the next iteration reads from the first row again.
    sqlite3_reset(gRawQuery);
    benchmark::DoNotOptimize(rows.data());
    if (rows.size() != kBagRows) state.SkipWithError("wrong row count");
  }
}

// Only steps and touches the columns: the floor under any reader.
void BagQueryRawColumnsOnly(benchmark::State& state) {
  refill();
  for (auto _ : state) {
    int n = 0;
    while (sqlite3_step(gRawQuery) == SQLITE_ROW) {
      for (int c : {0, 3, 4, 5, 6}) benchmark::DoNotOptimize(sqlite3_column_int(gRawQuery, c));
      // The text pointers are not copied into strings, which leaves out the string and vector cost
      // that BagQueryRaw pays.
      benchmark::DoNotOptimize(sqlite3_column_text(gRawQuery, 1));
      benchmark::DoNotOptimize(sqlite3_column_text(gRawQuery, 2));
      ++n;
    }
    sqlite3_reset(gRawQuery);
    if (n != kBagRows) state.SkipWithError("wrong row count");
  }
}

// Prepared and finalized on every call, as an uncached reader would.
void BagQueryRawPreparedEachCall(benchmark::State& state) {
  refill();
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    // If this fails, stmt stays null, the loop reads no rows and the count check reports it.
    sqlite3_prepare_v2(gRaw, kBagQuery, -1, &stmt, nullptr);
    std::vector<Stuff> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      rows.push_back(Stuff{sqlite3_column_int(stmt, 0), text(stmt, 1), text(stmt, 2), sqlite3_column_int(stmt, 3),
                           sqlite3_column_int(stmt, 4), sqlite3_column_int(stmt, 5), sqlite3_column_int(stmt, 6)});
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(rows.data());
    if (rows.size() != kBagRows) state.SkipWithError("wrong row count");
  }
}

void InsertDataManager(benchmark::State& state) {
  refill();
  DataManager* dm = DataManager::getInstance();
  // Built once outside the loop, so making its strings is not timed. The table starts at 50 rows
  // and grows with each successful iteration.
  const Stuff row = bagRow(1);
  for (auto _ : state) {
    if (!dm->addStuffInBag(row)) state.SkipWithError("insert failed");
  }
}

void InsertRaw(benchmark::State& state) {
  refill();
  const Stuff row = bagRow(1);
  for (auto _ : state) {
    // No transaction is open here, unlike in refill, so each insert commits by itself.
    if (!rawInsert(row)) state.SkipWithError("insert failed");
  }
}

// Keeps each benchmark's time per iteration: the median over repetitions when there are some.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double real = 0;
    double cpu = 0;
  };

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // With repetitions, the single runs and the median share one key, and the median is reported
      // after them, so it overwrites their times. Other aggregates, such as the mean, are passed
      // over.
      if (run.run_type == Run::RT_Iteration || median) {
        times[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Times> times;
};

void printRatio(const RatioReporter& r, const std::string& subject, const std::string& baseline) {
  auto s = r.times.find(subject);
  auto b = r.times.find(baseline);
  // A benchmark that was filtered out or failed has no entry, and a zero baseline would divide by
  // zero.
  if (s == r.times.end() || b == r.times.end() || b->second.real <= 0 || b->second.cpu <= 0) {
    std::printf("ratio %s / %s: not measured\n", subject.c_str(), baseline.c_str());
    return;
  }
  // Above 1 the subject is slower: 30 against a baseline of 20 prints 1.500.
  std::printf("ratio %s / %s = %.3f (real time), %.3f (cpu time)\n", subject.c_str(), baseline.c_str(),
              s->second.real / b->second.real, s->second.cpu / b->second.cpu);
}

}  // namespace

int main(int argc, char** argv) {
  std::string pattern = (fs::temp_directory_path() / "quellmoor-bench-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so pattern holds the real directory name only
  // after this call.
  if (!mkdtemp(pattern.data())) return 1;
  gDir = pattern;
  fs::create_directories(gDir / "game");
  fs::create_directories(gDir / "raw");

  engine::FileUtils::getInstance()->setWritablePath((gDir / "game").string());
  DataManager::reset();
  DataManager::getInstance()->initStuffs();

  const std::string rawPath = (gDir / "raw" / "quellmoorkeep.db").string();
  // The order matters: preparing either statement needs the table, so the schema runs first, and
  // || stops at the first failure.
  if (sqlite3_open_v2(rawPath.c_str(), &gRaw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      sqlite3_exec(gRaw, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(gRaw, kBagQuery, -1, &gRawQuery, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(gRaw, kBagInsert, -1, &gRawInsert, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot set up %s: %s\n", rawPath.c_str(), sqlite3_errmsg(gRaw));
    return 1;
  }

  // Inserts wait on the disk, so they are repeated and compared by their medians.
  benchmark::RegisterBenchmark("bag_query/DataManager", BagQueryDataManager);
  benchmark::RegisterBenchmark("bag_query/raw", BagQueryRaw);
  benchmark::RegisterBenchmark("bag_query/raw_columns_only", BagQueryRawColumnsOnly);
  benchmark::RegisterBenchmark("bag_query/raw_prepared_each_call", BagQueryRawPreparedEachCall);
  benchmark::RegisterBenchmark("insert/DataManager", InsertDataManager)->Repetitions(5);
  benchmark::RegisterBenchmark("insert/raw", InsertRaw)->Repetitions(5);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  printRatio(reporter, "bag_query/DataManager", "bag_query/raw");
  printRatio(reporter, "bag_query/DataManager", "bag_query/raw_columns_only");
  printRatio(reporter, "bag_query/DataManager", "bag_query/raw_prepared_each_call");
  printRatio(reporter, "insert/DataManager", "insert/raw");

  // Statements go before their connection, since sqlite3_close refuses to close while any are
  // left.
  sqlite3_finalize(gRawQuery);
  sqlite3_finalize(gRawInsert);
  sqlite3_close(gRaw);
  DataManager::reset();
  std::error_code ec;
  // With the error_code overload, a failed removal neither throws nor changes the exit status.
  fs::remove_all(gDir, ec);
  return 0;
}
