// What the tests of files under attack need: work done as another,
// unprivileged user, and the system's protections of shared sticky folders
// switched on for as long as a test needs them.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace other_user {

constexpr uid_t kNobody = 65534;

inline bool IsRoot() { return ::geteuid() == 0; }

// Runs work in a child that has become nobody; true when it returned true.
inline bool AsNobody(const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    ::_exit(ok && work() ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// Sets fs.<name> (protected_symlinks, protected_regular, ...) to a value for
// its lifetime and puts the old one back after. Holds a lock meanwhile, so
// that tests run at the same time take turns and none puts back a value
// under another. Ok() is false, with Why() saying so, where the value could
// not be read or set (not root, a read-only /proc/sys).
class TProtection {
 public:
  TProtection(const std::string& name, int value) : path_("/proc/sys/fs/" + name) {
    // Locked on the setting itself: nothing is left behind.
    lock_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock_ >= 0) ::flock(lock_, LOCK_EX);
    old_ = Read();
    if (old_ < 0) {
      why_ = "fs." + name + " cannot be read here";
      return;
    }
    if (old_ == value) return;
    if (!IsRoot() || !Write(value) || Read() != value) {
      why_ = "fs." + name + " is " + std::to_string(old_) + " and this test may not set it to " +
             std::to_string(value) + " (it needs root and a writable /proc/sys)";
      return;
    }
    changed_ = true;
  }
  TProtection(const TProtection&) = delete;
  TProtection& operator=(const TProtection&) = delete;
  ~TProtection() {
    if (changed_) Write(old_);
    if (lock_ >= 0) ::close(lock_);
  }
  bool Ok() const { return why_.empty(); }
  const std::string& Why() const { return why_; }

 private:
  int Read() const {
    std::ifstream in(path_);
    int v = -1;
    return in >> v ? v : -1;
  }
  bool Write(int v) const {
    std::ofstream out(path_);
    out << v << '\n';
    return static_cast<bool>(out.flush());
  }

  std::string path_;
  int lock_ = -1;
  int old_ = -1;
  bool changed_ = false;
  std::string why_;
};

}  // namespace other_user
