// The one error the file layer throws: a failed open, read, write or close,
// as the table's fixed texts name it.
#pragma once

#include <stdexcept>
#include <string>

// Message() is one of the fixed texts below, without a full stop; whoever
// reports it adds one.
class EInOutError : public std::runtime_error {
 public:
  enum TKind { FileNotFound, InvalidFilename, AccessDenied, ReadBeyondEnd, DiskFull, Other };
  EInOutError(TKind kind, int code);
  TKind Kind() const { return kind_; }
  int Code() const { return code_; }  // the system's error number, or 0
  // Picks the kind for a system error number met while handling path.
  static EInOutError FromErrno(int err, const std::string& path);

 private:
  TKind kind_;
  int code_;
};
