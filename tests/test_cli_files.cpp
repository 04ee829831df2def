// hashlab-cli on files under attack: planted links, a lock another process
// holds, a file swapped mid-save, signals, small limits, keys the table has
// to change, outputs that fail halfway; each provoked for real.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/CliRun.h"
#include "tests/LockHolder.h"
#include "tests/OtherUser.h"

namespace {
namespace cli_files {

using namespace cli_test;
using other_user::AsNobody;
using other_user::TProtection;

// Lists what a run left in the folder. Names starting with ".stdout-" or ".stderr-" are skipped
// because they are the capture files of runs; rfind(x, 0) == 0 is a prefix test. The sort lets a
// test compare the result with a literal vector in alphabetical order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(".stdout-", 0) != 0 && name.rfind(".stderr-", 0) != 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// What a run starts under beyond TSetup: limits as ulimit sets them.
struct TLimits {
  // RLIM_INFINITY means the run keeps the limit it inherits: the limit lambda returns without
  // touching it.
  rlim_t stack = RLIM_INFINITY;  // ulimit -s, bytes
  rlim_t files = RLIM_INFINITY;  // ulimit -n
};

// Gives the tests ways to run the tool: with limits of its own, or frozen halfway through a save.
// It also gives a way to read back the keys a table holds.
class CliFiles : public CliTest {
 protected:
  // The tool with limits of its own: raised in the child just before exec.
  TRun RunLimited(const std::vector<std::string>& args, const TLimits& limits) {
    // Environment and arguments are built in the parent, so the child only rewires descriptors,
    // lowers limits and execs.
    TChildStrings envp = ChildEnvironment({});
    std::vector<std::string> all{HASHLAB_CLI};
    all.insert(all.end(), args.begin(), args.end());
    TChildStrings argv(std::move(all));
    // The pid stays -1 until the fork. The capture files carry the ".stdout-"/".stderr-" prefixes
    // that Names and StartStoppedMidSave skip.
    TStarted run{-1, Path(".stdout-limited"), Path(".stderr-limited")};
    run.pid = ::fork();
    if (run.pid == 0) {
      const int in = ::open("/dev/null", O_RDONLY);
      const int out = ::open(run.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // After the three dup2 calls, closefrom(3) drops every other inherited descriptor. The tool
      // then starts with exactly 0, 1 and 2 open, so a files limit of 4 leaves it exactly one
      // more.
      const int err = ::open(run.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(in, 0);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::closefrom(3);
      // Only the soft limit changes; the hard limit is read back and kept. A value of
      // RLIM_INFINITY leaves the resource untouched.
      const auto limit = [](int resource, rlim_t value) {
        if (value == RLIM_INFINITY) return;
        rlimit l{};
        ::getrlimit(resource, &l);
        l.rlim_cur = value;
        ::setrlimit(resource, &l);
      };
      limit(RLIMIT_STACK, limits.stack);
      limit(RLIMIT_NOFILE, limits.files);
      ::alarm(60);
      ::execve(argv.Pointers[0], argv.Pointers.data(), envp.Pointers.data());
      ::_exit(127);
    }
    // Only the parent reaches this point, because the child either execs or calls _exit(127).
    return Collect(run);
  }

  // Starts the tool and stops it the moment its save makes a file in the
  // folder: halfway through the save. Nothing when the save was over first.
  std::optional<TStarted> StartStoppedMidSave(const std::vector<std::string>& args) {
    // The watch is set before Start, so the first file the save creates cannot slip by unseen. It
    // is non-blocking, so the read after a successful poll never hangs.
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    EXPECT_GE(::inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
    const TStarted run = Start(args);
    std::string made;
    int status = 0;
    bool ended = false;
    alignas(inotify_event) char events[4096];
    pollfd p{watch, POLLIN, 0};
    // Each 100 ms poll that reports nothing, or fails, checks with WNOHANG whether the tool has
    // already exited. The loop ends on the first qualifying name or on exit.
    while (made.empty() && !ended) {
      if (::poll(&p, 1, 100) <= 0) {
        ended = ::waitpid(run.pid, &status, WNOHANG) == run.pid;
        continue;
      }
      const ssize_t n = ::read(watch, events, sizeof events);
      // Events are packed back to back, each taking sizeof(inotify_event) plus e->len bytes. For
      // example, with the 16-byte Linux header and len 16, the next event starts at offset 32. The
      // walk stops at the first qualifying name.
      for (ssize_t at = 0; n > 0 && at < n && made.empty();) {
        const auto* e = reinterpret_cast<const inotify_event*>(events + at);
        const std::string name = e->len > 0 ? e->name : "";
        // Start's own capture files also raise IN_CREATE, so they are excluded by the same
        // prefixes as in Names.
        if (!name.empty() && name.rfind(".stdout-", 0) != 0 && name.rfind(".stderr-", 0) != 0) {
          ::kill(run.pid, SIGSTOP);
          made = name;
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    ::close(watch);
    // The tool was signalled but may have exited first. A blocking waitpid with WUNTRACED returns
    // when it either stops or ends, and ended is true only if it did not stop. A stop counts as
    // mid-save only while the created file still exists.
    if (!ended) {
      ended = ::waitpid(run.pid, &status, WUNTRACED) == run.pid && !WIFSTOPPED(status);
      if (!ended && fs::exists(Path(made))) return run;
      if (!ended) {
        ::kill(run.pid, SIGCONT);  // past its rename already
        Collect(run);
        return std::nullopt;
      }
    }
    // A run that finished before it could be caught is discarded, and only its capture files are
    // removed.
    fs::remove(run.outPath);
    fs::remove(run.errPath);
    return std::nullopt;
  }

  // Reads the table through the tool's own JSON dump. It keeps the keys of slots whose "state"
  // equals 1, and a failed dump is reported as a test failure.
  std::set<std::string> Keys(const std::string& file) {
    const TRun r = Cli({"dump", "--json", file});
    EXPECT_EQ(r.status, 0) << r.err;
    std::set<std::string> keys;
    const nlohmann::json doc = nlohmann::json::parse(r.out);
    for (const auto& slot : doc["slots"])
      if (slot["state"] == 1) keys.insert(slot["key"].get<std::string>());
    return keys;
  }
};

// ---- links planted by another user in a shared sticky folder

TEST_F(CliFiles, APlantedLinkIsRefusedAsTheSystemRefusesIt) {
  // Root is needed to chown a file and to plant links as another user through AsNobody.
  // TProtection asks for fs.protected_symlinks at 1, or the test skips.
  if (!other_user::IsRoot()) GTEST_SKIP() << "needs root, to act as root and as another user";
  const TProtection links("protected_symlinks", 1);
  if (!links.Ok()) GTEST_SKIP() << links.Why();
  // Others need search permission on dir_ to reach the shared folder. The shared folder gets
  // 01777, sticky and world-writable. That is the case where the kernel refuses to follow a link
  // unless its owner matches the follower or the folder's owner.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const std::string shared = Path("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string rootsTable = TableWith("roots.dat", {"mine"});
  const std::string before = ReadFile(rootsTable);
  // Another user's picture, which a third may not touch through a link.
  const std::string picture = Path("picture.png");
  WriteFile(picture, "someone's picture");
  // The picture belongs to a user other than root. The link to it, like the other two, is made as
  // another user.
  ASSERT_EQ(::chown(picture.c_str(), 1, 1), 0);
  ASSERT_TRUE(AsNobody([&] {
    return ::symlink(rootsTable.c_str(), (shared + "/evil.dat").c_str()) == 0 &&
           ::symlink(Path("chosen.dat").c_str(), (shared + "/dangling.dat").c_str()) == 0 &&
           ::symlink(picture.c_str(), (shared + "/evil.png").c_str()) == 0;
  }));
  // The dangling link points at chosen.dat, which does not exist, so "new" must not create it
  // through the link.
  const std::string refused =
      ": отказано в доступе: это чужая символическая ссылка в общей папке, и система не даёт "
      "идти по ней (fs.protected_symlinks)\n";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"new", shared + "/evil.dat"},
        {"add", shared + "/evil.dat", "k", "v"},
        {"fill", shared + "/evil.dat", "--count", "3"},
        {"new", shared + "/dangling.dat"},
        {"quality", "--seed", "1", "--png", shared + "/evil.png"}}) {
    const TRun r = Cli(args);
    EXPECT_EQ(r.status, 3) << args[0] << " " << args.back();
    // quality names the picture path, its last argument; the table commands name the table path,
    // args[1].
    EXPECT_EQ(r.err, "hashlab-cli: " + (args[0] == "quality" ? args.back() : args[1]) + refused);
  }
  // Nothing moved: the table and picture are unchanged and chosen.dat exists in no form.
  // symlink_status catches even a link. The shared folder still holds only the three planted
  // links.
  EXPECT_TRUE(ReadFile(rootsTable) == before);
  EXPECT_EQ(ReadFile(picture), "someone's picture");
  EXPECT_FALSE(fs::exists(fs::symlink_status(Path("chosen.dat"))));
  EXPECT_EQ(Names(shared), (std::vector<std::string>{"dangling.dat", "evil.dat", "evil.png"}));
}

// ---- a lock that another process holds

TEST_F(CliFiles, ABusyTableFileIsWaitedForABoundedTimeThenStatus3) {
  const std::string f = TableWith("t.dat", {"abc"});
  const std::string before = ReadFile(f);
  // A separate process holds an exclusive flock, so the tool sees a real lock, whose PID appears
  // in the message.
  const TLockHolder holder(f, LOCK_EX);
  ASSERT_TRUE(holder.Held());
  const std::string busy = "hashlab-cli: " + f + ": файл занят другой программой (PID " +
                           std::to_string(holder.Pid()) + ")";
  // Every table command, reading or writing, with no wait at all.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"add", f, "k", "v"}, {"find", f, "abc"}, {"delete", f, "abc"},
        {"edit", f, "3", "i"}, {"dump", f}, {"stats", f}, {"new", f}, {"fill", f, "--count", "1"}}) {
    std::vector<std::string> noWait = args;
    // "--wait 0" goes right after the command name. For example, {"add", f, "k", "v"} becomes
    // {"add", "--wait", "0", f, "k", "v"}. Reading commands are refused just like writing ones,
    // with nothing on stdout.
    noWait.insert(noWait.begin() + 1, {"--wait", "0"});
    const TRun r = Cli(noWait);
    EXPECT_EQ(r.status, 3) << args[0];
    EXPECT_EQ(r.err, busy + "\n") << args[0];
    EXPECT_EQ(r.out, "") << args[0];
  }
  // A wait that runs out says first what it waits for.
  const TRun r = Cli({"add", "--wait", "1", f, "k", "v"});
  // With a wait of 1 s, stderr gets two lines: the announcement of the wait, then the giving up.
  // The table is unchanged.
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, busy + ", ждём до 1 с…\n" + busy + ": не дождались за 1 с\n");
  EXPECT_TRUE(ReadFile(f) == before);
}

TEST_F(CliFiles, ALockLetGoWithinTheWaitLetsTheCommandFinish) {
  const std::string f = TableWith("t.dat", {"abc"});
  TLockHolder holder(f, LOCK_EX);
  ASSERT_TRUE(holder.Held());
  // The PID is kept before Release so the expected message can still be built afterward.
  const pid_t holderPid = holder.Pid();
  const TStarted run = Start({"add", f, "def", "x"});  // the default wait, 10 s
  // Let go once it says that it waits.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(9);
  while (ReadFile(run.errPath).find("ждём") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const std::string said = ReadFile(run.errPath);
  holder.Release();
  const TRun r = Collect(run);
  // The waiting line must be complete and alone before the release. Once the lock is let go,
  // nothing more is printed, and "def" is added beside "abc".
  EXPECT_EQ(said, "hashlab-cli: " + f + ": файл занят другой программой (PID " +
                      std::to_string(holderPid) + "), ждём до 10 с…\n")
      << said;
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, said);
  EXPECT_EQ(Keys(f), (std::set<std::string>{"abc", "def"}));
}

TEST_F(CliFiles, WaitTakesWholeSecondsFromNoneToADay) {
  const std::string f = TableWith("t.dat", {"abc"});
  // Negatives, values over 86400, fractions, empty text and non-numbers are each a usage error,
  // status 2, and the message quotes what was typed. Even the empty value appears as "".
  for (const char* typed : {"-1", "86401", "1.5", "", "x"}) {
    const TRun r = Cli({"add", "--wait", typed, f, "k", "v"});
    EXPECT_EQ(r.status, 2) << typed;
    EXPECT_NE(r.err.find("\"" + std::string(typed) + "\""), std::string::npos) << r.err;
  }
  // Exactly one day, 86400, is accepted; a find leaves the keys as they were.
  EXPECT_EQ(Cli({"find", "--wait", "86400", f, "abc"}).status, 0);
  EXPECT_EQ(Keys(f), std::set<std::string>{"abc"});
}

// ---- a file swapped for another while a command works on it

TEST_F(CliFiles, AFileSwappedMidSaveGetsTheRecordOnItsOwnRecords) {
  bool caught = false;
  // A save can finish before the watch catches it, so up to 20 attempts are made, each with fresh
  // tables. Only a caught save is examined.
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    const std::string f = TableWith("t.dat", {"old"});
    const std::string other = TableWith("other.dat", {"others"});
    const auto run = StartStoppedMidSave({"add", f, "new", "x"});
    if (!run) continue;
    caught = true;
    // While the tool is frozen, other.dat replaces t.dat. The add then lands on the swapped-in
    // records ("others" plus "new", with "old" gone). The folder ends with t.dat alone, so no
    // temporary file and no other.dat remain.
    fs::rename(other, f);  // mv other.dat t.dat
    ::kill(run->pid, SIGCONT);
    const TRun r = Collect(*run);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Keys(f), (std::set<std::string>{"new", "others"}));
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"t.dat"});
  }
  EXPECT_TRUE(caught) << "no save was caught halfway";
}

