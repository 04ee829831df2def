// The table file: 71 raw slot images of 513 bytes, no header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Fd.h"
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

// A read-only file stays read-only, as a read-only attribute would: for root,
// who passes every permission check, the mode's write bits decide; everyone
// else asks the system, which also counts supplementary groups and ACLs.
bool MayWrite(const std::string& path, const struct stat& st) {
  if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// A name the system would cut short at a NUL names some other file.
void CheckName(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos)
    throw EInOutError(EInOutError::InvalidFilename, ENOENT);
}

// A new, exclusive file beside target. Created with mode 0666, so that the
// system applies the umask and any default ACL of the folder.
int CreateTemp(const std::string& target, std::string& temp) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0;; ++attempt) {
    // A left-over of an earlier process with the same id is skipped over.
    temp = target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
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
  CheckName(path);
  // Read only, so that a read-only file loads; non-blocking, so that a FIFO
  // with no writer cannot hang the command before it is refused.
  TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, path);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) throw EInOutError::FromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) throw EInOutError(EInOutError::AccessDenied, EACCES);

  // All or nothing: the whole image is read before any slot changes.
  std::array<std::uint8_t, TableFileSize> image;
  if (ReadAll(fd.Get(), image.data(), image.size(), path) < image.size())
    throw EInOutError(EInOutError::ReadBeyondEnd, 0);
  if (::close(fd.Release()) != 0) throw EInOutError::FromErrno(errno, path);
  SetImage(image.data());
}

void THTable::SaveToFile(const std::string& path) const {
  CheckName(path);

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
    if (!S_ISREG(st.st_mode) || !MayWrite(target, st))
      throw EInOutError(EInOutError::AccessDenied, EACCES);
  } else if (errno != ENOENT) {
    throw EInOutError::FromErrno(errno, target);
  }

  // The new file is written beside the old one and moved over it only once
  // it is complete and on disk, so a failed save leaves the old file intact.
  std::string temp;
  TFd fd(CreateTemp(target, temp));
  if (fd.Get() < 0) throw EInOutError::FromErrno(errno, target);
  try {
    const auto image = Image();
    WriteAll(fd.Get(), image.data(), image.size(), target);
    if (exists) {
      // The replaced file keeps its owner where the system lets us, and its
      // permission bits (after the owner, since a change of owner clears
      // set-id bits).
      if (::fchown(fd.Get(), st.st_uid, st.st_gid) != 0) { /* not ours to give away */ }
      if (::fchmod(fd.Get(), st.st_mode & 07777) != 0) throw EInOutError::FromErrno(errno, target);
    }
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
