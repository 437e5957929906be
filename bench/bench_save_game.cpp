// Cost of one save of the whole game on the frame thread against the floor of that work: turning the same store
// into bytes. The device (write, sync, rename, directory sync) is the writer thread's; what a save costs when one
// waits for it, as a money callback does, is measured too. The ratios are printed at the end of the run.
#include <benchmark/benchmark.h>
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

void BM_SaveData(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  for (auto _ : state) {
    DataSave::saveData();
  }
  engine::KeyValueStore::getInstance()->waitForFlush();
}

// The floor: the bytes of the same values, made in the same thread.
void BM_Serialize(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  const auto values = engine::KeyValueStore::getInstance()->values();
  engine::KeyValueStore::getInstance()->waitForFlush();
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::KeyValueStore::serialize(values));
  }
}

// A save that waits until it is on the device, as a money callback does.
void BM_SaveAndWaitForTheDevice(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  for (auto _ : state) {
    DataSave::saveData();
    engine::KeyValueStore::getInstance()->waitForFlush();
  }
}

// Both in turn, so that they meet the same state of the machine (the writer thread busy with the previous saves):
// the ratio this file is about.
void BM_SaveAgainstSerialize(benchmark::State& state) {
  useBenchStore();
  DataSave::saveData();
  auto* store = engine::KeyValueStore::getInstance();
  using Clock = std::chrono::steady_clock;
  Clock::duration save{}, floor{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    DataSave::saveData();
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(engine::KeyValueStore::serialize(store->values()));
    const auto t2 = Clock::now();
    save += t1 - t0;
    floor += t2 - t1;
  }
  store->waitForFlush();
  const double n = static_cast<double>(state.iterations());
  state.counters["save_us"] = std::chrono::duration<double, std::micro>(save).count() / n;
  state.counters["serialize_us"] = std::chrono::duration<double, std::micro>(floor).count() / n;
  state.counters["ratio"] = static_cast<double>(save.count()) / static_cast<double>(floor.count());
}

BENCHMARK(BM_SaveAgainstSerialize);
BENCHMARK(BM_SaveData);
BENCHMARK(BM_Serialize);
BENCHMARK(BM_SaveAndWaitForTheDevice);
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
                         ": saveData / serialize (same store, in turn) = " + std::to_string(it->second.value));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const std::string& line : lines_) std::printf("%s\n", line.c_str());
    auto save = times_.find("BM_SaveData");
    auto floor = times_.find("BM_Serialize");
    auto waited = times_.find("BM_SaveAndWaitForTheDevice");
    if (save != times_.end() && floor != times_.end() && floor->second > 0) {
      std::printf("BM_SaveData / BM_Serialize (run apart) = %f\n", save->second / floor->second);
      if (waited != times_.end()) {
        std::printf("BM_SaveAndWaitForTheDevice / BM_Serialize (run apart) = %f\n", waited->second / floor->second);
      }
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
