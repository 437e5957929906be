// 2,000 rotated 64 x 64 sprites drawn offscreen through the node tree, against the same textures drawn with raw
// SDL2 calls (one call a sprite) on the same renderer in the same run; the node tree is drawn with its atlas pages
// and without them. Printed at the end: the frame as a ratio of raw SDL2's, the draw calls a frame, and the
// drawing thread's CPU time per sprite against raw SDL2's.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kSize = 64;
constexpr int kWidth = 960, kHeight = 640;

struct Placed {
  float x, y, rotation;
  int texture;
};

struct World {
  std::unique_ptr<Renderer> renderer;
  std::vector<RefPtr<Texture>> textures;
  std::vector<Placed> placed;
  RefPtr<Scene> scene;
};

Texture* makeTexture(int i) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
  const Uint32 colour =
      SDL_MapRGBA(s->format, static_cast<Uint8>(i * 37), static_cast<Uint8>(i * 91), static_cast<Uint8>(i * 53), 255);
  SDL_FillRect(s, nullptr, colour);
  SDL_Rect hole{16, 16, 32, 32};
  SDL_FillRect(s, &hole, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  return Texture::createFromSurface(s, "bench" + std::to_string(i));
}

// distinct: how many different textures the sprites use, in a shuffled order.
World& world(int distinct) {
  static std::map<int, std::unique_ptr<World>> worlds;
  auto& w = worlds[distinct];
  if (w) return *w;
  w = std::make_unique<World>();
  w->renderer = Renderer::createOffscreen(kWidth, kHeight);
  if (!w->renderer) {
    std::fprintf(stderr, "no renderer\n");
    std::exit(1);
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), angle(0, 360);
  for (int i = 0; i < distinct; ++i) w->textures.emplace_back(makeTexture(i));
  w->scene = Scene::create();
  for (int i = 0; i < kSprites; ++i) {
    Placed p{x(rng), y(rng), angle(rng), static_cast<int>(rng() % static_cast<unsigned>(distinct))};
    w->placed.push_back(p);
    Sprite* s = Sprite::createWithTexture(w->textures[static_cast<size_t>(p.texture)]);
    s->setPosition(p.x, p.y);
    s->setRotation(p.rotation);
    w->scene->addChild(s);
  }
  for (auto& t : w->textures) w->renderer->textureFor(t);
  AutoreleasePool::instance().drain();
  return *w;
}

void drawRaw(World& w) {
  SDL_Renderer* r = w.renderer->getSDLRenderer();
  // The same target, clear and pictures; y flipped as the node tree does.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  for (const Placed& p : w.placed) {
    SDL_Texture* t = w.renderer->textureFor(w.textures[static_cast<size_t>(p.texture)]);
    const SDL_FRect dst{p.x - kSize / 2.0f, kHeight - p.y - kSize / 2.0f, kSize, kSize};
    SDL_RenderCopyExF(r, t, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
  }
}

// Waits for the GPU, the same way for both paths.
void sync(Renderer& r) {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r.getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

// Both paths once, so that neither pays for the GL driver's first use of its shaders.
World& warm(int distinct) {
  World& w = world(distinct);
  for (int i = 0; i < 3; ++i) {
    w.renderer->renderTree(w.scene);
    drawRaw(w);
  }
  return w;
}

// Arguments: distinct textures, atlas pages on (1) or off (0).
void NodeTree(benchmark::State& state) {
  World& w = warm(static_cast<int>(state.range(0)));
  w.renderer->setAtlasEnabled(state.range(1) != 0);
  // The first frame with pages packs the pictures.
  w.renderer->renderTree(w.scene);
  const uint64_t calls = w.renderer->getStats().geometryCalls;
  for (auto _ : state) {
    w.renderer->renderTree(w.scene);
    sync(*w.renderer);
  }
  state.counters["sprites"] = kSprites;
  state.counters["calls"] =
      static_cast<double>(w.renderer->getStats().geometryCalls - calls) / static_cast<double>(state.iterations());
  w.renderer->setAtlasEnabled(true);
}

void RawSdl(benchmark::State& state) {
  World& w = warm(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    drawRaw(w);
    sync(*w.renderer);
  }
  state.counters["sprites"] = kSprites;
  state.counters["calls"] = kSprites;
}

// Repeated and interleaved, as the machine may be busy; the ratios use the medians.
BENCHMARK(NodeTree)
    ->ArgNames({"textures", "atlas"})
    ->Args({kSprites, 1})
    ->Args({16, 1})
    ->Args({kSprites, 0})
    ->Args({16, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(RawSdl)->ArgName("textures")->Arg(kSprites)->Arg(16)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Prints the usual table and remembers each run's time per frame for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Median {
    double ms = 0, cpuMs = 0, calls = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        Median& m = medians[run.run_name.function_name + "/" + run.run_name.args];
        m.ms = run.GetAdjustedRealTime();
        m.cpuMs = run.GetAdjustedCPUTime();
        if (auto c = run.counters.find("calls"); c != run.counters.end()) m.calls = c->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Median> medians;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* arg : {"2000", "16"}) {
    const std::string raw = std::string("RawSdl/textures:") + arg;
    if (!reporter.medians.count(raw) || reporter.medians[raw].ms <= 0) continue;
    const RatioReporter::Median r = reporter.medians[raw];
    for (const char* atlas : {"1", "0"}) {
      const std::string tree = std::string("NodeTree/textures:") + arg + "/atlas:" + atlas;
      if (!reporter.medians.count(tree)) continue;
      const RatioReporter::Median t = reporter.medians[tree];
      std::printf(
          "node tree %s atlas pages / raw SDL, %d sprites over %s textures: frame %.2f (%.2f ms against %.2f ms), "
          "%.0f draw calls against %.0f, drawing thread's CPU %.0f ns a sprite against %.0f (%.2f)\n",
          *atlas == '1' ? "with" : "without", kSprites, arg, t.ms / r.ms, t.ms, r.ms, t.calls, r.calls,
          t.cpuMs * 1e6 / kSprites, r.cpuMs * 1e6 / kSprites, r.cpuMs > 0 ? t.cpuMs / r.cpuMs : 0.0);
    }
  }
  benchmark::Shutdown();
  return 0;
}