TEST_F(CliFiles, AFileMadeALinkMidSaveIsNotWrittenThroughIt) {
  bool caught = false;
  for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
    const std::string f = TableWith("t.dat", {"old"});
    const std::string other = TableWith("other.dat", {"others"});
    const auto run = StartStoppedMidSave({"add", f, "new", "x"});
    if (!run) continue;
    caught = true;
    fs::rename(f, Path("moved.dat"));
    // The link is relative, so it resolves inside dir_ to other.dat.
    fs::create_symlink("other.dat", f);
    ::kill(run->pid, SIGCONT);
    const TRun r = Collect(*run);
    EXPECT_EQ(r.status, 0) << r.err;
    // After resuming, other.dat gains "new" and moved.dat keeps only "old". t.dat is still a link,
    // not a regular file.
    EXPECT_EQ(Keys(other), (std::set<std::string>{"new", "others"}));
    EXPECT_EQ(Keys(Path("moved.dat")), std::set<std::string>{"old"});
    EXPECT_TRUE(fs::is_symlink(f));
    // Cleared so that a later attempt, or the next test's listing, starts from an empty folder.
    fs::remove(f);
    fs::remove(other);
    fs::remove(Path("moved.dat"));
  }
  EXPECT_TRUE(caught) << "no save was caught halfway";
}

