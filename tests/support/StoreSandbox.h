#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace testsupport {

// Points the writable directory at a fresh temporary directory and reopens the game's store there; restores the
// old directory and removes the new one afterwards. Also captures every log line while it lives.
class StoreSandbox {
 public:
  struct Line {
    engine::LogLevel level;
    std::string tag;
    std::string text;
  };

  StoreSandbox() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qm-store-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) ADD_FAILURE() << "mkdtemp failed";
    dir_ = tmpl + "/";
    oldWritable_ = engine::FileUtils::getInstance()->getWritablePath();
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(dir_);
    engine::setLogSink([this](engine::LogLevel level, const std::string& tag, const std::string& text) {
      std::lock_guard<std::mutex> lock(mutex_);
      lines_.push_back({level, tag, text});
    });
  }

  ~StoreSandbox() {
    engine::KeyValueStore::destroyInstance();
    engine::setLogSink({});
    engine::FileUtils::getInstance()->setWritablePath(oldWritable_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  StoreSandbox(const StoreSandbox&) = delete;
  StoreSandbox& operator=(const StoreSandbox&) = delete;

  // Ends with '/'.
  const std::string& dir() const { return dir_; }
  std::string storePath() const { return dir_ + "settings.kv"; }

  std::vector<Line> lines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }
  void clearLines() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
  }

  // Names in the directory that start with `prefix`.
  std::vector<std::string> filesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
  }

  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

 private:
  std::string dir_;
  std::string oldWritable_;
  std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace testsupport
