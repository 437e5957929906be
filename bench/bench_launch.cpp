// Process start to the first frame shown, headless (SDL's offscreen video driver): the desktop executable on a
// fresh data directory, against a bare SDL program that opens the same hidden window and renderer and shows one
// frame. Both are whole processes, spawned by this one, so the loader and the GL stack's start count in both; the
// time is taken when the child says on its standard error that the frame is shown. The counter exit_ms is the
// whole run to the child's end, for --frames 1 (the game then writes its save to the device and shuts down).
// Printed at the end: the game's launch as a ratio of the bare program's, from the medians of the repetitions.
//
//   bench_launch                 the two benchmarks
//   bench_launch --bare-frame    the baseline's child: one SDL frame, nothing else

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The line both children write once their first frame is shown (the game's at debug level).
constexpr const char* kShown = "first frame shown";

int bareFrame() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("baseline", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 40, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "%s\n", kShown);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

struct Run {
  bool ok = false;
  double shownSeconds = 0;  // spawn to the line
  double exitSeconds = 0;   // spawn to the end
};

Run run(const std::vector<std::string>& args) {
  using Clock = std::chrono::steady_clock;
  Run result;
  int out[2];
  if (pipe(out) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = Clock::now();
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (!spawned) {
    close(out[0]);
    return result;
  }
  std::string seen;
  bool shown = false;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    if (shown) continue;
    seen.append(buffer, static_cast<size_t>(n));
    if (seen.find(kShown) != std::string::npos) {
      shown = true;
      result.shownSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
  }
  close(out[0]);
  int status = 0;
  const bool waited = waitpid(pid, &status, 0) == pid;
  result.exitSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.ok = shown && waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

// Manual time: only the child's own start counts, not what is done between runs.
void measure(benchmark::State& state, const std::vector<std::string>& args, const char* failure,
             const std::function<void()>& before = {}) {
  double exitTotal = 0;
  for (auto _ : state) {
    if (before) before();
    const Run r = run(args);
    if (!r.ok) {
      state.SkipWithError(failure);
      return;
    }
    state.SetIterationTime(r.shownSeconds);
    exitTotal += r.exitSeconds;
  }
  state.counters["exit_ms"] = benchmark::Counter(exitTotal * 1000, benchmark::Counter::kAvgIterations);
}

std::string selfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void BM_BareSdlFrame(benchmark::State& state) {
  measure(state, {selfPath(), "--bare-frame"}, "the bare SDL frame failed");
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseManualTime();

void BM_GameFirstFrame(benchmark::State& state) {
  char dir[] = "/tmp/quellmoor-launch-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  // A fresh install every time: the first launch is the one a player waits for longest.
  const std::string data = std::string(dir) + "/data";
  measure(state, {QM_DESKTOP_EXE, "--frames", "1", "--data-dir", data}, "the game did not show its first frame",
          [&data] {
            std::filesystem::remove_all(data);
            std::filesystem::create_directories(data);
          });
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->UseManualTime();

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
        medians[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-frame") == 0) return bareFrame();
  // Both children draw headless, as the tests do; the game says when its first frame is shown.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("QUELLMOOR_DEBUG_LOG", "1", 1);
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double bare = reporter.medians["BM_BareSdlFrame"], game = reporter.medians["BM_GameFirstFrame"];
  if (bare > 0 && game > 0) {
    std::printf("launch to the first frame shown, game / bare SDL program: %.2f (%.1f ms against %.1f ms)\n",
                game / bare, game, bare);
  }
  benchmark::Shutdown();
  return 0;
}
