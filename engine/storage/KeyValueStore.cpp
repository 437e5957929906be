/*
 * Keeps typed settings in a map and saves them as checksummed text from a writer thread. The
 * constructor loads the current file, or failing that the previous save, before the thread starts.
 * commit() turns the whole map into text and leaves it in a single pending slot; the writer puts
 * it in place by way of a synced temporary file. The map itself has no lock, so callers must not
 * get, set or commit at the same time. The mutex covers what both threads share: pending and
 * failed text, generation counters and state flags.
 */
#include "engine/storage/KeyValueStore.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

constexpr const char* kTag = "KeyValueStore";
constexpr const char* kHeader = "quellmoor-settings 1\n";

std::unique_ptr<KeyValueStore>& instanceSlot() {
  static std::unique_ptr<KeyValueStore> instance;
  return instance;
}

// Kept apart from the store, so it outlives destroyInstance() and serves the next instance. Null
// means the real file system.
std::shared_ptr<FileOps>& instanceOps() {
  static std::shared_ptr<FileOps> ops;
  return ops;
}

// Read errors that say nothing about the bytes (a permission being fixed, a flaky card, a full descriptor table)
// get a few more tries before the file counts as damaged.
constexpr int kReadRetryDelaysMs[] = {5, 20, 50, 100};

// The start value, the multiplier and the order of the two steps are part of the file format:
// changing one makes existing saves fail their checksum.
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

// Undoes appendEscaped(): a\sb becomes "a b". A lone backslash at the end or an unknown escape is
// refused rather than passed through, as the writer produces neither.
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
  // The end check refuses trailing text such as 12x, and errno catches what overflows long. The
  // range test is still needed where long is wider than int.
  if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

// Keeps the slash: /data/settings.kv gives /data/.
std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

KeyValueStore* KeyValueStore::getInstance() {
  auto& slot = instanceSlot();
  if (!slot) {
    slot = std::make_unique<KeyValueStore>(FileUtils::getInstance()->getWritablePath() + "settings.kv", instanceOps());
  }
  return slot.get();
}

// The destructor joins the writer, so this blocks until committed text has been dealt with.
void KeyValueStore::destroyInstance() { instanceSlot().reset(); }

void KeyValueStore::flushInstance() {
  // Does not create a store just to flush it.
  if (auto& slot = instanceSlot()) slot->waitForFlush();
}

// Takes effect when the instance is next created; an existing one keeps the operations it has.
void KeyValueStore::setInstanceFileOps(std::shared_ptr<FileOps> ops) { instanceOps() = std::move(ops); }

KeyValueStore::KeyValueStore(std::string path, std::shared_ptr<FileOps> ops)
    : path_(std::move(path)), ops_(ops ? std::move(ops) : FileOps::system()) {
  load();
  // Started last, so the thread cannot see a half-loaded store.
  writer_ = std::thread([this] { writerLoop(); });
}

KeyValueStore::~KeyValueStore() {
  {
    // Setting the flag under the lock keeps the writer from missing it between testing its
    // condition and going to sleep.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  workCv_.notify_one();
  // Text still pending is written before the thread ends. Changes that were set but not committed
  // are lost.
  if (writer_.joinable()) writer_.join();
}

int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A value stored under another type counts as absent: after setBool(), getInt() on that key
  // gives the default.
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

// The setters change memory alone, and may change a key's type; commit() is what leads to a save.
void KeyValueStore::setInt(const std::string& key, int value) { values_[key] = value; }
void KeyValueStore::setBool(const std::string& key, bool value) { values_[key] = value; }
void KeyValueStore::setString(const std::string& key, const std::string& value) { values_[key] = value; }

// The map is ordered, so equal settings give equal bytes. A single integer vol of 7 gives the
// header, "i vol 7", and an end line with the count 1 and the checksum.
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
  // The checksum covers the header and the entries up to the newline before this line; parse()
  // must hash the same span.
  std::snprintf(trailer, sizeof trailer, "end %zu %016llx\n", values.size(),
                static_cast<unsigned long long>(fnv1a64(out.data(), out.size())));
  out += trailer;
  return out;
}

