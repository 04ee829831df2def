// Another process that holds a lock on a file (flock, as hashlab and any
// other flock user takes it) until it is told to let go.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class TLockHolder {
 public:
  // Returns once the child holds the lock (how: LOCK_EX or LOCK_SH).
  TLockHolder(const std::string& path, int how) {
    int ready[2], go[2];
    // Kept from the programs a test starts, which would hold the pipe open.
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(go, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(go[1]);
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      const bool held = fd >= 0 && ::flock(fd, how) == 0;
      char c = held ? 'y' : 'n';
      if (::write(ready[1], &c, 1) != 1 || !held) ::_exit(1);
      // Until told, or until the test is gone.
      while (::read(go[0], &c, 1) < 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    go_ = go[1];
    char c = 'n';
    held_ = pid_ > 0 && ::read(ready[0], &c, 1) == 1 && c == 'y';
    ::close(ready[0]);
  }
  TLockHolder(const TLockHolder&) = delete;
  TLockHolder& operator=(const TLockHolder&) = delete;
  ~TLockHolder() { Release(); }

  bool Held() const { return held_; }
  pid_t Pid() const { return pid_; }

  // Lets go of the lock; returns once the child is gone.
  void Release() {
    if (go_ >= 0) {
      ::close(go_);
      go_ = -1;
    }
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      pid_ = -1;
    }
    held_ = false;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
  bool held_ = false;
};
