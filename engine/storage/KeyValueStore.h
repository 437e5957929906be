#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "engine/storage/FileOps.h"

namespace engine {

// Integer, boolean and string settings by key. Setters change memory only; commit() hands a snapshot of every key
// to a writer thread, so the frame thread never waits for the device, and reads see the new values at once. The
// writer writes the snapshot to a temporary file, syncs it, renames it over the current one and syncs the
// directory: nothing unsynced is ever renamed into place, so neither a crash nor a power cut leaves half a save.
// A snapshot still queued when a newer one comes is replaced by it. An older generation is kept beside the
// current one as "<path>.prev", refreshed by each written save, so it is at most one save behind. A file that
// cannot be read is set aside as "<file>.bad-<time>" (never deleted) and the previous generation is loaded in its
// place, with one log line; a read error that is not damage (permission, I/O, too many open files) is retried first.
class KeyValueStore {
 public:
  using Value = std::variant<int, bool, std::string>;

  // The game's store: "settings.kv" in the writable directory, opened on first use.
  static KeyValueStore* getInstance();
  // Drops the game's store (after its flush) so the next getInstance() opens the file afresh; tests use it
  // after pointing the writable directory elsewhere.
  static void destroyInstance();
  // Waits for the game's store to reach the device, if it is open (going to the background, quitting).
  static void flushInstance();
  // The file operations the next getInstance() opens with; null for the real file system. For tests.
  static void setInstanceFileOps(std::shared_ptr<FileOps> ops);

  explicit KeyValueStore(std::string path, std::shared_ptr<FileOps> ops = nullptr);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInt(const std::string& key, int defaultValue) const;
  bool getBool(const std::string& key, bool defaultValue) const;
  std::string getString(const std::string& key, const std::string& defaultValue) const;

  void setInt(const std::string& key, int value);
  void setBool(const std::string& key, bool value);
  void setString(const std::string& key, const std::string& value);

  // Queues every key for writing; false while the last write failed (the snapshot is queued all the same, and
  // the writer tries again with it).
  bool commit();

  // Waits until everything committed so far has been written and synced; true if it reached the device. A write
  // that failed is tried once more first.
  bool waitForFlush();

  const std::string& path() const { return path_; }
  const std::map<std::string, Value>& values() const { return values_; }

  // The file format, exposed for tests and tools.
  static std::string serialize(const std::map<std::string, Value>& values);
  // Parses a whole file; false when it is malformed, truncated or fails its checksum.
  static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& error);

 private:
  enum class FileState { Missing, Loaded, Unreadable };

  void load();
  FileState loadFile(const std::string& file, std::map<std::string, Value>& out, std::string& error);
  std::string setAside(const std::string& file);
  // One save on the device; 0 or the errno of the step named in `step`.
  int writeGeneration(const std::string& data, const char*& step);
  void keepPreviousGeneration();
  void writerLoop();

  std::string path_;
  std::shared_ptr<FileOps> ops_;
  std::map<std::string, Value> values_;

  // Only the writer thread touches these after construction.
  // Whether the data of the file now at path_ is known to be on the device: a file left by an older version
  // may not be, and must not become the previous generation before it is synced.
  bool currentSynced_ = false;
  bool keepFailing_ = false;
  bool writeFailing_ = false;

  std::mutex mutex_;
  // Apart, so that a burst of commits wakes only the writer, not every thread waiting for the device.
  std::condition_variable workCv_;
  std::condition_variable doneCv_;
  std::optional<std::string> pending_;  // the newest snapshot not yet taken by the writer
  std::optional<std::string> failed_;   // the last snapshot whose write failed, while nothing newer is queued
  uint64_t committed_ = 0;              // snapshots handed over
  uint64_t written_ = 0;                // the newest snapshot the writer has finished with, well or not
  uint64_t durable_ = 0;                // the newest snapshot known to be on the device
  bool failing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace engine
