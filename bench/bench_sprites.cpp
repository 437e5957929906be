// 2,000 rotated 64 x 64 sprites drawn offscreen through the node tree, against the same textures drawn with raw
// SDL2 calls (one call a sprite) on the same renderer in the same run; the node tree is drawn with its atlas pages
// and without them. Printed: the frame as a ratio of raw SDL2's, the draw calls a frame, and the drawing thread's
// CPU time per sprite against raw SDL2's.
//
// In the turning cases every sprite of one picture turns by a new angle every frame, as skeleton bones do, so
// nothing of its transform can be kept: 2,000 of them, and 20,000 tiny ones where the work per sprite is all there
// is. Their baseline is raw SDL2 at its best: a plain loop that works out each sprite's corners with a
// single-precision sine and cosine and hands them all, in the same order, to one SDL_RenderGeometry call. Printed:
// the frame as a ratio of that, and the drawing thread's CPU per sprite spent before SDL's geometry call (the node
// tree's whole submission less the time the renderer itself counts in handing its batches to SDL and the driver,
// the early flush of the frame's first batch included; the loop's less its one call) against the loop's.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <linux/perf_event.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kTinySprites = 20000;
constexpr int kWidth = 960, kHeight = 640;
// Degrees a turning sprite turns a frame: no angle comes twice in a run.
constexpr float kTurn = 0.7f;

struct Placed {
  float x, y, rotation;
  int texture;
};

struct World {
  int size = 0;
  std::unique_ptr<Renderer> renderer;
  std::vector<RefPtr<Texture>> textures;
  std::vector<Placed> placed;
  std::vector<Sprite*> sprites;  // held by the scene
  RefPtr<Scene> scene;
};

