/*
 * Drives the ad and purchase bridge in both directions against a live Java VM. Going out, the
 * tests fire the requests in kAdmobRequests and read back call counters kept on the Java side.
 * Coming in, Java code calls the native methods, and the tests compare the money in memory and on
 * disk. The fixture clears the activity's counters before each test, and the last test looks up
 * the exported names in the game library itself.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cctype>
#include <mutex>
#include <string>
#include <thread>

#include "app/AdmobHelper.h"
#include "app/DataSave.h"
#include "app/NativeCallbacks.h"
#include "engine/base/GameLock.h"
#include "engine/base/JavaCall.h"
#include "game/AdmobRequests.h"
#include "support/StoreSandbox.h"
#include "support/TestJvm.h"

namespace {

constexpr const char* kActivity = "org/quellmoor/app/QuellmoorActivity";
constexpr const char* kProbe = "org/quellmoor/test/JavaProbe";

class AdmobHelperJvm : public ::testing::Test {
 protected:
  void SetUp() override {
    env = testJvmEnv();
    ASSERT_NE(env, nullptr);
    callStaticVoid(env, kActivity, "resetCounts");
    // Drops what the VM printed earlier, so the checks for empty output at the end of a test see
    // only that test's own.
    takeJvmOutput();
  }
  // Runs even if a test stops early, so a redirected class path can't reach the next test.
  void TearDown() override { NativeActivityClassName = savedClassName; }

  int callCount(const char* method) { return callStaticIntWithString(env, kActivity, "callCount", method); }
  int totalCalls() { return callStaticInt(env, kActivity, "totalCalls"); }

  JNIEnv* env = nullptr;
  const char* savedClassName = NativeActivityClassName;
};

TEST_F(AdmobHelperJvm, ActivityClassPathIsTheJavaSides) { EXPECT_STREQ(NativeActivityClassName, kActivity); }

TEST_F(AdmobHelperJvm, EachRequestCallsItsJavaMethodOnceAndLeavesNoReference) {
  for (const AdmobRequest& request : kAdmobRequests) {
    SCOPED_TRACE(request.javaMethod);
    // The total runs on through the loop, so it is compared by difference; it catches a request
    // that also calls some other Java method.
    const int totalBefore = totalCalls();
    request.call();
    EXPECT_EQ(callCount(request.javaMethod), 1);
    EXPECT_EQ(totalCalls(), totalBefore + 1);

    // The watch starts after one call has been made, so anything set up only once is not taken for
    // a leak.
    LocalRefWatch watch(env);
    for (int i = 0; i < LocalRefWatch::kLeakRepeats; ++i) request.call();
    EXPECT_EQ(watch.finish(), "");
    EXPECT_EQ(callCount(request.javaMethod), 1 + LocalRefWatch::kLeakRepeats);
  }
}

// A Java side without the class, or with the methods missing and one that throws: nothing happens, nothing is
// left pending, and the game's next request to the real activity goes through.
TEST_F(AdmobHelperJvm, BrokenJavaSideLeavesTheNextRequestWorking) {
  struct Case {
    const char* label;
    const char* classPath;
    int throws;
  };
  const Case cases[] = {
      {"missing class", "org/quellmoor/app/NoSuchActivity", 0},
      {"missing methods, one throwing", "org/quellmoor/test/FaultySide", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Only the activity's counters are reset between cases, so this one is also measured by
    // difference.
    const int thrownBefore = callStaticInt(env, "org/quellmoor/test/FaultySide", "thrownCount");
    NativeActivityClassName = c.classPath;
    {
      LocalRefWatch watch(env);
      for (const AdmobRequest& request : kAdmobRequests) request.call();
      // Checked before the next Java calls, most of which JNI forbids while an exception is
      // pending.
      EXPECT_FALSE(env->ExceptionCheck());
      EXPECT_EQ(watch.finish(), "");
    }
    NativeActivityClassName = savedClassName;
    EXPECT_EQ(callStaticInt(env, "org/quellmoor/test/FaultySide", "thrownCount"), thrownBefore + c.throws);
    EXPECT_EQ(totalCalls(), 0);

    AdmobHelper::showAdsBtn();
    EXPECT_EQ(callCount("showAdsBtnJni"), 1);
    // Clears the call just made, or the next case would find a total of 1 where it expects 0.
    callStaticVoid(env, kActivity, "resetCounts");
  }
}

// A worker thread the VM has never seen is attached for the requests and detached again when it ends.
TEST_F(AdmobHelperJvm, RequestFromANewThreadWorksAndTheThreadIsDetached) {
  const int threadsBefore = callStaticInt(env, kProbe, "liveThreads");
  // Both start at values that fail the checks below, in case the worker never sets them.
  int threadsDuring = -1;
  bool wasAttached = true;
  std::thread worker([&] {
    JNIEnv* ignored = nullptr;
    // Must come before the first request, which attaches the thread.
    wasAttached = testJvm()->GetEnv(reinterpret_cast<void**>(&ignored), JNI_VERSION_1_6) == JNI_OK;
    for (const AdmobRequest& request : kAdmobRequests) request.call();
    engine::JavaMethodInfo info;
    // The fixture's env belongs to the main thread and is not valid here, so the worker gets its
    // own through the bridge's lookup.
    if (engine::getStaticMethodInfo(info, kProbe, "liveThreads", "()I")) {
      threadsDuring = info.env->CallStaticIntMethod(info.classID, info.methodID);
      engine::finishJavaCall(info);
    }
  });
  worker.join();
  EXPECT_FALSE(wasAttached);
  for (const AdmobRequest& request : kAdmobRequests) EXPECT_EQ(callCount(request.javaMethod), 1) << request.javaMethod;
  EXPECT_EQ(threadsDuring, threadsBefore + 1);
  EXPECT_EQ(callStaticInt(env, kProbe, "liveThreads"), threadsBefore);
  EXPECT_EQ(takeJvmOutput(), "");
}

// The activity's native methods, called from Java code as a purchase or reward completes: each adds its amount
// and the save game on disk shows it at once.
TEST_F(AdmobHelperJvm, NativeMethodsCalledFromJavaAddMoneyAndSave) {
  testsupport::StoreSandbox dir;
  // The sandbox has to exist first; then whatever was loaded earlier is dropped and read anew, so
  // the sums start from 0.
  DataSave::forgetLoaded();
  DataSave::getData();
  ASSERT_EQ(DataSave::money, 0);

  enum class From { JavaCaller, JavaThreadOfItsOwn, InsideAFrame };
  const std::pair<From, const char*> ways[] = {
      {From::JavaCaller, "a Java caller"},
      {From::JavaThreadOfItsOwn, "a Java thread of its own"},
      {From::InsideAFrame, "inside a frame"},
  };
  int expected = 0;
  for (const auto& [from, label] : ways) {
    for (const NativeCallback& callback : nativeCallbacks()) {
      SCOPED_TRACE(std::string(callback.name) + " from " + label);
      bool delivered = false;
      if (from == From::JavaThreadOfItsOwn) {
        delivered = callStaticVoidWithString(env, kActivity, "deliverOnOwnThread", callback.name);
      } else if (from == From::InsideAFrame) {
        // The frame thread holds the game lock; a Java side calling back from inside a request must not block.
        std::lock_guard<std::recursive_mutex> frame(engine::gameLock());
        // The mutex is recursive, so a callback arriving on this same thread can lock it again.
        delivered = callStaticVoidWithString(env, kActivity, "deliver", callback.name);
      } else {
        delivered = callStaticVoidWithString(env, kActivity, "deliver", callback.name);
      }
      ASSERT_TRUE(delivered);
      expected += callback.amount;
      EXPECT_EQ(DataSave::money, expected);
      EXPECT_EQ(dir.storedMoney(), expected);
    }
  }
  // Amounts written out apart from the callback table: 12399 for each way, 37197 for the three.
  EXPECT_EQ(expected, 3 * (100 + 200 + 2000 + 9999 + 100));

  engine::KeyValueStore::destroyInstance();
  // No sum of the amounts gives -1, so the total can only return by being loaded again.
  DataSave::money = -1;
  DataSave::getData();
  EXPECT_EQ(DataSave::money, expected);
  EXPECT_EQ(takeJvmOutput(), "");
}

// On a phone the VM finds the native methods by their exported names in the library the activity loads.
TEST_F(AdmobHelperJvm, GameLibraryExportsTheNativeMethodsByTheirJavaNames) {
  // Builds the class part of a JNI symbol: a slash becomes "_" and an underscore "_1", so a/b_c
  // gives a_b_1c.
  std::string mangled;
  for (const char* p = NativeActivityClassName; *p; ++p) {
    if (*p == '/') {
      mangled += '_';
    } else if (*p == '_') {
      mangled += "_1";
    } else {
      ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(*p))) << "needs more JNI escaping: " << *p;
      mangled += *p;
    }
  }
  // RTLD_NOW makes an unresolved symbol fail here and not at a later call.
  void* library = dlopen(QM_GAME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "JNI_OnLoad"), nullptr);
  for (const NativeCallback& callback : nativeCallbacks()) {
    const std::string symbol = "Java_" + mangled + "_" + callback.name;
    EXPECT_NE(dlsym(library, symbol.c_str()), nullptr) << symbol;
  }
  dlclose(library);
}

}  // namespace
