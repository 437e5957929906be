/*
 * Counts references on objects, deletes an object when its count reaches zero, and keeps a pool
 * whose drain gives up one reference per entry.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {
namespace {
std::atomic<int64_t> gLive{0};
}

Ref::Ref() { ++gLive; }
Ref::~Ref() { --gLive; }

int64_t Ref::liveCount() { return gLive.load(); }

void Ref::retain() {
  assert(refCount_ > 0);
  ++refCount_;
}

void Ref::release() {
  assert(refCount_ > 0);
  if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  std::vector<Ref*> batch;
  // Swapping first lets a destructor autorelease more objects during the loop without invalidating
  // it; they land in the emptied list.
  batch.swap(objects_);
  for (Ref* object : batch) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
