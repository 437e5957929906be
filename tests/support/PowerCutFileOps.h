#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/storage/FileOps.h"

namespace testsupport {

// A file system in memory that remembers what has reached the device, so that a test can cut the power before
// any operation: what was not synced is lost, and every later operation fails with EIO until powerOn().
class PowerCutFileOps final : public engine::FileOps {
 public:
  enum class Loss {
    Unsynced,      // names and data not yet synced are gone
    UnsyncedData,  // names reached the device (a journal kept them) but unsynced data did not
  };

  // Cuts the power just before the `n`th operation from now (1 for the next one); 0 cancels.
  void cutBefore(uint64_t n, Loss loss);
  // Cuts the power now.
  void cut(Loss loss);
  bool wasCut() const;
  void powerOn();

  // Operations made so far.
  uint64_t operations() const;
  // The next `times` reads of `path` fail with `error`.
  void failReads(const std::string& path, int error, int times);
  // Each sync takes this long, as on a slow card.
  void setSyncDelayMs(int ms);

  // For setting up and looking at the disk; neither counts as an operation.
  void putSynced(const std::string& path, const std::string& data);
  void putUnsynced(const std::string& path, const std::string& data);  // the name is on the device, the data not
  std::optional<std::string> contents(const std::string& path) const;
  // What a power cut now would leave at `path`.
  std::optional<std::string> durableContents(const std::string& path) const;
  // Files written so far.
  int writes() const;
  void remove(const std::string& path);

  int readFile(const std::string& path, std::string& out) override;
  int writeFile(const std::string& path, const std::string& data) override;
  int syncFile(const std::string& path) override;
  int syncDir(const std::string& dir) override;
  int rename(const std::string& from, const std::string& to) override;
  int link(const std::string& from, const std::string& to) override;
  int unlink(const std::string& path) override;
  bool exists(const std::string& path) override;

 private:
  struct Inode {
    std::string data;
    std::string synced;
  };
  using Names = std::map<std::string, std::shared_ptr<Inode>>;

  // True when the operation may go ahead; counts it and cuts the power when its number comes.
  bool begin();
  void cutLocked(Loss loss);

  mutable std::mutex mutex_;
  Names names_;
  Names syncedNames_;
  uint64_t operations_ = 0;
  uint64_t cutAt_ = 0;
  Loss cutLoss_ = Loss::Unsynced;
  bool down_ = false;
  int syncDelayMs_ = 0;
  int writes_ = 0;
  std::map<std::string, std::pair<int, int>> readFailures_;  // path -> (errno, times left)
};

}  // namespace testsupport
