#include "app/NativeCallbacks.h"

#include <array>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "app/AdmobHelper.h"
#include "app/DataSave.h"
#include "engine/base/GameLock.h"
#include "engine/base/JavaCall.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {

constexpr const char* kTag = "NativeCallbacks";

// Amounts that arrived before the first load, in order; guarded by the game lock.
std::vector<int>& pendingAmounts() {
  static std::vector<int> pending;
  return pending;
}

// A callback before the first load waits for the load to add and save its amount. Numbered in arrival order;
// the load marks all that it took as applied.
struct PendingWait {
  std::mutex mutex;
  std::condition_variable applied;
  uint64_t queued = 0;
  uint64_t appliedUpTo = 0;
};
PendingWait& pendingWait() {
  static PendingWait wait;
  return wait;
}
// The game loads as it starts; a callback that comes before the game ever does is acknowledged after this.
constexpr auto kLoadWait = std::chrono::seconds(10);

// A purchase never wraps the balance round to a negative sum.
int addClamped(int money, int amount) {
  long long sum = static_cast<long long>(money) + amount;
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return static_cast<int>(sum);
}

// Nothing may unwind into the VM's frames.
void fromJava(void (*entry)()) {
  try {
    entry();
  } catch (...) {
    engine::logError(kTag, "a native callback failed");
  }
}

}  // namespace

void NativeCallbacks::rewardInGameDone() { addMoney(100); }
void NativeCallbacks::buyMoneyFewDone() { addMoney(200); }
void NativeCallbacks::buyMoneyLittleDone() { addMoney(2000); }
void NativeCallbacks::buyMoneyLotDone() { addMoney(9999); }
void NativeCallbacks::rewardInShopDone() { addMoney(100); }

void NativeCallbacks::addMoney(int amount) {
  uint64_t waitFor = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(engine::gameLock());
    if (DataSave::hasLoaded()) {
      DataSave::money = addClamped(DataSave::money, amount);
      DataSave::saveData();
    } else {
      // Saving now would write the defaults over the stored game: the first load adds it.
      pendingAmounts().push_back(amount);
      std::lock_guard<std::mutex> counting(pendingWait().mutex);
      waitFor = ++pendingWait().queued;
    }
  }
  // The Java side takes the return as the purchase delivered: only once it is on the device. The frame thread
  // goes on meanwhile.
  if (waitFor > 0) {
    PendingWait& wait = pendingWait();
    std::unique_lock<std::mutex> waiting(wait.mutex);
    if (!wait.applied.wait_for(waiting, kLoadWait, [&] { return wait.appliedUpTo >= waitFor; })) {
      engine::logError(kTag, "money kept for the first load, not yet on the device: %d", amount);
      return;
    }
  }
  engine::KeyValueStore* store = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(engine::gameLock());
    store = engine::KeyValueStore::getInstance();
  }
  if (!store->waitForFlush()) engine::logError(kTag, "money added but not yet on the device: %d", amount);
}

void NativeCallbacks::applyPending() {
  std::lock_guard<std::recursive_mutex> lock(engine::gameLock());
  auto& pending = pendingAmounts();
  if (pending.empty()) return;
  for (int amount : pending) DataSave::money = addClamped(DataSave::money, amount);
  pending.clear();
  DataSave::saveData();
  {
    std::lock_guard<std::mutex> counting(pendingWait().mutex);
    pendingWait().appliedUpTo = pendingWait().queued;
  }
  pendingWait().applied.notify_all();
}

extern "C" {
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_rewardInGameDone(JNIEnv*, jobject) {
  fromJava(NativeCallbacks::rewardInGameDone);
}
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_buyMoneyFewDone(JNIEnv*, jobject) {
  fromJava(NativeCallbacks::buyMoneyFewDone);
}
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_buyMoneyLittleDone(JNIEnv*, jobject) {
  fromJava(NativeCallbacks::buyMoneyLittleDone);
}
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_buyMoneyLotDone(JNIEnv*, jobject) {
  fromJava(NativeCallbacks::buyMoneyLotDone);
}
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_rewardInShopDone(JNIEnv*, jobject) {
  fromJava(NativeCallbacks::rewardInShopDone);
}
}

namespace {

constexpr std::array<NativeCallback, 5> kCallbacks = {{
    {"rewardInGameDone", 100, NativeCallbacks::rewardInGameDone,
     Java_org_quellmoor_app_QuellmoorActivity_rewardInGameDone},
    {"buyMoneyFewDone", 200, NativeCallbacks::buyMoneyFewDone,
     Java_org_quellmoor_app_QuellmoorActivity_buyMoneyFewDone},
    {"buyMoneyLittleDone", 2000, NativeCallbacks::buyMoneyLittleDone,
     Java_org_quellmoor_app_QuellmoorActivity_buyMoneyLittleDone},
    {"buyMoneyLotDone", 9999, NativeCallbacks::buyMoneyLotDone,
     Java_org_quellmoor_app_QuellmoorActivity_buyMoneyLotDone},
    {"rewardInShopDone", 100, NativeCallbacks::rewardInShopDone,
     Java_org_quellmoor_app_QuellmoorActivity_rewardInShopDone},
}};

}  // namespace

std::span<const NativeCallback> nativeCallbacks() { return kCallbacks; }

bool NativeCallbacks::registerNatives(JNIEnv* env) {
  if (!env) return false;
  jclass activity = env->FindClass(NativeActivityClassName);
  if (engine::clearJavaException(env) || !activity) {
    engine::logDebug(kTag, "class not found: %s", NativeActivityClassName);
    return false;
  }
  std::array<JNINativeMethod, kCallbacks.size()> methods{};
  for (size_t i = 0; i < kCallbacks.size(); ++i) {
    methods[i].name = const_cast<char*>(kCallbacks[i].name);
    methods[i].signature = const_cast<char*>("()V");
    methods[i].fnPtr = reinterpret_cast<void*>(kCallbacks[i].jni);
  }
  jint result = env->RegisterNatives(activity, methods.data(), static_cast<jint>(methods.size()));
  bool failed = engine::clearJavaException(env) || result != JNI_OK;
  env->DeleteLocalRef(activity);
  if (failed) engine::logDebug(kTag, "cannot register the native callbacks on %s", NativeActivityClassName);
  return !failed;
}
