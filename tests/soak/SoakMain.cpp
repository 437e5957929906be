// A long whole game played by a seeded random player, headless, from launch: the title page, STORY through the hero
// editor and the city map into the story's areas and their doors, ENDLESS into the arena, the bag and the shops, the
// safe house, game over and home. Now and then the game goes to the background and comes back, and money arrives
// from a Java thread of its own. Between frames the soak checks what must hold however long the game runs (list
// bounds, the scroll range, missing resources, the bag flag, the money to the unit and the stored save), and it
// reports where the player went, what a frame costs as the stage fills up with debris, and the peak memory.
//
//   quellmoor_soak [--frames N] [--seed S] [--draw] [--report-every N] [--expect-every-screen]
//
// Exits non-zero at the first broken invariant, naming the frame and the seed that reproduce it; with
// --expect-every-screen also when a screen of the game was never reached.

#include <SDL.h>
#include <malloc.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>

#include "app/DataManager.h"
#include "app/DataSave.h"
#include "app/NativeCallbacks.h"
#include "app/NativeStartUp.h"
#include "battle/GameGlobals.h"
#include "battle/GameScene.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/GameLock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/display/Renderer.h"
#include "engine/host/HeadlessHost.h"
#include "engine/pictures/Font.h"
#include "engine/pictures/SpriteFrame.h"
#include "engine/pictures/Texture.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "soak/SoakMoney.h"
#include "soak/SoakPlayer.h"

#if defined(__SANITIZE_ADDRESS__)
#define QM_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_SOAK_ASAN 1
#endif
#endif
#ifdef QM_SOAK_ASAN
// From the sanitizer runtime (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();

// AddressSanitizer keeps freed blocks in a quarantine of 256 MiB by default, which fills over tens of thousands of
// frames and reads as a growing peak; a small one still catches a block used soon after it was freed. ASAN_OPTIONS
// still overrides it.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
#endif

using namespace engine;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWindow = 1000;
constexpr int kFramesPerTick = 20;  // the arena's spawn timer after its first spawn
constexpr int kMaxOwed = 100;       // the arena never owes more spawns than this

// Bounds of the object lists, from how long each kind of object lives and how fast the game can make them.
//
// Bullets: a pellet is gone 11 frames after its shot, a flame 21; a gun fires at most every second frame (the
// kick-back and the recoil each take at least one frame); a shot is at most 6 pellets.
constexpr size_t kMaxBullets = 6 * (22 / 2);
// Zombies: the living ones belong to the wave under way, at most its first spawn and the 100 owed after it; a
// corpse fades for 60 s (2,400 frames), and there are at most 1.5 spawns every 20 frames (the timer's, and a wave's
// first spawn, which comes with the last kill, at most every other tick).
constexpr size_t kMaxZombies = (kMaxOwed + 1) + (2400 / kFramesPerTick) * 3 / 2 + 2;
// Dogs: two a spawn, and a dead one leaves after the same 60 s fade as a zombie's corpse: twice the zombies' bound.
// A wave may end with its dogs alive, but they chase the hero and each bites every 100 frames within reach, so a
// pack larger than a wave's would end the game within a second.
constexpr size_t kMaxDogs = 2 * kMaxZombies;
// Effects: blood stains fade over 30 s (1,200 frames), everything else is gone within a second; stains come from
// deaths, melee blows and bites. At most 2,000: more than one stain every frame for the whole 30 s.
constexpr size_t kMaxEffects = 2000;
// Labels: each fades over 5 s (200 frames); one for each hit, kill and wave. At most 1,000, five a frame for 5 s.
constexpr size_t kMaxLabels = 1000;
// Dropped loot: the arena seeds none and its random zombies drop no hat.
constexpr size_t kMaxLoot = 0;
// Debris: at most GameScene::kMaxRestingDebris pieces lie still, and a piece falls for a second or two at most:
// what is still falling comes from the last few dozen frames (a shell at most every second frame, a few limbs a
// kill). At most 1,000 falling, far above what a game makes.
constexpr size_t kMaxDebris = GameScene::kMaxRestingDebris + 1000;