// ---- every signal that ends the process

TEST_F(CliFiles, EveryEndingSignalRemovesTheTemporaryFile) {
  const std::string f = TableWith("t.dat", {"old"});
  // Runs forked from this process inherit a core limit of 0. The old limit is restored after the
  // loop.
  rlimit noCore{0, 0};
  rlimit oldCore{};
  ::getrlimit(RLIMIT_CORE, &oldCore);
  ::setrlimit(RLIMIT_CORE, &noCore);  // the quitting signals would leave cores
  // Each listed signal's default action ends the process. The key "k<sig>-<attempt>" differs on
  // every attempt, so an earlier save that did get through cannot hide a later one.
  for (const int sig : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU,
                        SIGPOLL, SIGSYS, SIGTRAP, SIGABRT, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(sig);
    bool caught = false;
    for (int attempt = 0; attempt < 20 && !caught; ++attempt) {
      const std::string before = ReadFile(f);
      const auto run = StartStoppedMidSave({"add", f, "k" + std::to_string(sig) + "-" + std::to_string(attempt), "x"});
      if (!run) continue;
      caught = true;
      ::kill(run->pid, sig);
      ::kill(run->pid, SIGCONT);
      EXPECT_EQ(Collect(*run).status, 128 + sig);
      EXPECT_TRUE(ReadFile(f) == before);
      EXPECT_EQ(Names(dir_), std::vector<std::string>{"t.dat"});
    }
    EXPECT_TRUE(caught) << "no save was caught halfway";
  }
  ::setrlimit(RLIMIT_CORE, &oldCore);
}

