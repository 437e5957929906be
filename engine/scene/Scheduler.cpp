/*
 * Runs per-frame updates and keyed timers for nodes. entries_ owns the entries and sets the run
 * order, while byTarget_ indexes the ones not yet removed for lookups by node. Each entry holds a
 * reference on its target from add until compact frees it. Removal delists an entry at once, but
 * freeing waits while iterating_ is above zero, so callbacks may schedule, unschedule or pause
 * during update.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Scheduler::~Scheduler() { unscheduleAll(); }

int64_t Scheduler::toMicros(double seconds) { return std::llround(seconds * 1e6); }

Scheduler::Entry* Scheduler::add(std::unique_ptr<Entry> entry) {
  Entry* e = entry.get();
  e->target->retain();
  byTarget_[e->target].push_back(e);
  entries_.push_back(std::move(entry));
  return e;
}

void Scheduler::remove(Entry* e) {
  if (e->removed) return;
  e->removed = true;
  auto it = byTarget_.find(e->target);
  if (it != byTarget_.end()) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
    if (list.empty()) byTarget_.erase(it);
  }
  needsCompact_ = true;
  // With no walk in progress this frees e at once, so callers must not touch it after remove
  // returns.
  if (iterating_ == 0) compact();
}

void Scheduler::compact() {
  if (!needsCompact_) return;
  needsCompact_ = false;
  std::vector<Node*> toRelease;
  // The order of the kept entries is the run order, so the partition must be stable; the removed
  // ones stay intact behind them, so their targets can still be read.
  auto keep = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->removed; });
  for (auto it = keep; it != entries_.end(); ++it) toRelease.push_back((*it)->target);
  entries_.erase(keep, entries_.end());
  // Releasing may destroy a node, whose destructor must find the scheduler consistent.
  for (Node* n : toRelease) n->release();
}

void Scheduler::scheduleUpdate(Node* target, bool paused) {
  if (!target) return;
  auto it = byTarget_.find(target);
  if (it != byTarget_.end()) {
    for (Entry* e : it->second) {
      if (e->isUpdate) return;
    }
  }
  auto e = std::make_unique<Entry>();
  e->target = target;
  e->isUpdate = true;
  e->paused = paused || isTargetPaused(target);
  add(std::move(e));
}

void Scheduler::unscheduleUpdate(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  // Walks a copy, as remove edits the target's list and erases it once empty.
  for (Entry* e : std::vector<Entry*>(it->second)) {
    if (e->isUpdate) remove(e);
  }
}

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return nullptr;
  for (Entry* e : it->second) {
    if (!e->isUpdate && e->key == key) return e;
  }
  return nullptr;
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval, int repeat, float delay,
                         bool paused, const std::string& key) {
  if (!target || !callback) return;
  if (Entry* existing = findTimer(key, target)) {
    // Scheduling the same key again only changes its interval, as timers are named.
    existing->intervalUs = toMicros(interval);
    // The callback is replaced too, but the next firing keeps its time and the count of firings
    // goes on.
    existing->callback = std::move(callback);
    return;
  }
  auto e = std::make_unique<Entry>();
  e->target = target;
  e->key = key;
  e->callback = std::move(callback);
  e->intervalUs = std::max<int64_t>(0, toMicros(interval));
  const int64_t delayUs = std::max<int64_t>(0, toMicros(delay));
  // Without a delay the first firing comes one interval in; with delay 0.5 and interval 0.1,
  // firings fall due at 0.5, 0.6 and 0.7 seconds.
  e->nextFireUs = delayUs > 0 ? delayUs : e->intervalUs;
  e->repeat = repeat;
  e->paused = paused || isTargetPaused(target);
  add(std::move(e));
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
  if (Entry* e = findTimer(key, target)) remove(e);
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
  return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Entry* e : std::vector<Entry*>(it->second)) remove(e);
}

void Scheduler::unscheduleAll() {
  // Compacting inside the walk would move the entries under it.
  ++iterating_;
  for (auto& e : entries_) {
    if (!e->removed) remove(e.get());
  }
  if (--iterating_ == 0) compact();
}

void Scheduler::pauseTarget(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Entry* e : it->second) e->paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end()) return;
  for (Entry* e : it->second) e->paused = false;
}

bool Scheduler::isTargetPaused(const Node* target) const {
  auto it = byTarget_.find(target);
  if (it == byTarget_.end() || it->second.empty()) return false;
  // The first entry speaks for the target; a target without entries counts as not paused.
  return it->second.front()->paused;
}

void Scheduler::update(int64_t dtUs) {
  ++iterating_;
  const float dt = static_cast<float>(dtUs) / 1e6f;
  // Callbacks may append and reallocate the vector, hence indexes and a count fixed here; the
  // entries themselves stay put.
  const size_t count = entries_.size();
  // Updates first, in the order they were scheduled.
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (!e->isUpdate || e->removed || e->paused) continue;
    RefPtr<Node> hold(e->target);
    e->target->update(dt);
  }
  // Then the timers.
  for (size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (e->isUpdate || e->removed || e->paused) continue;
    RefPtr<Node> hold(e->target);
    e->elapsedUs += dtUs;
    // Catches up after a long frame: with interval 0.1 s, a first frame of 0.25 s fires twice,
    // passing 0.25 and then 0, and leaves nextFireUs at 0.3 s.
    while (!e->removed && !e->paused && e->elapsedUs >= e->nextFireUs) {
      const float sinceLast = static_cast<float>(e->elapsedUs - e->lastFireUs) / 1e6f;
      e->lastFireUs = e->elapsedUs;
      ++e->fired;
      const bool last = e->repeat >= 0 && e->fired > e->repeat;
      auto callback = e->callback;  // the callback may unschedule or replace itself
      // Removed before the call, so that the callback can schedule the same key as a new timer.
      if (last) remove(e);
      callback(sinceLast);
      if (last || e->intervalUs == 0) break;
      e->nextFireUs += e->intervalUs;
    }
    // One microsecond past now makes a zero-interval timer due again on the next frame that
    // advances time.
    if (!e->removed && e->intervalUs == 0 && e->nextFireUs <= e->elapsedUs) e->nextFireUs = e->elapsedUs + 1;
  }
  --iterating_;
  if (iterating_ == 0) compact();
}

}  // namespace engine
