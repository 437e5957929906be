/*
 * Runs the static-method lookup and the call cleanup of JavaCall against a JVM. The fixture
 * fetches the environment and drains earlier JVM output before each test. Most tests repeat a
 * lookup or call under a LocalRefWatch, whose finish() returns an empty string when there is
 * nothing to report. Every lookup is followed by finishJavaCall, which releases the class
 * reference and clears a pending exception.
 */
#include <gtest/gtest.h>

#include "engine/base/JavaCall.h"
#include "support/TestJvm.h"

namespace {

constexpr const char* kActivity = "org/quellmoor/app/QuellmoorActivity";
constexpr const char* kFaulty = "org/quellmoor/test/FaultySide";
constexpr const char* kProbe = "org/quellmoor/test/JavaProbe";

class JavaCallJvm : public ::testing::Test {
 protected:
  void SetUp() override {
    env = testJvmEnv();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use a
    // null env.
    ASSERT_NE(env, nullptr);
    takeJvmOutput();
  }
  JNIEnv* env = nullptr;
};

// The leak check used below must be able to fail: a leak of one reference per call trips it, the same calls
// without the leak do not.
TEST_F(JavaCallJvm, LocalRefWatchSeesALeak) {
  {
    LocalRefWatch watch(env);
    // FindClass returns a new local reference each time, and dropping the result does not release
    // it.
    for (int i = 0; i < LocalRefWatch::kLeakRepeats; ++i) env->FindClass(kActivity);
    EXPECT_NE(watch.finish().find("JNI local refs"), std::string::npos);
  }
  {
    LocalRefWatch watch(env);
    for (int i = 0; i < LocalRefWatch::kLeakRepeats; ++i) env->DeleteLocalRef(env->FindClass(kActivity));
    EXPECT_EQ(watch.finish(), "");
  }
}

TEST_F(JavaCallJvm, LookupsLeaveNoReferenceAndNoException) {
  struct Case {
    const char* label;
    const char* classPath;
    const char* method;
    const char* signature;
    bool found;
  };
  // The second row fails at the class lookup. In the last three the class is found first, so its
  // reference has to be released although the method lookup fails.
  const Case cases[] = {
      {"static method", kActivity, "showAdsBtnJni", "()V", true},
      {"missing class", "org/quellmoor/app/NoSuchActivity", "showAdsBtnJni", "()V", false},
      {"missing method", kActivity, "noSuchJni", "()V", false},
      {"wrong signature", kActivity, "showAdsBtnJni", "(I)V", false},
      {"instance method", kActivity, "rewardInGameDone", "()V", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    LocalRefWatch watch(env);
    for (int i = 0; i < LocalRefWatch::kLeakRepeats; ++i) {
      engine::JavaMethodInfo info;
      ASSERT_EQ(engine::getStaticMethodInfo(info, c.classPath, c.method, c.signature), c.found);
      EXPECT_FALSE(env->ExceptionCheck());
      if (c.found) {
        EXPECT_EQ(info.env, env);
        EXPECT_NE(info.classID, nullptr);
        EXPECT_NE(info.methodID, nullptr);
      } else {
        EXPECT_EQ(info.env, nullptr);
        EXPECT_EQ(info.classID, nullptr);
        EXPECT_EQ(info.methodID, nullptr);
      }
      // Also runs after a failed lookup, so finishJavaCall must accept an info whose fields are
      // all null.
      engine::finishJavaCall(info);
      EXPECT_EQ(info.classID, nullptr);
    }
    // Neither a leak nor a JNI call made with an exception pending.
    EXPECT_EQ(watch.finish(), "");
  }
}

TEST_F(JavaCallJvm, ExceptionOfTheCallIsClearedAndTheNextCallWorks) {
  // The counter may already be above zero, so the test compares the difference, which proves that
  // every call really threw.
  const int thrownBefore = callStaticInt(env, kFaulty, "thrownCount");
  {
    LocalRefWatch watch(env);
    for (int i = 0; i < LocalRefWatch::kLeakRepeats; ++i) {
      engine::JavaMethodInfo info;
      ASSERT_TRUE(engine::getStaticMethodInfo(info, kFaulty, "showAdsShopJni", "()V"));
      // Comes back with a Java exception pending, which has to be cleared before the next round
      // makes its JNI lookups.
      info.env->CallStaticVoidMethod(info.classID, info.methodID);
      engine::finishJavaCall(info);
      EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_EQ(watch.finish(), "");
  }
  EXPECT_EQ(callStaticInt(env, kFaulty, "thrownCount"), thrownBefore + LocalRefWatch::kLeakRepeats);

  engine::JavaMethodInfo info;
  ASSERT_TRUE(engine::getStaticMethodInfo(info, kProbe, "liveThreads", "()I"));
  EXPECT_GE(info.env->CallStaticIntMethod(info.classID, info.methodID), 1);
  engine::finishJavaCall(info);
  EXPECT_EQ(takeJvmOutput(), "");
}

TEST_F(JavaCallJvm, LoadingTheLibraryStoresTheVM) {
  JavaVM* vm = testJvm();
  // Resets the stored VM, so that the last check can pass only if JNI_OnLoad stored it.
  engine::setJavaVM(nullptr);
  EXPECT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
  EXPECT_EQ(engine::getJavaVM(), vm);
}

}  // namespace