// ---- small limits

TEST_F(CliFiles, TableCommandsRunOnASmallStack) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's frames need a larger stack than the program's";
#endif
  const std::string f = TableWith("t.dat", {"abc", "def"});
  TLimits small;
  // The stack limit is 150 KiB.
  small.stack = 150 * 1024;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"new", Path("new.dat")}, {"add", f, "k", "v"}, {"find", f, "k"},
        {"delete", f, "abc"}, {"edit", f, "3", "i"}, {"dump", f}, {"stats", f},
        {"fill", f, "--count", "5", "--seed", "1"}}) {
    const TRun r = RunLimited(args, small);
    EXPECT_EQ(r.status, 0) << args[0] << ": " << r.err;
  }
  // The count follows from the commands: two keys at first, add gives 3, delete gives 2, and
  // fill's five gives 7. "new" writes to a separate file.
  EXPECT_EQ(Keys(f).size(), 7u);  // def, k, and five random keys
}

TEST_F(CliFiles, TooFewDescriptorsAreStatus3WithAClearLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own start needs more descriptors than the limit leaves";
#endif
  const std::string f = TableWith("t.dat", {"abc"});
  const std::string before = ReadFile(f);
  TLimits few;
  // The png run must fail with status 3, print nothing to stdout and create no file. With 5
  // descriptors, add must still fail, leaving the table unchanged and no temporary file behind.
  few.files = 4;  // ulimit -n 4: one beside the standard three
  const std::string png = Path("c.png");
  TRun r = RunLimited({"quality", "--seed", "1", "--png", png}, few);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "hashlab-cli: " + png + ": открыто слишком много файлов (ulimit -n)\n");
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(fs::exists(png));
  few.files = 5;
  r = RunLimited({"add", f, "k", "v"}, few);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "hashlab-cli: " + f + ": открыто слишком много файлов (ulimit -n)\n");
  EXPECT_TRUE(ReadFile(f) == before);
  EXPECT_EQ(Names(dir_), std::vector<std::string>{"t.dat"});
}

