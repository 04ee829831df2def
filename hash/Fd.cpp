/*
 * Writes a whole buffer by looping over write, retrying after EINTR and moving past each short
 * write.
 */
#include "Fd.h"

#include <cerrno>

#include "UHash.h"

void WriteAll(int fd, const void* data, std::size_t size, const std::string& path) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError::FromErrno(errno, path);
    }
    // A write that takes nothing without an error is reported as a full disk, which also ends the
    // loop.
    if (n == 0) throw EInOutError(EInOutError::DiskFull, 0);
    at += n;
    size -= static_cast<std::size_t>(n);
  }
}
