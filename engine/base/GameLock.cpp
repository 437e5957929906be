/*
 * Creates the shared mutex on the first call, which C++ makes thread-safe.
 */
#include "engine/base/GameLock.h"

namespace engine {

std::recursive_mutex& gameLock() {
  static std::recursive_mutex lock;
  return lock;
}

}  // namespace engine
