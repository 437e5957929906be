// Process start to the first frame drawn, headless (SDL's offscreen video driver): the desktop executable run for
// one frame on a fresh data directory, against a bare SDL program that opens the same hidden window and renderer,
// draws one frame and quits. Both are whole processes, spawned and waited for, so the loader, the GL stack's start
// and the shutdown count in both; the difference is what the game itself costs.
//
//   bench_launch                 the two benchmarks
//   bench_launch --bare-frame    the baseline's child: one SDL frame, nothing else

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

int bareFrame() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("baseline", 0, 0, 960, 640, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 40, 40, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// Runs the program to its end; false when it could not be started or failed.
bool run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string selfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void BM_BareSdlFrame(benchmark::State& state) {
  const std::string self = selfPath();
  for (auto _ : state) {
    if (!run({self, "--bare-frame"})) state.SkipWithError("the bare SDL frame failed");
  }
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

void BM_GameFirstFrame(benchmark::State& state) {
  char dir[] = "/tmp/quellmoor-launch-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  for (auto _ : state) {
    // A fresh install every time: the first launch is the one a player waits for longest.
    state.PauseTiming();
    std::filesystem::remove_all(std::string(dir) + "/data");
    std::filesystem::create_directories(std::string(dir) + "/data");
    state.ResumeTiming();
    if (!run({QM_DESKTOP_EXE, "--frames", "1", "--data-dir", std::string(dir) + "/data"})) {
      state.SkipWithError("the game did not run its first frame");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare-frame") == 0) return bareFrame();
  // Both children draw headless, as the tests do.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
