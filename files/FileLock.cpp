#include "files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/Fd.h"
#include "files/IoError.h"

namespace {

// Any regular file may be locked, a write-only one too; non-blocking, so
// that a FIFO cannot hang the open before it is refused.
int OpenToLock(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0 || errno != EACCES) return fd;
  return ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

bool TFileLock::Take(const std::string& path, TMode mode) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    errno = ENOENT;
    return false;
  }
  for (;;) {
    TFd fd(OpenToLock(path));
    struct stat held {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &held) != 0) return false;
    if (!S_ISREG(held.st_mode)) {
      errno = EACCES;  // as a load or a save refuses it
      return false;
    }
    int rc;
    while ((rc = ::flock(fd.Get(), mode == Shared ? LOCK_SH : LOCK_EX)) != 0 && errno == EINTR) {
    }
    struct stat now {};
    // Unlocked (a file system without locks) there is nothing to re-check.
    if (rc != 0 || (::stat(path.c_str(), &now) == 0 && SameFile(now, held))) {
      fd_ = fd.Release();
      return true;
    }
    // Replaced while we waited: the lock is on a file the name no longer gives.
  }
}

TFileLock::TFileLock(const std::string& path, TMode mode) {
  if (!Take(path, mode)) throw EInOutError::FromErrno(errno, path);
}

TFileLock TFileLock::IfPresent(const std::string& path, TMode mode) {
  TFileLock lock;
  lock.Take(path, mode);
  return lock;
}

TFileLock::TFileLock(TFileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

TFileLock::~TFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<TFileIdentity> IdentityOf(const std::string& path) {
  struct stat st {};
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0) return std::nullopt;
  TFileIdentity id;
  id.Device = st.st_dev;
  id.Inode = st.st_ino;
  id.Size = st.st_size;
  id.ModifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  return id;
}
