/*
 * Checks that the money stays exact while callbacks on a second thread race the game. post() fills
 * a queue that run() empties one callback at a time, and deliver() measures each under the game
 * lock before comparing the store with memory. MoneyLedger keeps the other half of the account:
 * record() judges and sums the game's own changes, and checkBalance() joins them with what the
 * callbacks paid. Failures come back as text, and an empty string means the rule held.
 */
#include "soak/SoakMoney.h"

#include <climits>
#include <cstdio>
#include <set>
#include <variant>

#include "app/DataSave.h"
#include "app/NativeCallbacks.h"
#include "engine/base/GameLock.h"
#include "engine/storage/KeyValueStore.h"
#include "shop/BagTables.h"
#include "shop/ShopCatalogue.h"

namespace soak {

namespace {

// What one tap can take: an ammunition pack, or one item of the weapon shop that can be bought.
const std::set<int>& prices() {
  static const std::set<int> all = [] {
    std::set<int> out{bag_tables::kAmmoPackPrice};
    for (const shop_catalogue::Item& item : shop_catalogue::kItems) {
      if (item.bagName) out.insert(shop_catalogue::itemPrice(item.tag));
    }
    return out;
  }();
  return all;
}

}  // namespace

// thread_ is the last member declared, so the mutex, the conditions and the queue exist before
// run() can touch them.
JavaSide::JavaSide(std::string storePath) : storePath_(std::move(storePath)), thread_([this] { run(); }) {}

JavaSide::~JavaSide() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void JavaSide::post(size_t callback) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(callback);
  }
  wake_.notify_all();
}

void JavaSide::drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough, because the last callback leaves it before it runs. The waiting
  // thread must not hold the game lock, which deliver() needs in order to finish.
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string JavaSide::problem() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return problem_;
}

void JavaSide::run() {
  for (;;) {
    size_t callback = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      // With an empty queue the wait ends only on stop_, so callbacks still queued at destruction
      // are delivered first.
      if (queue_.empty()) return;
      callback = queue_.front();
      queue_.pop_front();
      // Set under the same lock as the pop, so drain() cannot see an empty queue and an idle
      // thread in between.
      busy_ = true;
    }
    deliver(callback);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
    }
    idle_.notify_all();
  }
}

void JavaSide::deliver(size_t index) {
  const NativeCallback& callback = nativeCallbacks()[index % nativeCallbacks().size()];
  std::lock_guard<std::recursive_mutex> game(engine::gameLock());
  const int before = DataSave::money;
  callback.entry();
  const int after = DataSave::money;
  // Adds the measured change, not the nominal amount, so a payment cut short at the cap still fits
  // checkBalance().
  paid_ += after - before;
  ++delivered_;
  // Summed in 64 bits and capped: 2147483600 plus 100 must give 2147483647.
  const long long expected = std::min<long long>(INT_MAX, static_cast<long long>(before) + callback.amount);
  std::string broken;
  char what[256];
  if (after != expected) {
    std::snprintf(what, sizeof what, "%s took the balance from %d to %d, not %lld", callback.name, before, after,
                  expected);
    broken = what;
  } else if (const std::string keys = differingSaveKeys(storePath_); !keys.empty()) {
    std::snprintf(what, sizeof what, "after %s the stored save differs from the game in memory in: %s", callback.name,
                  keys.c_str());
    broken = what;
  }
  if (broken.empty()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (problem_.empty()) problem_ = broken;
}

std::string MoneyLedger::record(Kind kind, int before, int after) {
  const long long change = static_cast<long long>(after) - before;
  // Booked before it is judged, so a change rejected below does not also upset checkBalance().
  byGame_ += change;
  char what[160];
  if (after < 0) {
    std::snprintf(what, sizeof what, "the balance went negative: %d", after);
    return what;
  }
  if (change == 0 || (change > 0 && kind != Kind::Quiet)) return {};
  // The loss must equal one price: if 300 is a price, going from 1000 to 700 adds 300 to taken_
  // and one purchase.
  if (kind == Kind::Touch && change < 0 && prices().count(static_cast<int>(-change))) {
    taken_ -= change;
    ++purchases_;
    return {};
  }
  const char* where = kind == Kind::Frame ? "a frame" : kind == Kind::Touch ? "a touch" : "the background";
  std::snprintf(what, sizeof what, "%s changed the balance by %lld (from %d to %d), which nothing there can", where,
                change, before, after);
  return what;
}

std::string MoneyLedger::checkBalance(int money, long long paid) const {
  const long long expected = start_ + byGame_ + paid;
  if (money == expected) return {};
  char what[160];
  std::snprintf(what, sizeof what, "the balance is %d, not %lld (start %d, game %+lld, callbacks %+lld)", money,
                expected, start_, byGame_, paid);
  return what;
}

std::string differingSaveKeys(const std::string& storePath) {
  // The second store reads from the path, so the shared one has to finish writing first.
  engine::KeyValueStore::getInstance()->waitForFlush();
  engine::KeyValueStore stored(storePath);
  const auto& values = stored.values();
  std::string out;
  for (const SaveKey& key : saveKeys()) {
    auto it = values.find(key.name);
    bool same = false;
    // A missing key or a value of another type counts as different, even when the field holds its
    // default.
    if (it != values.end()) {
      switch (key.kind) {
        case SaveKey::Kind::Int:
          same = std::get_if<int>(&it->second) && std::get<int>(it->second) == *key.intField;
          break;
        case SaveKey::Kind::Bool:
          same = std::get_if<bool>(&it->second) && std::get<bool>(it->second) == *key.boolField;
          break;
        case SaveKey::Kind::String:
          same = std::get_if<std::string>(&it->second) && std::get<std::string>(it->second) == *key.stringField;
          break;
      }
    }
    if (same) continue;
    if (!out.empty()) out += ", ";
    out += key.name;
  }
  return out;
}

}  // namespace soak
