// One frame of the enemies in a firefight: UpdateZombieDog for 20 dogs, then UpdateZombie for 100 zombies, with 30
// projectiles in flight, against the same loop over the same objects doing only what every update starts with,
// the skeleton placed by the scroll, measured in the same iterations. A second reference is the bare hit test of
// every enemy against every projectile, written out by hand. Prints each pass as a share of the 25 ms frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/GameLabelObject.h"
#include "actors/HeroObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kZombies = 100;
constexpr int kDogs = 20;
constexpr int kProjectiles = 30;
constexpr double kFrameUs = 25000;
constexpr int kGround = 220;
constexpr int kDogY = 150;
constexpr int kHeroX = 100;
// Enough that no hit in the run kills anything.
constexpr int kToughLife = 1000000;

// The build tree: the resource pack is its res/, and this program its bench/bench_enemies.
fs::path buildTree() {
  if (const char* root = std::getenv("QM_BUILD_DIR")) return root;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

struct Placed {
  int x, y;
};

// The stage: a hero well away from the horde, so that nobody bites it and the frame stays the same from one
// iteration to the next; ten zombies close enough to test its kicks and swings, the rest and the dogs beyond.
struct Stage {
  HeadlessHost host;
  std::string writable;
  int missing = 0;
  Scene* scene = nullptr;
  RefPtr<Array> heroes, zombies, dogs, bullets, effects, pieces, labels, stuff;
  std::vector<Placed> zombieAt, dogAt;
  int offX = -40, offY = 0;
};

BulletObject* projectile(Scene* scene, float x, float y, int damage) {
  BulletObject* bullet = BulletObject::create();
  bullet->InitBulletObjectFirst(scene, x, y, "bullet.png", 12, 0, false, 0, 0, damage);
  scene->addChild(bullet, 0);
  return bullet;
}

Stage* buildStage() {
  auto* s = new Stage();
  setLogSink([s](LogLevel level, const std::string&, const std::string& text) {
    if (level >= LogLevel::Warn && text.find("missing") != std::string::npos) ++s->missing;
  });
  std::string tmpl = (fs::temp_directory_path() / "qm-bench-enemies-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  s->writable = tmpl + "/";

  Director* director = Director::getInstance();
  director->reset();
  Audio::getInstance()->setBackend(std::make_unique<SilentAudioBackend>());
  FileUtils* files = FileUtils::getInstance();
  files->reset();
  files->setWritablePath(s->writable);
  files->setResourceRoot(buildTree().string());
  files->addSearchPath("res");
  director->setView(View::create("bench", Rect(0, 0, 960, 640), 1.0f));
  director->getView()->setDesignResolutionSize(960, 640, ResolutionPolicy::FixedHeight);
  director->setAnimationInterval(0.025);
  director->runWithScene(Scene::create());
  s->scene = director->getRunningScene();
  Random::seed(1);
  DataManager::reset();
  DataSave::getData();

  s->heroes = Array::create();
  s->zombies = Array::create();
  s->dogs = Array::create();
  s->bullets = Array::create();
  s->effects = Array::create();
  s->pieces = Array::create();
  s->labels = Array::create();
  s->stuff = Array::create();

  HeroObject* hero = HeroObject::create();
  hero->InitNewHero(kHeroX, 260, 1);
  hero->RoleSetRota(960, 320);
  s->scene->addChild(hero, 380);
  s->heroes->addObject(hero);

  for (int i = 0; i < kDogs; ++i) {
    const Placed at{1000 + 90 * i, kDogY};
    ZombieDogObject* dog = ZombieDogObject::create();
    dog->InitNewZombieDog(s->scene, at.x, at.y, 15, 1);
    dog->moveSpeed = 0;
    s->scene->addChild(dog, 640 - at.y);
    s->dogs->addObject(dog);
    s->dogAt.push_back(at);
  }
  for (int i = 0; i < kZombies; ++i) {
    const Placed at{i < 10 ? 260 + 12 * i : 600 + 22 * i, kGround};
    ZombieObject* zombie = ZombieObject::create();
    zombie->InitNewZombie(s->scene, at.x, at.y, 1 + i % 16, 1);
    zombie->Zombie_Walk();
    zombie->moveSpeed = 0;
    s->scene->addChild(zombie, 640 - at.y);
    s->zombies->addObject(zombie);
    s->zombieAt.push_back(at);
  }
  // Let the scene start as a frame would.
  s->host.step(1);
  return s;
}

Stage* gStage = nullptr;

Stage& stage() {
  if (!gStage) gStage = buildStage();
  return *gStage;
}

void tearDownStage() {
  if (!gStage) return;
  const std::string writable = gStage->writable;
  delete gStage;
  gStage = nullptr;
  Director::getInstance()->reset();
  AutoreleasePool::instance().drain();
  KeyValueStore::destroyInstance();
  DataManager::reset();
  Audio::getInstance()->setBackend(nullptr);
  setLogSink(nullptr);
  std::error_code ec;
  fs::remove_all(writable, ec);
}

// The first `hits` projectiles strike: up to four a zombie each, below its hit-box centre, which staggers it and
// bleeds, the fifth a dog. The rest fly above every head.
void arm(Stage& s, int hits) {
  for (Ref* object : s.bullets->data()) static_cast<Node*>(object)->removeFromParent();
  s.bullets->removeAllObjects();
  for (int i = 0; i < kProjectiles; ++i) {
    // Screen positions: the enemies stand at their stage x plus the scroll.
    Placed at{-200 + 97 * i, 600};
    if (i < hits && i < 4) at = {s.zombieAt[30 + 20 * i].x + s.offX, kGround - 5};
    if (i < hits && i == 4) at = {s.dogAt[5].x + s.offX, kDogY};
    s.bullets->addObject(projectile(s.scene, static_cast<float>(at.x), static_cast<float>(at.y), 10));
  }
}

// Puts everything back to where the previous pass found it: outside the timed part.
void reset(Stage& s) {
  for (Ref* object : s.bullets->data()) static_cast<BulletObject*>(object)->isSpent = false;
  for (size_t i = 0; i < s.zombieAt.size(); ++i) {
    auto* zombie = static_cast<ZombieObject*>(s.zombies->objectAtIndex(i));
    zombie->worldX = s.zombieAt[i].x;
    zombie->life = kToughLife;
    if (zombie->zombieState != 22) zombie->Zombie_Walk();
    zombie->moveSpeed = 0;
  }
  for (size_t i = 0; i < s.dogAt.size(); ++i) {
    auto* dog = static_cast<ZombieDogObject*>(s.dogs->objectAtIndex(i));
    dog->worldX = s.dogAt[i].x;
    dog->life = kToughLife;
    dog->moveSpeed = 0;
  }
  for (Array* list : {s.effects.get(), s.labels.get(), s.pieces.get()}) {
    for (Ref* object : list->data()) static_cast<Node*>(object)->removeFromParent();
    list->removeAllObjects();
  }
  AutoreleasePool::instance().drain();
}

void updatePass(Stage& s) {
  for (Ref* object : s.dogs->data()) {
    static_cast<ZombieDogObject*>(object)->UpdateZombieDog(s.scene, s.heroes, s.bullets, s.effects, s.pieces, s.labels,
                                                           s.offX, s.offY);
  }
  for (Ref* object : s.zombies->data()) {
    static_cast<ZombieObject*>(object)->UpdateZombie(s.scene, s.heroes, s.bullets, s.effects, s.pieces, s.stuff,
                                                     s.labels, s.offX, s.offY);
  }
}

// The floor: the same objects visited and placed by the scroll, as every update begins.
void placementPass(Stage& s) {
  for (Ref* object : s.dogs->data()) {
    auto* dog = static_cast<ZombieDogObject*>(object);
    dog->skeleton->setPositionX(static_cast<float>(dog->worldX + s.offX));
  }
  for (Ref* object : s.zombies->data()) {
    auto* zombie = static_cast<ZombieObject*>(object);
    zombie->skeleton->setPositionX(static_cast<float>(zombie->worldX + s.offX));
  }
}

// The placement and every enemy's box tested against every projectile, with nothing done on a hit: the work no
// update can avoid.
int hitTestPass(Stage& s) {
  int hits = 0;
  for (Ref* object : s.dogs->data()) {
    auto* dog = static_cast<ZombieDogObject*>(object);
    dog->skeleton->setPositionX(static_cast<float>(dog->worldX + s.offX));
    const Rect box(dog->skeleton->getPositionX(), dog->skeleton->getPositionY(), 100, 100);
    for (Ref* b : s.bullets->data()) {
      hits += ZombieObject::IsRectCollisionZombie(box, static_cast<BulletObject*>(b)->sprite->getBoundingBox());
    }
  }
  for (Ref* object : s.zombies->data()) {
    auto* zombie = static_cast<ZombieObject*>(object);
    zombie->skeleton->setPositionX(static_cast<float>(zombie->worldX + s.offX));
    const Rect box(zombie->skeleton->getPositionX() + static_cast<float>(zombie->hitOffsetX),
                   zombie->skeleton->getPositionY() + static_cast<float>(zombie->hitOffsetY),
                   static_cast<float>(zombie->hitWidth), static_cast<float>(zombie->hitHeight));
    for (Ref* b : s.bullets->data()) {
      auto* bullet = static_cast<BulletObject*>(b);
      if (bullet->isSpent) continue;
      hits += ZombieObject::IsRectCollisionZombie(box, bullet->sprite->getBoundingBox());
    }
  }
  return hits;
}

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// The three passes in turn in every iteration, so that they meet the same state of the caches.
void BM_EnemiesFrame(benchmark::State& state) {
  Stage& s = stage();
  const int hits = static_cast<int>(state.range(0));
  arm(s, hits);
  reset(s);
  if (s.missing > 0) {
    state.SkipWithError("the resource pack lacks pictures the enemies use");
    return;
  }
  // One pass untimed: every planned hit bleeds once, and nothing else is struck.
  updatePass(s);
  if (s.effects->count() != static_cast<size_t>(hits)) {
    state.SkipWithError("the projectiles did not strike as planned");
    return;
  }
  Clock::duration update{}, placement{}, hitTest{};
  for (auto _ : state) {
    reset(s);
    const auto t0 = Clock::now();
    placementPass(s);
    const auto t1 = Clock::now();
    benchmark::DoNotOptimize(hitTestPass(s));
    const auto t2 = Clock::now();
    updatePass(s);
    const auto t3 = Clock::now();
    placement += t1 - t0;
    hitTest += t2 - t1;
    update += t3 - t2;
    state.SetIterationTime(std::chrono::duration<double>(t3 - t2).count());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["update_us"] = micros(update) / n;
  state.counters["placement_us"] = micros(placement) / n;
  state.counters["hit_test_us"] = micros(hitTest) / n;
  state.counters["frame_pct"] = micros(update) / n / kFrameUs * 100;
  reset(s);
}

// Projectiles that strike in every frame: none, one (a steady stream of fire), five (a shotgun blast landing).
BENCHMARK(BM_EnemiesFrame)->Arg(0)->Arg(1)->Arg(5)->UseManualTime()->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints the usual table, then one line per case from the medians of the repetitions.
class FrameReporter : public benchmark::ConsoleReporter {
 public:
  FrameReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
        medians_[run.run_name.args] = run.counters;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (auto& [hits, c] : medians_) {
      const double update = c["update_us"].value, placement = c["placement_us"].value;
      const double hitTest = c["hit_test_us"].value;
      std::printf(
          "UpdateZombieDog x %d + UpdateZombie x %d, %d projectiles, %s hitting: %.1f us a pass = %.3f %% of the "
          "25 ms frame (goal 0.5 %% or less); %.1f x the placement pass (%.2f us), %.2f x the bare hit tests "
          "(%.1f us)\n",
          kDogs, kZombies, kProjectiles, hits.c_str(), update, update / kFrameUs * 100,
          placement > 0 ? update / placement : 0.0, placement, hitTest > 0 ? update / hitTest : 0.0, hitTest);
    }
  }

 private:
  std::map<std::string, std::map<std::string, benchmark::Counter>> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!fs::exists(buildTree() / "res" / "SkeletonZombie.vsk")) {
    std::fprintf(stderr, "no resource pack under %s/res: run from the build tree or set QM_BUILD_DIR\n",
                 buildTree().c_str());
    return 1;
  }
  FrameReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  tearDownStage();
  return 0;
}
