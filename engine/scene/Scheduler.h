#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and interval timers of nodes, advanced in whole microseconds so that a timer fires the same
// number of times for the same number of frames on every machine. Each frame runs the updates in the order they
// were scheduled, then the timers; anything scheduled during a frame starts on the next one.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void update(int64_t dtUs);

  void scheduleUpdate(Node* target, bool paused);
  void unscheduleUpdate(const Node* target);
  // repeat -1: forever; otherwise the timer fires repeat + 1 times. A delay postpones the first firing.
  void schedule(std::function<void(float)> callback, Node* target, float interval, int repeat, float delay, bool paused,
                const std::string& key);
  void unschedule(const std::string& key, const Node* target);
  bool isScheduled(const std::string& key, const Node* target) const;
  void unscheduleAllForTarget(const Node* target);
  void unscheduleAll();

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  static int64_t toMicros(double seconds);

 private:
  struct Entry {
    Node* target = nullptr;
    bool isUpdate = false;
    std::string key;
    std::function<void(float)> callback;
    int64_t intervalUs = 0;
    int64_t nextFireUs = 0;
    int64_t elapsedUs = 0;
    int64_t lastFireUs = 0;
    int repeat = -1;
    int fired = 0;
    bool paused = false;
    bool removed = false;
  };

  Entry* add(std::unique_ptr<Entry> entry);
  void remove(Entry* entry);
  void compact();
  Entry* findTimer(const std::string& key, const Node* target) const;

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<const Node*, std::vector<Entry*>> byTarget_;
  int iterating_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
