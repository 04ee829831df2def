// The table file: 71 raw slot images of 513 bytes, no header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "UHash.h"

static_assert(sizeof(std::array<THSlot, TableSize>) == TableFileSize);

namespace {

std::string MessageOf(EInOutError::TKind kind, int code) {
  switch (kind) {
    case EInOutError::FileNotFound: return "File not found";
    case EInOutError::InvalidFilename: return "Invalid filename";
    case EInOutError::AccessDenied: return "File access denied";
    case EInOutError::ReadBeyondEnd: return "Read beyond end of file";
    case EInOutError::DiskFull: return "Disk full";
    case EInOutError::Other: break;
  }
  return "I/O error " + std::to_string(code);
}

std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Owns a descriptor for the length of one command.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Get() const { return fd_; }
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// The mode bits decide, also for root: a read-only file stays read-only, as a
// read-only attribute would.
bool ModeAllowsWrite(const struct stat& st) {
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  if (st.st_gid == ::getegid()) return (st.st_mode & S_IWGRP) != 0;
  return (st.st_mode & S_IWOTH) != 0;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const std::string& path) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError::FromErrno(errno, path);
    }
    if (n == 0) throw EInOutError(EInOutError::DiskFull, 0);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

mode_t DefaultFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

EInOutError::EInOutError(TKind kind, int code)
    : std::runtime_error(MessageOf(kind, code)), kind_(kind), code_(code) {}

EInOutError EInOutError::FromErrno(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      // A missing folder on the way is a bad name, not a missing file.
      if (!path.empty() && IsDirectory(ParentOf(path))) return {FileNotFound, err};
      return {InvalidFilename, err};
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return {InvalidFilename, err};
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return {AccessDenied, err};
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return {DiskFull, err};
    default:
      return {Other, err};
  }
}

void THTable::LoadFromFile(const std::string& path) {
  if (path.empty()) throw EInOutError(EInOutError::InvalidFilename, ENOENT);
  // Read only, so that a read-only file loads; non-blocking, so that a FIFO
  // with no writer cannot hang the command before it is refused.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw EInOutError(EInOutError::AccessDenied, EACCES);

  // All or nothing: the whole image is read before any slot changes.
  std::array<std::uint8_t, TableFileSize> image;
  std::size_t got = 0;
  while (got < image.size()) {
    const ssize_t n = ::read(fd.Get(), image.data() + got, image.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError::FromErrno(errno, path);
    }
    if (n == 0) throw EInOutError(EInOutError::ReadBeyondEnd, 0);
    got += static_cast<std::size_t>(n);
  }
  if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, path);
  SetImage(image.data());
}

void THTable::SaveToFile(const std::string& path) const {
  if (path.empty()) throw EInOutError(EInOutError::InvalidFilename, ENOENT);

  // Replace what a link points to, not the link itself.
  std::string target = path;
  struct stat st {};
  bool exists = false;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) != nullptr) target = resolved;
  }
  if (::stat(target.c_str(), &st) == 0) {
    exists = true;
    if (!S_ISREG(st.st_mode) || !ModeAllowsWrite(st))
      throw EInOutError(EInOutError::AccessDenied, EACCES);
  } else if (errno != ENOENT) {
    throw EInOutError::FromErrno(errno, target);
  }

  // The new file is written beside the old one and moved over it only once
  // it is complete and on disk, so a failed save leaves the old file intact.
  std::string temp = target + ".XXXXXX";
  TFd fd(::mkstemp(temp.data()));
  if (fd.Get() < 0) {
    const int err = errno;
    throw EInOutError::FromErrno(err == ENOENT && !IsDirectory(ParentOf(target)) ? ENOENT : err,
                                 target);
  }
  try {
    const auto image = Image();
    WriteAll(fd.Get(), image.data(), image.size(), target);
    if (::fchmod(fd.Get(), exists ? (st.st_mode & 07777) : DefaultFileMode()) != 0)
      throw EInOutError::FromErrno(errno, target);
    if (::fsync(fd.Get()) != 0) throw EInOutError::FromErrno(errno, target);
    if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, target);
    if (::rename(temp.c_str(), target.c_str()) != 0) throw EInOutError::FromErrno(errno, target);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
  // Make the rename itself durable.
  const int dir = ::open(ParentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}
