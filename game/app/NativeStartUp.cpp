#include "app/NativeStartUp.h"

#include <memory>
#include <utility>

#include "app/GameApplication.h"
#include "engine/base/Log.h"

namespace {
// The one application; destroyed when the library is unloaded.
std::unique_ptr<GameApplication> gApplication;
}  // namespace

extern "C" void nativeStartUp(JNIEnv*) {
  engine::logDebug("main", "%s", __func__);
  // Store the new one first: the old one's destructor must find a newer current application.
  std::unique_ptr<GameApplication> older = std::exchange(gApplication, std::make_unique<GameApplication>());
  older.reset();
}
