#include "files/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kPrefix = ".hashlab-";

// What a signal handler may read: plain storage, published by its state.
struct TMadeFile {
  std::atomic<int> state{0};  // 0 free, 1 being filled in, 2 noted
  int dir = -1;
  char name[64];
};
static_assert(std::atomic<int>::is_always_lock_free);

TMadeFile made[8];

void RemoveMadeFiles() {
  for (TMadeFile& m : made)
    if (m.state.load(std::memory_order_acquire) == 2) ::unlinkat(m.dir, m.name, 0);
}

extern "C" void OnEndSignal(int sig) {
  const int saved = errno;
  RemoveMadeFiles();
  errno = saved;
  // SA_RESETHAND has put the default action back; the signal, blocked while
  // this handler runs, ends the process as soon as it returns.
  ::raise(sig);
}

extern "C" void OnExit() { RemoveMadeFiles(); }

// Leading decimal digits of text as a number, or -1 when there are none or
// too many; text keeps what follows them.
long long TakeNumber(std::string_view& text) {
  std::size_t n = 0;
  long long v = 0;
  while (n < text.size() && n < 18 && text[n] >= '0' && text[n] <= '9') v = v * 10 + (text[n++] - '0');
  if (n == 0 || (n < text.size() && text[n] >= '0' && text[n] <= '9')) return -1;
  text.remove_prefix(n);
  return v;
}

// The process id in a name made by TempName with suffix, or -1 for any
// other name.
long long PidOfTempName(std::string_view name, std::string_view suffix) {
  if (name.substr(0, kPrefix.size()) != kPrefix) return -1;
  name.remove_prefix(kPrefix.size());
  const long long pid = TakeNumber(name);
  if (pid <= 0 || name.empty() || name.front() != '-') return -1;
  name.remove_prefix(1);
  if (TakeNumber(name) < 0 || name != suffix) return -1;
  return pid;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the file if a killed save left it. The process id in its name
// speaks only for this PID namespace and this host, so a file no process
// here owns is still live while someone holds its lock; it is removed
// holding that lock, so that its writer, should it be just starting, sees
// it gone rather than losing it later.
void RemoveIfStale(int dirfd, const char* name) {
  const long long pid = PidOfTempName(name, ".tmp");
  if (pid <= 0 || pid == ::getpid() || pid > INT32_MAX) return;
  // EPERM: it lives, under another user.
  if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return;
  struct stat st {};
  if (::fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid())
    return;
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::openat(dirfd, name, O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) fd = ::openat(dirfd, name, O_WRONLY | kFlags);
  // One made for no one to open (for an old file of mode 0) cannot tell: it stays.
  if (fd < 0) return;
  struct stat held {};
  if (::fstat(fd, &held) == 0 && SameFile(held, st) && LockTemp(fd) != TTempLock::Taken)
    ::unlinkat(dirfd, name, 0);
  ::close(fd);
}

void CatchEndSignal(int sig) {
  struct sigaction old {};
  if (::sigaction(sig, nullptr, &old) != 0) return;
  // One ignored by whoever started us (nohup, a background job) stays so;
  // one with a handler (a sanitizer's, a debugger's) keeps it.
  if ((old.sa_flags & SA_SIGINFO) != 0 || old.sa_handler != SIG_DFL) return;
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  ::sigaction(sig, &sa, nullptr);
}

}  // namespace

std::string TempName(const char* suffix) {
  static std::atomic<unsigned long> counter{0};
  return std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(++counter) + suffix;
}

int NoteMadeFile(int dirfd, const std::string& name) {
  if (name.size() >= sizeof made[0].name) return -1;  // no name TempName makes
  for (int k = 0; k < static_cast<int>(std::size(made)); ++k) {
    TMadeFile& m = made[k];
    int expected = 0;
    if (!m.state.compare_exchange_strong(expected, 1, std::memory_order_acq_rel)) continue;
    std::memcpy(m.name, name.c_str(), name.size() + 1);
    m.dir = dirfd;
    m.state.store(2, std::memory_order_release);
    return k;
  }
  return -1;
}

void ForgetMadeFile(int token) {
  if (token >= 0 && token < static_cast<int>(std::size(made)))
    made[token].state.store(0, std::memory_order_release);
}

TTempLock LockTemp(int fd) {
  int rc;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc == 0) return TTempLock::Held;
  return errno == EWOULDBLOCK ? TTempLock::Taken : TTempLock::NoLocks;
}

void RemoveStaleTemps(int dirfd) {
  const int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* e = ::readdir(dir)) RemoveIfStale(dirfd, e->d_name);
  ::closedir(dir);
}

void InstallTempCleanup() {
  std::signal(SIGXFSZ, SIG_IGN);
  // Every signal whose default action ends the process, SIGKILL and SIGSTOP
  // aside, which cannot be caught; the faults among them end it as before,
  // with a core where one is made.
  for (const int sig : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1,
                        SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGVTALRM,
                        SIGPROF, SIGIO, SIGPWR, SIGSYS})
    CatchEndSignal(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) CatchEndSignal(sig);
  std::atexit(OnExit);
}
