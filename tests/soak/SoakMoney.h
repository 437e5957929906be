#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace soak {

// The Java side of a phone: a thread of its own that delivers the money callbacks the soak posts to it, racing the
// frames. Each delivery holds the game lock around the callback (which takes it again) so that the change it makes
// is measured whole: the balance must rise by exactly the callback's amount and be in the stored save at once.
class JavaSide {
 public:
  explicit JavaSide(std::string storePath);
  ~JavaSide();
  JavaSide(const JavaSide&) = delete;
  JavaSide& operator=(const JavaSide&) = delete;

  // Runs each callback through `around`, which calls the entry it is given and returns an error text or empty.
  using Around = std::function<std::string(const char* name, int amount, const std::function<void()>& entry)>;
  void setAround(Around around) { around_ = std::move(around); }

  // Queues the callback of that index among nativeCallbacks().
  void post(size_t callback);
  // Waits until every posted callback has been delivered.
  void drain();

  // With the game lock held, these are exact: what the callbacks have added, and how many ran.
  long long paid() const { return paid_; }
  int delivered() const { return delivered_; }
  // The first broken rule, or empty.
  std::string problem() const;

 private:
  void run();
  void deliver(size_t callback);

  const std::string storePath_;
  Around around_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<size_t> queue_;
  bool busy_ = false;
  bool stop_ = false;
  std::string problem_;
  long long paid_ = 0;
  int delivered_ = 0;
  std::thread thread_;
};

// The money as the frame thread changes it. Each operation (a frame, a move of the fingers, a trip to the
// background) is measured under the game lock, so no callback lands inside one, and what it did is judged by what
// the game can do there: a frame only pays (kill rewards, loot); a touch pays (loot, the shop's watched
// advertisement) or takes exactly one price of the bag or the weapon shop; going to the background and back
// changes nothing. Whatever the game and the callbacks did, the balance is the start plus both, to the unit.
class MoneyLedger {
 public:
  enum class Kind { Frame, Touch, Quiet };

  void start(int money) { start_ = money; }
  // The change one operation made; an error text when the game could not have made it.
  std::string record(Kind kind, int before, int after);
  // The balance against the start, the game's changes and what the callbacks paid.
  std::string checkBalance(int money, long long paid) const;

  long long byGame() const { return byGame_; }
  long long taken() const { return taken_; }
  int purchases() const { return purchases_; }

 private:
  int start_ = 0;
  long long byGame_ = 0;
  long long taken_ = 0;
  int purchases_ = 0;
};

// Every saved key of the stored save that differs from the save game in memory, as "key", empty when none.
std::string differingSaveKeys(const std::string& storePath);

}  // namespace soak
