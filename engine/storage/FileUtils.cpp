/*
 * Finds resource files by trying search paths in order and supplies the directory for saved data.
 * Directories are stored with a trailing slash, so lookups build paths by plain joining. reset()
 * sets the starting state, which the constructor uses as well.
 */
#include "engine/storage/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty string stays empty: a slash would turn "no prefix" into the file system's root.
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

std::string defaultWritablePath() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "quellmoor/";
  if (const char* home = std::getenv("HOME"); home && *home) return withSlash(home) + ".local/share/quellmoor/";
  return withSlash(fs::temp_directory_path().string()) + "quellmoor/";
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset() {
  std::error_code ec;
  resourceRoot_ = withSlash(fs::current_path(ec).string());
  // The empty entry stands for the resource root itself.
  searchPaths_ = {""};
  writablePath_ = defaultWritablePath();
}

void FileUtils::setResourceRoot(const std::string& dir) { resourceRoot_ = withSlash(dir); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
  std::string p = path.empty() ? path : withSlash(path);
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), p);
  } else {
    searchPaths_.push_back(p);
  }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  // The root entry goes too, unless the new list contains an empty path.
  searchPaths_.clear();
  for (const auto& p : paths) addSearchPath(p);
}

// The first match wins, so order decides which of two equal names is used. With root /app/ and
// paths "" and "res/", a.png is sought as /app/a.png, then /app/res/a.png. Directories do not
// match.
std::string FileUtils::fullPathForFilename(const std::string& filename) const {
  if (filename.empty()) return "";
  std::error_code ec;
  if (isAbsolutePath(filename)) return fs::is_regular_file(filename, ec) ? filename : "";
  for (const auto& dir : searchPaths_) {
    std::string base = isAbsolutePath(dir) ? dir : resourceRoot_ + dir;
    std::string candidate = base + filename;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

bool FileUtils::createDirectories(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Asks for the result, since create_directories() also returns false when the directory was
  // already there.
  return fs::is_directory(dir, ec);
}

std::string FileUtils::getWritablePath() const {
  if (!createDirectories(writablePath_)) {
    // The path is returned even so; the caller meets the error when it writes.
    logError("FileUtils", "cannot create the writable directory %s", writablePath_.c_str());
  }
  return writablePath_;
}

void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = withSlash(dir); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) const {
  std::string path = fullPathForFilename(filename);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file gives an empty string, while nullopt means it was not found or could not be
  // opened.
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