// Checks the frame of the file before its entries: header, final newline, end line, checksum. On
// failure out may hold the entries read so far, and loadFile() clears them.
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
  // Entries begin with a one-letter type and have their newlines escaped, so none can pass for the
  // end line. In a store without entries the header's own newline is the one matched.
  size_t endLine = text.rfind("\nend ", text.size() - 1);
  if (endLine == std::string::npos) {
    error = "no end line";
    return false;
  }
  // Includes the newline, as serialize() did when it hashed. It also means the search for a
  // newline in the loop below cannot fail.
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
    // Spaces inside a key are escaped, so the first one from here ends the key. An empty string
    // value leaves nothing after it, which is valid.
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
  // Catches repeated keys, which fall together in the map: three lines with two distinct keys give
  // 2 against a count of 3.
  if (out.size() != count) {
    error = "entry count mismatch";
    return false;
  }
  return true;
}

// Tells a missing file from a damaged one, as load() sets only the latter aside. Read errors are
// retried up to four times, with 175 ms of waiting in total; text that fails to parse is not read
// again.
KeyValueStore::FileState KeyValueStore::loadFile(const std::string& file, std::map<std::string, Value>& out,
                                                 std::string& error) {
  out.clear();
  std::string text;
  int readError = ops_->readFile(file, text);
  const int firstError = readError;
  int retries = 0;
  for (int delayMs : kReadRetryDelaysMs) {
    // A missing file is an answer, not a fault, so it is not worth waiting for.
    if (readError == 0 || readError == ENOENT) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    readError = ops_->readFile(file, text);
    ++retries;
  }
  if (readError == ENOENT) return FileState::Missing;
  if (readError != 0) {
    error = std::string(std::strerror(readError)) + ", tried " + std::to_string(retries + 1) + " times";
    return FileState::Unreadable;
  }
  if (retries > 0) {
    logWarn(kTag, "reading %s failed (%s), read it on try %d", file.c_str(), std::strerror(firstError), retries + 1);
  }
  if (parse(text, out, error)) return FileState::Loaded;
  out.clear();
  return FileState::Unreadable;
}

// Renames an unreadable file out of the way so that no later commit replaces it; says where it went.
std::string KeyValueStore::setAside(const std::string& file) {
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".bad-%lld", static_cast<long long>(std::time(nullptr)));
  std::string target = file + suffix;
  // rename() would replace an earlier damaged file set aside in the same second, so look for a
  // free name, adding -1, -2 and so on.
  for (int n = 1; ops_->exists(target); ++n) target = file + suffix + "-" + std::to_string(n);
  if (int error = ops_->rename(file, target)) return std::string("could not be set aside: ") + std::strerror(error);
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
  // The file is moved before the previous save is tried, so its name is free for the next commit.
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
      // Starts a line even if the current file was merely missing, because a damaged previous save
      // is reported by itself.
      line += prev + " is unreadable (" + prevError + "), " + setAside(prev) + "; starting from defaults";
      break;
  }
  if (!line.empty()) logError(kTag, "%s", line.c_str());
}

// The current file becomes the previous generation before the new one replaces it. It goes in as a link under a
// temporary name renamed over the old one, so "<path>.prev" always names a whole generation, and the directory
// sync that follows makes both names durable together.
void KeyValueStore::keepPreviousGeneration() {
  const std::string prev = path_ + ".prev";
  if (!currentSynced_) {
    // Left by an older version, which renamed before syncing: sync it before it may be kept.
    const int error = ops_->syncFile(path_);
    if (error == ENOENT) return;  // a fresh install, or set aside: the previous generation stays as it is
    if (error != 0) {
      if (!keepFailing_) logWarn(kTag, "cannot keep the previous save as %s: %s", prev.c_str(), std::strerror(error));
      keepFailing_ = true;
      return;
    }
    currentSynced_ = true;
  }
  const std::string staged = prev + ".tmp";
  // A link leaves the current name in place throughout; renaming the file away would open a gap
  // with no current save.
  int error = ops_->link(path_, staged);
  if (error == EEXIST) {  // left by a stop in this very spot
    // The name can also survive a rename that succeeded: POSIX does nothing when both names
    // already link to one file.
    ops_->unlink(staged);
    error = ops_->link(path_, staged);
  }
  if (error == 0) {
    error = ops_->rename(staged, prev);
    if (error != 0) ops_->unlink(staged);
  }
  // There is no current file to keep, which is normal on a first save and not counted as a
  // failure.
  if (error == ENOENT) return;
  if (error != 0) {
    // Warned once until keeping works again. The new save goes ahead regardless.
    if (!keepFailing_) logWarn(kTag, "cannot keep the previous save as %s: %s", prev.c_str(), std::strerror(error));
    keepFailing_ = true;
    return;
  }
  keepFailing_ = false;
}

