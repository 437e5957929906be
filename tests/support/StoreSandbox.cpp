/*
 * Redirects the settings store to a temporary directory and restores the old path at the end,
 * dropping the store instance before each switch.
 */
#include "support/StoreSandbox.h"

#include <filesystem>

#include "engine/storage/FileUtils.h"

namespace testsupport {

StoreSandbox::StoreSandbox() {
  oldWritable_ = engine::FileUtils::getInstance()->getWritablePath();
  engine::KeyValueStore::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(dir());
}

StoreSandbox::~StoreSandbox() {
  engine::KeyValueStore::destroyInstance();
  // The directory is a member, so it outlives this body and the path has moved away before it
  // goes.
  engine::FileUtils::getInstance()->setWritablePath(oldWritable_);
}

std::vector<std::string> StoreSandbox::filesStartingWith(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir())) {
    std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

std::map<std::string, engine::KeyValueStore::Value> StoreSandbox::storedValues() const {
  // Flushed first, because the second store sees only what has reached the file.
  engine::KeyValueStore::flushInstance();
  engine::KeyValueStore onDisk(storePath());
  return onDisk.values();
}

int StoreSandbox::storedMoney() const {
  engine::KeyValueStore::flushInstance();
  engine::KeyValueStore onDisk(storePath());
  return onDisk.getInt("money", -1);
}

}  // namespace testsupport
