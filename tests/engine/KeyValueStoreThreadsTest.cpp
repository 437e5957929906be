#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Application.h"
#include "engine/storage/KeyValueStore.h"
#include "support/PowerCutFileOps.h"
#include "support/StoreSandbox.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;
using testsupport::PowerCutFileOps;
using Loss = PowerCutFileOps::Loss;
using Values = std::map<std::string, KeyValueStore::Value>;

const std::string kDir = "/data/";
const std::string kPath = kDir + "settings.kv";

// Generation n of a small store; the padding changes the file's length from one generation to the next.
Values generation(int n) {
  return {{"n", n}, {"even", n % 2 == 0}, {"pad", std::string(static_cast<size_t>(n * 37 % 300), 'x')}};
}

void fill(KeyValueStore& store, int n) {
  store.setInt("n", n);
  store.setBool("even", n % 2 == 0);
  store.setString("pad", std::string(static_cast<size_t>(n * 37 % 300), 'x'));
}

// The generation a store loaded: -1 for defaults, -2 for anything that is not one whole generation.
int loadedGeneration(const KeyValueStore& store) {
  if (store.values().empty()) return -1;
  const int n = store.getInt("n", -2);
  return n >= 0 && store.values() == generation(n) ? n : -2;
}

int parsedGeneration(const std::optional<std::string>& bytes) {
  if (!bytes) return -1;
  Values values;
  std::string error;
  if (!KeyValueStore::parse(*bytes, values, error)) return -2;
  auto it = values.find("n");
  if (it == values.end() || !std::holds_alternative<int>(it->second)) return -2;
  const int n = std::get<int>(it->second);
  return values == generation(n) ? n : -2;
}

// A save sequence: a positive step commits that generation, 0 waits for the flush.
struct Sequence {
  const char* name;
  std::vector<int> steps;
};

struct Acks {
  int last = -1;
  int beforeLast = -1;
  int committed = -1;
};

Acks play(KeyValueStore& store, const Sequence& sequence, int base) {
  Acks acks{base, -1, base};  // no previous generation at first
  for (int step : sequence.steps) {
    if (step > 0) {
      fill(store, step);
      store.commit();
      acks.committed = step;
    } else if (store.waitForFlush() && acks.committed != acks.last) {
      acks.beforeLast = acks.last;
      acks.last = acks.committed;
    }
  }
  return acks;
}

// At every point of a save sequence the power goes, losing what was not synced: the store that starts afterwards
// loads one whole generation, never older than the last one acknowledged, with nothing set aside; and the previous
// generation beside it is whole and at most one acknowledged save behind.
TEST(KeyValueStorePowerCut, EveryCutPointLoadsAWholeGenerationNoOlderThanTheLastAcknowledged) {
  const Sequence sequences[] = {
      {"each save waited for", {1, 0, 2, 0, 3, 0, 4, 0}},
      {"saves in bursts", {1, 0, 2, 3, 4, 0, 5, 6, 0, 7, 0}},
  };
  struct Start {
    const char* name;
    bool earlierSave;
  };
  const Start starts[] = {{"fresh install", false}, {"an earlier save on the device", true}};
  const Loss losses[] = {Loss::Unsynced, Loss::UnsyncedData};

  for (const Sequence& sequence : sequences) {
    for (const Start& start : starts) {
      const int base = start.earlierSave ? 0 : -1;
      auto freshDisk = [&] {
        auto disk = std::make_shared<PowerCutFileOps>();
        if (start.earlierSave) disk->putSynced(kPath, KeyValueStore::serialize(generation(0)));
        return disk;
      };
      uint64_t operations = 0;
      {
        auto disk = freshDisk();
        KeyValueStore store(kPath, disk);
        play(store, sequence, base);
        operations = disk->operations();
      }
      // Coalescing makes the count vary from run to run; a few more points cover that.
      for (uint64_t cutAt = 1; cutAt <= operations + 6; ++cutAt) {
        for (Loss loss : losses) {
          SCOPED_TRACE(std::string(sequence.name) + ", " + start.name + ", cut before operation " +
                       std::to_string(cutAt) + (loss == Loss::Unsynced ? ", names lost" : ", names kept"));
          testsupport::LogCapture log;
          auto disk = freshDisk();
          Acks acks;
          {
            KeyValueStore store(kPath, disk);
            disk->cutBefore(cutAt, loss);
            acks = play(store, sequence, base);
          }
          disk->powerOn();
          log.clear();

          {
            KeyValueStore reopened(kPath, disk);
            const int loaded = loadedGeneration(reopened);
            EXPECT_GE(loaded, acks.last) << "an acknowledged save was lost";
            EXPECT_LE(loaded, acks.committed);
            EXPECT_TRUE(log.problems().empty()) << log.problems().front();
          }
          const int previous = parsedGeneration(disk->contents(kPath + ".prev"));
          EXPECT_NE(previous, -2) << "the previous generation is not whole";
          EXPECT_GE(previous, acks.beforeLast) << "the previous generation lags";
        }
      }
    }
  }
}

