#pragma once

#include <map>
#include <string>

#include "engine/storage/KeyValueStore.h"

// A fresh writable directory for the settings store, as on a new install; the game's store is reopened there
// and dropped again at the end.
class ScratchSaveDir {
 public:
  ScratchSaveDir();
  ~ScratchSaveDir();
  ScratchSaveDir(const ScratchSaveDir&) = delete;
  ScratchSaveDir& operator=(const ScratchSaveDir&) = delete;

  const std::string& path() const { return path_; }
  std::string storeFile() const { return path_ + "settings.kv"; }

  // What is on disk now, read by a store of its own (the game's store is left as it is).
  std::map<std::string, engine::KeyValueStore::Value> storedValues() const;
  int storedMoney() const;

 private:
  std::string path_;
  std::string previousWritablePath_;
};
