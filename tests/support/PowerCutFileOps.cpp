/*
 * Models a disk as two tables of names, current and synced, that point to shared inodes, each with
 * current and synced data. Writes and renames change the current side; syncFile makes data durable
 * and syncDir makes names durable, so a new file needs both to outlive an Unsynced cut. Each file
 * operation takes the mutex and passes through begin, which counts it and may cut the power. A cut
 * rolls the current side back to what the chosen loss leaves.
 */
#include "support/PowerCutFileOps.h"

#include <cerrno>
#include <chrono>
#include <thread>

namespace testsupport {
namespace {

// The slash stays: "/a/b" gives "/a/", and a bare name gives ".". The argument of syncDir is
// compared with this exactly, so "/a" would match nothing.
std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

void PowerCutFileOps::cutBefore(uint64_t n, Loss loss) {
  std::lock_guard<std::mutex> lock(mutex_);
  // With 5 operations made and n of 2, the mark is 7: the sixth runs, the seventh is counted but
  // fails and cuts the power.
  cutAt_ = n == 0 ? 0 : operations_ + n;
  cutLoss_ = loss;
}

void PowerCutFileOps::cut(Loss loss) {
  std::lock_guard<std::mutex> lock(mutex_);
  cutLocked(loss);
}

bool PowerCutFileOps::wasCut() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return down_;
}

// The disk stays as the cut left it, and pending read failures and the sync delay remain in force.
void PowerCutFileOps::powerOn() {
  std::lock_guard<std::mutex> lock(mutex_);
  down_ = false;
  cutAt_ = 0;
}

uint64_t PowerCutFileOps::operations() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return operations_;
}

void PowerCutFileOps::failReads(const std::string& path, int error, int times) {
  std::lock_guard<std::mutex> lock(mutex_);
  readFailures_[path] = {error, times};
}

void PowerCutFileOps::setSyncDelayMs(int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  syncDelayMs_ = ms;
}

void PowerCutFileOps::putSynced(const std::string& path, const std::string& data) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto inode = std::make_shared<Inode>(Inode{data, data});
  names_[path] = inode;
  syncedNames_[path] = inode;
}

void PowerCutFileOps::putUnsynced(const std::string& path, const std::string& data) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto inode = std::make_shared<Inode>(Inode{data, ""});
  // The name goes into both tables, so it outlives either kind of cut, while the data falls back
  // to the inode's synced copy.
  names_[path] = inode;
  syncedNames_[path] = inode;
}

std::optional<std::string> PowerCutFileOps::contents(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = names_.find(path);
  if (it == names_.end()) return std::nullopt;
  return it->second->data;
}

std::optional<std::string> PowerCutFileOps::durableContents(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = syncedNames_.find(path);
  if (it == syncedNames_.end()) return std::nullopt;
  return it->second->synced;
}

int PowerCutFileOps::writes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writes_;
}

void PowerCutFileOps::remove(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  names_.erase(path);
  syncedNames_.erase(path);
}

// The caller must hold mutex_. Operations tried while the power is off are not counted.
bool PowerCutFileOps::begin() {
  if (down_) return false;
  ++operations_;
  if (cutAt_ != 0 && operations_ >= cutAt_) {
    cutLocked(cutLoss_);
    return false;
  }
  return true;
}

void PowerCutFileOps::cutLocked(Loss loss) {
  // For UnsyncedData the current names stay, so renames and unlinks made since the last syncDir
  // hold.
  if (loss == Loss::Unsynced) names_ = syncedNames_;
  // Every inode that had a name keeps only its synced data.
  for (Names* names : {&names_, &syncedNames_}) {
    for (auto& [path, inode] : *names) inode->data = inode->synced;
  }
  // Done after the loop, which still needs the old table to reach its inodes. From here both
  // tables agree, so all that is left counts as durable.
  syncedNames_ = names_;
  down_ = true;
  cutAt_ = 0;
}

int PowerCutFileOps::readFile(const std::string& path, std::string& out) {
  std::lock_guard<std::mutex> lock(mutex_);
  out.clear();
  if (!begin()) return EIO;
  auto failure = readFailures_.find(path);
  // Tested before the lookup, so the set error also comes back for a missing path. With times at
  // 2, two reads fail and the third goes through; each still counts as an operation.
  if (failure != readFailures_.end() && failure->second.second > 0) {
    --failure->second.second;
    return failure->second.first;
  }
  auto it = names_.find(path);
  if (it == names_.end()) return ENOENT;
  out = it->second->data;
  return 0;
}

int PowerCutFileOps::writeFile(const std::string& path, const std::string& data) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!begin()) return EIO;
  // An existing name keeps its inode, so every link to it sees the new data and the old synced
  // copy survives until syncFile. A new name enters only the current table.
  auto& inode = names_[path];
  if (!inode) inode = std::make_shared<Inode>();
  inode->data = data;
  ++writes_;
  return 0;
}

int PowerCutFileOps::syncFile(const std::string& path) {
  int delayMs = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!begin()) return EIO;
    auto it = names_.find(path);
    if (it == names_.end()) return ENOENT;
    it->second->synced = it->second->data;
    delayMs = syncDelayMs_;
  }
  // The sleep comes after the lock is released, so other threads can use the disk meanwhile; the
  // data is already synced by then.
  if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  return 0;
}

int PowerCutFileOps::syncDir(const std::string& dir) {
  int delayMs = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!begin()) return EIO;
    // Old entries of the directory go first, which makes unlinks and renames durable. Without
    // this, a renamed file's old name would come back after a cut.
    for (auto it = syncedNames_.begin(); it != syncedNames_.end();) {
      it = directoryOf(it->first) == dir ? syncedNames_.erase(it) : std::next(it);
    }
    for (const auto& [path, inode] : names_) {
      if (directoryOf(path) == dir) syncedNames_[path] = inode;
    }
    delayMs = syncDelayMs_;
  }
  if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  return 0;
}

int PowerCutFileOps::rename(const std::string& from, const std::string& to) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!begin()) return EIO;
  auto it = names_.find(from);
  if (it == names_.end()) return ENOENT;
  auto inode = it->second;
  // Erased before the new name is set, so renaming a file onto itself keeps it. An existing target
  // is replaced, whereas link refuses one.
  names_.erase(it);
  names_[to] = inode;
  return 0;
}

int PowerCutFileOps::link(const std::string& from, const std::string& to) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!begin()) return EIO;
  auto it = names_.find(from);
  if (it == names_.end()) return ENOENT;
  if (names_.count(to)) return EEXIST;
  names_[to] = it->second;
  return 0;
}

int PowerCutFileOps::unlink(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!begin()) return EIO;
  return names_.erase(path) ? 0 : ENOENT;
}

bool PowerCutFileOps::exists(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counts as an operation too, and with the power off the answer is false even for a file that is
  // there.
  if (!begin()) return false;
  return names_.count(path) != 0;
}

}  // namespace testsupport
