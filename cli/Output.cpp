#include "cli/Output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "files/Fd.h"
#include "hash/UHash.h"
#include "text/Lang.h"

namespace cli {

namespace {

// Buffered writes to a descriptor that remember the first error: after it,
// every write fails and the stream goes bad.
class TFdOutBuf : public std::streambuf {
 public:
  explicit TFdOutBuf(int fd) : fd_(fd) { setp(buf_, buf_ + sizeof buf_); }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain() {
    if (error_ == 0) {
      try {
        WriteAll(fd_, pbase(), static_cast<std::size_t>(pptr() - pbase()), std::string());
      } catch (const EInOutError& e) {
        error_ = e.Code() != 0 ? e.Code() : ENOSPC;
      }
    }
    setp(buf_, buf_ + sizeof buf_);
    return error_ == 0;
  }

  int fd_;
  int error_ = 0;
  char buf_[1 << 16];
};

// Never destroyed: std::cout is flushed after every static object is gone.
TFdOutBuf* out = nullptr;

void TakeClosedDescriptor(int fd, int flags) {
  if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
    const int got = ::open("/dev/null", flags | O_NOCTTY);
    if (got >= 0 && got != fd) ::close(got);
  }
}

}  // namespace

TOutputError::TOutputError(int err)
    : std::runtime_error(std::string(Tr("Output", "Не удалось записать в стандартный вывод: ")) + std::strerror(err)) {}

void StartOutput() {
  // In order: open gives the lowest free descriptor.
  TakeClosedDescriptor(0, O_WRONLY);
  TakeClosedDescriptor(1, O_RDONLY);
  TakeClosedDescriptor(2, O_RDONLY);
  out = new TFdOutBuf(STDOUT_FILENO);
  std::cout.rdbuf(out);
}

void CheckOutput() {
  if (out != nullptr && out->Error() != 0) throw TOutputError(out->Error());
}

void FinishOutput() {
  std::cout.flush();
  CheckOutput();
}

}  // namespace cli
