/*
 * Builds EInOutError values. MessageOf fixes the text from the kind alone, FromErrno sorts a
 * system error number into a kind, and NotAFile says which kind of non-regular file was met. The
 * text is set at construction, so an Other error carries its number in it: code 5 gives "I/O error
 * 5".
 */
#include "files/IoError.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <utility>

#include "files/FilePaths.h"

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
  // Only Other reaches here, as every other kind returns above.
  return "I/O error " + std::to_string(code);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

EInOutError::EInOutError(TKind kind, int code, std::string path, TReason reason, std::int64_t detail)
    : std::runtime_error(MessageOf(kind, code)),
      kind_(kind),
      code_(code),
      path_(std::move(path)),
      reason_(reason),
      detail_(detail) {}

EInOutError EInOutError::FromErrno(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      // A missing folder on the way is a bad name, not a missing file.
      if (!path.empty() && IsDirectory(ParentOf(path))) return {FileNotFound, err, path};
      return {InvalidFilename, err, path};
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
      return {InvalidFilename, err, path};
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case ENXIO:  // a socket, or a device or FIFO with no one at the other end
      return {AccessDenied, err, path};
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return {DiskFull, err, path};
    default:
      return {Other, err, path};
  }
}

EInOutError EInOutError::NotAFile(const struct stat& st, const std::string& path) {
  // Device is what is left once folder, FIFO and socket are ruled out.
  TReason reason = IsDevice;
  if (S_ISDIR(st.st_mode)) reason = IsFolder;
  else if (S_ISFIFO(st.st_mode)) reason = IsFifo;
  else if (S_ISSOCK(st.st_mode)) reason = IsSocket;
  return {AccessDenied, EACCES, path, reason};
}

void CheckName(const std::string& path) {
  // Kind InvalidFilename, with ENOENT as the code.
  if (path.empty() || path.find('\0') != std::string::npos)
    throw EInOutError(EInOutError::InvalidFilename, ENOENT, path);
}
