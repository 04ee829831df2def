// Temporary files told live from left-over by their lock, whatever PID
// namespace wrote them; several files saved as one.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "files/SafeSave.h"
#include "tests/LockHolder.h"
#include "tests/TempDir.h"

namespace {
namespace temps {

namespace fs = std::filesystem;

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A process id that no process has here: one that has just ended.
pid_t DeadPid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

TEST(LiveTemporaries, ALockedOneStaysWhateverItsProcessIdSays) {
  TTempDir dir;
  // As a save in another PID namespace or on another host names it: by a
  // process this one cannot see.
  const std::string name = ".hashlab-" + std::to_string(DeadPid()) + "-1.tmp";
  WriteBytes(dir / name, "half a table");
  {
    const TLockHolder writer(dir / name, LOCK_EX);
    ASSERT_TRUE(writer.Held());
    SaveFileSafely(dir / "t.dat", "a save in the same folder");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{name, "t.dat"}));
    EXPECT_EQ(ReadBytes(dir / name), "half a table");
  }
  // Its writer gone without a trace, it is a left-over.
  SaveFileSafely(dir / "t.dat", "the next save");
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"t.dat"});
}

// Blocks until fd has a byte or the time is up; the byte, or 0.
char ReadByte(int fd, int ms) {
  pollfd p{fd, POLLIN, 0};
  char c = 0;
  if (::poll(&p, 1, ms) == 1 && ::read(fd, &c, 1) == 1) return c;
  return 0;
}

// A free process id to give the save in the new namespace: one no process
// has here, so that a clean-up trusting process ids would take its file for
// a dead one's.
pid_t UnusedPid() {
  for (pid_t pid = 20000 + ::getpid() % 5000;; ++pid)
    if (::kill(pid, 0) != 0 && errno == ESRCH) return pid;
}

TEST(LiveTemporaries, ASaveInAnotherPidNamespaceKeepsItsTemporary) {
  TTempDir dir;
  const pid_t nsPid = UnusedPid();
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    ::close(go[1]);  // the test's alone: its closing lets the save go on
    // Exit 77: no new PID namespace here.
    if (::unshare(CLONE_NEWPID) != 0) ::_exit(77);
    const pid_t init = ::fork();  // the namespace's first process
    if (init == 0) {
      std::ofstream last("/proc/sys/kernel/ns_last_pid");
      last << nsPid - 1 << '\n';
      if (!last.flush()) ::_exit(77);
      last.close();
      const pid_t saver = ::fork();
      if (saver == 0) {
        SetSaveHookForTests([&](const std::string&) {
          char c = 'r';
          if (::write(ready[1], &c, 1) != 1) ::_exit(3);
          ReadByte(go[0], 60000);
        });
        try {
          SaveFileSafely(dir / "ns.dat", "from the other namespace");
        } catch (...) {
          ::_exit(1);
        }
        ::_exit(0);
      }
      int status = 0;
      ::waitpid(saver, &status, 0);
      ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
    }
    int status = 0;
    ::waitpid(init, &status, 0);
    ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 2);
  }
  ::close(ready[1]);
  ::close(go[0]);
  const char c = ReadByte(ready[0], 30000);
  if (c != 'r') {
    ::close(go[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
      GTEST_SKIP() << "no second PID namespace with a chosen process id here (needs root)";
    FAIL() << "the save in the other namespace never reached its temporary file: " << status;
  }
  // Its file, named by its process id in its own namespace, which is no
  // process here.
  const std::vector<std::string> names = NamesIn(dir.Path());
  ASSERT_EQ(names.size(), 1u);
  const std::string temp = names[0];
  EXPECT_EQ(temp.rfind(".hashlab-" + std::to_string(nsPid) + "-", 0), 0u) << temp;
  EXPECT_EQ(temp.substr(temp.size() - 4), ".tmp");
  if (::kill(nsPid, 0) == 0 || errno != ESRCH) {
    // The host's ids wrap round on a busy machine: a process of ours with
    // that id would keep the file live anyway, and the check proves nothing.
    ::close(go[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    GTEST_SKIP() << "a process here came to have id " << nsPid << " meanwhile";
  }
  SaveFileSafely(dir / "host.dat", "a save here, in the same folder");
  EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{temp, "host.dat"}));

  ::close(go[1]);  // the other save goes on
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(ReadBytes(dir / "ns.dat"), "from the other namespace");
  EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"host.dat", "ns.dat"}));
  ::close(ready[0]);
}

// ---- several files as one

TEST(SavedTogether, OneThatFailsLeavesTheOthersAsTheyWere) {
  TTempDir dir;
  const std::string keep = dir / "keep.png", readOnly = dir / "x.svg";
  WriteBytes(keep, "old picture");
  WriteBytes(readOnly, "read-only picture");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  fs::create_hard_link(keep, dir / "keep-also.png");  // rewritten in place
  for (const bool failingFirst : {false, true}) {
    std::vector<std::pair<std::string, std::string_view>> files{{keep, "new picture"},
                                                                {readOnly, "new svg"}};
    if (failingFirst) std::swap(files[0], files[1]);
    try {
      SaveFilesSafely(files);
      ADD_FAILURE() << "saved over a read-only file";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Path(), readOnly);
      EXPECT_EQ(e.Reason(), EInOutError::ReadOnlyFile);
    }
    EXPECT_EQ(ReadBytes(keep), "old picture");
    EXPECT_EQ(ReadBytes(readOnly), "read-only picture");
    EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"keep-also.png", "keep.png", "x.svg"}));
  }
  // A full disk halfway through the second file leaves the first too.
  fs::remove(readOnly);
  const std::string big(200000, 'b');
  {
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    limit.rlim_cur = 100000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_THROW(SaveFilesSafely({{keep, "small"}, {dir / "big.svg", big}}), EInOutError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, handler);
  }
  EXPECT_EQ(ReadBytes(keep), "old picture");
  EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"keep-also.png", "keep.png"}));

  SaveFilesSafely({{keep, "new picture"}, {dir / "new.svg", "new svg"}});
  EXPECT_EQ(ReadBytes(keep), "new picture");
  EXPECT_EQ(ReadBytes(dir / "keep-also.png"), "new picture");
  EXPECT_EQ(ReadBytes(dir / "new.svg"), "new svg");
}

}  // namespace temps
}  // namespace
