// One frame of the endless arena in a firefight, as the game runs it: the title page, ENDLESS and the wipe, then 60
// zombies (40 standing, 20 dead and fading), 10 dogs and 30 bullets in flight with their trails, the blood and
// the figures of the hits. Timed is the director's frame, GameScene::update and all: without drawing, and drawn
// offscreen by the real renderer. The baseline, measured in the same run, is the same frame of the empty arena
// (the hero and the scenery alone). The cases with resting debris, as a long game leaves it, tell what each piece
// costs a frame; asked for more than the stage keeps, they show what the bound leaves. Prints each case as a share
// of the 25 ms frame.
//
// Then the empty arena late in a long endless game, 460 dogs killed and more coming and dying at the arena's pace:
// the dogs left in the list, living and dead, and the frame against the empty arena's, undrawn and drawn. A dead
// dog leaves after its 60 s fade, so the count stays at what a minute's kills leave however long the game.
//
// Then the drawing of that firefight frame alone, the scene held still: through the node tree with atlas pages and
// without, against the same sprites in the same order drawn with raw SDL2, one call and one texture each (the
// labels through the renderer in both). Prints the draw calls a frame, the frame as a ratio of raw SDL2's, and the
// drawing thread's CPU time per sprite against raw SDL2's.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/BulletObject.h"
#include "actors/EffectObject.h"
#include "actors/FreeFallingObject.h"
#include "actors/HeroObject.h"
#include "actors/ZombieDogObject.h"
#include "actors/ZombieObject.h"
#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/NativeStartUp.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/display/Label.h"
#include "engine/display/Renderer.h"
#include "engine/display/Sprite.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStanding = 40;
constexpr int kCorpses = 20;
constexpr int kDogs = 10;
constexpr int kBullets = 30;
constexpr double kFrameUs = 25000;
constexpr int kGround = 220;
constexpr int kDogY = 150;
// Enough that no hit in the run kills anything that stands.
constexpr int kToughLife = 1000000;
// Frames played before timing a new set-up: a hit's figure lives 200 frames, so by then the stage is as full as
// it stays.
constexpr int kSettleFrames = 250;
// A long endless game's dogs: a pair every 60 frames (one spawn in three, 20 frames apart, as fast as the arena
// sends them), each killed 40 frames after it came, until 460 are dead: the dogs of a game that reaches wave 20.
constexpr int kDogPairEvery = 60;
constexpr int kDogLives = 40;
constexpr size_t kLongGameKills = 460;

