#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/platform/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "KeyValueStore";
constexpr const char* kHeader = "quellmoor-settings 1\n";

std::unique_ptr<KeyValueStore>& instanceSlot() {
  static std::unique_ptr<KeyValueStore> instance;
  return instance;
}

uint64_t fnv1a64(const char* data, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

// Keys and strings share one escape so that every entry stays on one line of the form "<type> <key> <value>".
void appendEscaped(std::string& out, const std::string& s) {
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case ' ': out += "\\s"; break;
      default: out.push_back(c);
    }
  }
}

bool unescape(const std::string& in, std::string& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    if (++i == in.size()) return false;
    switch (in[i]) {
      case '\\': out.push_back('\\'); break;
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 's': out.push_back(' '); break;
      default: return false;
    }
  }
  return true;
}

bool parseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) slot = std::make_unique<KeyValueStore>(FileUtils::getInstance()->getWritablePath() + "settings.kv");
  return slot.get();
}

void KeyValueStore::destroyInstance() { instanceSlot().reset(); }

KeyValueStore::KeyValueStore(std::string path) : path_(std::move(path)) {
  load();
  // A file left by the last run may not have reached the device yet; sync it before it may become the previous
  // generation.
  if (::access(path_.c_str(), F_OK) == 0) committed_ = 1;
  flusher_ = std::thread([this] { flushLoop(); });
}

KeyValueStore::~KeyValueStore() {
  {
    std::lock_guard<std::mutex> lock(flushMutex_);
    stopping_ = true;
  }
  flushCv_.notify_all();
  if (flusher_.joinable()) flusher_.join();
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return defaultValue;
}

bool KeyValueStore::getBool(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const bool* v = std::get_if<bool>(&it->second)) return *v;
  return defaultValue;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return defaultValue;
}

void KeyValueStore::setInt(const std::string& key, int value) { values_[key] = value; }
void KeyValueStore::setBool(const std::string& key, bool value) { values_[key] = value; }
void KeyValueStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

std::string KeyValueStore::serialize(const std::map<std::string, Value>& values) {
  std::string out = kHeader;
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) {
      out += "i ";
      appendEscaped(out, key);
      out += ' ';
      out += std::to_string(*i);
    } else if (const bool* b = std::get_if<bool>(&value)) {
      out += "b ";
      appendEscaped(out, key);
      out += *b ? " 1" : " 0";
    } else {
      out += "s ";
      appendEscaped(out, key);
      out += ' ';
      appendEscaped(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  char trailer[64];
  std::snprintf(trailer, sizeof trailer, "end %zu %016llx\n", values.size(),
                static_cast<unsigned long long>(fnv1a64(out.data(), out.size())));
  out += trailer;
  return out;
}

bool KeyValueStore::parse(const std::string& text, std::map<std::string, Value>& out, std::string& error) {
  out.clear();
  const size_t headerLen = std::strlen(kHeader);
  if (text.compare(0, headerLen, kHeader) != 0) {
    error = "unknown header";
    return false;
  }
  if (text.empty() || text.back() != '\n') {
    error = "truncated";
    return false;
  }
  size_t endLine = text.rfind("\nend ", text.size() - 1);
  if (endLine == std::string::npos) {
    error = "no end line";
    return false;
  }
  const size_t bodyEnd = endLine + 1;
  size_t count = 0;
  unsigned long long sum = 0;
  std::string trailer = text.substr(bodyEnd, text.size() - bodyEnd - 1);
  if (std::sscanf(trailer.c_str(), "end %zu %llx", &count, &sum) != 2) {
    error = "bad end line";
    return false;
  }
  if (fnv1a64(text.data(), bodyEnd) != sum) {
    error = "checksum mismatch";
    return false;
  }
  size_t pos = headerLen;
  while (pos < bodyEnd) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl - pos);
    pos = nl + 1;
    if (line.size() < 3 || line[1] != ' ') {
      error = "bad line";
      return false;
    }
    size_t sp = line.find(' ', 2);
    std::string key;
    std::string raw = sp == std::string::npos ? "" : line.substr(sp + 1);
    if (sp == std::string::npos || !unescape(line.substr(2, sp - 2), key)) {
      error = "bad key";
      return false;
    }
    switch (line[0]) {
      case 'i': {
        int v = 0;
        if (!parseInt(raw, v)) {
          error = "bad integer for " + key;
          return false;
        }
        out[key] = v;
        break;
      }
      case 'b':
        if (raw != "0" && raw != "1") {
          error = "bad boolean for " + key;
          return false;
        }
        out[key] = raw == "1";
        break;
      case 's': {
        std::string v;
        if (!unescape(raw, v)) {
          error = "bad string for " + key;
          return false;
        }
        out[key] = std::move(v);
        break;
      }
      default: error = "unknown type"; return false;
    }
  }
  if (out.size() != count) {
    error = "entry count mismatch";
    return false;
  }
  return true;
}

