#pragma once

#include <mutex>

namespace engine {

// The one lock of the game's state. The frame thread holds it for each frame and each touch event; a thread
// from outside (a call back from the Java side) takes it before it touches game state. Recursive, because the
// Java side may call back from inside a request that the frame thread made.
std::recursive_mutex& gameLock();

}  // namespace engine