// The build tree: the resource pack is its res/, and this program its bench/bench_battle.
fs::path buildTree() {
  if (const char* root = std::getenv("QM_BUILD_DIR")) return root;
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

void removeAll(Array* list, const std::vector<Node*>& objects) {
  for (Node* object : objects) {
    object->removeFromParent();
    list->removeObject(object);
  }
}

// The arena as the game built it, and what the benchmark put into it.
struct Stage {
  HeadlessHost host;
  std::string writable;
  int missing = 0;
  bool drawn = false;
  bool populated = false;
  size_t debris = 0;
  bool settled = false;
  std::vector<int> standingAt;
  std::vector<int> dogAt;
  unsigned next = 0;  // picks the place of the next bullet
  // The long game's living dogs, each with the frame it dies in; the dogs killed so far.
  bool longGame = false;
  std::deque<std::pair<ZombieDogObject*, long>> dogsDue;
  size_t dogsKilled = 0;
  long dogFrame = 0;

  ZombieObject* addZombie(int x, int skin) {
    ZombieObject* zombie = ZombieObject::create();
    zombie->InitNewZombie(scene, x, kGround, skin, 1);
    zombie->placementId = 0;
    zombie->isHatDropDone = true;
    scene->addChild(zombie, 300);
    zombieList->addObject(zombie);
    return zombie;
  }

  void addCorpse(int x, int skin) {
    ZombieObject* zombie = addZombie(x, skin);
    // Paid for already: the fade is what is left of it.
    zombie->isRewardGiven = true;
    zombie->life = 0;
    zombie->Zombie_Stand_Dead_Forward();
  }

  // A bullet as the hero's gun makes it, with its trail; one in ten flies at the zombies' height, the rest above
  // every head.
  void addBullet() {
    const unsigned n = next++;
    const float x = static_cast<float>(100 + (n * 97) % 800);
    const float y = n % 10 == 0 ? 320.0f : 600.0f;
    BulletObject* bullet = BulletObject::create();
    bullet->InitBulletObjectFirst(scene, x, y, "bullet.png", 100, 0, false, 0, 0, newhero->gun_damage);
    scene->addChild(bullet, 0);
    bulletList->addObject(bullet);
    EffectObject* trail = EffectObject::create();
    trail->initEffectObjectFirst(x + 500 - static_cast<float>(scene_off_set_x), y, "bullet_smoke.png");
    newhero->addChild(trail, 50);
    effectList->addObject(trail);
    trail->sprite->runAction(Sequence::create(
        FadeOut::create(0.1f),
        CallFuncND::create([trail](Node* node, void* data) { trail->removeEffectObjectSprite(node, data); }, trail)));
  }

  // A dog as the arena's spawner makes one, on the battle layer.
  ZombieDogObject* addDog(int x) {
    ZombieDogObject* dog = ZombieDogObject::create();
    dog->InitNewZombieDog(scene, x, kDogY, 15, 1);
    battle->addChild(dog, 640 - kDogY);
    zombieDogList->addObject(dog);
    return dog;
  }

  void populate() {
    for (int i = 0; i < kStanding; ++i) {
      const int x = 300 + 15 * i;
      ZombieObject* zombie = addZombie(x, 1 + i % 16);
      zombie->Zombie_Walk();
      standingAt.push_back(x);
    }
    for (int i = 0; i < kCorpses; ++i) addCorpse(320 + 30 * i, 1 + i % 16);
    for (int i = 0; i < kDogs; ++i) {
      const int x = 450 + 45 * i;
      addDog(x);
      dogAt.push_back(x);
    }
    populated = true;
  }

  // Back to the empty arena: every enemy, bullet, effect and figure goes.
  void clear() {
    for (Array* list : {zombieList, zombieDogList, bulletList, effectList, gameLabelList}) {
      std::vector<Node*> all;
      for (Ref* object : list->data()) all.push_back(static_cast<Node*>(object));
      removeAll(list, all);
    }
    standingAt.clear();
    dogAt.clear();
    populated = false;
    dogsDue.clear();
    dogsKilled = 0;
    dogFrame = 0;
    longGame = false;
  }

  // One frame's share of the long game's dogs, outside the timed frame: a new pair when due, and the deaths due,
  // as a dog's own update dies.
  void dogRhythm() {
    if (dogFrame % kDogPairEvery == 0) {
      const int x = 450 + 45 * static_cast<int>((dogFrame / kDogPairEvery) % 10);
      for (int i = 0; i < 2; ++i)
        dogsDue.push_back({addDog(x - static_cast<int>(scene_off_set_x)), dogFrame + kDogLives});
    }
    while (!dogsDue.empty() && dogsDue.front().second <= dogFrame) {
      ZombieDogObject* dog = dogsDue.front().first;
      dog->life = 0;
      if (dog->dogState == 1) {
        dog->ZombieDogRunDead();
      } else {
        dog->ZombieDogDead();
      }
      ++dogsKilled;
      dogsDue.pop_front();
    }
    ++dogFrame;
  }

  // The long game up to its last kill, undrawn and untimed.
  void playLongGame() {
    while (dogsKilled < kLongGameKills) {
      refill();
      dogRhythm();
      host.step(1);
    }
    longGame = true;
  }

  // Resting debris as a long game leaves it: shells that fell, stopped and faded out. The stage keeps the newest
  // GameScene::kMaxRestingDebris of them; its first frame takes away the rest of what is asked for.
  void setDebris(size_t count) {
    std::vector<Node*> pieces;
    for (Ref* object : freeFallingList->data()) pieces.push_back(static_cast<Node*>(object));
    removeAll(freeFallingList, pieces);
    for (size_t i = 0; i < count; ++i) {
      FreeFallingObject* piece = FreeFallingObject::create();
      piece->InitFreeFallingObjectFirst(static_cast<float>(20 + (i * 37) % 5100), 90, "buttlet_shell_1.png");
      piece->sprite->setScale(0.78f);
      piece->partKind = 1;
      piece->hasLanded = 1;
      piece->isFalling = false;
      piece->isFinished = true;
      piece->sprite->setOpacity(0);
      scene->addChild(piece, 0);
      freeFallingList->addObject(piece);
    }
    debris = count;
  }

  // Keeps the population as it was: outside the timed frame.
  void refill() {
    DataSave::hero_life = 200;
    // The spawn timer held back: the population is the benchmark's, in the empty arena too.
    addZombieCount = 1;
    if (!populated) return;
    size_t i = 0;
    int corpses = 0;
    for (Ref* object : zombieList->data()) {
      auto* zombie = static_cast<ZombieObject*>(object);
      if (zombie->life < 1) {
        ++corpses;
        continue;
      }
      if (i < standingAt.size()) zombie->worldX = standingAt[i++];
      zombie->life = kToughLife;
      zombie->moveSpeed = 0;
    }
    // A corpse whose fade ended has left the list.
    for (int c = corpses; c < kCorpses; ++c) addCorpse(320 + 30 * c, 1 + c % 16);
    i = 0;
    for (Ref* object : zombieDogList->data()) {
      auto* dog = static_cast<ZombieDogObject*>(object);
      if (i < dogAt.size()) dog->worldX = dogAt[i++];
      dog->life = kToughLife;
      dog->moveSpeed = 0;
    }
    while (bulletList->count() < kBullets) addBullet();
  }

  Scene* scene = nullptr;
  GameScene* battle = nullptr;
};

GameScene* battleLayer() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (!running) return nullptr;
  for (Node* child : running->getChildren()) {
    if (auto* layer = dynamic_cast<GameScene*>(child)) return layer;
  }
  return nullptr;
}