struct Options {
  long frames = 20000;
  uint64_t seed = 1;
  bool draw = false;
  long reportEvery = 10000;
  bool everyScreen = false;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) {
      options.frames = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--seed" && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--report-every" && hasValue) {
      options.reportEvery = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--draw") {
      options.draw = true;
    } else if (arg == "--expect-every-screen") {
      options.everyScreen = true;
    } else {
      return false;
    }
  }
  return options.frames > 0;
}

// The frame being played and the seed, for the crash line.
volatile sig_atomic_t gFrame = 0;
uint64_t gSeed = 0;

void writeNumber(unsigned long long n) {
  char digits[24];
  int i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0 && i > 0);
  ssize_t ignored = ::write(STDERR_FILENO, digits + i, sizeof digits - i);
  (void)ignored;
}

void onCrash(int sig) {
  const char head[] = "\nsoak: crashed in frame ";
  ssize_t ignored = ::write(STDERR_FILENO, head, sizeof head - 1);
  writeNumber(static_cast<unsigned long long>(gFrame));
  const char mid[] = " with --seed ";
  ignored = ::write(STDERR_FILENO, mid, sizeof mid - 1);
  writeNumber(gSeed);
  ignored = ::write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

double peakResidentMiB() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The heap in use now, without what the allocator keeps free.
double liveHeapMiB() {
#ifdef QM_SOAK_ASAN
  return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
  return static_cast<double>(::mallinfo2().uordblks) / (1024.0 * 1024.0);
#endif
}

size_t sizeOf(const Array* list) { return list ? list->count() : 0; }

// What the soak watches from frame to frame.
struct Soak {
  Options options;
  long frame = 0;
  // The last kWindow frame costs, in microseconds.
  std::array<double, kWindow> costs{};
  // Arena frames with the update running, grouped by debris count (in thousands of pieces).
  struct Bucket {
    long frames = 0;
    double cost = 0;
    double enemies = 0;
  };
  std::map<size_t, Bucket> byDebris;
  // Least squares of cost against debris over the same frames.
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;

  int games = 0;
  bool inArena = false;
  long gameStart = 0;
  int bestWave = 0;
  size_t peakDebris = 0;
  long gameFrames = 0;
  size_t debrisLeft = 0;
  long longestGame = 0;
  size_t longestGameDebris = 0;
  int longestGameWave = 0;
  std::map<std::string, size_t> peaks;
  const void* arenaScene = nullptr;

  // Frames on each screen and the times it was entered; stages entered by their scene number.
  std::array<long, soak::kScreenCount> screenFrames{};
  std::array<int, soak::kScreenCount> screenVisits{};
  soak::Screen lastScreen = soak::Screen::Other;
  std::map<int, int> areaVisits;
  const void* lastStage = nullptr;
  int backgrounds = 0;
  // The frame an area was first entered in, the last time that happened: its pictures stay cached from then on.
  long lastFirstVisit = 0;

  std::mutex logMutex;
  std::set<std::string> problems;
  std::string missing;

  double windowMean() const {
    const long count = std::min<long>(frame, kWindow);
    double sum = 0;
    for (long i = 0; i < count; ++i) sum += costs[static_cast<size_t>(i)];
    return count > 0 ? sum / static_cast<double>(count) : 0;
  }

  static bool endlessStage() { return DataSave::nowPlaySceneNumber >= 600; }

  void countScreen(soak::Screen screen) {
    const auto index = static_cast<size_t>(screen);
    ++screenFrames[index];
    if (screen != lastScreen) ++screenVisits[index];
    lastScreen = screen;
    const GameScene* stage = soak::battleLayer();
    if (stage && stage != lastStage && screen != soak::Screen::Switching) {
      if (++areaVisits[DataSave::nowPlaySceneNumber] == 1) lastFirstVisit = frame;
    }
    if (screen != soak::Screen::Switching) lastStage = stage;
  }

  void record(double us) {
    costs[static_cast<size_t>(frame % kWindow)] = us;
    const soak::Screen screen = soak::currentScreen();
    countScreen(screen);
    const GameScene* stage = soak::battleLayer();
    const bool arena = stage != nullptr && zombieList && endlessStage();
    if (inArena && (!arena || stage != arenaScene)) {
      endGame();
      inArena = false;
    }
    if (arena && !inArena) {
      ++games;
      gameStart = frame;
      arenaScene = stage;
    }
    inArena = arena;
    if (!arena) return;
    bestWave = std::max(bestWave, endlessWaveNumber);
    peakDebris = std::max(peakDebris, sizeOf(freeFallingList));
    for (auto [name, list] : lists()) peaks[name] = std::max(peaks[name], sizeOf(list));
    if (screen != soak::Screen::Battle) return;
    const double debris = static_cast<double>(sizeOf(freeFallingList));
    Bucket& bucket = byDebris[sizeOf(freeFallingList) / 1000];
    ++bucket.frames;
    bucket.cost += us;
    bucket.enemies += static_cast<double>(sizeOf(zombieList) + sizeOf(zombieDogList));
    n += 1;
    sx += debris;
    sy += us;
    sxx += debris * debris;
    sxy += debris * us;
  }

  // A game has ended (the lists stay as it left them until the next one begins).
  void endGame() {
    const long length = frame - gameStart;
    gameFrames += length;
    debrisLeft += sizeOf(freeFallingList);
    if (length > longestGame) {
      longestGame = length;
      longestGameDebris = sizeOf(freeFallingList);
      longestGameWave = endlessWaveNumber;
    }
  }

  static std::array<std::pair<const char*, const Array*>, 7> lists() {
    return {{{"zombies", zombieList},
             {"dogs", zombieDogList},
             {"bullets", bulletList},
             {"effects", effectList},
             {"labels", gameLabelList},
             {"loot", haveFindStuffList},
             {"debris", freeFallingList}}};
  }

  // The first broken invariant, or empty.
  std::string check() {
    char what[256];
    {
      std::lock_guard<std::mutex> lock(logMutex);
      if (!missing.empty()) return "the game asked for something the resource pack lacks: " + missing;
    }
    if (!Director::getInstance()->isSwitchingScene() && !soak::bagFlagExplained()) {
      return std::string("the bag flag is raised with no bag or cash shop open on the ") +
             soak::screenName(soak::currentScreen());
    }
    if (!soak::battleLayer() || !zombieList) return {};
    if (scene_off_set_x > 0 || scene_off_set_x < -max_scene_off_set_x) {
      std::snprintf(what, sizeof what, "scene_off_set_x %d outside [-%d, 0]", scene_off_set_x, max_scene_off_set_x);
      return what;
    }
    if (scene_off_set_y != 0) {
      std::snprintf(what, sizeof what, "scene_off_set_y %d is not 0", scene_off_set_y);
      return what;
    }
    // The story's areas place and drop their own cast and loot; the arena's counts follow from its spawn timer.
    const bool arena = inArena && endlessStage();
    const long played = frame - gameStart + 1;
    const std::pair<const char*, std::pair<const Array*, size_t>> bounds[] = {
        {"bulletList", {bulletList, kMaxBullets}},
        {"zombieList", {zombieList, kMaxZombies}},
        {"zombieDogList", {zombieDogList, arena ? kMaxDogs : SIZE_MAX}},
        {"effectList", {effectList, kMaxEffects}},
        {"gameLabelList", {gameLabelList, kMaxLabels}},
        {"haveFindStuffList", {haveFindStuffList, arena ? kMaxLoot : SIZE_MAX}},
        {"freeFallingList", {freeFallingList, kMaxDebris}},
    };
    for (const auto& [name, bound] : bounds) {
      if (sizeOf(bound.first) > bound.second) {
        std::snprintf(what, sizeof what, "%s holds %zu, above its bound of %zu (frame %ld of this game)", name,
                      sizeOf(bound.first), bound.second, played);
        return what;
      }
    }
    return {};
  }

  void report(const char* when) {
    std::printf("[%s] frame %ld: %.1f us a frame (mean of the last %ld); lists:", when, frame, windowMean(),
                std::min<long>(frame, kWindow));
    for (auto [name, list] : lists()) std::printf(" %s %zu", name, sizeOf(list));
    // Pictures stay cached once used, so the heap grows with each one seen for the first time; the live objects
    // tell a leak apart.
    std::printf(
        "; games %d, wave %d now, best %d; peak RSS %.1f MiB, heap in use %.1f MiB, %zu pictures cached, %lld live "
        "objects\n",
        games, inArena ? endlessWaveNumber : 0, bestWave, peakResidentMiB(), liveHeapMiB(),
        TextureCache::getInstance()->size(), static_cast<long long>(Ref::liveCount()));
    std::fflush(stdout);
  }

  // The screens a whole game has that the player never reached, and a story area if none was entered.
  std::string missedScreens() const {
    using soak::Screen;
    std::string out;
    for (Screen screen : {Screen::Title, Screen::Editor, Screen::Map, Screen::House, Screen::Battle, Screen::GameOver,
                          Screen::Bag, Screen::WeaponShop, Screen::CashShop}) {
      if (screenVisits[static_cast<size_t>(screen)] > 0) continue;
      if (!out.empty()) out += ", ";
      out += soak::screenName(screen);
    }
    const bool story = std::any_of(areaVisits.begin(), areaVisits.end(), [](auto visit) { return visit.first < 600; });
    if (!story) out += out.empty() ? "a story area" : ", a story area";
    return out;
  }

  void screens() const {
    std::printf("screens (frames, visits):");
    for (int i = 0; i < soak::kScreenCount; ++i) {
      const auto index = static_cast<size_t>(i);
      std::printf("%s %s %ld/%d", i == 0 ? "" : ",", soak::screenName(static_cast<soak::Screen>(i)),
                  screenFrames[index], screenVisits[index]);
    }
    std::printf("\nstages entered, by scene number:");
    for (auto [number, visits] : areaVisits) std::printf(" %d x%d", number, visits);
    std::printf("\n");
  }

  void summary() {
    std::printf("peaks in any game:");
    for (auto [name, list] : lists()) std::printf(" %s %zu", name, peaks[name]);
    std::printf(" (bounds: bullets %zu, zombies %zu, dogs %zu, effects %zu, labels %zu, loot %zu)\n", kMaxBullets,
                kMaxZombies, kMaxDogs, kMaxEffects, kMaxLabels, kMaxLoot);
    std::printf("arena frames by debris (freeFallingList) count:\n  %-12s %8s %10s %14s\n", "debris", "frames",
                "us/frame", "zombies+dogs");
    for (const auto& [thousands, bucket] : byDebris) {
      char range[32];
      std::snprintf(range, sizeof range, "%zu-%zu", thousands * 1000, thousands * 1000 + 999);
      const double frames = static_cast<double>(bucket.frames);
      std::printf("  %-12s %8ld %10.1f %14.1f\n", range, bucket.frames, bucket.cost / frames, bucket.enemies / frames);
    }
    // A fit over a few hundred pieces would be noise.
    const double denominator = n * sxx - sx * sx;
    if (peakDebris >= 1000 && n > 1 && denominator > 0) {
      const double slope = (n * sxy - sx * sy) / denominator;
      std::printf("frame cost against debris: %+.2f us per 1,000 pieces (least squares over %.0f arena frames)\n",
                  slope * 1000, n);
    }
    std::printf("most debris in a game: %zu pieces\n", peakDebris);
    if (inArena) endGame();
    if (games > 0) {
      std::printf(
          "games: %d, %.0f frames each on average, leaving %.1f pieces of debris per 1,000 frames; the longest %ld "
          "frames, to wave %d, left %zu pieces\n",
          games, static_cast<double>(gameFrames) / games,
          gameFrames > 0 ? 1000.0 * static_cast<double>(debrisLeft) / static_cast<double>(gameFrames) : 0.0,
          longestGame, longestGameWave, longestGameDebris);
    }
    std::lock_guard<std::mutex> lock(logMutex);
    for (const std::string& line : problems) std::printf("log: %s\n", line.c_str());
    std::fflush(stdout);
  }
};

void tearDown(const std::string& writable) {
  Director::getInstance()->reset();
  // The stage's objects go with the lists; anything still alive after this is a leak.
  releaseBattleObjectLists();
  AutoreleasePool::instance().drain();
  Audio::getInstance()->setBackend(nullptr);
  FontCache::getInstance()->clear();
  KeyValueStore::destroyInstance();
  DataManager::reset();
  TextureCache::getInstance()->removeAllTextures();
  SpriteFrameCache::getInstance()->removeAllSpriteFrames();
  SkeletonData::purgeCache();
  FileUtils::getInstance()->reset();
  setLogSink(nullptr);
  std::error_code ec;
  fs::remove_all(writable, ec);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--frames N] [--seed S] [--draw] [--report-every N] [--expect-every-screen]\n",
                 argv[0]);
    return 2;
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Mesa's software rasteriser would take every core of a machine that others build on.
  if (options.draw) setenv("LP_NUM_THREADS", "2", 0);
  gSeed = options.seed;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(sig, onCrash);

  auto soak = std::make_unique<Soak>();
  soak->options = options;
  setLogSink([&soak](LogLevel level, const std::string& tag, const std::string& text) {
    if (level < LogLevel::Warn) return;
    std::lock_guard<std::mutex> lock(soak->logMutex);
    const std::string line = tag + ": " + text;
    if (soak->problems.size() < 20) soak->problems.insert(line);
    if (soak->missing.empty() && text.find("missing") != std::string::npos) soak->missing = line;
  });

  std::string tmpl = (fs::temp_directory_path() / "quellmoor-soak-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    std::perror("mkdtemp");
    return 2;
  }
  const std::string writable = tmpl + "/";

  // As a fresh install: an empty writable directory over the build tree's generated resource pack.
  Director::getInstance()->reset();
  Audio::getInstance()->setBackend(std::make_unique<SilentAudioBackend>());
  FileUtils* files = FileUtils::getInstance();
  files->reset();
  files->setWritablePath(writable);
  files->setResourceRoot(QM_BUILD_DIR);
  files->addSearchPath("res");
  // The game's own random numbers are the same in every run; the seed drives the player alone.
  Random::seed(1);
  Random::clearScript();

  HeadlessHost host;
  nativeStartUp(nullptr);
  if (!host.launch()) {
    std::fprintf(stderr, "soak: the game did not launch\n");
    tearDown(writable);
    return 1;
  }
  if (options.draw && !host.attachRenderer()) {
    std::fprintf(stderr, "soak: no offscreen renderer\n");
    tearDown(writable);
    return 1;
  }
  std::printf("soak: seed %llu, %ld frames, %s\n", static_cast<unsigned long long>(options.seed), options.frames,
              options.draw ? "drawn offscreen" : "not drawn");

  soak::SoakPlayer player(host, options.seed);
  // The Java side and the trips to the background follow a generator of their own, so the player's moves stay
  // those of its seed.
  std::mt19937_64 side(options.seed * 2654435761u + 1);
  auto sideChance = [&side](double p) { return std::uniform_real_distribution<double>(0, 1)(side) < p; };
  const std::string storePath = writable + "settings.kv";
  auto java = std::make_unique<soak::JavaSide>(storePath);
  soak::MoneyLedger ledger;
  if (!DataSave::hasLoaded()) {
    std::fprintf(stderr, "soak: the title page did not load the save game\n");
    tearDown(writable);
    return 1;
  }
  {
    std::lock_guard<std::recursive_mutex> lock(gameLock());
    ledger.start(DataSave::money);
  }
  // One operation of the frame thread with the game lock held throughout, its change of the money judged.
  auto guarded = [&](soak::MoneyLedger::Kind kind, const auto& operation) {
    std::lock_guard<std::recursive_mutex> lock(gameLock());
    const int before = DataSave::money;
    operation();
    std::string broken = ledger.record(kind, before, DataSave::money);
    if (broken.empty()) broken = ledger.checkBalance(DataSave::money, java->paid());
    return broken;
  };
  // The money in the stored save against the game's, as a phone that ends the process now would keep it.
  auto storedMoneyKept = [&]() -> std::string {
    java->drain();
    std::lock_guard<std::recursive_mutex> lock(gameLock());
    KeyValueStore::getInstance()->waitForFlush();
    KeyValueStore stored(storePath);
    const int kept = stored.getInt("money", -1);
    if (kept == DataSave::money) return {};
    return "the stored save holds money " + std::to_string(kept) + ", the game " + std::to_string(DataSave::money);
  };

  // Peak memory after the first kMemoryMark frames, and again once the last area first entered after them has
  // loaded its pictures (a short while after its first entry): the run must stay flat from then on.
  double rssAfterFirst = 0;
  constexpr long kMemoryMark = 10000;
  constexpr long kSettle = 500;
  double rssSettled = 0;
  long settledAt = 0;
  double heapAfterFirst = 0;
  std::string broken;
  while (soak->frame < options.frames && broken.empty()) {
    // Now and then a purchase completes or an advertisement pays, on the Java side's own thread.
    if (sideChance(0.01)) java->post(static_cast<size_t>(side() % nativeCallbacks().size()));
    // Now and then the game goes to the background: fingers cancelled, frames stopped, money arriving all the
    // same, and what is stored by then is what a killed process keeps.
    if (sideChance(0.002)) {
      ++soak->backgrounds;
      broken = guarded(soak::MoneyLedger::Kind::Touch, [&] { player.cancelFingers(); });
      if (broken.empty()) broken = guarded(soak::MoneyLedger::Kind::Quiet, [&] { host.background(); });
      const int arriving = static_cast<int>(side() % 3);
      for (int i = 0; i < arriving; ++i) java->post(static_cast<size_t>(side() % nativeCallbacks().size()));
      if (broken.empty()) broken = storedMoneyKept();
      host.step(2);  // no frame runs while in the background
      if (broken.empty()) broken = guarded(soak::MoneyLedger::Kind::Quiet, [&] { host.foreground(); });
      continue;
    }
    int frames = 1;
    if (broken.empty()) broken = guarded(soak::MoneyLedger::Kind::Touch, [&] { frames = player.move(); });
    if (broken.empty()) broken = soak->check();
    for (int i = 0; i < frames && soak->frame < options.frames && broken.empty(); ++i) {
      gFrame = soak->frame + 1;
      const auto t0 = Clock::now();
      broken = guarded(soak::MoneyLedger::Kind::Frame, [&] { host.step(1); });
      if (Renderer* renderer = host.getRenderer()) {
        // The driver may still be drawing, and would queue frame after frame: one pixel read back waits for it.
        const SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer->getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      }
      const auto t1 = Clock::now();
      soak->record(std::chrono::duration<double, std::micro>(t1 - t0).count());
      ++soak->frame;
      if (broken.empty()) broken = soak->check();
      if (broken.empty()) broken = java->problem();
      if (soak->frame == kMemoryMark) {
        rssAfterFirst = rssSettled = peakResidentMiB();
        heapAfterFirst = liveHeapMiB();
        settledAt = kMemoryMark;
      }
      if (soak->frame > kMemoryMark && soak->frame == soak->lastFirstVisit + kSettle) {
        rssSettled = peakResidentMiB();
        settledAt = soak->frame;
      }
      if (soak->frame == kWindow) soak->report("start");
      if (options.reportEvery > 0 && soak->frame % options.reportEvery == 0 && soak->frame != options.frames &&
          soak->frame != kWindow) {
        soak->report("progress");
      }
    }
  }
  java->drain();
  if (broken.empty()) broken = java->problem();
  if (broken.empty()) broken = storedMoneyKept();
  if (broken.empty()) {
    std::lock_guard<std::recursive_mutex> lock(gameLock());
    broken = ledger.checkBalance(DataSave::money, java->paid());
  }
  const double rssAtEnd = peakResidentMiB();
  // A short run may meet an area or a shop for the first time after the mark, and load its pictures then: only a
  // long run is held to the bound.
  if (broken.empty() && options.frames >= 5 * kMemoryMark && rssSettled > 0 && rssAtEnd > 1.10 * rssSettled) {
    char what[160];
    std::snprintf(what, sizeof what, "peak memory grew from %.1f MiB at frame %ld to %.1f MiB", rssSettled, settledAt,
                  rssAtEnd);
    broken = what;
  }
  soak->report(broken.empty() ? "end" : "broken");
  soak->summary();
  soak->screens();
  std::printf("player: %d taps on STORY, %d on ENDLESS, %d on the home button, %d on doors, %d on search buttons\n",
              player.storyTaps(), player.endlessTaps(), player.homeTaps(), player.doorTaps(), player.searchTaps());
  {
    std::lock_guard<std::recursive_mutex> lock(gameLock());
    std::printf(
        "money: %d callbacks from the Java thread paid %lld; the game %+lld (%d purchases took %lld); balance %d; "
        "%d trips to the background\n",
        java->delivered(), java->paid(), ledger.byGame(), ledger.purchases(), ledger.taken(), DataSave::money,
        soak->backgrounds);
  }
  if (rssAfterFirst > 0) {
    std::printf("memory: peak RSS %.1f MiB after %ld frames, %.1f MiB at the end (x%.3f)", rssAfterFirst, kMemoryMark,
                rssAtEnd, rssAtEnd / rssAfterFirst);
    if (settledAt != kMemoryMark) {
      std::printf("; an area first entered in frame %ld: %.1f MiB at frame %ld, x%.3f from there", soak->lastFirstVisit,
                  rssSettled, settledAt, rssAtEnd / rssSettled);
    }
    const double heapAtEnd = liveHeapMiB();
    std::printf("; heap in use %.1f MiB after %ld frames, %.1f MiB at the end (x%.3f)\n", heapAfterFirst, kMemoryMark,
                heapAtEnd, heapAfterFirst > 0 ? heapAtEnd / heapAfterFirst : 0.0);
  }
  java.reset();
  if (!broken.empty()) {
    std::printf("soak: BROKEN in frame %ld (--seed %llu): %s\n", soak->frame,
                static_cast<unsigned long long>(options.seed), broken.c_str());
  } else if (soak->games < 1) {
    broken = "the arena was never entered";
    std::printf("soak: BROKEN: %s\n", broken.c_str());
  } else if (const std::string missed = soak->missedScreens(); options.everyScreen && !missed.empty()) {
    broken = "never reached: " + missed;
    std::printf("soak: BROKEN: %s\n", broken.c_str());
  } else {
    std::printf("soak: all invariants held\n");
  }
  std::fflush(stdout);
  host.detachRenderer();
  tearDown(writable);
  return broken.empty() ? 0 : 1;
}
