// A long endless game played by a seeded random player, headless, from launch: the title page, ENDLESS, the arena,
// game over or the home button, the title page again. Between frames it checks what must hold however long the game
// runs, and it reports the cost of a frame as the stage fills up with debris.
//
//   quellmoor_soak [--frames N] [--seed S] [--draw] [--report-every N]
//
// Exits non-zero at the first broken invariant, naming the frame and the seed that reproduce it.

#include <SDL.h>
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
#include <set>
#include <string>

#include "app/DataManager.h"
#include "app/NativeStartUp.h"
#include "battle/GameGlobals.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SpriteFrame.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "soak/SoakPlayer.h"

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
// Dogs are never removed before their game ends: two a spawn, at the same 1.5 spawns every 20 frames at most.
size_t maxDogs(long gameFrames) { return static_cast<size_t>(2 * (gameFrames * 3 / (2 * kFramesPerTick) + 2)); }
// Effects: blood stains fade over 30 s (1,200 frames), everything else is gone within a second; stains come from
// deaths, melee blows and bites. At most 2,000: more than one stain every frame for the whole 30 s.
constexpr size_t kMaxEffects = 2000;
// Labels: each fades over 5 s (200 frames); one for each hit, kill and wave. At most 1,000, five a frame for 5 s.
constexpr size_t kMaxLabels = 1000;
// Dropped loot: the arena seeds none and its random zombies drop no hat.
constexpr size_t kMaxLoot = 0;

struct Options {
  long frames = 20000;
  uint64_t seed = 1;
  bool draw = false;
  long reportEvery = 10000;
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

  std::mutex logMutex;
  std::set<std::string> problems;
  std::string missing;

  double windowMean() const {
    const long count = std::min<long>(frame, kWindow);
    double sum = 0;
    for (long i = 0; i < count; ++i) sum += costs[static_cast<size_t>(i)];
    return count > 0 ? sum / static_cast<double>(count) : 0;
  }

  void record(double us) {
    costs[static_cast<size_t>(frame % kWindow)] = us;
    const soak::Screen screen = soak::currentScreen();
    const bool arena = soak::battleLayer() != nullptr && zombieList;
    if (!arena && inArena) endGame();
    if (arena && !inArena) {
      ++games;
      gameStart = frame;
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
    if (!soak::battleLayer() || !zombieList) return {};
    if (scene_off_set_x > 0 || scene_off_set_x < -max_scene_off_set_x) {
      std::snprintf(what, sizeof what, "scene_off_set_x %d outside [-%d, 0]", scene_off_set_x, max_scene_off_set_x);
      return what;
    }
    if (scene_off_set_y != 0) {
      std::snprintf(what, sizeof what, "scene_off_set_y %d is not 0", scene_off_set_y);
      return what;
    }
    const long played = frame - gameStart + 1;
    const std::pair<const char*, std::pair<const Array*, size_t>> bounds[] = {
        {"bulletList", {bulletList, kMaxBullets}},           {"zombieList", {zombieList, kMaxZombies}},
        {"zombieDogList", {zombieDogList, maxDogs(played)}}, {"effectList", {effectList, kMaxEffects}},
        {"gameLabelList", {gameLabelList, kMaxLabels}},      {"haveFindStuffList", {haveFindStuffList, kMaxLoot}},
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
    std::printf("; games %d, wave %d now, best %d; peak RSS %.1f MiB\n", games, inArena ? endlessWaveNumber : 0,
                bestWave, peakResidentMiB());
    std::fflush(stdout);
  }

  void summary() {
    std::printf("peaks in any game:");
    for (auto [name, list] : lists()) std::printf(" %s %zu", name, peaks[name]);
    std::printf(
        " (bounds: bullets %zu, zombies %zu, effects %zu, labels %zu, loot %zu; dogs 3 per 20 frames of a game)\n",
        kMaxBullets, kMaxZombies, kMaxEffects, kMaxLabels, kMaxLoot);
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
    std::fprintf(stderr, "usage: %s [--frames N] [--seed S] [--draw] [--report-every N]\n", argv[0]);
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
  std::string broken;
  while (soak->frame < options.frames && broken.empty()) {
    const int frames = player.move();
    broken = soak->check();
    for (int i = 0; i < frames && soak->frame < options.frames && broken.empty(); ++i) {
      gFrame = soak->frame + 1;
      const auto t0 = Clock::now();
      host.step(1);
      if (Renderer* renderer = host.getRenderer()) {
        // The driver may still be drawing, and would queue frame after frame: one pixel read back waits for it.
        const SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer->getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
      }
      const auto t1 = Clock::now();
      soak->record(std::chrono::duration<double, std::micro>(t1 - t0).count());
      ++soak->frame;
      broken = soak->check();
      if (soak->frame == kWindow) soak->report("start");
      if (options.reportEvery > 0 && soak->frame % options.reportEvery == 0 && soak->frame != options.frames &&
          soak->frame != kWindow) {
        soak->report("progress");
      }
    }
  }
  soak->report(broken.empty() ? "end" : "broken");
  soak->summary();
  std::printf("player: %d taps on ENDLESS, %d on the home button\n", player.endlessTaps(), player.homeTaps());
  if (!broken.empty()) {
    std::printf("soak: BROKEN in frame %ld (--seed %llu): %s\n", soak->frame,
                static_cast<unsigned long long>(options.seed), broken.c_str());
  } else if (soak->games < 1) {
    broken = "the arena was never entered";
    std::printf("soak: BROKEN: %s\n", broken.c_str());
  } else {
    std::printf("soak: all invariants held\n");
  }
  std::fflush(stdout);
  host.detachRenderer();
  tearDown(writable);
  return broken.empty() ? 0 : 1;
}
