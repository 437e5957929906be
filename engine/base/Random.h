#pragma once

#include <cstdint>
#include <deque>

namespace engine {

// The game's one source of random numbers: 31-bit values like the C library's rand() with RAND_MAX 2^31 - 1.
// Seedable, and scriptable by tests.
class Random {
 public:
  static constexpr int64_t kRange = 2147483648LL;  // 2^31

  static void seed(uint64_t seed);
  // A value in [0, 2^31 - 1]; scripted values come first.
  static int next();
  // next() / 2^31, in [0, 1).
  static double unit() { return static_cast<double>(next()) / static_cast<double>(kRange); }
  // Makes the next calls return these values, in order, before the generator resumes.
  static void script(std::initializer_list<int> values);
  static void clearScript();
};

}  // namespace engine
