/*
 * Points the game's writable path at a new temporary directory for the object's lifetime, dropping
 * the store instance before each change of path.
 */
#include "support/ScratchSaveDir.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "engine/storage/FileUtils.h"

ScratchSaveDir::ScratchSaveDir() {
  // mkdtemp replaces the X characters in place, so pattern then holds the real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "quellmoor-save-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a scratch directory");
  path_ = pattern + "/";
  auto* files = engine::FileUtils::getInstance();
  previousWritablePath_ = files->getWritablePath();
  engine::KeyValueStore::destroyInstance();
  files->setWritablePath(path_);
}

ScratchSaveDir::~ScratchSaveDir() {
  engine::KeyValueStore::destroyInstance();
  engine::FileUtils::getInstance()->setWritablePath(previousWritablePath_);
  // Taking an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::map<std::string, engine::KeyValueStore::Value> ScratchSaveDir::storedValues() const {
  engine::KeyValueStore onDisk(storeFile());
  return onDisk.values();
}

int ScratchSaveDir::storedMoney() const {
  engine::KeyValueStore onDisk(storeFile());
  // Gives -1 when the file holds no money value.
  return onDisk.getInt("money", -1);
}
