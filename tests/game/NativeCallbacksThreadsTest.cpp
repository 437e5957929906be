#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "app/DataSave.h"
#include "app/NativeCallbacks.h"
#include "engine/base/GameLock.h"
#include "engine/storage/KeyValueStore.h"
#include "support/PowerCutFileOps.h"
#include "support/StoreSandbox.h"

namespace {

// Every saved field in memory against the save game on disk.
void expectStoredEqualsMemory(const testsupport::StoreSandbox& dir) {
  const auto stored = dir.storedValues();
  for (const SaveKey& key : saveKeys()) {
    SCOPED_TRACE(key.name);
    auto it = stored.find(key.name);
    ASSERT_NE(it, stored.end());
    switch (key.kind) {
      case SaveKey::Kind::Int: EXPECT_EQ(std::get<int>(it->second), *key.intField); break;
      case SaveKey::Kind::Bool: EXPECT_EQ(std::get<bool>(it->second), *key.boolField); break;
      case SaveKey::Kind::String: EXPECT_EQ(std::get<std::string>(it->second), *key.stringField); break;
    }
  }
}

// One frame of the game as far as money goes: under the game lock, spend and save.
void playFrame() {
  std::lock_guard<std::recursive_mutex> frame(engine::gameLock());
  DataSave::money -= 1;
  DataSave::saveData();
}

// Callback i of a worker: the five in turn, half through the C++ entry and half through the exported JNI
// function that a phone's VM calls.
const NativeCallback& deliver(int i) {
  const NativeCallback& callback = nativeCallbacks()[static_cast<size_t>(i) % nativeCallbacks().size()];
  if (i % 2 == 0) {
    callback.entry();
  } else {
    callback.jni(nullptr, nullptr);
  }
  return callback;
}

void storeMoney(int money) {
  engine::KeyValueStore::destroyInstance();
  auto* store = engine::KeyValueStore::getInstance();
  store->setInt("money", money);
  ASSERT_TRUE(store->commit());
  engine::KeyValueStore::destroyInstance();
}

// The store on a disk that can lose power, holding `money` synced, for as long as it lives; then the real disk.
class PowerCutDisk {
 public:
  PowerCutDisk(const testsupport::StoreSandbox& dir, int money, int syncDelayMs = 0) : path_(dir.storePath()) {
    disk_->setSyncDelayMs(syncDelayMs);
    disk_->putSynced(path_, engine::KeyValueStore::serialize({{"money", money}}));
    engine::KeyValueStore::destroyInstance();
    engine::KeyValueStore::setInstanceFileOps(disk_);
  }
  ~PowerCutDisk() {
    engine::KeyValueStore::destroyInstance();
    engine::KeyValueStore::setInstanceFileOps(nullptr);
  }
  PowerCutDisk(const PowerCutDisk&) = delete;
  PowerCutDisk& operator=(const PowerCutDisk&) = delete;

  // The power goes now and comes back: the money the device holds.
  int moneyAfterACut() {
    disk_->cut(testsupport::PowerCutFileOps::Loss::Unsynced);
    disk_->powerOn();
    engine::KeyValueStore onDevice(path_, disk_);
    return onDevice.getInt("money", -1);
  }