Texture* makeTexture(int i, int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  const Uint32 colour =
      SDL_MapRGBA(s->format, static_cast<Uint8>(i * 37), static_cast<Uint8>(i * 91), static_cast<Uint8>(i * 53), 255);
  SDL_FillRect(s, nullptr, colour);
  SDL_Rect hole{size / 4, size / 4, size / 2, size / 2};
  SDL_FillRect(s, &hole, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  return Texture::createFromSurface(s, "bench" + std::to_string(size) + "-" + std::to_string(i));
}

// count sprites of size pixels square over distinct textures, in a shuffled order.
World& world(int count, int distinct) {
  static std::map<std::pair<int, int>, std::unique_ptr<World>> worlds;
  auto& w = worlds[{count, distinct}];
  if (w) return *w;
  w = std::make_unique<World>();
  w->size = count > kSprites ? 8 : 64;
  w->renderer = Renderer::createOffscreen(kWidth, kHeight);
  if (!w->renderer) {
    std::fprintf(stderr, "no renderer\n");
    std::exit(1);
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), angle(0, 360);
  for (int i = 0; i < distinct; ++i) w->textures.emplace_back(makeTexture(i, w->size));
  w->scene = Scene::create();
  for (int i = 0; i < count; ++i) {
    Placed p{x(rng), y(rng), angle(rng), static_cast<int>(rng() % static_cast<unsigned>(distinct))};
    w->placed.push_back(p);
    Sprite* s = Sprite::createWithTexture(w->textures[static_cast<size_t>(p.texture)]);
    s->setPosition(p.x, p.y);
    s->setRotation(p.rotation);
    w->scene->addChild(s);
    w->sprites.push_back(s);
  }
  for (auto& t : w->textures) w->renderer->textureFor(t);
  AutoreleasePool::instance().drain();
  return *w;
}

// A new angle for every sprite, the same for both paths.
void turn(World& w) {
  for (size_t i = 0; i < w.placed.size(); ++i) {
    float& r = w.placed[i].rotation;
    r += kTurn;
    if (r >= 360) r -= 360;
    w.sprites[i]->setRotation(r);
  }
}

void turnRaw(World& w) {
  for (Placed& p : w.placed) {
    p.rotation += kTurn;
    if (p.rotation >= 360) p.rotation -= 360;
  }
}

void drawRaw(World& w) {
  SDL_Renderer* r = w.renderer->getSDLRenderer();
  // The same target, clear and pictures; y flipped as the node tree does.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  const float size = static_cast<float>(w.size);
  for (const Placed& p : w.placed) {
    SDL_Texture* t = w.renderer->textureFor(w.textures[static_cast<size_t>(p.texture)]);
    const SDL_FRect dst{p.x - size / 2, kHeight - p.y - size / 2, size, size};
    SDL_RenderCopyExF(r, t, nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
  }
}

double threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The loop a programmer writes for raw SDL2 by hand: corners from the centre, the half size and the angle (clockwise
// in SDL's y-down pixels), four vertices and six indices a sprite, one call. Returns the call's own CPU time.
double drawRawBatch(World& w, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  SDL_Renderer* r = w.renderer->getSDLRenderer();
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  vertices.resize(w.placed.size() * 4);
  indices.resize(w.placed.size() * 6);
  const float h = static_cast<float>(w.size) / 2;
  const SDL_Color white{255, 255, 255, 255};
  SDL_Vertex* v = vertices.data();
  int* k = indices.data();
  int base = 0;
  for (const Placed& p : w.placed) {
    float s, c;
    sincosf(p.rotation * (3.14159265f / 180), &s, &c);
    const float cx = p.x, cy = kHeight - p.y;
    const float ux = c * h, uy = s * h;   // along the picture's top edge, halved
    const float vx = -s * h, vy = c * h;  // down its left edge, halved
    v[0] = {{cx - ux - vx, cy - uy - vy}, white, {0, 0}};
    v[1] = {{cx + ux - vx, cy + uy - vy}, white, {1, 0}};
    v[2] = {{cx + ux + vx, cy + uy + vy}, white, {1, 1}};
    v[3] = {{cx - ux + vx, cy - uy + vy}, white, {0, 1}};
    k[0] = base, k[1] = base + 1, k[2] = base + 2, k[3] = base, k[4] = base + 2, k[5] = base + 3;
    v += 4, k += 6, base += 4;
  }
  SDL_Texture* t = w.renderer->textureFor(w.textures[0]);
  const double before = threadCpuNs();
  SDL_RenderGeometry(r, t, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
  return threadCpuNs() - before;
}

// Waits for the GPU, the same way for both paths.
void sync(Renderer& r) {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r.getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

// Both paths once, so that neither pays for the GL driver's first use of its shaders.
World& warm(int count, int distinct) {
  World& w = world(count, distinct);
  for (int i = 0; i < 3; ++i) {
    w.renderer->renderTree(w.scene);
    drawRaw(w);
  }
  return w;
}

// Arguments: sprites, distinct textures, atlas pages on (1) or off (0), every sprite turning every frame (1) or not.
void NodeTree(benchmark::State& state) {
  World& w = warm(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  w.renderer->setAtlasEnabled(state.range(2) != 0);
  const bool turning = state.range(3) != 0;
  // The first frame with pages packs the pictures.
  w.renderer->renderTree(w.scene);
  const uint64_t calls = w.renderer->getStats().geometryCalls;
  w.renderer->timeHandOver(true);
  const double handOverNs = w.renderer->getStats().handOverNs;
  double submitNs = 0;
  for (auto _ : state) {
    const double before = threadCpuNs();
    if (turning) turn(w);
    w.renderer->renderTree(w.scene);
    submitNs += threadCpuNs() - before;
    sync(*w.renderer);
  }
  state.counters["sprites"] = static_cast<double>(w.placed.size());
  state.counters["submit_ns"] =
      submitNs / static_cast<double>(state.iterations()) / static_cast<double>(w.placed.size());
  state.counters["calls"] =
      static_cast<double>(w.renderer->getStats().geometryCalls - calls) / static_cast<double>(state.iterations());
  state.counters["call_ns"] = (w.renderer->getStats().handOverNs - handOverNs) /
                              static_cast<double>(state.iterations()) / static_cast<double>(w.placed.size());
  w.renderer->timeHandOver(false);
  w.renderer->setAtlasEnabled(true);
}

// Arguments: sprites, distinct textures, turning.
void RawSdl(benchmark::State& state) {
  World& w = warm(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const bool turning = state.range(2) != 0;
  for (auto _ : state) {
    if (turning) turnRaw(w);
    drawRaw(w);
    sync(*w.renderer);
  }
  state.counters["sprites"] = static_cast<double>(w.placed.size());
  state.counters["calls"] = static_cast<double>(w.placed.size());
}

// Arguments: sprites (of one picture), every sprite turning every frame.
void RawBatch(benchmark::State& state) {
  World& w = warm(static_cast<int>(state.range(0)), 1);
  const bool turning = state.range(1) != 0;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  drawRawBatch(w, vertices, indices);
  double submitNs = 0, callNs = 0;
  for (auto _ : state) {
    const double before = threadCpuNs();
    if (turning) turnRaw(w);
    callNs += drawRawBatch(w, vertices, indices);
    submitNs += threadCpuNs() - before;
    sync(*w.renderer);
  }
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(w.placed.size());
  state.counters["sprites"] = static_cast<double>(w.placed.size());
  state.counters["calls"] = 1;
  state.counters["submit_ns"] = submitNs / n;
  state.counters["call_ns"] = callNs / n;
}

// Repeated and interleaved, as the machine may be busy; the ratios use the medians.
BENCHMARK(NodeTree)
    ->ArgNames({"sprites", "textures", "atlas", "turning"})
    ->Args({kSprites, kSprites, 1, 0})
    ->Args({kSprites, 16, 1, 0})
    ->Args({kSprites, kSprites, 0, 0})
    ->Args({kSprites, 16, 0, 0})
    ->Args({kSprites, 1, 1, 1})
    ->Args({kTinySprites, 1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(RawBatch)
    ->ArgNames({"sprites", "turning"})
    ->Args({kSprites, 1})
    ->Args({kTinySprites, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(RawSdl)
    ->ArgNames({"sprites", "textures", "turning"})
    ->Args({kSprites, kSprites, 0})
    ->Args({kSprites, 16, 0})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

// Prints the usual table and remembers each run's time per frame for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  struct Median {
    double ms = 0, cpuMs = 0, calls = 0, submitNs = 0, callNs = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        Median& m = medians[run.run_name.function_name + "/" + run.run_name.args];
        m.ms = run.GetAdjustedRealTime();
        m.cpuMs = run.GetAdjustedCPUTime();
        if (auto c = run.counters.find("calls"); c != run.counters.end()) m.calls = c->second.value;
        if (auto c = run.counters.find("submit_ns"); c != run.counters.end()) m.submitNs = c->second.value;
        if (auto c = run.counters.find("call_ns"); c != run.counters.end()) m.callNs = c->second.value;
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
    const std::string counts = std::string("sprites:2000/textures:") + arg;
    const std::string turning = "/turning:0";
    const std::string raw = "RawSdl/" + counts + turning;
    if (!reporter.medians.count(raw) || reporter.medians[raw].ms <= 0) continue;
    const RatioReporter::Median r = reporter.medians[raw];
    for (const char* atlas : {"1", "0"}) {
      const std::string tree = "NodeTree/" + counts + "/atlas:" + atlas + turning;
      if (!reporter.medians.count(tree)) continue;
      const RatioReporter::Median t = reporter.medians[tree];
      std::printf(
          "node tree %s atlas pages / raw SDL, %d sprites over %s textures: frame %.2f (%.2f ms against %.2f ms), "
          "%.0f draw calls against %.0f, drawing thread's CPU %.0f ns a sprite against %.0f (%.2f)\n",
          *atlas == '1' ? "with" : "without", kSprites, arg, t.ms / r.ms, t.ms, r.ms, t.calls, r.calls,
          t.cpuMs * 1e6 / kSprites, r.cpuMs * 1e6 / kSprites, r.cpuMs > 0 ? t.cpuMs / r.cpuMs : 0.0);
    }
  }
  for (const int count : {kSprites, kTinySprites}) {
    const std::string n = std::to_string(count);
    const std::string raw = "RawBatch/sprites:" + n + "/turning:1",
                      tree = "NodeTree/sprites:" + n + "/textures:1/atlas:1/turning:1";
    if (!reporter.medians.count(raw) || !reporter.medians.count(tree) || reporter.medians[raw].ms <= 0) continue;
    const RatioReporter::Median r = reporter.medians[raw], t = reporter.medians[tree];
    const double treeAbove = t.submitNs - t.callNs, rawAbove = r.submitNs - r.callNs;
    std::printf(
        "node tree / raw SDL in one call, %d %s sprites turning every frame: frame %.2f (%.2f ms against %.2f ms), "
        "%.0f draw calls against %.0f, drawing thread's CPU before SDL's geometry call %.1f ns a sprite against "
        "%.1f (%.2f); the call itself %.1f ns a sprite raw, %.1f the node tree's with its early flush\n",
        count, count > kSprites ? "tiny" : "64 x 64", t.ms / r.ms, t.ms, r.ms, t.calls, r.calls, treeAbove, rawAbove,
        rawAbove > 0 ? treeAbove / rawAbove : 0.0, r.callNs, t.callNs);
  }
  benchmark::Shutdown();
  return 0;
}
