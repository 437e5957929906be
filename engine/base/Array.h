/*
 * Keeps a growable list of reference-counted objects, holding one reference per stored entry, so
 * an object added twice is retained twice. Adding takes a reference, and removal gives it back
 * once the entry has left the vector. Lookups compare pointers and return them without retaining.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// An object array that retains what it holds, as the game's object lists use it.
class Array : public Ref {
 public:
  static Array* create() { return createAutoreleased<Array>(); }
  bool init() { return true; }
  ~Array() override { removeAllObjects(); }

  void addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
  }
  // Removes the first occurrence, by identity.
  void removeObject(Ref* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end()) return;
    objects_.erase(it);
    object->release();
  }
  void removeObjectAtIndex(size_t index) {
    if (index >= objects_.size()) return;
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(index));
    object->release();
  }
  void removeAllObjects() {
    // The list is emptied before the releases, because a release may run a destructor that reaches
    // back into this array; it then finds an empty list, not one being iterated.
    std::vector<Ref*> old;
    old.swap(objects_);
    for (Ref* object : old) object->release();
  }
  bool containsObject(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
  }
  Ref* objectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
  size_t count() const { return objects_.size(); }
  const std::vector<Ref*>& data() const { return objects_; }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
