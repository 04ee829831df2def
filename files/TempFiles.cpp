#include "files/TempFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {

constexpr std::string_view kPrefix = ".hashlab-";

// What a signal handler may read: plain storage, published by the flag.
volatile std::sig_atomic_t currentActive = 0;
int currentDir = -1;
char currentName[64];

void RemoveCurrentTemp() {
  if (currentActive) ::unlinkat(currentDir, currentName, 0);
}

extern "C" void OnEndSignal(int sig) {
  RemoveCurrentTemp();
  // SA_RESETHAND has put the default action back; the signal, blocked while
  // this handler runs, ends the process as soon as it returns.
  ::raise(sig);
}

extern "C" void OnExit() { RemoveCurrentTemp(); }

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

bool IsStale(int dirfd, const char* name) {
  const long long pid = PidOfTempName(name, ".tmp");
  if (pid <= 0 || pid == ::getpid() || pid > INT32_MAX) return false;
  // EPERM: it lives, under another user.
  if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) return false;
  struct stat st {};
  return ::fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
         st.st_uid == ::geteuid();
}

void CatchEndSignal(int sig) {
  struct sigaction old {};
  ::sigaction(sig, nullptr, &old);
  // One ignored by whoever started us (nohup, a background job) stays so.
  if (old.sa_handler == SIG_IGN) return;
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

void NoteCurrentTemp(int dirfd, const std::string& name) {
  currentActive = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  if (name.size() >= sizeof currentName) return;  // no name TempName makes
  std::memcpy(currentName, name.c_str(), name.size() + 1);
  currentDir = dirfd;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  currentActive = 1;
}

void ForgetCurrentTemp() {
  currentActive = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
}

void RemoveStaleTemps(int dirfd) {
  const int fd = ::openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    ::close(fd);
    return;
  }
  while (const dirent* e = ::readdir(dir))
    if (IsStale(dirfd, e->d_name)) ::unlinkat(dirfd, e->d_name, 0);
  ::closedir(dir);
}

void InstallTempCleanup() {
  std::signal(SIGXFSZ, SIG_IGN);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) CatchEndSignal(sig);
  std::atexit(OnExit);
}
