#pragma once

#include <memory>
#include <string>

namespace engine {

// The few file operations the settings store makes, each one step a device can lose, so that a test can cut the
// power between any two of them. Every call returns 0 or an errno value.
class FileOps {
 public:
  virtual ~FileOps() = default;

  // The whole file; ENOENT when there is none.
  virtual int readFile(const std::string& path, std::string& out) = 0;
  // Creates or truncates `path` and writes all of `data`; nothing is synced.
  virtual int writeFile(const std::string& path, const std::string& data) = 0;
  // Brings the file's data to the device.
  virtual int syncFile(const std::string& path) = 0;
  // Brings the directory's entries (renames, links, new files) to the device. `dir` ends with '/'.
  virtual int syncDir(const std::string& dir) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int link(const std::string& from, const std::string& to) = 0;
  virtual int unlink(const std::string& path) = 0;
  virtual bool exists(const std::string& path) = 0;

  // The real file system.
  static std::shared_ptr<FileOps> system();
};

}  // namespace engine
