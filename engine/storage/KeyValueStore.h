#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace engine {

// Integer, boolean and string settings by key. Setters change memory only; commit() writes the whole store to
// a temporary file and renames it over the current one, so a crash never leaves half a save. Flushing to the
// device happens on a background thread. An older generation is kept beside the current one as "<path>.prev":
// the newest one known to have reached the device, so that it survives a power cut that spoils the current file.
// A file that cannot be read is set aside as "<file>.bad-<time>" (never deleted) and the previous generation is
// loaded in its place, with one log line.
class KeyValueStore {
 public:
  using Value = std::variant<int, bool, std::string>;

  // The game's store: "settings.kv" in the writable directory, opened on first use.
  static KeyValueStore* getInstance();
  // Drops the game's store (waiting for its flush) so the next getInstance() opens the file afresh; tests use it
  // after pointing the writable directory elsewhere.
  static void destroyInstance();

  explicit KeyValueStore(std::string path);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int getInt(const std::string& key, int defaultValue) const;
  bool getBool(const std::string& key, bool defaultValue) const;
  std::string getString(const std::string& key, const std::string& defaultValue) const;

  void setInt(const std::string& key, int value);
  void setBool(const std::string& key, bool value);
  void setString(const std::string& key, const std::string& value);

  // Writes every key to disk atomically; false (with a log line) if the file could not be written.
  bool commit();

  // Waits until everything committed so far has been flushed to the device.
  void waitForFlush();

  const std::string& path() const { return path_; }
  const std::map<std::string, Value>& values() const { return values_; }

  // The file format, exposed for tests and tools.
  static std::string serialize(const std::map<std::string, Value>& values);
  // Parses a whole file; false when it is malformed, truncated or fails its checksum.
  static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& error);

 private:
  enum class FileState { Missing, Loaded, Unreadable };

  void load();
  static FileState loadFile(const std::string& file, std::map<std::string, Value>& out, std::string& error);
  static std::string setAside(const std::string& file);
  void keepPreviousGeneration();
  void flushLoop();

  std::string path_;
  std::map<std::string, Value> values_;

  // Background flush: the frame thread only bumps a counter; the flusher syncs the current file and directory.
  std::mutex flushMutex_;
  std::condition_variable flushCv_;
  uint64_t committed_ = 0;
  uint64_t flushed_ = 0;
  // The last generation whose file and directory entry were synced without an error.
  uint64_t durable_ = 0;
  bool flushFailing_ = false;
  bool stopping_ = false;
  std::thread flusher_;
};

}  // namespace engine
