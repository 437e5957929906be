// Cost of one save of the whole game against the floor of the same work: writing the same bytes to a temporary
// file and renaming it over the previous one. The ratio of the two is printed at the end of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/DataSave.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

std::string& benchDir() {
  static std::string dir = [] {
    std::string tmpl = (fs::temp_directory_path() / "qm-bench-save-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl + "/";
  }();
  return dir;
}

// A save game in mid play: nothing at its defaults, both weapon slots named.
void fillSaveGame() {
  int n = 0;
  for (const SaveKey& key : saveKeys()) {
    ++n;
    switch (key.kind) {
      case SaveKey::Kind::Int: *key.intField = 1000 + n * 37; break;
      case SaveKey::Kind::Bool: *key.boolField = n % 3 != 0; break;
      case SaveKey::Kind::String: *key.stringField = n % 2 ? "weapon_mac10" : "weapon_shotgun_m3"; break;
    }
  }
}

void useBenchStore() {
  engine::KeyValueStore::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(benchDir());
  fillSaveGame();
}

void writeAndRename(const std::string& data, const std::string& tmp, const std::string& path) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) std::abort();
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n <= 0) std::abort();
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) std::abort();
}

void BM_SaveData(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  for (auto _ : state) {
    DataSave::saveData();
  }
  engine::KeyValueStore::getInstance()->waitForFlush();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(fs::file_size(engine::KeyValueStore::getInstance()->path())));
}

// The floor: the bytes the store writes for the same values, written whole and renamed over the old file.
void BM_FloorWriteRename(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  const std::string data = engine::KeyValueStore::serialize(engine::KeyValueStore::getInstance()->values());
  engine::KeyValueStore::destroyInstance();
  const std::string path = benchDir() + "floor.kv";
  const std::string tmp = path + ".tmp";
  for (auto _ : state) {
    writeAndRename(data, tmp, path);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

// For reading the result: how much of a save is turning the values into bytes.
void BM_Serialize(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  const auto values = engine::KeyValueStore::getInstance()->values();
  engine::KeyValueStore::destroyInstance();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::KeyValueStore::serialize(values));
  }
}

// Both in turn, so that they meet the same state of the disk: the ratio this file is about.
void BM_SaveAgainstFloor(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  const std::string data = engine::KeyValueStore::serialize(engine::KeyValueStore::getInstance()->values());
  const std::string path = benchDir() + "floor.kv";
  const std::string tmp = path + ".tmp";
  using Clock = std::chrono::steady_clock;
  Clock::duration save{}, floor{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    DataSave::saveData();
    const auto t1 = Clock::now();
    writeAndRename(data, tmp, path);
    const auto t2 = Clock::now();
    save += t1 - t0;
    floor += t2 - t1;
  }
  engine::KeyValueStore::getInstance()->waitForFlush();
  const double n = static_cast<double>(state.iterations());
  state.counters["save_us"] = std::chrono::duration<double, std::micro>(save).count() / n;
  state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floor).count() / n;
  state.counters["ratio"] = static_cast<double>(save.count()) / static_cast<double>(floor.count());
}

BENCHMARK(BM_SaveAgainstFloor);
BENCHMARK(BM_SaveData);
BENCHMARK(BM_FloorWriteRename);
BENCHMARK(BM_Serialize);

// Prints the ratio once more as a plain line at the end of the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
      auto it = run.counters.find("ratio");
      if (!run.error_occurred && it != run.counters.end()) {
        lines_.push_back(run.benchmark_name() +
                         ": saveData / floor (same bytes written and renamed) = " + std::to_string(it->second.value));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const std::string& line : lines_) std::printf("%s\n", line.c_str());
    auto save = times_.find("BM_SaveData");
    auto floor = times_.find("BM_FloorWriteRename");
    if (save != times_.end() && floor != times_.end() && floor->second > 0) {
      std::printf("BM_SaveData / BM_FloorWriteRename (run apart) = %f\n", save->second / floor->second);
    }
  }

 private:
  std::vector<std::string> lines_;
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  engine::KeyValueStore::destroyInstance();
  std::error_code ec;
  fs::remove_all(benchDir(), ec);
  return 0;
}
