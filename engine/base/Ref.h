#pragma once

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count. Objects start with one reference owned by whoever created them; create()
// functions hand that reference to the autorelease pool, which drops it after the current frame.
class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  void retain();
  void release();
  Ref* autorelease();
  unsigned getReferenceCount() const { return refCount_; }

  // Live objects, for leak checks in tests.
  static int64_t liveCount();

 protected:
  Ref();

 private:
  unsigned refCount_ = 1;
};

class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* object) { objects_.push_back(object); }
  // Releases everything added so far; objects added while draining wait for the next drain.
  void drain();
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

// Non-throwing allocation, init(args...), autorelease; null when allocation or init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  T* object = new (std::nothrow) T();
  if (object && object->init(std::forward<Args>(args)...)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

// Owning handle for engine code: retains on copy, releases on destruction.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit on purpose, like a raw pointer
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~RefPtr() { reset(); }
  RefPtr& operator=(const RefPtr& o) {
    RefPtr(o).swap(*this);
    return *this;
  }
  RefPtr& operator=(RefPtr&& o) noexcept {
    RefPtr(std::move(o)).swap(*this);
    return *this;
  }
  RefPtr& operator=(T* p) {
    RefPtr(p).swap(*this);
    return *this;
  }
  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->release();
  }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  operator T*() const { return p_; }  // NOLINT

 private:
  T* p_ = nullptr;
};

}  // namespace engine