Stage* buildStage() {
  auto* s = new Stage();
  setLogSink([s](LogLevel level, const std::string&, const std::string& text) {
    if (level >= LogLevel::Warn && text.find("missing") != std::string::npos) ++s->missing;
  });
  std::string tmpl = (fs::temp_directory_path() / "qm-bench-battle-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  s->writable = tmpl + "/";

  Director::getInstance()->reset();
  Audio::getInstance()->setBackend(std::make_unique<SilentAudioBackend>());
  FileUtils* files = FileUtils::getInstance();
  files->reset();
  files->setWritablePath(s->writable);
  files->setResourceRoot(buildTree().string());
  Random::seed(1);
  DataManager::reset();

  // From launch, as a player gets there: ENDLESS on the title page, then the wipe.
  nativeStartUp(nullptr);
  if (!s->host.launch()) std::abort();
  const Size visible = Director::getInstance()->getVisibleSize();
  s->host.tap(Vec2(0.65f * visible.width, 0.15f * visible.height));
  for (int i = 0; i < 200 && Director::getInstance()->isSwitchingScene(); ++i) s->host.step(1);
  s->battle = battleLayer();
  if (!s->battle || !newhero) std::abort();
  s->scene = ::scene;
  return s;
}

Stage* gStage = nullptr;
// The SDL render driver of the drawn cases.
std::string gDriver;

Stage& stage() {
  if (!gStage) gStage = buildStage();
  return *gStage;
}

void tearDownStage() {
  if (!gStage) return;
  const std::string writable = gStage->writable;
  gStage->host.detachRenderer();
  Director::getInstance()->reset();
  releaseBattleObjectLists();
  delete gStage;
  gStage = nullptr;
  AutoreleasePool::instance().drain();
  KeyValueStore::destroyInstance();
  DataManager::reset();
  Audio::getInstance()->setBackend(nullptr);
  setLogSink(nullptr);
  std::error_code ec;
  fs::remove_all(writable, ec);
}

// The driver may still be drawing: one pixel read back waits for the whole frame.
void waitForDrawing(Stage& s) {
  Renderer* renderer = s.host.getRenderer();
  if (!renderer) return;
  const SDL_Rect one{0, 0, 1, 1};
  uint32_t pixel = 0;
  SDL_RenderReadPixels(renderer->getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

void configure(Stage& s, bool drawn, bool populated, size_t debris, bool longGame = false) {
  if (populated != s.populated || longGame != s.longGame) {
    s.clear();
    if (populated) s.populate();
    if (longGame) {
      // Played undrawn: drawing its 14,000 frames would only take time.
      if (s.drawn) {
        s.host.detachRenderer();
        s.drawn = false;
      }
      s.playLongGame();
    }
    s.settled = false;
  }
  if (drawn != s.drawn) {
    if (drawn) {
      if (Renderer* renderer = s.host.attachRenderer(960, 640)) gDriver = renderer->getDriverName();
    } else {
      s.host.detachRenderer();
    }
    s.drawn = drawn;
    s.settled = false;
  }
  if (debris != s.debris) {
    s.setDebris(debris);
    s.settled = false;
  }
  if (s.settled) return;
  for (int i = 0; i < kSettleFrames; ++i) {
    s.refill();
    if (s.longGame) s.dogRhythm();
    s.host.step(1);
    waitForDrawing(s);
  }
  s.settled = true;
}

double micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// Arguments: drawn (0 or 1), populated (0 the empty arena, 1 the firefight, 2 the empty arena late in a long game,
// its dogs still coming and dying while it is timed), resting debris pieces.
void BM_EndlessFrame(benchmark::State& state) {
  Stage& s = stage();
  const bool drawn = state.range(0) != 0;
  configure(s, drawn, state.range(1) == 1, static_cast<size_t>(state.range(2)), state.range(1) == 2);
  if (s.missing > 0) {
    state.SkipWithError("the resource pack lacks pictures the arena uses");
    return;
  }
  if (drawn && !s.host.getRenderer()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  if (!battleLayer() || newhero->isDown) {
    state.SkipWithError("the arena is not running");
    return;
  }
  Renderer* renderer = s.host.getRenderer();
  const uint64_t quadsBefore = renderer ? renderer->getStats().quads : 0;
  const uint64_t callsBefore = renderer ? renderer->getStats().geometryCalls : 0;
  Clock::duration total{};
  size_t enemies = 0, bullets = 0, effects = 0, labels = 0, dogs = 0, deadDogs = 0;
  for (auto _ : state) {
    s.refill();
    if (s.longGame) s.dogRhythm();
    const auto t0 = Clock::now();
    s.host.step(1);
    waitForDrawing(s);
    const auto t1 = Clock::now();
    total += t1 - t0;
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    enemies += zombieList->count() + zombieDogList->count();
    bullets += bulletList->count();
    effects += effectList->count();
    labels += gameLabelList->count();
    dogs += zombieDogList->count();
    for (Ref* object : zombieDogList->data()) deadDogs += static_cast<ZombieDogObject*>(object)->life < 1 ? 1 : 0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["frame_us"] = micros(total) / n;
  state.counters["frame_pct"] = micros(total) / n / kFrameUs * 100;
  state.counters["enemies"] = static_cast<double>(enemies) / n;
  state.counters["bullets"] = static_cast<double>(bullets) / n;
  state.counters["effects"] = static_cast<double>(effects) / n;
  state.counters["labels"] = static_cast<double>(labels) / n;
  state.counters["debris"] = static_cast<double>(freeFallingList->count());
  state.counters["dogs"] = static_cast<double>(dogs) / n;
  state.counters["dead_dogs"] = static_cast<double>(deadDogs) / n;
  state.counters["killed"] = static_cast<double>(s.dogsKilled);
  if (renderer) {
    state.counters["quads"] = static_cast<double>(renderer->getStats().quads - quadsBefore) / n;
    state.counters["calls"] = static_cast<double>(renderer->getStats().geometryCalls - callsBefore) / n;
  }
}

// The running scene as raw SDL2 would draw it: each sprite's corners worked out once, in draw order, drawn with its
// picture's own texture; labels stay the renderer's.
struct RawFrame {
  struct Item {
    SDL_Texture* texture = nullptr;  // null: a label
    SDL_Vertex corners[4];
    Label* label = nullptr;
    AffineTransform transform;
    uint8_t opacity = 0;
  };
  std::vector<Item> items;
  size_t sprites = 0;

  void record(Renderer& renderer, Node* node, const AffineTransform& parent, uint8_t parentOpacity) {
    if (!node->isVisible()) return;
    const AffineTransform t = parent * node->getNodeToParentTransform();
    const uint8_t opacity = static_cast<uint8_t>(unsigned(node->getOpacity()) * parentOpacity / 255);
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) record(renderer, children[i], t, opacity);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
      addSprite(renderer, *sprite, t, opacity);
    } else if (auto* label = dynamic_cast<Label*>(node)) {
      Item item;
      item.label = label;
      item.transform = t;
      item.opacity = opacity;
      items.push_back(item);
    }
    for (; i < children.size(); ++i) record(renderer, children[i], t, opacity);
  }

  void addSprite(Renderer& renderer, Sprite& sprite, const AffineTransform& t, uint8_t opacity) {
    Texture* texture = sprite.getTexture();
    SDL_Texture* sdl = texture ? renderer.textureFor(texture) : nullptr;
    const Rect box = sprite.getDrawBox();
    if (!sdl || opacity == 0 || box.size.width == 0 || box.size.height == 0) return;
    const float tw = static_cast<float>(texture->getPixelsWide()), th = static_cast<float>(texture->getPixelsHigh());
    const Rect& r = sprite.getTextureRect();
    const float x0 = r.getMinX(), y0 = r.getMinY();
    float uv[4][2];
    if (!sprite.isTextureRectRotated()) {
      const float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
      const float k[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      std::copy(&k[0][0], &k[0][0] + 8, &uv[0][0]);
    } else {
      const float x1 = x0 + r.size.height, y1 = y0 + r.size.width;
      const float k[4][2] = {{x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
      std::copy(&k[0][0], &k[0][0] + 8, &uv[0][0]);
    }
    int order[4] = {0, 1, 2, 3};
    if (sprite.isFlippedX()) {
      std::swap(order[0], order[1]);
      std::swap(order[2], order[3]);
    }
    if (sprite.isFlippedY()) {
      std::swap(order[0], order[3]);
      std::swap(order[1], order[2]);
    }
    const Vec2 local[4] = {{box.getMinX(), box.getMaxY()},
                           {box.getMaxX(), box.getMaxY()},
                           {box.getMaxX(), box.getMinY()},
                           {box.getMinX(), box.getMinY()}};
    Item item;
    item.texture = sdl;
    const Color3B& c = sprite.getColor();
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = t.apply(local[i]);
      item.corners[i] = {{p.x, p.y}, {c.r, c.g, c.b, opacity}, {uv[order[i]][0] / tw, uv[order[i]][1] / th}};
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    // What the renderer leaves out, off the output.
    const float w = static_cast<float>(renderer.getOutputWidth()), h = static_cast<float>(renderer.getOutputHeight());
    if (maxX < 0 || maxY < 0 || minX > w || minY > h) return;
    items.push_back(item);
    ++sprites;
  }

  void draw(Renderer& renderer) {
    // Clears the output, as the renderer's frame does.
    renderer.renderTree(nullptr);
    SDL_Renderer* sdl = renderer.getSDLRenderer();
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (Item& item : items) {
      if (item.texture) {
        SDL_RenderGeometry(sdl, item.texture, item.corners, 4, indices, 6);
      } else {
        renderer.drawLabel(*item.label, item.transform, item.opacity);
        renderer.present();  // sends the label's quads before the next raw call
      }
    }
  }
};

// The firefight frame drawn again and again, nothing updated. Argument: 0 node tree with atlas pages, 1 without,
// 2 raw SDL2.
void BM_FightDrawn(benchmark::State& state) {
  Stage& s = stage();
  configure(s, true, true, 0);
  Renderer* renderer = s.host.getRenderer();
  if (s.missing > 0 || !renderer || !battleLayer()) {
    state.SkipWithError("no arena to draw");
    return;
  }
  const int mode = static_cast<int>(state.range(0));
  renderer->setAtlasEnabled(mode == 0);
  RawFrame raw;
  if (mode == 2) raw.record(*renderer, Director::getInstance()->getRunningScene(), renderer->designToPixels(), 255);
  auto drawOnce = [&] {
    if (mode == 2) {
      raw.draw(*renderer);
    } else {
      renderer->render();
    }
    waitForDrawing(s);
  };
  drawOnce();  // uploads and packs what is new
  const uint64_t calls = renderer->getStats().geometryCalls, quads = renderer->getStats().quads;
  for (auto _ : state) drawOnce();
  const double n = static_cast<double>(state.iterations());
  // Raw SDL2's calls are its sprites' and the labels' through the renderer.
  state.counters["calls"] = static_cast<double>(renderer->getStats().geometryCalls - calls) / n +
                            (mode == 2 ? static_cast<double>(raw.sprites) : 0.0);
  state.counters["quads"] = static_cast<double>(renderer->getStats().quads - quads) / n +
                            (mode == 2 ? static_cast<double>(raw.sprites) : 0.0);
  state.counters["pages"] = static_cast<double>(renderer->getStats().atlasPages);
  renderer->setAtlasEnabled(true);
}

BENCHMARK(BM_FightDrawn)->ArgName("mode")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Repetitions(5);

BENCHMARK(BM_EndlessFrame)
    ->ArgNames({"drawn", "fight", "debris"})
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({0, 1, 300})
    ->Args({0, 1, 20000})
    ->Args({1, 0, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 20000})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// Last: the long game is played once and stays for the repetitions. A thousand frames a repetition, so that the
// kills go on at the game's pace through the timing without changing the count of dogs much.
BENCHMARK(BM_EndlessFrame)
    ->ArgNames({"drawn", "fight", "debris"})
    ->Args({0, 2, 0})
    ->Args({1, 2, 0})
    ->Iterations(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// Prints the usual table, then one line per case from the medians of the repetitions.
class FrameReporter : public benchmark::ConsoleReporter {
 public:
  FrameReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
        if (run.run_name.function_name == "BM_FightDrawn") {
          drawn_[run.run_name.args] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime(),
                                       run.counters.at("calls").value, run.counters.at("quads").value};
        } else {
          medians_[run.run_name.args] = run.counters;
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (const auto raw = drawn_.find("mode:2"); raw != drawn_.end() && raw->second.us > 0) {
      const Drawn& r = raw->second;
      for (const char* mode : {"mode:0", "mode:1"}) {
        const auto it = drawn_.find(mode);
        if (it == drawn_.end()) continue;
        const Drawn& d = it->second;
        std::printf(
            "firefight frame drawn alone, node tree %s atlas pages / raw SDL2 one texture a sprite: frame %.2f (%.0f "
            "us against %.0f us), %.0f draw calls against %.0f for %.0f quads, drawing thread's CPU %.0f ns a quad "
            "against %.0f (%.2f)\n",
            mode[5] == '0' ? "with" : "without", d.us / r.us, d.us, r.us, d.calls, r.calls, d.quads,
            d.cpuUs * 1000 / d.quads, r.cpuUs * 1000 / r.quads, (d.cpuUs / d.quads) / (r.cpuUs / r.quads));
      }
    }
    for (const char* drawn : {"0", "1"}) {
      const std::string prefix = std::string("drawn:") + drawn;
      const auto empty = medians_.find(prefix + "/fight:0/debris:0");
      const auto fight = medians_.find(prefix + "/fight:1/debris:0");
      if (empty == medians_.end() || fight == medians_.end()) continue;
      const double base = empty->second["frame_us"].value;
      const double us = fight->second["frame_us"].value;
      auto& c = fight->second;
      const std::string how = *drawn == '1' ? "drawn offscreen (" + gDriver + ", " +
                                                  std::to_string(static_cast<int>(c["quads"].value)) + " quads)"
                                            : "update alone";
      std::printf(
          "endless frame, %s, %.0f enemies, %.0f bullets, %.0f effects, %.0f labels: %.1f us = %.3f %% of the 25 ms "
          "frame%s; %.2f x the empty arena's frame (%.1f us)\n",
          how.c_str(), c["enemies"].value, c["bullets"].value, c["effects"].value, c["labels"].value, us,
          us / kFrameUs * 100, *drawn == '1' ? "" : " (goal 1 % or less)", base > 0 ? us / base : 0.0, base);
      for (const auto& [args, counters] : medians_) {
        if (args.rfind(prefix + "/fight:1/debris:", 0) != 0 || args == prefix + "/fight:1/debris:0") continue;
        auto with = counters;
        const double pieces = with["debris"].value - c["debris"].value;
        const double extra = with["frame_us"].value - us;
        std::printf(
            "  with %.0f resting pieces of debris: %.1f us = %.3f %% of the frame, %.2f x the same frame "
            "without them (%+.2f us per 1,000 pieces)\n",
            pieces, with["frame_us"].value, with["frame_us"].value / kFrameUs * 100,
            us > 0 ? with["frame_us"].value / us : 0.0, pieces > 0 ? extra / pieces * 1000 : 0.0);
      }
      const auto late = medians_.find(prefix + "/fight:2/debris:0");
      if (late == medians_.end()) continue;
      auto& d = late->second;
      std::printf(
          "  late in a long game, %.0f dogs killed (a pair every %d frames, each dead %d frames after it came): %.1f "
          "dogs in the list, %.1f of them dead; %.1f us = %.2f x the empty arena's frame\n",
          d["killed"].value, kDogPairEvery, kDogLives, d["dogs"].value, d["dead_dogs"].value, d["frame_us"].value,
          base > 0 ? d["frame_us"].value / base : 0.0);
    }
  }

 private:
  struct Drawn {
    double us = 0, cpuUs = 0, calls = 0, quads = 0;
  };
  std::map<std::string, std::map<std::string, benchmark::Counter>> medians_;
  std::map<std::string, Drawn> drawn_;
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Mesa's software rasteriser would take every core of a machine that others build on.
  setenv("LP_NUM_THREADS", "2", 0);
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
