#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/JavaCall.h"
#include "engine/base/Log.h"
#include "game/AdmobRequests.h"

namespace {

// The desktop host has no Java side: every request returns at once, and the log gets at most one line for it.
TEST(AdmobHelper, WithoutAJavaVMRequestsDoNothingQuietly) {
  JavaVM* saved = engine::getJavaVM();
  engine::setJavaVM(nullptr);
  std::mutex linesMutex;
  std::vector<std::string> lines;
  engine::setLogSink([&](engine::LogLevel, const std::string& tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(linesMutex);
    lines.push_back(tag + ": " + text);
  });

  for (int round = 0; round < 3; ++round) {
    for (const AdmobRequest& request : kAdmobRequests) request.call();
  }
  engine::JavaMethodInfo info;
  EXPECT_FALSE(engine::getStaticMethodInfo(info, "org/quellmoor/app/QuellmoorActivity", "showAdsBtnJni", "()V"));
  EXPECT_EQ(info.env, nullptr);
  EXPECT_EQ(info.classID, nullptr);
  EXPECT_EQ(engine::getJavaEnv(), nullptr);

  engine::setLogSink({});
  engine::setJavaVM(saved);
  EXPECT_LE(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
}

}  // namespace
