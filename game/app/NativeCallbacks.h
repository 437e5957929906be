#pragma once

#include <jni.h>

#include <span>

// Money from the Java side: completed purchases and rewarded advertisements. The Java activity may call these on
// any thread at any time; each adds its amount under the game lock and saves at once, so it is kept even while the
// frame loop is stopped, and returns only once that save is on the device. One that arrives before the save game's
// first load waits for that load.
class NativeCallbacks {
 public:
  NativeCallbacks() = delete;

  static void rewardInGameDone();
  static void buyMoneyFewDone();
  static void buyMoneyLittleDone();
  static void buyMoneyLotDone();
  static void rewardInShopDone();

  static void addMoney(int amount);

  // Run by the first DataSave::getData with the game lock held: adds what waited and saves.
  static void applyPending();

  // Binds the native methods of NativeActivityClassName to this code. A phone's VM finds them by their exported
  // Java_ names in the library it loaded; a VM created inside a host process does not search the executable,
  // so such a host calls this once.
  static bool registerNatives(JNIEnv* env);
};

// One native method of the activity: its Java name, what it adds, the C++ entry and the exported JNI function.
struct NativeCallback {
  const char* name;
  int amount;
  void (*entry)();
  void(JNICALL* jni)(JNIEnv*, jobject);
};

std::span<const NativeCallback> nativeCallbacks();

// The exported native methods of the activity class (see NativeActivityClassName); both arguments are ignored.
extern "C" {
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_rewardInGameDone(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_buyMoneyFewDone(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_buyMoneyLittleDone(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_buyMoneyLotDone(JNIEnv*, jobject);
JNIEXPORT void JNICALL Java_org_quellmoor_app_QuellmoorActivity_rewardInShopDone(JNIEnv*, jobject);
}