// The order carries the guarantee: the new text reaches the device under a temporary name before
// either lasting name is touched, so a stop at any step leaves a whole file to load. step names
// the part that failed, for the log.
int KeyValueStore::writeGeneration(const std::string& data, const char*& step) {
  const std::string tmp = path_ + ".tmp";
  int error = ops_->writeFile(tmp, data);
  if (error != 0) {
    step = "write";
  } else if ((error = ops_->syncFile(tmp)) != 0) {
    // After a failed sync the kernel may have dropped the pages and cleared the error: never rename this file.
    step = "sync";
  }
  if (error != 0) {
    ops_->unlink(tmp);
    return error;
  }
  // Comes after the sync, so a failed write does not push out the older save.
  keepPreviousGeneration();
  if ((error = ops_->rename(tmp, path_)) != 0) {
    step = "replace";
    ops_->unlink(tmp);
    return error;
  }
  // The data was synced under its temporary name, so the next round may keep this file without
  // syncing it again.
  currentSynced_ = true;
  // The new file is already in place if this fails, but its name may not survive a power cut, so
  // the save counts as failed.
  if ((error = ops_->syncDir(directoryOf(path_))) != 0) step = "directory sync";
  return error;
}

// Returns at once. The result tells whether the last finished write went well, not how this one
// will go; waitForFlush() answers that.
bool KeyValueStore::commit() {
  std::string data = serialize(values_);
  bool ok = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces text the writer has not taken yet. Nothing is lost, since a text holds the complete
    // settings; the failed one is dropped for the same reason.
    pending_ = std::move(data);
    failed_.reset();
    ++committed_;
    ok = !failing_;
  }
  workCv_.notify_one();
  return ok;
}

bool KeyValueStore::waitForFlush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Gives a failed save another try when nothing newer is waiting. It gets a new generation number
  // so that the wait below covers the retry.
  if (failing_ && !pending_ && failed_) {
    pending_ = std::move(failed_);
    failed_.reset();
    ++committed_;
    workCv_.notify_one();
  }
  // Fixed before waiting, so later commits do not prolong the wait.
  const uint64_t target = committed_;
  doneCv_.wait(lock, [&] { return written_ >= target; });
  // A later durable generation also counts, as it contains these settings or newer ones. If
  // generation 3 fails after 2 was saved, written_ is 3 and durable_ is 2, giving false.
  return durable_ >= target;
}

void KeyValueStore::writerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    workCv_.wait(lock, [&] { return stopping_ || pending_.has_value(); });
    if (!pending_) return;  // stopping, and everything is written
    std::string data = std::move(*pending_);
    // Moving the text out leaves the optional engaged, so it has to be emptied by hand or the loop
    // would write again.
    pending_.reset();
    // Read under the same lock that took the text, so the two belong together. It may jump, say
    // from 1 to 4, when several commits shared the slot.
    const uint64_t generation = committed_;
    // Disk work runs unlocked, so commit() does not wait for a slow device.
    lock.unlock();

    const char* step = "";
    const int error = writeGeneration(data, step);
    // Logged before anyone waiting hears of the failure, once for a run of failures.
    if (error != 0 && !writeFailing_) {
      logError(kTag, "cannot save %s (%s): %s", path_.c_str(), step, std::strerror(error));
    }
    // Used by this thread alone and so needs no lock; failing_ is the copy that the other methods
    // read.
    writeFailing_ = error != 0;

    lock.lock();
    // Advances on failure too; otherwise waitForFlush() would hang on a full disk.
    written_ = generation;
    if (error == 0) durable_ = generation;
    // Kept for waitForFlush() to retry, unless a newer commit has already made it outdated.
    if (error != 0 && !pending_) failed_ = std::move(data);
    failing_ = error != 0;
    doneCv_.notify_all();
  }
}

}  // namespace engine
