/*
 * Produces pseudo-random numbers from one process-wide state, handing out queued scripted values
 * before the generator runs. A scripted value is returned as given and does not advance the
 * generator. There is no locking, so threads sharing it must synchronise themselves.
 */
#include "engine/base/Random.h"

namespace engine {
namespace {

struct State {
  uint64_t s = 0x9E3779B97F4A7C15ull;
  std::deque<int> scripted;
};

State& state() {
  static State st;
  return st;
}

}  // namespace

void Random::seed(uint64_t seed) { state().s = seed * 0x9E3779B97F4A7C15ull + 1; }

int Random::next() {
  State& st = state();
  if (!st.scripted.empty()) {
    int v = st.scripted.front();
    st.scripted.pop_front();
    return v;
  }
  // splitmix64, top 31 bits.
  uint64_t z = (st.s += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // Shifting by 33 leaves 31 bits, so the result is never negative.
  return static_cast<int>(z >> 33);
}

void Random::script(std::initializer_list<int> values) {
  for (int v : values) state().scripted.push_back(v);
}

void Random::clearScript() { state().scripted.clear(); }

}  // namespace engine
