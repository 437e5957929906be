#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Resource lookup and the writable directory. Relative search paths are taken against the resource root; the
// engine's own search path (the root itself) comes first, then whatever the game appends.
class FileUtils {
 public:
  static FileUtils* getInstance();

  void setResourceRoot(const std::string& dir);
  const std::string& getResourceRoot() const { return resourceRoot_; }

  void addSearchPath(const std::string& path, bool front = false);
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Full path of a resource, or "" when no search path holds it. Absolute paths are returned as they are if the
  // file exists.
  std::string fullPathForFilename(const std::string& filename) const;
  bool isFileExist(const std::string& filename) const;

  // Always ends with a path separator. Created on first use if it does not exist.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& dir);

  std::optional<std::string> getStringFromFile(const std::string& filename) const;

  // Restores the engine's defaults: the root search path only, and the default writable directory.
  void reset();

  static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }
  static bool createDirectories(const std::string& dir);

 private:
  FileUtils();
  std::string resourceRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
};

}  // namespace engine