KeyValueStore::FileState KeyValueStore::loadFile(const std::string& file, std::map<std::string, Value>& out,
                                                 std::string& error) {
  out.clear();
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return FileState::Missing;
    error = std::strerror(errno);
    return FileState::Unreadable;
  }
  std::string text;
  char buf[16384];
  while (true) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = std::strerror(errno);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (error.empty() && parse(text, out, error)) return FileState::Loaded;
  out.clear();
  return FileState::Unreadable;
}

// Renames an unreadable file out of the way so that no later commit replaces it; says where it went.
std::string KeyValueStore::setAside(const std::string& file) {
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".bad-%lld", static_cast<long long>(std::time(nullptr)));
  std::string target = file + suffix;
  for (int n = 1; ::access(target.c_str(), F_OK) == 0; ++n) target = file + suffix + "-" + std::to_string(n);
  if (::rename(file.c_str(), target.c_str()) != 0)
    return std::string("could not be set aside: ") + std::strerror(errno);
  return "kept as " + target;
}

void KeyValueStore::load() {
  const std::string prev = path_ + ".prev";
  std::string error;
  const FileState current = loadFile(path_, values_, error);
  if (current == FileState::Loaded) return;

  // No current file is a fresh install, or a set-aside whose game stopped before its next save: the previous
  // generation, if any, is then the newest whole one. Either way only damage is worth a line.
  std::string line;
  if (current == FileState::Unreadable) line = path_ + " is unreadable (" + error + "), " + setAside(path_) + "; ";
  std::string prevError;
  switch (loadFile(prev, values_, prevError)) {
    case FileState::Loaded:
      if (!line.empty()) line += "loaded the previous save " + prev;
      break;
    case FileState::Missing:
      if (!line.empty()) line += "no previous save, starting from defaults";
      break;
    case FileState::Unreadable:
      line += prev + " is unreadable (" + prevError + "), " + setAside(prev) + "; starting from defaults";
      break;
  }
  if (!line.empty()) logError(kTag, "%s", line.c_str());
}

// The current file becomes the previous generation only once it has reached the device; until then the older
// previous file is the one a power cut cannot spoil. The link goes in under a temporary name and is renamed over
// the old one, so "<path>.prev" always names a whole generation.
void KeyValueStore::keepPreviousGeneration() {
  {
    std::lock_guard<std::mutex> lock(flushMutex_);
    if (durable_ != committed_) return;
  }
  const std::string prev = path_ + ".prev";
  const std::string staged = prev + ".tmp";
  int rc = ::link(path_.c_str(), staged.c_str());
  if (rc != 0 && errno == EEXIST) {  // left by a crash in this very spot
    ::unlink(staged.c_str());
    rc = ::link(path_.c_str(), staged.c_str());
  }
  if (rc != 0) {
    if (errno != ENOENT) logWarn(kTag, "cannot keep the previous save as %s: %s", prev.c_str(), std::strerror(errno));
    return;  // ENOENT: no current file yet, or it was set aside; the previous generation stays as it is
  }
  if (::rename(staged.c_str(), prev.c_str()) != 0) {
    logWarn(kTag, "cannot keep the previous save as %s: %s", prev.c_str(), std::strerror(errno));
    ::unlink(staged.c_str());
  }
}

bool KeyValueStore::commit() {
  const std::string data = serialize(values_);
  const std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    logError(kTag, "cannot write %s: %s", tmp.c_str(), std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, data);
  int savedErrno = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    logError(kTag, "cannot write %s: %s", tmp.c_str(), std::strerror(savedErrno));
    ::unlink(tmp.c_str());
    return false;
  }
  keepPreviousGeneration();
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    logError(kTag, "cannot replace %s: %s", path_.c_str(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(flushMutex_);
    ++committed_;
  }
  flushCv_.notify_all();
  return true;
}

void KeyValueStore::waitForFlush() {
  std::unique_lock<std::mutex> lock(flushMutex_);
  const uint64_t target = committed_;
  flushCv_.wait(lock, [&] { return flushed_ >= target || stopping_; });
}

void KeyValueStore::flushLoop() {
  std::unique_lock<std::mutex> lock(flushMutex_);
  while (true) {
    flushCv_.wait(lock, [&] { return stopping_ || flushed_ < committed_; });
    if (flushed_ >= committed_ && stopping_) return;
    const uint64_t target = committed_;
    lock.unlock();
    // Several commits in one frame coalesce into one sync of whatever file is current now: generation `target`
    // or a newer one, which a later round syncs again.
    int error = 0;
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) error = errno;
    if (fd >= 0) ::close(fd);
    int dir = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if ((dir < 0 || ::fsync(dir) != 0) && error == 0) error = errno;
    if (dir >= 0) ::close(dir);
    lock.lock();
    flushed_ = target;
    if (error == 0) durable_ = target;
    const bool report = error != 0 && !flushFailing_;
    flushFailing_ = error != 0;
    flushCv_.notify_all();
    if (report) {
      lock.unlock();
      logError(kTag, "cannot flush %s to the device: %s", path_.c_str(), std::strerror(error));
      lock.lock();
    }
  }
}

}  // namespace engine
