// A file descriptor owned for the length of one command: closed however the
// command ends, unless handed on; and writing all of a buffer to one.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>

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

// Writes all size bytes, through short writes and interruptions. Throws
// EInOutError: the system's error for path, or "Disk full" when the system
// takes nothing.
void WriteAll(int fd, const void* data, std::size_t size, const std::string& path);
