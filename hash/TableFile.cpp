// The table file: 71 raw slot images of 513 bytes, no header.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "Fd.h"
#include "FilePaths.h"
#include "SafeSave.h"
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

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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
    case ENXIO:  // a socket, or a device or FIFO with no one at the other end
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
  const auto image = Image();
  SaveFileSafely(path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}