 private:
  std::string path_;
  std::shared_ptr<testsupport::PowerCutFileOps> disk_ = std::make_shared<testsupport::PowerCutFileOps>();
};

TEST(NativeCallbacksThreads, ThousandCallbacksWhileTheFrameThreadPlays) {
  testsupport::StoreSandbox dir;
  storeMoney(1000);
  DataSave::forgetLoaded();
  DataSave::getData();
  ASSERT_EQ(DataSave::money, 1000);

  constexpr int kWorkers = 8;
  constexpr int kCallbacksEach = 125;
  std::atomic<int> workersLeft{kWorkers};
  std::atomic<bool> start{false};
  int frames = 0;
  std::thread frameThread([&] {
    while (!start.load()) std::this_thread::yield();
    while (workersLeft.load() > 0 || frames < 50) {
      playFrame();
      ++frames;
      // The lock is free between frames, as in the frame loop; back to back, a slow build starves the callbacks
      // that come back for it after waiting for the device.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::vector<long long> added(kWorkers, 0);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      while (!start.load()) std::this_thread::yield();
      for (int i = 0; i < kCallbacksEach; ++i) added[w] += deliver(w + i).amount;
      workersLeft.fetch_sub(1);
    });
  }
  start.store(true);
  for (auto& worker : workers) worker.join();
  frameThread.join();

  const long long expected = 1000 + std::accumulate(added.begin(), added.end(), 0LL) - frames;
  EXPECT_EQ(DataSave::money, expected);
  expectStoredEqualsMemory(dir);

  engine::KeyValueStore::destroyInstance();
  DataSave::money = -1;
  DataSave::getData();
  EXPECT_EQ(DataSave::money, expected);
}

// Before the first load the memory holds no game yet: a callback waits for the first load, which adds and saves
// its money, and returns only once that save is on the device.
TEST(NativeCallbacksThreads, CallbackBeforeTheFirstLoadWaitsForItsSave) {
  struct Case {
    const char* label;
    std::vector<int> callbacks;  // indices into nativeCallbacks(), each from a Java thread of its own
    int expected;
  };
  const Case cases[] = {
      {"one in-game reward", {0}, 600},
      {"all five", {0, 1, 2, 3, 4}, 500 + 100 + 200 + 2000 + 9999 + 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testsupport::StoreSandbox dir;
    PowerCutDisk disk(dir, 500);
    DataSave::forgetLoaded();
    DataSave::money = 0;

    std::atomic<int> returned{0};
    std::vector<std::thread> javaSide;
    for (int index : c.callbacks) {
      javaSide.emplace_back([&returned, index] {
        nativeCallbacks()[static_cast<size_t>(index)].entry();
        ++returned;
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(returned.load(), 0) << "acknowledged before the game was loaded";
    EXPECT_EQ(DataSave::money, 0);

    DataSave::getData();
    for (auto& thread : javaSide) thread.join();
    EXPECT_EQ(DataSave::money, c.expected);
    // The power goes the moment the last callback returned.
    EXPECT_EQ(disk.moneyAfterACut(), c.expected);

    // Applied once: a later reload finds the same sum.
    DataSave::getData();
    EXPECT_EQ(DataSave::money, c.expected);
  }
}

// Callbacks racing the first load: whichever side of it each one lands on, none is lost or counted twice.
TEST(NativeCallbacksThreads, CallbacksRacingTheFirstLoadAllCount) {
  testsupport::StoreSandbox dir;
  storeMoney(500);
  DataSave::forgetLoaded();
  DataSave::money = 0;

  constexpr int kWorkers = 4;
  constexpr int kCallbacksEach = 50;
  std::atomic<bool> start{false};
  std::vector<long long> added(kWorkers, 0);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    workers.emplace_back([&, w] {
      while (!start.load()) std::this_thread::yield();
      for (int i = 0; i < kCallbacksEach; ++i) added[w] += deliver(w + i).amount;
    });
  }
  start.store(true);
  DataSave::getData();
  for (auto& worker : workers) worker.join();

  const long long expected = 500 + std::accumulate(added.begin(), added.end(), 0LL);
  EXPECT_EQ(DataSave::money, expected);
  EXPECT_EQ(dir.storedMoney(), expected);
  expectStoredEqualsMemory(dir);
}

// In the background the frame loop is stopped; a purchase that completes then is on disk without any frame.
TEST(NativeCallbacksThreads, CallbackInTheBackgroundIsSavedWithoutAFrame) {
  testsupport::StoreSandbox dir;
  storeMoney(500);
  DataSave::forgetLoaded();
  DataSave::getData();

  std::thread frameThread([] {
    for (int i = 0; i < 10; ++i) playFrame();
  });
  frameThread.join();  // the game goes to the background
  ASSERT_EQ(dir.storedMoney(), 490);

  std::thread javaSide([] { NativeCallbacks::buyMoneyLotDone(); });
  javaSide.join();
  EXPECT_EQ(DataSave::money, 490 + 9999);
  EXPECT_EQ(dir.storedMoney(), 490 + 9999);
  expectStoredEqualsMemory(dir);
}

// The Java side takes a callback's return as the purchase delivered: the power going the moment it returns must
// not take the money with it, even from a slow card.
TEST(NativeCallbacksThreads, CallbackReturnsOnlyOnceItsMoneyIsOnTheDevice) {
  testsupport::StoreSandbox dir;
  PowerCutDisk disk(dir, 500, 5);
  DataSave::forgetLoaded();
  DataSave::getData();
  ASSERT_EQ(DataSave::money, 500);

  long long expected = 500;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE("callback " + std::to_string(i));
    std::thread javaSide([&] { expected += deliver(i).amount; });
    javaSide.join();
    EXPECT_EQ(disk.moneyAfterACut(), expected);
  }
}

}  // namespace
