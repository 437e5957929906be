/*
 * Implements the FileOps steps directly on POSIX calls and turns their failures into errno values.
 * Files are opened, used and closed within one call, so no descriptor or other state passes from
 * one operation to the next. Reads, writes and syncs that a signal interrupts are tried again.
 */
#include "engine/storage/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

// The first error wins, because it tells more than what close() says afterwards. A close that
// fails by itself still counts: some file systems report a delayed write error only there.
int closeKeepingError(int fd, int error) {
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

class SystemFileOps final : public FileOps {
 public:
  int readFile(const std::string& path, std::string& out) override {
    // Cleared before opening, so a failed open leaves no old text. A read error midway leaves the
    // part already read.
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    char buf[16384];
    int error = 0;
    while (true) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return error;
  }

  int writeFile(const std::string& path, const std::string& data) override {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    const char* p = data.data();
    size_t left = data.size();
    int error = 0;
    while (left > 0) {
      ssize_t n = ::write(fd, p, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        break;
      }
      // write() may take fewer bytes than it was given; carry on from where it stopped.
      p += n;
      left -= static_cast<size_t>(n);
    }
    return closeKeepingError(fd, error);
  }

  int syncFile(const std::string& path) override { return syncOpened(path, O_RDONLY | O_CLOEXEC); }
  int syncDir(const std::string& dir) override { return syncOpened(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

  int rename(const std::string& from, const std::string& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  // Unlike rename(), this fails with EEXIST when the new name is taken, which KeyValueStore relies
  // on.
  int link(const std::string& from, const std::string& to) override {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }
  int unlink(const std::string& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }
  bool exists(const std::string& path) override { return ::access(path.c_str(), F_OK) == 0; }

 private:
  // fsync() works on the file, not on the descriptor that wrote it, so a fresh read-only one will
  // do.
  static int syncOpened(const std::string& path, int flags) {
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) return errno;
    int error = 0;
    while (::fsync(fd) != 0) {
      if (errno != EINTR) {
        error = errno;
        break;
      }
    }
    return closeKeepingError(fd, error);
  }
};

}  // namespace

// One object can serve all callers because it holds no state.
std::shared_ptr<FileOps> FileOps::system() {
  static const std::shared_ptr<FileOps> ops = std::make_shared<SystemFileOps>();
  return ops;
}

}  // namespace engine
