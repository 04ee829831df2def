/*
 * Loops over the system's read and write so that callers deal in whole buffers. Short transfers
 * are continued, EINTR is retried, and every other failure becomes an EInOutError naming path.
 * ReadToEnd rewinds to the start, then fills a growing string through ReadAll until a read comes
 * up short.
 */
#include "files/Fd.h"

#include <algorithm>
#include <cerrno>

#include "files/IoError.h"

void WriteAll(int fd, const void* data, std::size_t size, const std::string& path) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, at, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError::FromErrno(errno, path);
    }
    // A write that takes nothing for a non-zero size would loop forever, so it is reported as Disk
    // full.
    if (n == 0) throw EInOutError(EInOutError::DiskFull, 0, path);
    at += n;
    size -= static_cast<std::size_t>(n);
  }
}

std::size_t ReadAll(int fd, void* data, std::size_t size, const std::string& path) {
  auto* at = static_cast<char*>(data);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, at + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw EInOutError::FromErrno(errno, path);
    }
    // Zero is the end of the file: the caller gets a count below size.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

std::string ReadToEnd(int fd, const std::string& path) {
  if (::lseek(fd, 0, SEEK_SET) != 0) throw EInOutError::FromErrno(errno, path);
  // Read straight into the string, in steps that grow: no buffer on the
  // stack, which may be small.
  std::string bytes;
  std::size_t got = 0;
  // Steps double from 64 KiB up to 16 MiB, e.g. 64K, 128K, 256K, so a large file needs few
  // resizes.
  for (std::size_t step = 1 << 16;; step = std::min<std::size_t>(step * 2, 1 << 24)) {
    bytes.resize(got + step);
    const std::size_t n = ReadAll(fd, bytes.data() + got, step, path);
    got += n;
    // ReadAll returns less than the step only at the end of the file.
    if (n < step) break;
  }
  bytes.resize(got);
  return bytes;
}
