#include "files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "files/Fd.h"
#include "files/IoError.h"

namespace {

using TClock = std::chrono::steady_clock;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The regular file under path, open: read-only where it may be read, so
// that a read-only file can be locked, write-only otherwise. Looked at
// before it is opened, so that no FIFO can hang the open and no device is
// ever opened. -1 with errno set when there is none; for what is no regular
// file, EACCES (as a load or a save refuses it) and what it is in `seen`.
int OpenToLock(const std::string& path, struct stat& seen) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    const TFd look(::open(path.c_str(), O_PATH | O_CLOEXEC));
    seen = {};
    if (look.Get() < 0 || ::fstat(look.Get(), &seen) != 0) return -1;
    if (!S_ISREG(seen.st_mode)) {
      errno = EACCES;
      return -1;
    }
    constexpr int kFlags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | kFlags);
    if (fd < 0) return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) == 0 && SameFile(opened, seen)) return fd;
    ::close(fd);  // replaced between the look and the open: again
  }
  errno = EAGAIN;
  return -1;
}

// One try at the lock: 0 taken, 1 held by another, -1 no locks here.
int TryFlock(int fd, TFileLock::TMode mode) {
  for (;;) {
    if (::flock(fd, (mode == TFileLock::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) return 0;
    if (errno == EINTR) continue;
    return errno == EWOULDBLOCK ? 1 : -1;
  }
}

bool Cancelled(const TLockWait& wait) {
  return wait.Cancel != nullptr && wait.Cancel->load(std::memory_order_relaxed);
}

long HolderOf(const struct stat& st) {
  std::FILE* f = std::fopen("/proc/locks", "re");
  if (f == nullptr) return 0;
  long found = 0;
  char line[512];
  while (found == 0 && std::fgets(line, sizeof line, f) != nullptr) {
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line
    // has "->" after the number.
    char type[16], how[16], rw[16];
    long pid = 0;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(line, "%*d: %15s %15s %15s %ld %x:%x:%llu", type, how, rw, &pid, &major, &minor,
                    &inode) != 7)
      continue;
    if (std::string_view(type) != "FLOCK" || pid <= 0 || pid == ::getpid()) continue;
    if (major == ::major(st.st_dev) && minor == ::minor(st.st_dev) && inode == st.st_ino) found = pid;
  }
  std::fclose(f);
  return found;
}

}  // namespace

std::optional<TNamedFile> NamedFileOf(const std::string& path) {
  if (path.find('\0') != std::string::npos) return std::nullopt;
  struct stat link {}, file {};
  if (::lstat(path.c_str(), &link) != 0 || ::stat(path.c_str(), &file) != 0) return std::nullopt;
  TNamedFile named;
  named.Device = file.st_dev;
  named.Inode = file.st_ino;
  named.ThroughLink = S_ISLNK(link.st_mode);
  if (named.ThroughLink) {
    named.LinkDevice = link.st_dev;
    named.LinkInode = link.st_ino;
  }
  return named;
}

TFileLock::TTaken TFileLock::Take(const std::string& path, TMode mode, const TLockWait& wait) {
  if (path.empty() || path.find('\0') != std::string::npos) {
    errno = ENOENT;
    return NoFile;
  }
  const TClock::time_point start = TClock::now();
  const TClock::time_point deadline = start + wait.Limit;
  bool noticed = false;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    struct stat held {};
    TFd fd(OpenToLock(path, held));
    if (fd.Get() < 0) {
      notAFile_ = held.st_mode != 0 && !S_ISREG(held.st_mode);
      if (notAFile_) noFile_ = held;
      return NoFile;
    }
    int rc;
    while ((rc = TryFlock(fd.Get(), mode)) == 1) {
      const TClock::time_point now = TClock::now();
      if (now >= deadline || Cancelled(wait)) {
        holder_ = HolderOf(held);
        return Busy;
      }
      if (!noticed && now - start >= wait.NoticeAfter && wait.OnWaiting) {
        noticed = true;
        wait.OnWaiting(path, HolderOf(held));
      }
      // Short at first, for a holder about to finish; never so long that a
      // cancel or the deadline waits.
      std::this_thread::sleep_for(std::min<TClock::duration>(pause, deadline - now));
      pause = std::min(pause * 2, std::chrono::milliseconds(25));
    }
    struct stat now {};
    // Unlocked (a file system without locks) there is nothing to re-check.
    if (rc != 0 || (::stat(path.c_str(), &now) == 0 && SameFile(now, held))) {
      fd_ = fd.Release();
      file_ = NamedFileOf(path).value_or(TNamedFile{});
      file_.Device = held.st_dev;
      file_.Inode = held.st_ino;
      return Taken;
    }
    // Replaced while we waited: the lock is on a file the name no longer gives.
  }
}

TFileLock::TFileLock(const std::string& path, TMode mode, const TLockWait& wait) {
  switch (Take(path, mode, wait)) {
    case Taken: return;
    case NoFile: throw NoFileError(path);
    case Busy: break;
  }
  throw EInOutError(EInOutError::Other, EWOULDBLOCK, path, EInOutError::Busy, holder_);
}

EInOutError TFileLock::NoFileError(const std::string& path) const {
  if (notAFile_) return EInOutError::NotAFile(noFile_, path);
  return EInOutError::FromErrno(errno, path);
}

TFileLock TFileLock::IfPresent(const std::string& path, TMode mode, const TLockWait& wait) {
  TFileLock lock;
  if (lock.Take(path, mode, wait) == Busy)
    throw EInOutError(EInOutError::Other, EWOULDBLOCK, path, EInOutError::Busy, lock.holder_);
  return lock;
}

std::optional<TFileLock> TFileLock::Try(const std::string& path, TMode mode) {
  TFileLock lock;
  TLockWait now;
  now.Limit = std::chrono::milliseconds(0);
  switch (lock.Take(path, mode, now)) {
    case Taken: return lock;
    case NoFile: throw lock.NoFileError(path);
    case Busy: break;
  }
  return std::nullopt;
}

TFileLock::TFileLock(TFileLock&& other) noexcept
    : fd_(other.fd_), file_(other.file_), holder_(other.holder_), notAFile_(other.notAFile_),
      noFile_(other.noFile_) {
  other.fd_ = -1;
}

TFileLock::~TFileLock() {
  if (fd_ >= 0) ::close(fd_);
}

long LockHolderOf(const std::string& path) {
  struct stat st {};
  if (path.find('\0') != std::string::npos || ::stat(path.c_str(), &st) != 0) return 0;
  return HolderOf(st);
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
