// A file descriptor owned for the length of one command: closed however the
// command ends, unless handed on; and reading and writing whole buffers.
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

// Reads up to size bytes, through short reads and interruptions, stopping
// early only at the end of the file; returns how many were read. Throws
// EInOutError with the system's error for path.
std::size_t ReadAll(int fd, void* data, std::size_t size, const std::string& path);

// Everything from the start of the file to its end; throws as ReadAll.
std::string ReadToEnd(int fd, const std::string& path);
