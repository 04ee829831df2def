// The one error the file layer throws: a failed open, read, write or close,
// as the table's fixed texts name it, with what a person needs beside them:
// which file, and why.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <stdexcept>
#include <string>

// Message() is one of the fixed texts below, without a full stop; whoever
// reports it adds one. Path() and Reason() say more, for a tool that names
// the file and the cause.
class EInOutError : public std::runtime_error {
 public:
  enum TKind { FileNotFound, InvalidFilename, AccessDenied, ReadBeyondEnd, DiskFull, Other };
  // What the system's error number alone does not tell.
  enum TReason {
    ByCode,        // Code() says it all (or nothing is known beyond the kind)
    IsFolder,      // no regular file but a folder, a FIFO, a socket or a device
    IsFifo,
    IsSocket,
    IsDevice,
    ReadOnlyFile,  // its mode lets no one write it, root included
    ShortFile,     // Detail(): the bytes there are
    Busy,          // another process holds its lock; Detail(): its PID, or 0
    Replaced,      // made to name another file again and again while we worked
    TempLost,      // the new content's temporary file was removed by someone else
  };

  EInOutError(TKind kind, int code, std::string path = {}, TReason reason = ByCode,
              std::int64_t detail = 0);
  TKind Kind() const { return kind_; }
  int Code() const { return code_; }  // the system's error number, or 0
  const std::string& Path() const { return path_; }  // as given; may be empty
  TReason Reason() const { return reason_; }
  std::int64_t Detail() const { return detail_; }

  // Picks the kind for a system error number met while handling path.
  static EInOutError FromErrno(int err, const std::string& path);
  // For what st shows is not a regular file: access denied, saying what it is.
  static EInOutError NotAFile(const struct stat& st, const std::string& path);

 private:
  TKind kind_;
  int code_;
  std::string path_;
  TReason reason_;
  std::int64_t detail_;
};

// Throws the error for a name the system would cut short at a NUL, which
// names some other file, or an empty one.
void CheckName(const std::string& path);
