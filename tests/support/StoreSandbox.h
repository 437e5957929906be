#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "support/TestSupport.h"

namespace testsupport {

// A fresh install for the settings store: the writable directory points at a new temporary directory and the
// game's store reopens there; the old directory comes back afterwards. Captures every log line while it lives.
class StoreSandbox {
 public:
  StoreSandbox();
  ~StoreSandbox();
  StoreSandbox(const StoreSandbox&) = delete;
  StoreSandbox& operator=(const StoreSandbox&) = delete;

  // Ends with '/'.
  const std::string& dir() const { return dir_.path(); }
  std::string storePath() const { return dir() + "settings.kv"; }

  std::vector<LogCapture::Line> lines() const { return log_.entries(); }
  void clearLines() { log_.clear(); }

  // Names in the directory that start with `prefix`.
  std::vector<std::string> filesStartingWith(const std::string& prefix) const;

  // What is on disk once the game's store has flushed, read by a store of its own.
  std::map<std::string, engine::KeyValueStore::Value> storedValues() const;
  int storedMoney() const;

  static std::string readFile(const std::string& path) { return testsupport::readFile(path); }
  static void writeFile(const std::string& path, const std::string& bytes) { testsupport::writeFile(path, bytes); }

 private:
  TempDir dir_;
  LogCapture log_;
  std::string oldWritable_;
};

}  // namespace testsupport