TEST_F(CliFiles, AReadOnlyFileSystemIsNamed) {
  if (!other_user::IsRoot()) GTEST_SKIP() << "needs root, to mount a file system";
  const std::string mnt = Path("ro");
  ASSERT_EQ(::mkdir(mnt.c_str(), 0755), 0);
  const std::string f = mnt + "/t.dat";
  // The mount happens in a forked child so that unshare and the mounts stay out of the test
  // process. The child reports back only through its exit code: 77 means skip, 0 means everything
  // matched.
  const pid_t child = ::fork();
  if (child == 0) {
    // A mount of our own, seen by no one else, read-only once it holds a table.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=1m") != 0)
      ::_exit(77);
    // The table file is zero bytes of the given size. Once remounted read-only, both changing it
    // and creating a new file there must fail with status 3.
    WriteFile(f, std::string(36423, '\0'));
    if (::mount(nullptr, mnt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) ::_exit(77);
    const TRun add = Cli({"add", f, "k", "v"});
    const TRun made = Cli({"new", mnt + "/new.dat"});
    const bool ok = add.status == 3 &&
                    add.err == "hashlab-cli: " + f + ": файловая система только для чтения\n" &&
                    made.status == 3 &&
                    made.err == "hashlab-cli: " + mnt + "/new.dat: файловая система только для чтения\n" &&
                    ReadFile(f) == std::string(36423, '\0');
    // Assertions in the child would not reach the parent, so mismatches are printed to stderr
    // instead. _exit skips the atexit handlers copied from the parent.
    if (!ok) std::fprintf(stderr, "add: %d %s\nnew: %d %s\n", add.status, add.err.c_str(), made.status, made.err.c_str());
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace of our own here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// ---- keys and infos the table has to change

TEST_F(CliFiles, AChangedKeyIsSaidAndStrictRefusesIt) {
  const std::string f = TableWith("t.dat", {"abc"});
  // The emoji is absent from Windows-1251 and is replaced by "?". A warning is printed, but the
  // add succeeds.
  TRun r = Cli({"add", f, "🎉", "party"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "hashlab-cli: предупреждение: текст «🎉» изменён: «🎉» (U+1F389) нет в Windows-1251: 1 знак "
            "заменён на «?»\n");
  // Another character Windows-1251 lacks is the same key: said too.
  r = Cli({"find", f, "😀"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Найденная запись: party\n");
  EXPECT_NE(r.err.find("«😀» (U+1F600)"), std::string::npos) << r.err;

  // --strict: bad usage, and nothing is done.
  const std::string before = ReadFile(f);
  // With --strict, each case that would change text is a usage error, status 2. Nothing is printed
  // to stdout and the table stays the same.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"delete", "--strict", f, "🎉"}, {"add", "--strict", f, "ok", "✓ done"},
        {"edit", "--strict", f, "1", std::string(300, 'i')}, {"hash", "--strict", "ключ😀"}}) {
    r = Cli(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_NE(r.err.find("(--strict: ничего не сделано)"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << args[0];
  }
  EXPECT_TRUE(ReadFile(f) == before);

  // Past 255 bytes, typed or as hex, the cut is said.
  r = Cli({"add", f, std::string(300, 'a'), "long"});
  EXPECT_EQ(r.status, 0);
  // 300 bytes cut to 255 drops 300 − 255 = 45.
  EXPECT_NE(r.err.find("длиннее 255 байт: отброшено 45 байт в конце"), std::string::npos) << r.err;
  // 512 hex digits make 256 bytes, one over 255, so one byte is dropped.
  r = Cli({"find", "--hex", f, std::string(256 * 2, 'a')});
  EXPECT_NE(r.err.find("отброшен 1 байт в конце"), std::string::npos) << r.err;
  // What needs no change says nothing.
  r = Cli({"add", f, "ключ", "инфо"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
}

// ---- outputs

TEST_F(CliFiles, TwoPicturesAreWrittenBothOrNeither) {
  const std::string keep = Path("keep.png"), readOnly = Path("x.svg");
  WriteFile(keep, "old picture");
  WriteFile(readOnly, "read-only");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
  // The svg target cannot be written, so the run must fail. The png must keep its old content and
  // no temporary file may remain.
  const TRun r = Cli({"quality", "--seed", "1", "--png", keep, "--svg", readOnly});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "hashlab-cli: " + readOnly + ": файл только для чтения\n");
  EXPECT_EQ(ReadFile(keep), "old picture");
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"keep.png", "x.svg"}));
  // Once writable, both are written. Bytes 1 to 3 of the PNG signature spell "PNG".
  ASSERT_EQ(::chmod(readOnly.c_str(), 0644), 0);
  EXPECT_EQ(Cli({"quality", "--seed", "1", "--png", keep, "--svg", readOnly}).status, 0);
  EXPECT_EQ(ReadFile(keep).substr(1, 3), "PNG");
  EXPECT_NE(ReadFile(readOnly).find("<svg"), std::string::npos);
}

TEST_F(CliFiles, FewerKeysThanAskedAreSaid) {
  const std::string three = Path("three.txt");
  WriteFile(three, "one\ntwo\nthree\n");
  const TRun r = Cli({"quality", "--keys-file", three, "--count", "1000", "--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_FALSE(lines.empty());
  // Asked for 1000, the file holds 3, so the first line says so. The expected count is 1 notice +
  // 3×2 + 1 band line = 8; without the notice it is 7.
  EXPECT_EQ(lines[0], "Посчитано 3 ключа из 1000 запрошенных: больше ключей нет");
  EXPECT_EQ(lines.size(), 8u);  // and the three functions' two lines each, and the band's
  // As many as asked: no word about it.
  EXPECT_EQ(Lines(Cli({"quality", "--keys-file", three, "--count", "3", "--seed", "1"}).out).size(), 7u);
}

}  // namespace cli_files
}  // namespace
