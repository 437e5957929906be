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
// a temporary file and renames it over the current one, so a crash never leaves half a save. The generation
// before the current one is kept beside it; a current file that cannot be read is set aside (never deleted) and
// the previous generation is loaded in its place. Flushing to the device happens on a background thread.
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
  void load();
  bool loadFile(const std::string& file, std::map<std::string, Value>& out, std::string& error) const;
  void setAside(const std::string& file, const std::string& error);
  void flushLoop();

  std::string path_;
  std::map<std::string, Value> values_;

  // Background flush: the frame thread only bumps a counter; the flusher syncs the current file and directory.
  std::mutex flushMutex_;
  std::condition_variable flushCv_;
  uint64_t committed_ = 0;
  uint64_t flushed_ = 0;
  bool stopping_ = false;
  std::thread flusher_;
};

}  // namespace engine