// A file left by an older version may have its name on the device but not its data: it is synced before it may
// become the previous generation.
TEST(KeyValueStorePowerCut, UnsyncedFileFromAnOlderVersionIsSyncedBeforeItIsKept) {
  auto disk = std::make_shared<PowerCutFileOps>();
  disk->putUnsynced(kPath, KeyValueStore::serialize(generation(0)));
  {
    KeyValueStore store(kPath, disk);
    ASSERT_EQ(loadedGeneration(store), 0);
    fill(store, 1);
    store.commit();
    ASSERT_TRUE(store.waitForFlush());
  }
  disk->cut(Loss::UnsyncedData);
  disk->powerOn();
  EXPECT_EQ(parsedGeneration(disk->contents(kPath)), 1);
  EXPECT_EQ(parsedGeneration(disk->contents(kPath + ".prev")), 0);
}

// Threads that commit under a shared lock, as the money callbacks do under the game lock, and wait for the flush:
// whenever a wait says yes, a cut at that moment keeps at least what that thread committed.
TEST(KeyValueStoreThreads, AcknowledgedCommitsAreOnTheDeviceWhileOthersKeepCommitting) {
  auto disk = std::make_shared<PowerCutFileOps>();
  disk->setSyncDelayMs(1);
  KeyValueStore store(kPath, disk);
  std::mutex gameLock;
  int counter = 0;
  constexpr int kThreads = 6;
  constexpr int kCommitsEach = 25;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kCommitsEach; ++i) {
        int mine = 0;
        {
          std::lock_guard<std::mutex> lock(gameLock);
          mine = ++counter;
          store.setInt("counter", mine);
          store.commit();
        }
        if (!store.waitForFlush()) ++failures;
        Values onDevice;
        std::string error;
        auto bytes = disk->durableContents(kPath);
        if (!bytes || !KeyValueStore::parse(*bytes, onDevice, error) || std::get<int>(onDevice["counter"]) < mine) {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(store.getInt("counter", 0), kThreads * kCommitsEach);
}

// The frame thread never waits for a slow device: a burst of commits costs a few writes, the newest snapshot
// replacing the queued ones, and reads see each new value at once.
TEST(KeyValueStoreThreads, QueuedSnapshotIsReplacedByANewerOne) {
  auto disk = std::make_shared<PowerCutFileOps>();
  disk->setSyncDelayMs(20);
  KeyValueStore store(kPath, disk);
  constexpr int kCommits = 200;
  for (int n = 1; n <= kCommits; ++n) {
    fill(store, n);
    EXPECT_TRUE(store.commit());
    ASSERT_EQ(store.getInt("n", 0), n);
  }
  EXPECT_TRUE(store.waitForFlush());
  EXPECT_LT(disk->writes(), kCommits / 10) << "queued snapshots were each written";
  EXPECT_EQ(parsedGeneration(disk->durableContents(kPath)), kCommits);
}

// A phone may end a process in the background without a word: going there waits for the device.
TEST(KeyValueStoreThreads, GoingToTheBackgroundFlushesTheGamesStore) {
  testsupport::StoreSandbox sandbox;
  auto disk = std::make_shared<PowerCutFileOps>();
  disk->setSyncDelayMs(20);
  engine::KeyValueStore::setInstanceFileOps(disk);
  struct RealDiskAfterwards {
    ~RealDiskAfterwards() {
      KeyValueStore::destroyInstance();
      KeyValueStore::setInstanceFileOps(nullptr);
    }
  } realDiskAfterwards;
  KeyValueStore* store = KeyValueStore::getInstance();
  fill(*store, 3);
  store->commit();
  engine::enterBackground();
  disk->cut(Loss::Unsynced);
  disk->powerOn();
  EXPECT_EQ(parsedGeneration(disk->contents(sandbox.storePath())), 3);
}

}  // namespace
