// 2,000 rotated 64 x 64 sprites drawn offscreen through the node tree, against the same textures drawn with raw
// SDL2 calls on the same renderer in the same run; the ratio of the two is printed at the end.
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

void NodeTree(benchmark::State& state) {
  World& w = warm(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.renderer->renderTree(w.scene);
    sync(*w.renderer);
  }
  state.counters["sprites"] = kSprites;
}

void RawSdl(benchmark::State& state) {
  World& w = warm(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    drawRaw(w);
    sync(*w.renderer);
  }
  state.counters["sprites"] = kSprites;
}

// Repeated and interleaved, as the machine may be busy; the ratio uses the medians.
BENCHMARK(NodeTree)->Arg(kSprites)->Arg(16)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(RawSdl)->Arg(kSprites)->Arg(16)->Unit(benchmark::kMillisecond)->Repetitions(5);

// Prints the usual table and remembers each run's time per frame for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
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
    const std::string tree = std::string("NodeTree/") + arg + "/repeats:5";
    const std::string raw = std::string("RawSdl/") + arg + "/repeats:5";
    if (reporter.times.count(tree) && reporter.times.count(raw) && reporter.times[raw] > 0) {
      std::printf("node tree / raw SDL, %d sprites over %s textures: %.2f (%.2f ms against %.2f ms a frame)\n",
                  kSprites, arg, reporter.times[tree] / reporter.times[raw], reporter.times[tree], reporter.times[raw]);
    }
  }
  benchmark::Shutdown();
  return 0;
}
